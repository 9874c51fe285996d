/*
 * Tests the three U-value reports (table, individual and pictures), each built by a
 * UValueReportRecipe over a DataReportHost that holds hand-made items. Expected figures come from
 * tableOf, which runs the same calculation and merge on each item. The checks therefore cover
 * where values land and how they are formatted: table cells, TOTAL and UWindow rows, markers
 * removed, page breaks between items, a template whose end has no paragraph mark, the
 * quantity-weighted mean, picture lookup and the company and customer text in the printed PDF.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include "platform/CLocale.h"
#include "takeoff/StylePictures.h"
#include "reports/DataReportHost.h"
#include "data/CompanyDoc.h"
#include "data/OrderDoc.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "design/DesignGrid.h"
#include "reports/pages/ReportPages.h"
#include "reports/ReportTemplates.h"
#include "reports/uvalue/UValueItems.h"
#include "reports/uvalue/UValueReports.h"
#include "takeoff/TakeoffServices.h"
#include "support/PdfTools.h"

namespace qel::test {
namespace {

// Only the frame values of three conditions and the U-value of every glass are set, and the linear
// values stay at twoPaneItem's zeros.
UValueItem valued(double fmv, double of, double ov, double uGlass) {
    UValueItem u = twoPaneItem();
    u.item.uValues.map.forEachRecord([&](const QString&, CUValueObject& v) {
        if (v.jointCode == QLatin1String("FMV")) v.frameUValue = fmv;
        if (v.jointCode == QLatin1String("OF")) v.frameUValue = of;
        if (v.jointCode == QLatin1String("OV")) v.frameUValue = ov;
    });
    u.item.glass.forEachRecord([&](const QString&, CGlassUpdateObject& g) { g.uGlass = uGlass; });
    return u;
}

UValueTable tableOf(const CT9Object& item) {
    // The inputs are read against an empty CSystemObject, so they depend on the item alone.
    return mergeByCondition(UValueCalculation(item, UValueInputs::from(DesignValues::read(item, CSystemObject()))), item);
}

TEST(UValueReports, TableReportOneBlockPerItemEachOnItsOwnPage) {
    ScriptedMessages messages;
    DataReportHost host;
    const CT9Object& a = host.addItem(valued(2.0, 1.6, 1.8, 1.2).item);
    // This item's system cannot be found, so the report shows one message and leaves the item out.
    host.addItem(valued(1, 1, 1, 1).item, QStringLiteral("Gone"));
    const CT9Object& c = host.addItem(valued(3.0, 1.5, 1.7, 1.1).item);
    UValueReportRecipe recipe(host, UValueReportKind::Table);
    CQEL2022Doc doc;
    const ReportBuild b = buildReport(doc, recipe, host, QStringLiteral("1"));
    ASSERT_TRUE(b.filled);
    EXPECT_FALSE(b.closeRequested);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], QStringLiteral("System Not Found..!!! Ignore the Report..!!!"));

    const auto tables = tablesOf(doc.text());
    ASSERT_EQ(tables.size(), 2u);  // the item on the missing system is left out
    const UValueTable ta = tableOf(a), tc = tableOf(c);
    QTextTable* t = tables[0];
    // Heading, the rows, TOTAL, two empty rows, UWindow, the emptied marker row.
    ASSERT_EQ(t->rows(), 1 + static_cast<int>(ta.rows.size()) + 4 + 1);
    EXPECT_EQ(cellText(t, 1, 0), QStringLiteral("FMV"));
    EXPECT_EQ(cellText(t, 1, 2), QStringLiteral("2.00000"));
    const int total = 1 + static_cast<int>(ta.rows.size());
    // "4-16-4 - C" is the first ten characters of "4-16-4 - Clear Unit".
    EXPECT_EQ(cellText(t, total - 1, 0), QStringLiteral("4-16-4 - C"));  // the glass name cut at 10
    EXPECT_EQ(cellText(t, total, 0), QStringLiteral("TOTAL"));
    EXPECT_EQ(cellText(t, total, 1), cFormat("%.5f", ta.areaSum));
    EXPECT_EQ(cellText(t, total, 5), cFormat("%.5f", ta.heatLossSum));
    // UWindow is three rows below TOTAL because the two empty rows come between them.
    EXPECT_EQ(cellText(t, total + 3, 3), QStringLiteral("UWindow"));
    EXPECT_EQ(cellText(t, total + 3, 4), QStringLiteral("W/(m²-K)"));
    EXPECT_EQ(cellText(t, total + 3, 5), cFormat("%.5f", *ta.uValue));
    EXPECT_EQ(cellText(tables[1], total + 3, 5), cFormat("%.5f", *tc.uValue));
    // Different values show that the second table was worked from the third item and not copied
    // from the first.
    EXPECT_NE(*ta.uValue, *tc.uValue);

    const QString text = doc.plainText();
    // No template marker is left in the finished text.
    for (const char* marker : {"WOPIC", "WindowEnd", "UVEnd"}) EXPECT_FALSE(text.contains(QLatin1String(marker)));
    // The second block starts a page.
    int breaks = 0;
    for (QTextBlock blk = doc.text().begin(); blk.isValid(); blk = blk.next())
        if (blk.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ++breaks;
    // Two item blocks give one forced break, because the first block starts without one.
    EXPECT_EQ(breaks, 1);
    ASSERT_GE(b.pageStarts.size(), 3u);
}

// An edited template whose last paragraph has no paragraph mark: each
// item's last line stays with its own item, on its own page, and the next
// item's block begins a paragraph (and a page) of its own.
TEST(UValueReports, ATemplateEndingWithoutAParagraphMarkKeepsItsLastLineWithItsItem) {
    ScriptedMessages messages;
    DataReportHost host;
    QByteArray rtf = readAll(reportTemplatePath(host.folder, QStringLiteral("UValueView.rtf")));
    // The template must end with a WindowEnd paragraph, and replacing it drops the final \par and
    // adds a line after the marker, so the last paragraph has no paragraph mark.
    const QByteArray end = "\\pard WindowEnd\\par";
    ASSERT_TRUE(rtf.contains(end));
    rtf.replace(end, "\\pard WindowEnd Signed for the office");
    host.putTemplate(QStringLiteral("UValueView.rtf"), rtf);
    for (int i = 0; i < 3; ++i) host.addItem(valued(2.0, 1.6, 1.8, 1.2).item);
    UValueReportRecipe recipe(host, UValueReportKind::Table);
    CQEL2022Doc doc;
    const ReportBuild b = buildReport(doc, recipe, host, QStringLiteral("1"));
    ASSERT_TRUE(b.filled);

    int signedLines = 0, breaks = 0;
    QString before;  // the text of the paragraph before each page break
    for (QTextBlock blk = doc.text().begin(); blk.isValid(); blk = blk.next()) {
        if (blk.text().contains(QLatin1String("Signed"))) {
            ++signedLines;
            // The marker is removed and the line keeps only the text that followed it.
            EXPECT_EQ(blk.text().trimmed(), QStringLiteral("Signed for the office"));
        }
        if (blk.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            ++breaks;
            EXPECT_FALSE(blk.text().contains(QLatin1String("Signed")));
            // Each page break comes straight after an item's signed line, so that line stays on
            // the page of its own item.
            EXPECT_EQ(blk.previous().text().trimmed(), QStringLiteral("Signed for the office"));
        }
    }
    EXPECT_EQ(signedLines, 3);
    EXPECT_EQ(breaks, 2);
    // Each page ends with its own item's last line: three pages, none
    // beginning with it.
    ASSERT_EQ(b.pageStarts.size(), 4u);
    const QString text = doc.plainText();
    for (std::size_t p = 1; p + 1 < b.pageStarts.size(); ++p)
        EXPECT_FALSE(text.mid(b.pageStarts[p], 40).trimmed().startsWith(QLatin1String("Signed"))) << p;
}

TEST(UValueReports, IndividualReportWeighsTheItemsByQuantity) {
    ScriptedMessages messages;
    DataReportHost host;
    // Item a counts three times and item c once in the order's mean.
    const CT9Object& a = host.addItem(valued(2.0, 1.6, 1.8, 1.2).item, QStringLiteral("Odd"), 3);
    const CT9Object& c = host.addItem(valued(3.0, 1.5, 1.7, 1.1).item, QStringLiteral("Odd"), 1);
    // With no area this item shows "-" and is left out of the mean, so the divisor is 4 and not 5.
    host.addItem(UValueItem(0, 0).item);  // no area: "-", and out of the mean
    UValueReportRecipe recipe(host, UValueReportKind::Individual);
    CQEL2022Doc doc;
    ASSERT_TRUE(buildReport(doc, recipe, host, QStringLiteral("1")).filled);
    const double ua = *tableOf(a).uValue, uc = *tableOf(c).uValue;
    const QString text = doc.plainText();
    EXPECT_TRUE(text.contains(cFormat("Mean U-Value of the order : %.5f", (3 * ua + uc) / 4))) << text.toStdString();
    // The address comes from the host's own data.
    EXPECT_TRUE(text.contains(QStringLiteral("1 Long Road, Town")));
    const auto tables = tablesOf(doc.text());
    ASSERT_EQ(tables.size(), 1u);
    QTextTable* t = tables[0];
    ASSERT_EQ(t->rows(), 1 + 1 + 3 + 1);  // heading, the empty row, three items, the emptied marker row
    // Row 2 is the first item because row 1 is the empty row under the heading, and row 4 is the
    // zero-area item.
    EXPECT_EQ(cellText(t, 2, 3), cFormat("%.5f", ua));
    EXPECT_EQ(cellText(t, 4, 3), QStringLiteral("-"));
    EXPECT_TRUE(messages.shown.isEmpty());

    DataReportHost none;
    CQEL2022Doc empty;
    UValueReportRecipe r2(none, UValueReportKind::Individual);
    ASSERT_TRUE(buildReport(empty, r2, none, QStringLiteral("1")).filled);
    // With no items at all the mean is written as "-".
    EXPECT_TRUE(empty.plainText().contains(QStringLiteral("Mean U-Value of the order : - W/")));
}

TEST(UValueReports, PictureReportDrawsEachConditionWithItsPicture) {
    ScriptedMessages messages;
    DataReportHost host;
    UValueItem u = valued(2.0, 1.6, 1.8, 1.2);
    u.item.uValues.map.forEachRecord([](const QString&, CUValueObject& v) {
        if (v.jointCode == QLatin1String("FMV")) v.pictureName = QStringLiteral("fmv.png");
        if (v.jointCode == QLatin1String("OF")) v.pictureName = QStringLiteral("../outside.png");
    });
    const CT9Object& a = host.addItem(std::move(u.item));
    // The 400 × 300 picture is drawn at half size, 200 × 150.
    ASSERT_TRUE(solidImage(400, 300, Qt::red).save(host.dir.path() + QStringLiteral("/System/fmv.png")));
    ASSERT_TRUE(solidImage(400, 300, Qt::red).save(host.dir.path() + QStringLiteral("/outside.png")));
    UValueReportRecipe recipe(host, UValueReportKind::Pictures);
    CQEL2022Doc doc;
    ASSERT_TRUE(buildReport(doc, recipe, host, QStringLiteral("1")).filled);
    const auto tables = tablesOf(doc.text());
    ASSERT_EQ(tables.size(), 1u);
    const UValueTable ta = tableOf(a);
    QTextTable* t = tables[0];
    ASSERT_EQ(t->rows(), 1 + static_cast<int>(ta.rows.size()) + 3 + 1);
    // Every condition row holds one picture: the named one, else the built-in one.
    std::vector<QSize> sizes;
    for (int r = 1; r <= static_cast<int>(ta.rows.size()); ++r) {
        const QTextTableCell cell = t->cellAt(r, 0);
        // Only the blocks that lie inside the cell are walked, and each image is looked up in the
        // document's resources by its name to find its size.
        for (QTextBlock blk = doc.text().findBlock(cell.firstPosition());
             blk.isValid() && blk.position() <= cell.lastPosition(); blk = blk.next())
            for (auto it = blk.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                    const QImage img =
                        doc.text().resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
                    sizes.push_back(img.size());
                }
    }
    ASSERT_EQ(sizes.size(), ta.rows.size());
    EXPECT_EQ(sizes[0], QSize(200, 150));  // FMV: its own picture at half size
    EXPECT_EQ(sizes[1], QSize(StylePlaceholderBMP().width() / 2, StylePlaceholderBMP().height() / 2));  // OF: not read through "..": the built-in one
    EXPECT_TRUE(doc.plainText().contains(QStringLiteral("Heat Loss : ") + cFormat("%.5f", ta.rows[0].heatLoss)));
    const int total = 1 + static_cast<int>(ta.rows.size());
    EXPECT_EQ(cellText(t, total, 0), QStringLiteral("TOTAL"));
    // This report puts heat loss in column 2 and area in column 3.
    EXPECT_EQ(cellText(t, total, 2), cFormat("%.5f", ta.heatLossSum));
    EXPECT_EQ(cellText(t, total, 3), cFormat("%.5f", ta.areaSum));
    // Here UWindow is two rows below TOTAL, one row fewer than in the table report.
    EXPECT_EQ(cellText(t, total + 2, 0), QStringLiteral("UWindow - W/(m²-K)"));
    EXPECT_EQ(cellText(t, total + 2, 3), cFormat("%.5f", *ta.uValue));
}

TEST(UValueReports, PrintedWithTheCompanyLineAndTheCustomerFooter) {
    ASSERT_PDF_TOOLS();
    ScriptedMessages messages;
    // A fixed clock makes the printed date predictable.
    FakeClock clock(QDateTime(QDate(2022, 3, 12), QTime(10, 0)));
    DataReportHost host;
    const CT9Object& a = host.addItem(valued(2.0, 1.6, 1.8, 1.2).item);
    UValueReportRecipe recipe(host, UValueReportKind::Table);
    CQEL2022Doc doc;
    ASSERT_TRUE(buildReport(doc, recipe, host, QStringLiteral("1")).filled);
    const QString pdf = host.dir.filePath(QStringLiteral("u.pdf"));
    QString error;
    // The page decoration, which carries the company line and the customer footer, is built from
    // the host's order "1" and the recipe's format.
    ASSERT_TRUE(writeReportPdf(doc.text(), recipe.format(), reportPageDecor(host, *host.findOrder("1"), recipe.format()),
                               pdf, &error))
        << error.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Company Name : Bright Frames"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tel No. : 0100 200300")));
    EXPECT_TRUE(text.contains(QStringLiteral("Customer : Acme Windows Ltd")));
    EXPECT_TRUE(text.contains(QStringLiteral("March 12 2022")));
    EXPECT_TRUE(text.contains(QStringLiteral("UWindow")));
    EXPECT_TRUE(text.contains(cFormat("%.5f", *tableOf(a).uValue)));
}

}  // namespace
}  // namespace qel::test
