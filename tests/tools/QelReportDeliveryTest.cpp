/*
 * Runs the qelreport tool's delivery report on a freshly written sample data root. The fixture
 * writes that root before each test with --sample. The first test builds the sample order's note
 * as a PDF and as rows in JSON, then checks the cards, the PDF text and that no file under the
 * root changed. The second test checks exit status 1 for an unknown order, and exit status 2 once
 * an order file edited on disk names a window system the data lacks.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include "data/OrderDoc.h"
#include "data/OrderObject.h"
#include "data/T9Object.h"
#include "shell/DataFolders.h"
#include "support/SampleData.h"
#include "tools/QelReportRun.h"
#include "support/PdfTools.h"

namespace qel {
namespace {

using test::filesUnder;
using test::pdfText;
using test::qelreport;
using ToolRun = test::ToolResult;

// Each test gets its own root under a new temporary directory; the ASSERT in SetUp ends the test
// if the sample cannot be written.
struct QelReportDelivery : ::testing::Test {
    QTemporaryDir dir;
    QString root;
    void SetUp() override {
        root = dir.filePath(QStringLiteral("sample"));
        const ToolRun written = qelreport({"--sample", root});
        ASSERT_EQ(written.exitCode, 0) << written.err().toStdString();
    }
};

// The sample order's delivery note: a card and its quantity per item of
// every family, the data root in the footer, no price, nothing written
// under the data root.
TEST_F(QelReportDelivery, NoteOfTheSampleOrder) {
    ASSERT_PDF_TOOLS();
    // The listing is compared after the run to show the report writes nothing under the root.
    const auto before = filesUnder(root);
    const QString pdf = dir.filePath("delivery.pdf"), rows = dir.filePath("rows.json");
    const ToolRun r = qelreport({root, sample::kOrderNumber, "delivery", "--pdf", pdf, "--rows", rows});
    ASSERT_EQ(r.exitCode, 0) << r.err().toStdString();
    EXPECT_TRUE(r.err().isEmpty()) << r.err().toStdString();
    EXPECT_EQ(filesUnder(root), before);

    QFile file(rows);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList cards;
    for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject row = v.toObject();
        const QJsonArray cells = row.value("cells").toArray();
        // Only WindowEnd rows with a filled first cell count; a card joins the third " / " field
        // of that cell to the last cell, so "a / b / Ref : Lounge" with "2" gives "Ref :
        // Lounge|2".
        if (row.value("marker").toString() == "WindowEnd" && !cells.first().toString().isEmpty())
            cards << cells.first().toString().section(" / ", 2, 2) + "|" + cells.last().toString();
    }
    // Design items by reference with their quantities, then the families by style.
    const QStringList expected{"Ref : Lounge|2",       "Ref : Bedroom 1|1", "Ref : Landing|1",
                               "Ref : Bathroom|1",     "Ref : Shop entrance|1", "Ref : Shop side|1",
                               "Ref : Shop fanlight|1", "Ref : Shop window|1", "Ref : Front door|1",
                               "Ref : FD:101|2",       "Ref : FD:330|1",    "Ref : FD:330|1",
                               "Ref : FD:220|1",       "Ref : FD:202|1",    "Ref : SG:20SS|1",   "Ref : VS|1",
                               "Ref : P:2-SD|1"};
    EXPECT_EQ(cards, expected);

    const QString text = pdfText(pdf);
    for (const QString& word : {QStringLiteral("DELIVERY NOTE"), QStringLiteral("Harbour View Hotel"),
                                QStringLiteral("Call before delivery."), QStringLiteral("Received by"),
                                QStringLiteral("Order No : 1"), QStringLiteral("Customer : Harbour View Hotel"),
                                QDir::cleanPath(root)})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    // Any number with two decimals, such as 10.00, fails the test, since the note must show no
    // price.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d\\d")))) << text.toStdString();
    EXPECT_FALSE(text.contains("VAT"));
}

// A design item whose window system is gone: the message, exit status 2
// and nothing written; an unknown order cannot be built.
TEST_F(QelReportDelivery, ExitStatuses) {
    const QString pdf = dir.filePath("d.pdf");
    // The sample holds no order 99.
    const ToolRun unknown = qelreport({root, "99", "delivery", "--pdf", pdf});
    EXPECT_EQ(unknown.exitCode, 1) << unknown.err().toStdString();
    {
        COrderDoc orders;
        orders.setPath(shell::DataFolders::under(root).order + "QELOrd.dat");
        ASSERT_TRUE(orders.open());
        // Design item "2" of the sample order gets a system name the data does not have.
        orders.orders.map.get(sample::kOrderNumber)->designItems.map.get("2")->systemName = "Gone 70";
        ASSERT_TRUE(orders.save());
    }
    // The listing is taken after the edit, so only the report run is compared.
    const auto before = filesUnder(root);
    const ToolRun closes = qelreport({root, sample::kOrderNumber, "delivery", "--pdf", pdf});
    EXPECT_EQ(closes.exitCode, 2) << closes.err().toStdString();
    // The message must appear exactly once.
    EXPECT_EQ(closes.err().count("System Not Found..!!! Ignore the Report..!!!"), 1) << closes.err().toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(filesUnder(root), before);
}

}  // namespace
}  // namespace qel
