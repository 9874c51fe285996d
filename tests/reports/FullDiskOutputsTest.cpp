// A report's outputs on a disk that fills part way: the PDF, RTF, rows and
// workbook are each refused with the disk's reason, once, every old file
// kept byte for byte and nothing left beside them, at several sizes of
// room; with room enough they are written whole.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "support/SampleData.h"
#include "support/SampleWorkspace.h"
#include "support/Seams.h"

using namespace qel;

namespace {

// The sample data set, opened once for the suite.
class FullDisk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data = std::make_unique<test::SampleWorkspace>(); }
    static void TearDownTestSuite() { data.reset(); }

    static HeadlessReport build(const char* kind) { return data->build(kind, sample::kOrderNumber); }

    // Every file of the folder with its bytes.
    static std::map<QString, QByteArray> filesIn(const QString& folder) {
        std::map<QString, QByteArray> out;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            out[name] = test::readAll(folder + QLatin1Char('/') + name);
        return out;
    }

    static std::unique_ptr<test::SampleWorkspace> data;
};
std::unique_ptr<test::SampleWorkspace> FullDisk::data;

}  // namespace

TEST_F(FullDisk, EachOutputIsRefusedWithTheDisksReasonAndTheOldFilesStay) {
    QTemporaryDir out;
    const QString folder = out.path();
    struct Output {
        const char* name;
        const char* kind;
        QString ReportOutputs::*path;
        const char* file;
    };
    const Output outputs[] = {
        {"PDF", "workorder", &ReportOutputs::pdf, "report.pdf"},
        {"RTF", "workorder", &ReportOutputs::rtf, "report.rtf"},
        {"rows", "workorder", &ReportOutputs::rows, "rows.json"},
        {"workbook", "fdexcel", &ReportOutputs::xlsx, "book.xlsx"},
    };
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.name);
        HeadlessReport report = build(o.kind);
        ASSERT_EQ(report.status, HeadlessReport::Built) << report.error.toStdString();
        ReportOutputs asked;
        asked.*o.path = folder + QLatin1Char('/') + QLatin1String(o.file);
        // Its size when written whole, then rooms short of it.
        QString error;
        ASSERT_TRUE(writeReportOutputs(report, *data->host, asked, &error)) << error.toStdString();
        const qint64 size = QFileInfo(asked.*o.path).size();
        ASSERT_GT(size, 100);
        test::writeAll(asked.*o.path, "the old output");
        test::writeAll(folder + QStringLiteral("/other.txt"), "someone else's");
        const auto before = filesIn(folder);
        for (const qint64 room : {qint64(0), qint64(1), size / 2, size - 1}) {
            SCOPED_TRACE(room);
            const test::DiskRoom disk(room);
            error.clear();
            EXPECT_FALSE(writeReportOutputs(report, *data->host, asked, &error));
            EXPECT_EQ(error, asked.*o.path + QStringLiteral(": the disk is full"));
            EXPECT_EQ(filesIn(folder), before);
        }
        const test::DiskRoom enough(size);
        ASSERT_TRUE(writeReportOutputs(report, *data->host, asked, &error)) << error.toStdString();
        EXPECT_EQ(QFileInfo(asked.*o.path).size(), size);
        QFile::remove(asked.*o.path);
    }
}

// All together: the one that does not fit leaves every other output as it
// was, though the others were written whole beside theirs.
TEST_F(FullDisk, OneOutputThatDoesNotFitLeavesEveryOutputAsItWas) {
    QTemporaryDir out;
    HeadlessReport report = build("workorder");
    ASSERT_EQ(report.status, HeadlessReport::Built) << report.error.toStdString();
    ReportOutputs asked;
    asked.pdf = out.filePath(QStringLiteral("report.pdf"));
    asked.rtf = out.filePath(QStringLiteral("report.rtf"));
    asked.rows = out.filePath(QStringLiteral("rows.json"));
    QString error;
    ASSERT_TRUE(writeReportOutputs(report, *data->host, asked, &error)) << error.toStdString();
    const qint64 rows = QFileInfo(asked.rows).size();
    for (const QString& path : {asked.pdf, asked.rtf, asked.rows}) test::writeAll(path, "old");
    const auto before = filesIn(out.path());
    // Room for the rows, not for the larger PDF and RTF.
    const test::DiskRoom disk(rows);
    EXPECT_FALSE(writeReportOutputs(report, *data->host, asked, &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral(": the disk is full"))) << error.toStdString();
    EXPECT_EQ(filesIn(out.path()), before);
}
