#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include "support/SampleData.h"

namespace qel {
namespace {

struct ToolResult {
    int exitCode;
    QStringList messages;  // the tool's own lines on standard error
};

ToolResult qelreport(const QStringList& args) {
    QProcess p;
    p.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), args);
    p.waitForFinished(300000);
    ToolResult r{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, {}};
    for (const QString& line : QString::fromUtf8(p.readAllStandardError()).split('\n'))
        if (line.startsWith(QLatin1String("qelreport:"))) r.messages << line;
    return r;
}

std::map<QString, QByteArray> filesUnder(const QString& root) {
    std::map<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) out[QDir(root).relativeFilePath(path)] = f.readAll();
    }
    return out;
}

// The sample set written by the tool gives a quotation of every family
// without a message; the tool never writes over a data folder.
TEST(QelReportSample, WritesTheSetAndItsQuotationBuildsWithoutMessages) {
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("sample"));
    const ToolResult written = qelreport({"--sample", root});
    ASSERT_EQ(written.exitCode, 0) << written.messages.join('\n').toStdString();
    EXPECT_TRUE(written.messages.isEmpty()) << written.messages.join('\n').toStdString();

    const auto before = filesUnder(root);
    const ToolResult again = qelreport({"--sample", root});
    EXPECT_EQ(again.exitCode, 1);
    ASSERT_EQ(again.messages.size(), 1);
    EXPECT_TRUE(again.messages[0].contains(QLatin1String("already holds"))) << again.messages[0].toStdString();
    EXPECT_EQ(filesUnder(root), before);
    EXPECT_EQ(qelreport({"--sample"}).exitCode, 1);

    const QString rows = dir.filePath(QStringLiteral("rows.json"));
    const ToolResult quotation = qelreport({root, sample::kOrderNumber, "quotation", "--rows", rows});
    ASSERT_EQ(quotation.exitCode, 0) << quotation.messages.join('\n').toStdString();
    EXPECT_TRUE(quotation.messages.isEmpty()) << quotation.messages.join('\n').toStdString();
    EXPECT_EQ(filesUnder(root), before);

    // Rows of every family: windows and shopfronts (outer frame, the brown
    // item's sash, the 100 mm transom), the black folding door, the slider's
    // interlock, the patio's panel packer, the order's own lines, external
    // lines, glass and labour of each family.
    QFile file(rows);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList first;
    for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonArray cells = v.toObject().value(QStringLiteral("cells")).toArray();
        if (!cells.isEmpty()) first << cells.first().toString();
    }
    for (const char* code : {"OF70", "VS80-BR", "TR100", "FL-BL", "GI", "DP", "DHDL", "EXT-SCAF", "G28", "G4", "FD Outer",
                             "SG Outer", "P Outer", "Outer"})
        EXPECT_TRUE(first.contains(QString::fromLatin1(code))) << code;
}

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The merged quotation of the sample's two orders: ORDER is the merge list;
// an order not in the file is skipped, none left cannot be built.
TEST(QelReportSample, MergedQuotationOfTwoOrders) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("sample"));
    ASSERT_EQ(qelreport({"--sample", root}).exitCode, 0);
    const auto before = filesUnder(root);
    const struct {
        const char* list;
        int exit;
        const char* footer;
    } cases[] = {{"1,3", 0, "Merged Orders No : 1, 3 :"}, {"3,99,1", 0, "Merged Orders No : 3, 1 :"},
                 {"99", 1, nullptr}, {"", 1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const QString pdf = dir.filePath(QStringLiteral("merged.pdf"));
        QFile::remove(pdf);
        const ToolResult r = qelreport({root, QString::fromLatin1(c.list), "merged", "--pdf", pdf});
        EXPECT_EQ(r.exitCode, c.exit) << r.messages.join('\n').toStdString();
        EXPECT_EQ(filesUnder(root), before);
        if (!c.footer) {
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('\n').toStdString();
        const QString text = pdfText(pdf);
        for (const char* w : {c.footer, "MERGED QUOTATION", "OF70", "Material Length Total", "Accessory Total",
                              "EXT-SCAF", "EXT-SURV", "EXT + FINAL TOTAL"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(w))) << w << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("+VAT")));
    }
}

}  // namespace
}  // namespace qel
