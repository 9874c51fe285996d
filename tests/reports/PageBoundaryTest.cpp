// Every shape of paragraph that crosses a page boundary prints each of its
// lines once, in order, and nothing after it is lost.
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ReportTestUtil.h"
#include "reports/QEL2022Doc.h"
#include "reports/ReportPages.h"

using namespace qel;
using namespace qel::test;

namespace {

// Pads the number to four digits, so tag(7) gives "L0007"; the test's pattern \bL(\d{4})\b then
// matches each tag as one whole word and reads its number back.
QString tag(int i) { return QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0')); }

// Numbered lines joined by forced line breaks.
QByteArray forcedLines(int from, int to, const QByteArray& filler = {}) {
    // The "\line " goes between tags and never before the first, so forcedLines(1, 3) gives
    // "L0001\line L0002\line L0003" with the filler after each tag.
    QByteArray out;
    for (int i = from; i <= to; ++i) {
        if (i > from) out += "\\line ";
        out += tag(i).toLatin1() + filler;
    }
    return out;
}

// Each word starts with a space, so the words stay apart from the tag they follow.
const QByteArray kWords = " alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi"
                          " rho sigma tau upsilon phi chi psi omega";

// Numbered words in one paragraph, every one followed by enough words to wrap.
QByteArray wrappedWords(int from, int to) {
    QByteArray out;
    // The trailing space keeps the next tag a separate word, where the pattern's word boundary can
    // find it.
    for (int i = from; i <= to; ++i) out += tag(i).toLatin1() + kWords + ' ';
    return out;
}

struct Shape {
    const char* name;
    // The number of tags in the body, numbered from 1; the test expects exactly 1 to lines back,
    // in order.
    int lines;
    QByteArray body;  // rich text between the header and the Total line
};

std::vector<Shape> shapes() {
    // Starts one table row of two cells whose right edges sit at 3000 and 9000 twips, the first
    // cell with a bottom border; each row of the shape restarts it.
    const QByteArray cellRow = "\\trowd\\trgaph108\\clbrdrb\\brdrs\\cellx3000\\cellx9000\\pard\\intbl ";
    return {
        {"forced line breaks", 160, "\\pard " + forcedLines(1, 160) + "\\par "},
        {"wrapped text", 120, "\\pard " + wrappedWords(1, 120) + "\\par "},
        {"a mix of both", 90, "\\pard " + forcedLines(1, 90, kWords + kWords) + "\\par "},
        {"longer than two pages", 400,
         "\\pard " + forcedLines(1, 150) + "\\line " + wrappedWords(151, 250) + "\\line " + forcedLines(251, 400) +
             "\\par "},
        {"forced breaks in table cells", 300,
         cellRow + "Head\\cell " + forcedLines(1, 5) + "\\cell\\row " + cellRow + "Tall\\cell " +
             forcedLines(6, 200) + "\\cell\\row " + cellRow + "Next\\cell " + forcedLines(201, 300) +
             "\\cell\\row\\pard\\par "},
        {"paragraphs after forced breaks", 260,
         "\\pard " + forcedLines(1, 100) + "\\par " + forcedLines(101, 180) + "\\par\\par " + forcedLines(181, 260) +
             "\\par "},
    };
}

}  // namespace

TEST(PageBoundaries, EveryNumberedLineOnceInOrderAndTheEndKept) {
    // The printed text is read back through pdftotext, so without it nothing can be checked.
    if (!havePdfTools()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    PageDecor decor;
    decor.footer = [](int page) { return QStringLiteral("Page %1").arg(page); };
    const QRegularExpression numbered(QStringLiteral("\\bL(\\d{4})\\b"));
    for (const Shape& shape : shapes()) {
        // Two page heights put the boundaries at other lines of the shape.
        for (double inches : {9.2, 3.3}) {
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(inches) + " inches");
            CQEL2022Doc doc;
            ASSERT_TRUE(doc.loadRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Header\\par " + shape.body +
                                    "\\pard Total 99.00\\par}"));
            doc.setWholeFont(QStringLiteral("Verdana"), 14);
            doc.appendNote(QStringLiteral("Closing note"));
            ReportFormat format;
            format.pageHeightInches = inches;
            const QString pdf = dir.filePath(QStringLiteral("shape.pdf"));
            QString error;
            ASSERT_TRUE(writeReportPdf(doc.text(), format, decor, pdf, &error)) << error.toStdString();
            const QString text = pdfText(pdf);
            // pdftotext ends each page with a form feed, so more than one shows the text crossed
            // at least one page boundary.
            ASSERT_GT(text.count(u'\f'), 1);

            std::vector<int> seen;
            // Collects the tags' numbers in printed order, so a line printed twice, dropped or out
            // of order breaks the match with 1 to lines.
            for (auto it = numbered.globalMatch(text); it.hasNext();) seen.push_back(it.next().captured(1).toInt());
            std::vector<int> expected(std::size_t(shape.lines));
            for (int i = 0; i < shape.lines; ++i) expected[std::size_t(i)] = i + 1;
            EXPECT_EQ(seen, expected);
            EXPECT_EQ(text.count(QStringLiteral("Total 99.00")), 1);
            EXPECT_EQ(text.count(QStringLiteral("Closing note")), 1);
            // The total must follow the last tag, so the text after the shape was not dropped or
            // printed ahead of it.
            EXPECT_GT(text.indexOf(QStringLiteral("Total 99.00")), text.indexOf(tag(shape.lines)));
            EXPECT_GT(text.indexOf(QStringLiteral("Closing note")), text.indexOf(QStringLiteral("Total 99.00")));
        }
    }
}
