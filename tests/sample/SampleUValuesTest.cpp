// The U-values the sample's reports print: those of real windows.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/OrderDoc.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "support/SampleData.h"
#include "support/Seams.h"

namespace qel {
namespace {

// Each test gets a fresh sample data set written into a temporary folder and opened read-only;
// SetUp asserts at each step, so a failure ends the test before ws or host is used.
class SampleUValues : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QString error;
        ASSERT_TRUE(sample::writeSampleDataSet(root(), &error)) << error.toStdString();
        ws = std::make_unique<app::CDataWorkspace>(root());
        ASSERT_TRUE(ws->openReadOnly(&error)) << error.toStdString();
        host = std::make_unique<app::WorkspaceReportHost>(*ws);
    }
    // The data root inside the temporary folder, where SetUp writes and opens the sample set.
    QString root() const { return tmp.filePath(QStringLiteral("QEL2022")); }

    // Builds one report for one order. reportKindNamed's result is dereferenced without a check,
    // so kind must name a known report kind.
    HeadlessReport build(const char* kind, const QString& order) {
        ws->setCurrentOrderKey(order);
        return buildHeadlessReport(*host, *reportKindNamed(QString::fromLatin1(kind)), order);
    }

    QTemporaryDir tmp;
    test::ScriptedMessages messages;
    std::unique_ptr<app::CDataWorkspace> ws;
    std::unique_ptr<app::WorkspaceReportHost> host;
};

const QStringList kOrders = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};

// The sample's windows have the U-values real windows have, glass rows
// included, and so has the order's mean.
TEST_F(SampleUValues, UValueReportsPrintRealUValues) {
    // Accepts a text only if it parses as a number from 0.8 to 6.0: "1.4" passes, while "0.5", "7"
    // and "" fail.
    const auto real = [](const QString& text) {
        bool ok = false;
        const double u = text.toDouble(&ok);
        return ok && u >= 0.8 && u <= 6.0;
    };
    // First-cell labels of uvalue rows that are not glass rows, so the glass branch below skips
    // them.
    static const QStringList conditions = {"OF",  "OV",   "FMF",   "FMV",   "VMV",     "ORC",
                                           "OVRC", "FMVRC", "VMFRC", "FRCMFRC", "VRCMVRC", "FMRC"};
    static const QRegularExpression mean(QStringLiteral("Mean U-Value of the order : ([-0-9.]+)"));
    // Counted so that the test fails when no row of either kind turns up, instead of passing with
    // nothing checked.
    int windows = 0, glassRows = 0;
    for (const QString& order : kOrders) {
        SCOPED_TRACE("order " + order.toStdString());
        for (const char* kind : {"uvalue", "uvalue-pic", "uvalue-indv"}) {
            SCOPED_TRACE(kind);
            const HeadlessReport report = build(kind, order);
            if (report.status != HeadlessReport::Built) continue;  // an order without design items
            for (const PlacedRow& r : report.rows) {
                const QStringList& c = r.cells;
                // Three row shapes carry a window's U-value: six cells with UWindow in cell 3 and
                // the value in cell 5; four cells starting with UWindow; and, in the individual
                // report, four cells holding a Qty label. The last two keep the value in cell 3.
                // Branches are tried in order, so a row counts once.
                if (c.size() == 6 && c[3] == QLatin1String("UWindow")) {
                    EXPECT_TRUE(real(c[5])) << c[5].toStdString();
                    ++windows;
                } else if (c.size() == 4 && c[0].startsWith(QLatin1String("UWindow"))) {
                    EXPECT_TRUE(real(c[3])) << c[3].toStdString();
                    ++windows;
                } else if (QLatin1String(kind) == QLatin1String("uvalue-indv") && c.size() == 4 &&
                           c[0].contains(QLatin1String("Qty : "))) {
                    EXPECT_TRUE(real(c[3])) << c[3].toStdString();
                    ++windows;
                } else if (QLatin1String(kind) == QLatin1String("uvalue") && c.size() == 6 && !c[0].isEmpty() &&
                           c[0] != QLatin1String("TOTAL") && !conditions.contains(c[0])) {
                    // A glass row: its U and its heat loss.
                    EXPECT_TRUE(real(c[2])) << c[0].toStdString() << " " << c[2].toStdString();
                    EXPECT_GT(c[5].toDouble(), 0.0) << c[0].toStdString();
                    ++glassRows;
                }
            }
            // An order without design items has no mean.
            const bool windowsInOrder = !ws->orders()->orders.map.get(order)->designItems.map.isEmpty();
            if (QLatin1String(kind) == QLatin1String("uvalue-indv") && windowsInOrder) {
                const auto m = mean.match(report.doc->plainText());
                // ASSERT ends the whole test here, so later orders go unchecked once a mean is
                // missing.
                ASSERT_TRUE(m.hasMatch());
                EXPECT_TRUE(real(m.captured(1))) << m.captured(1).toStdString();
            }
        }
    }
    EXPECT_GT(windows, 0);
    EXPECT_GT(glassRows, 0);
}

}  // namespace
}  // namespace qel
