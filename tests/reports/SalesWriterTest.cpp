/*
 * Tests for SalesWriter that load one form's RTF template from the resources into a CQEL2022Doc,
 * run the writer over hand-made priced lines, and check both the filled plain text and the
 * returned SalesTotals. The write helper builds the PricedOrder so that its grand total is the
 * lines' cost plus a chosen difference, and it is that difference the writer reports as wastage.
 * Other cases cover mark-up division, the detail form's per-column amounts and external materials,
 * setup charges, additional lines, mark-up parsing and the lines of item cards.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "data/OrderMaterialObject.h"
#include "data/OrderObject.h"
#include "reports/QEL2022Doc.h"
#include "reports/sales/SalesRecipe.h"

namespace qel {
namespace {

// Pairs the document's plain text after writing with the totals the writer returned, so a case can
// check either one.
struct Written {
    QString text;
    SalesTotals totals;
};

// Builds a window line whose total is its unit cost: item(2, 100, 20, 30) has a total of 150, and
// write counts it as 150 * 2 = 300 toward the grand total.
PricedLine item(double quantity, double material, double labour, double glass) {
    PricedLine l;
    l.reference = "Hall";
    l.system = "Alu";
    l.width = 1000;
    l.height = 800;
    l.quantity = quantity;
    l.material = material;
    l.labour = labour;
    l.glass = glass;
    l.total = material + labour + glass;
    return l;
}

// One form's template filled from hand-made priced lines; the order's
// grand total is what the lines come to at cost plus difference.
Written write(const SalesForm& form, const std::vector<PricedLine>& lines, double difference, double markUp = 0,
              const QuotationSettings& settings = {}, const COrderObject& order = COrderObject{}) {
    CQEL2022Doc doc;
    QFile f(QStringLiteral(":/reports/") + form.templateName);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString error;
    EXPECT_TRUE(doc.loadRtf(f.readAll(), &error)) << error.toStdString();
    PricedOrder o;
    // With a difference of zero the grand total equals the lines' cost, so the writer should find
    // no wastage to show.
    for (const PricedLine& l : lines) o.grand += l.total * l.quantity;
    o.grand += difference;
    // Fixed so that the detail form's labour and glass totals print as 12.50 and 7.25.
    o.labourTotal = 12.5;
    o.glassTotal = 7.25;
    Written w;
    // The empty braces pass no extra data, so pricing rests only on settings, markUp and form.
    w.totals = SalesWriter(doc, settings, markUp, {}, form).write(lines, o, order);
    w.text = doc.plainText();
    return w;
}

TEST(SalesWriterTest, WastageLineByTheDifference) {
    struct Case {
        SalesForm form;
        double difference;
        const char* caption;  // null: both words blank
        const char* amount;
    };
    const Case cases[] = {
        {SalesForm::sales(), 0.80, nullptr, nullptr},
        {SalesForm::sales(), 1.20, "SMALL ORDER WASTAGE", "1.20"},
        {SalesForm::sales(), -1.20, "Wastage Recovery", "-1.20"},
        {SalesForm::detailQuotation(), 0.95, "SMALL ORDER WASTAGE", "0.95"},
        {SalesForm::detailQuotation(), -0.05, "Wastage Recovery", "-0.05"},
        {SalesForm::detailQuotation(), 0.0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const Written w = write(c.form, {item(2, 100, 20, 30)}, c.difference);
        const std::string name = c.form.templateName.toStdString() + " " + std::to_string(c.difference);
        // No template word of the wastage block may be left behind, whether or not the line is
        // shown.
        EXPECT_FALSE(w.text.contains("BBDESC") || w.text.contains("BBTOT")) << name;
        if (c.caption) {
            EXPECT_TRUE(w.text.contains(c.caption)) << name;
            EXPECT_TRUE(w.text.contains(c.amount)) << name << w.text.toStdString();
        } else {
            EXPECT_FALSE(w.text.contains("WASTAGE") || w.text.contains("Recovery")) << name;
        }
        // Whatever the difference, lines, charges and wastage together must make up the order
        // price.
        EXPECT_NEAR(w.totals.lines + w.totals.charges + w.totals.wastage, w.totals.orderPrice, 1e-9) << name;
    }
}

TEST(SalesWriterTest, MarkUpDividesEachUnitPrice) {
    const Written plain = write(SalesForm::sales(), {item(3, 10, 5, 5)}, 0);
    EXPECT_DOUBLE_EQ(plain.totals.lines, 60.0);
    EXPECT_DOUBLE_EQ(plain.totals.orderPrice, 60.0);
    const Written ten = write(SalesForm::sales(), {item(3, 10, 5, 5)}, 0, 10);
    // Mark-up 10 divides each unit price by 0.9: the unit cost of 20 becomes 22.22, and three
    // units come to 66.67.
    EXPECT_NEAR(ten.totals.lines, 3 * 20 / 0.9, 1e-9);
    EXPECT_TRUE(ten.text.contains("22.22 ")) << ten.text.toStdString();
    // The detail form has no mark-up.
    const Written detail = write(SalesForm::detailQuotation(), {item(3, 10, 5, 5)}, 0, 10);
    EXPECT_DOUBLE_EQ(detail.totals.lines, 60.0);
}

TEST(SalesWriterTest, DetailBlockAmountsAndExternalText) {
    COrderObject order;
    auto e = std::make_unique<COrderMaterialObject>();
    e->code = "X1";
    e->description = "Seal";
    e->textValue = "m";
    e->quantity = 3;
    e->numberValue = 2.5;
    order.externalMaterials.add(std::move(e));
    const Written w = write(SalesForm::detailQuotation(), {item(2, 100, 20, 30)}, 0, 0, {}, order);
    // For item(2, 100, 20, 30) the expected cells are material 200, labour 40, glass 60, unit
    // total 150 and line total 300.
    for (const char* cell : {"200.00 ", "40.00 ", "60.00 ", "150.00 ", "300.00 "})
        EXPECT_TRUE(w.text.contains(cell)) << cell;
    // The external material's code, description, unit text and quantity are printed together as
    // one caption.
    EXPECT_TRUE(w.text.contains("X1 - Seal : Qty : m * 3"));
    EXPECT_EQ(w.text.count("7.50"), 4);  // the line, ETOT twice, and EXTOT 307.50
    EXPECT_TRUE(w.text.contains("12.50"));  // LBTOT
    EXPECT_TRUE(w.text.contains("7.25"));   // GLTOT
    EXPECT_FALSE(w.text.contains("PTOT") || w.text.contains("ETOT"));
}

TEST(SalesWriterTest, NoDiscountNoExternalsAndTheCharges) {
    QuotationSettings s;
    s.dualColour = true;  // an order without paint-flag materials: both charges 0.00
    s.glassAdjustment = -100;
    const Written w = write(SalesForm::sales(), {item(1, 10, 0, 0)}, 0, 0, s);
    EXPECT_TRUE(w.text.contains("Dual Thermal setup charge"));
    EXPECT_TRUE(w.text.contains("Polyamide Rolling charge"));
    EXPECT_FALSE(w.text.contains("DISCOUNT"));
    EXPECT_FALSE(w.text.contains("DISCP") || w.text.contains("DTOT") || w.text.contains("DDESC"));
    EXPECT_TRUE(w.text.contains("0.00"));  // ETOT
    EXPECT_EQ(w.text.count("10.00 +VAT"), 2);  // FTOT and EXTOT
    EXPECT_DOUBLE_EQ(w.totals.external, 0.0);
}

TEST(SalesWriterTest, MaterialLinesAndPackQuantityZero) {
    PricedLine screws;
    screws.kind = PricedLine::Kind::Additional;
    screws.style = screws.reference = "NP Screws";
    // A quantity of zero still prints the line with its 5.00, but totals.lines stays at the
    // window's 10.
    screws.quantity = 0;
    screws.total = 5.0;
    const Written w = write(SalesForm::sales(), {item(1, 10, 0, 0), screws}, 0);
    EXPECT_TRUE(w.text.contains("NP Screws"));
    EXPECT_TRUE(w.text.contains("5.00 "));
    EXPECT_DOUBLE_EQ(w.totals.lines, 10.0);
}

TEST(SalesWriterTest, MarkUpOutsideItsRangeCannotPrice) {
    struct Case {
        const char* text;
        bool prices;
    };
    // The percentage text is accepted from empty through 99; 100 and negative values give no
    // mark-up, so nothing can be priced.
    for (const Case c : {Case{"", true}, Case{"0", true}, Case{"99", true}, Case{"100", false}, Case{"-5", false}}) {
        ReportParameters p;
        p.pricePercent = c.text;
        EXPECT_EQ(salesMarkUp(p).has_value(), c.prices) << c.text;
    }
}

TEST(SalesWriterTest, CardLinesOfEachKind) {
    PricedLine vs = item(1, 1, 0, 0);
    vs.category = "VS";
    vs.glass1 = "Clear";
    // For category VS the glass sits at index 4, and index 0 holds the size and the quantity.
    EXPECT_EQ(SalesWriter::cardLines(vs).value(4), "SL-2 Glass : Clear");
    EXPECT_EQ(SalesWriter::cardLines(vs).value(0), "1000W * 800H  -  Qty : 1");
    PricedLine slider = item(1, 1, 0, 0);
    slider.family = ItemFamily::HorizontalSlider;
    slider.glass1 = "4-16-4";
    // A horizontal slider instead puts a heading, the glass and an empty line from index 4 onward.
    EXPECT_EQ(SalesWriter::cardLines(slider).mid(4), (QStringList{"Glass Panel's : ", "4-16-4", QString()}));
}

}  // namespace
}  // namespace qel
