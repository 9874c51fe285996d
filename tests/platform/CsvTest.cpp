/*
 * Checks the CSV reader and writer against a table of cases. Each case gives the input bytes, the
 * records expected with the line each one starts on, and the line of a reading error, or 0 when
 * there is none. Writing a line and reading it back must give the same fields.
 */
#include <QByteArray>

#include <gtest/gtest.h>

#include "platform/Csv.h"

namespace qel {
namespace {

struct CsvCase {
    const char* name;
    QByteArray bytes;
    std::vector<std::pair<int, QStringList>> records;  // start line, fields
    int errorLine = 0;                                  // 0: reads without error
};

TEST(Csv, ReadsRecordsOrNamesTheBadLine) {
    const std::vector<CsvCase> cases = {
        {"plain line", "a,b,c\r\n", {{1, {"a", "b", "c"}}}},
        {"quoted comma", "x,\"1,5\",y\r\n", {{1, {"x", "1,5", "y"}}}},
        {"doubled quote", "\"say \"\"hi\"\"\",2\r\n", {{1, {"say \"hi\"", "2"}}}},
        {"line break inside quotes", "a,\"two\r\nlines\"\r\nb\r\n", {{1, {"a", "two\r\nlines"}}, {3, {"b"}}}},
        {"CR LF and LF mixed", "a,1\r\nb,2\nc,3", {{1, {"a", "1"}}, {2, {"b", "2"}}, {3, {"c", "3"}}}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9,1\r\n", {{1, {QString::fromUtf8("été"), "1"}}}},
        {"Windows-1252", "caf\xE9,\x80\r\n", {{1, {QString::fromUtf8("café"), QString::fromUtf8("€")}}}},
        {"valid UTF-8 without a mark", "caf\xC3\xA9\r\n", {{1, {QString::fromUtf8("café")}}}},
        {"quote left open at the end", "a,b\r\nc,\"open\r\nmore\r\n", {{1, {"a", "b"}}}, 2},
        {"blank lines skipped", "a\r\n\r\nb\r\n\r\n", {{1, {"a"}}, {3, {"b"}}}},
        {"empty fields kept", ",,\r\n", {{1, {"", "", ""}}}},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvReadResult r = readCsvBytes(c.bytes);
        EXPECT_EQ(r.ok(), c.errorLine == 0);
        EXPECT_EQ(r.errorLine, c.errorLine);
        ASSERT_EQ(r.records.size(), c.records.size());
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(r.records[i].line, c.records[i].first);
            EXPECT_EQ(r.records[i].fields, c.records[i].second);
        }
    }
}

TEST(Csv, WritesWhatItReadsBack) {
    const QStringList fields{"plain", "a,b", "say \"x\"", "two\r\nlines", "", "é"};
    QString text;
    appendCsvLine(text, fields);
    // A field holding a comma, quote or line break is quoted with its quotes doubled, while the
    // empty field stays bare.
    EXPECT_EQ(text, QString::fromUtf8("plain,\"a,b\",\"say \"\"x\"\"\",\"two\r\nlines\",,é\r\n"));
    const CsvReadResult r = readCsv(text);
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0].fields, fields);
}

}  // namespace
}  // namespace qel
