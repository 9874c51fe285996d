#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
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

}  // namespace
}  // namespace qel
