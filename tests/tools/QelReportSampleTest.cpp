#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include "data/OrderDoc.h"
#include "data/OrderObject.h"
#include "data/T9Object.h"
#include "shell/DataFolders.h"
#include "support/SampleData.h"
#include "support/Seams.h"
#include "tools/QelReportRun.h"
#include "support/PdfTools.h"

namespace qel {
namespace {

using test::filesUnder;
using test::pdfText;
using test::qelreport;
using test::ToolResult;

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

// The cutting list of the sample order builds without a message; the
// workshop order names its profile without a bar length and lists neither
// it nor the material sold in pieces; an unknown order cannot be built. The
// data root is never written.
TEST(QelReportSample, CuttingListsAndTheirExitStatuses) {
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("sample"));
    ASSERT_EQ(qelreport({"--sample", root}).exitCode, 0);
    const auto before = filesUnder(root);

    const QString pdf = dir.filePath(QStringLiteral("cutting.pdf"));
    const ToolResult sample = qelreport({root, sample::kOrderNumber, "cutting", "--pdf", pdf});
    ASSERT_EQ(sample.exitCode, 0) << sample.messages.join('\n').toStdString();
    EXPECT_TRUE(sample.messages.isEmpty()) << sample.messages.join('\n').toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    const QString rtf = dir.filePath(QStringLiteral("workshop.rtf"));
    const ToolResult workshop = qelreport({root, sample::kWorkshopOrderNumber, "cutting", "--rtf", rtf});
    ASSERT_EQ(workshop.exitCode, 0) << workshop.messages.join('\n').toStdString();
    EXPECT_TRUE(workshop.messages.join('\n').contains(QLatin1String("Material TRIM0 with bar length 0.")))
        << workshop.messages.join('\n').toStdString();
    QFile written(rtf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("OF70   :")) << text.toStdString();
    EXPECT_FALSE(text.contains("TRIM0   :"));
    EXPECT_FALSE(text.contains("CRNR"));

    EXPECT_EQ(qelreport({root, "99", "cutting"}).exitCode, 1);
    EXPECT_EQ(filesUnder(root), before);

    // A window whose system is gone: the window would close itself.
    {
        COrderDoc orders;
        orders.setPath(shell::DataFolders::under(root).order + QLatin1String("QELOrd.dat"));
        ASSERT_TRUE(orders.open());
        orders.orders.map.get(sample::kWorkshopOrderNumber)->designItems.map.get("1")->systemName = "Gone";
        ASSERT_TRUE(orders.save());
    }
    const ToolResult closes = qelreport({root, sample::kWorkshopOrderNumber, "cutting", "--pdf", pdf + ".2"});
    EXPECT_EQ(closes.exitCode, 2);
    EXPECT_TRUE(closes.messages.join('\n').contains(QLatin1String("System Not Found..!!!")))
        << closes.messages.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf + ".2"));
}

// The production sheets of the sample: every family's sections, the
// doors, each form's own handle answer; the data root unchanged.
TEST(QelReportSample, WorkOrdersOfEveryFamily) {
    ASSERT_PDF_TOOLS();
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("sample"));
    ASSERT_EQ(qelreport({"--sample", root}).exitCode, 0);
    const auto before = filesUnder(root);
    struct Case {
        const char* order;
        const char* kind;
        std::vector<const char*> words;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"1", "workorder",
         {"FD-101 : Qty - 2 : 1001 * 2001 - Including Cill", "Panel Glass 1 * 803 * 1868", "SG-20SS : Qty - 1",
          "Panel Glass 2 803 * 1868", "Balance Top Panel BAL1 - ", "Drop : 905", "P-2-SD : Qty - 1",
          "Rail : 991", "(Actual Door size)", "Top / Bottom Rail : 4 @ ", "Door Glass:"},
         {}},
        {"4", "workorder",
         {"Not a Folding Door", "FD-422FM : Qty - 1 : 3001 * 2001 - No Cill", "Panel 4 799 * 1937",
          "Mid Rail from Top of Frame = 969", "MidRail : 1393", "Order Note Fit after the floor.",
          "- Seal both sides.", "Panel 2 Fixed : I - I2", "Handle Gold - Lever", "ONo: 4",
          "WS Brush weather seal 2691"},  // the patio's length adjustment
         {"WS Brush weather seal 1970"}},  // the folding door's style-length rule
        {"4", "wosummary", {"Not a Folding Door", "Handle Lever", "Order No : 4"}, {"Gold - Lever", "2691"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " " + c.kind);
        const QString pdf = dir.filePath(QStringLiteral("%1-%2.pdf").arg(c.order, c.kind));
        const ToolResult r = qelreport({root, c.order, c.kind, "--pdf", pdf});
        ASSERT_EQ(r.exitCode, 0) << r.messages.join('\n').toStdString();
        const QString text = pdfText(pdf).simplified();
        for (const char* w : c.words) EXPECT_TRUE(text.contains(QString::fromLatin1(w))) << w << "\n" << text.toStdString();
        for (const char* w : c.absent) EXPECT_FALSE(text.contains(QString::fromLatin1(w))) << w;
    }
    EXPECT_EQ(filesUnder(root), before);
}

