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
#include "support/Seams.h"

using namespace qel;

namespace {

// The sample data set, opened once for the suite.
class FullDisk : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::make_unique<QTemporaryDir>();
        const QString root = dir->filePath(QStringLiteral("sample"));
        QString error;
        if (!sample::writeSampleDataSet(root, &error)) ADD_FAILURE() << error.toStdString();
        ws = std::make_unique<app::CDataWorkspace>(root);
        if (!ws->openReadOnly(&error)) ADD_FAILURE() << error.toStdString();
        host = std::make_unique<app::WorkspaceReportHost>(*ws);
    }
    static void TearDownTestSuite() {
        host.reset();
        ws.reset();
        dir.reset();
    }

    static HeadlessReport build(const char* kind) {
        ws->setCurrentOrderKey(sample::kOrderNumber);
        const ReportKind* entry = reportKindNamed(QLatin1String(kind));
        if (!entry) return {};
        return buildHeadlessReport(*host, *entry, sample::kOrderNumber);
    }

    // Every file of the folder with its bytes.
    static std::map<QString, QByteArray> filesIn(const QString& folder) {
        std::map<QString, QByteArray> out;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            out[name] = test::readAll(folder + QLatin1Char('/') + name);
        return out;
    }

    static std::unique_ptr<QTemporaryDir> dir;
    static std::unique_ptr<app::CDataWorkspace> ws;
    static std::unique_ptr<app::WorkspaceReportHost> host;
};
std::unique_ptr<QTemporaryDir> FullDisk::dir;
std::unique_ptr<app::CDataWorkspace> FullDisk::ws;
std::unique_ptr<app::WorkspaceReportHost> FullDisk::host;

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
        ASSERT_TRUE(writeReportOutputs(report, *host, asked, &error)) << error.toStdString();
        const qint64 size = QFileInfo(asked.*o.path).size();
        ASSERT_GT(size, 100);
        test::writeAll(asked.*o.path, "the old output");
        test::writeAll(folder + QStringLiteral("/other.txt"), "someone else's");
        const auto before = filesIn(folder);
        for (const qint64 room : {qint64(0), qint64(1), size / 2, size - 1}) {
            SCOPED_TRACE(room);
            const test::DiskRoom disk(room);
            error.clear();
            EXPECT_FALSE(writeReportOutputs(report, *host, asked, &error));
            EXPECT_EQ(error, asked.*o.path + QStringLiteral(": the disk is full"));
            EXPECT_EQ(filesIn(folder), before);
        }
        const test::DiskRoom enough(size);
        ASSERT_TRUE(writeReportOutputs(report, *host, asked, &error)) << error.toStdString();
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
    ASSERT_TRUE(writeReportOutputs(report, *host, asked, &error)) << error.toStdString();
    const qint64 rows = QFileInfo(asked.rows).size();
    for (const QString& path : {asked.pdf, asked.rtf, asked.rows}) test::writeAll(path, "old");
    const auto before = filesIn(out.path());
    // Room for the rows, not for the larger PDF and RTF.
    const test::DiskRoom disk(rows);
    EXPECT_FALSE(writeReportOutputs(report, *host, asked, &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral(": the disk is full"))) << error.toStdString();
    EXPECT_EQ(filesIn(out.path()), before);
}