// The merged quotation of the sample's two orders: ORDER is the merge list;
// an order not in the file is skipped; with none left the window says
// "Order not found.!!!" and closes itself; an empty list cannot be built.
TEST(QelReportSample, MergedQuotationOfTwoOrders) {
    ASSERT_PDF_TOOLS();
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("sample"));
    ASSERT_EQ(qelreport({"--sample", root}).exitCode, 0);
    const auto before = filesUnder(root);
    const struct {
        const char* list;
        int exit;
        const char* footer;
        const char* message = nullptr;
    } cases[] = {{"1,3", 0, "Merged Orders No : 1, 3 :"},
                 {"3,99,1", 0, "Merged Orders No : 3, 1 :"},
                 {"99", 2, nullptr, "qelreport: Order not found.!!!"},
                 {"98,99", 2, nullptr, "qelreport: Order not found.!!!"},
                 {"", 1, nullptr, "qelreport: no orders to merge"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const QString pdf = dir.filePath(QStringLiteral("merged.pdf"));
        QFile::remove(pdf);
        const ToolResult r = qelreport({root, QString::fromLatin1(c.list), "merged", "--pdf", pdf});
        EXPECT_EQ(r.exitCode, c.exit) << r.messages.join('\n').toStdString();
        EXPECT_EQ(filesUnder(root), before);
        if (!c.footer) {
            EXPECT_FALSE(QFile::exists(pdf));
            EXPECT_EQ(r.messages.value(0), QString::fromLatin1(c.message)) << r.err().toStdString();
            continue;
        }
        EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('\n').toStdString();
        const QString text = pdfText(pdf).simplified();
        for (const char* w : {c.footer, "MERGED QUOTATION", "OF70", "Material Length Total", "Accessory Total",
                              "EXT-SCAF", "EXT-SURV", "EXT + FINAL TOTAL"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(w))) << w << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("+VAT")));
    }
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// "--help" lists every exit status the tool returns.
TEST(QelReportStatuses, HelpListsEveryExitStatus) {
    QProcess p;
    p.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QString help = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(help.startsWith(QLatin1String("usage: qelreport"))) << help.toStdString();
    for (const char* status : {"\n  0  built", "\n  1  cannot build", "\n  2  the report window would close itself",
                               "\n  3  a data file is newer", "\n  4  the report went past what one report prints"})
        EXPECT_TRUE(help.contains(QLatin1String(status))) << status << "\n" << help.toStdString();
}

// A report whose text was replaced by the note of what one report prints
// is no report: the tool says so with a status of its own and writes
// nothing, so that "qelreport ... --pdf out.pdf && lpr out.pdf" prints
// nothing.
TEST(QelReportStatuses, AReportThatIsOnlyItsBudgetsNoteExitsWithItsOwnStatus) {
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("sample"));
    ASSERT_EQ(qelreport({"--sample", root}).exitCode, 0);
    // Every window at the largest quantity: far more glass labels than one report prints.
    {
        COrderDoc orders;
        orders.setPath(shell::DataFolders::under(root).order + QLatin1String("QELOrd.dat"));
        ASSERT_TRUE(orders.open());
        orders.orders.map.get(sample::kOrderNumber)->designItems.map.forEachRecord([](const QString&, CT9Object& item) {
            item.quantity = 10000;
        });
        ASSERT_TRUE(orders.save());
    }
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    test::writeAll(pdf, "the old labels");
    const ToolResult labels = qelreport({root, sample::kOrderNumber, "labels", "--pdf", pdf});
    EXPECT_EQ(labels.exitCode, 4) << labels.err().toStdString();
    EXPECT_TRUE(labels.err().contains(QLatin1String("one report prints"))) << labels.err().toStdString();
    EXPECT_EQ(test::readAll(pdf), QByteArray("the old labels"));
    // The glass list of the same order is within its budget.
    EXPECT_EQ(qelreport({root, sample::kOrderNumber, "glass"}).exitCode, 0);
}

}  // namespace
}  // namespace qel
