/*
 * Tests that QuotationWriter fills the installed quotation template from accumulators built by
 * hand, with no takeoff run. The Writer fixture holds the document, a log of the rows it places,
 * the working collections, the order and the settings. Its helpers add profiles, pieces, labour,
 * glass panes and external materials, and write() then fills the customer words and the price
 * lists. Each test reads the result back from the logged rows through rows() or amount(), or from
 * the document's plain text.
 */
#include <QTextBlock>

#include <QTextCursor>
#include <QTextTable>

#include <gtest/gtest.h>

#include "data/OrderObject.h"
#include "platform/CLocale.h"
#include "reports/QEL2022Doc.h"
#include "reports/quotation/QuotationRecipe.h"
#include "takeoff/TakeoffFixture.h"

namespace qel {
namespace {

// Formats with "%.2f" through cFormat. Expected amounts are built with it so they can be compared
// as strings with the cells read back from the row log.
QString c2(double v) { return cFormat("%.2f", v); }

// The installation's template filled from accumulators made by hand.
struct Writer : test::TakeoffFixture {
    CQEL2022Doc doc;
    // Filled by the document with each row it places at a marker. The constructor hooks it in
    // before any write, so no row is missed.
    std::vector<PlacedRow> placed;
    // Accumulators handed to writeList. The helpers below insert into them, keyed by code.
    WorkingCollections acc;
    COrderObject order;
    Problems messages;
    QuotationSettings settings;
    // Set by write() from writeList's return value; DiscountOnTheGrandTotal reads its final
    // figure.
    QuotationTotals totals;

    Writer() {
        QString error;
        // EXPECT rather than ASSERT: a template that fails to load is reported, and the test then
        // carries on against an empty document.
        EXPECT_TRUE(doc.loadTemplate(QStringLiteral(":/reports/QuotView.rtf"), &error)) << error.toStdString();
        doc.setRowLog(&placed);
        // A default date for the customer words; CustomerWords overrides it to check how the date
        // is reformatted.
        order.orderDate = QStringLiteral("01-Mar-2022");
    }

    void write() {
        // The writer sees the document, the fixture's services and the settings as they stand at
        // this call, so tests set the settings before calling write().
        QuotationWriter w(doc, services, settings);
        // The customer words go in first, then the lists; the totals writeList returns are kept
        // for the tests.
        w.writeCustomer(order, QStringLiteral("17"));
        totals = w.writeList(acc, order, messages);
    }

    CCuttingObject& profile(const QString& code, double price, std::vector<std::int32_t> cuts, int bar = 6000,
                            int accessory = 0) {
        // The resolved and material codes are the same, and the unit is "Bar" with a 6000 bar by
        // default. A non-zero accessory puts the row under "Accessory Total", as
        // AccessoriesAndPieces shows. The cut lengths decide the bar count; for example, four cuts
        // of 6000 give 4 bars.
        auto m = std::make_unique<CCuttingObject>();
        m->resolvedCode = code;
        m->materialCode = code;
        m->description = QStringLiteral("Profile ") + code;
        m->unit = QStringLiteral("Bar");
        m->sellingPrice = price;
        m->barLength = bar;
        m->accessory = accessory;
        m->cuts = std::move(cuts);
        // Returns the stored record, so a test can set further fields, such as supplierCode,
        // paintSurcharge or picturePath, before write().
        return acc.lengths.insert(code, std::move(m));
    }
    CAddMatPcObject& pieces(const QString& code, double price, int multiplier, double quantity) {
        // quantityPerUnit multiplies the quantity added: a multiplier of 4 with 9 added prints as
        // 36 pieces.
        auto p = std::make_unique<CAddMatPcObject>();
        p->resolvedCode = code;
        p->description = QStringLiteral("Piece ") + code;
        p->unit = QStringLiteral("Each");
        p->sellingPrice = price;
        p->quantityPerUnit = multiplier;
        p->add(quantity, QStringLiteral("1"));
        return acc.pieces.insert(code, std::move(p));
    }
    void labour(const QString& name, int count, double price) {
        // Each call adds one labour entry in unit "Box". Calls with the same name become one row
        // at the average price, as SupplierCodesDoorRowAndLabourAverage checks.
        addLabour(acc.labour, name, count, price, QStringLiteral("Box"));
    }
    void pane(const QString& code, double price, double w, double h, int quantity, double minimum = 0) {
        // w and h are in millimetres, priced per square metre. minimum is the smallest area one
        // pane is charged for.
        addGlassPane(acc.glass, code, price, w, h, quantity, 1, {}, minimum);
    }
    void external(const QString& code, int quantity, double price) {
        // External materials live on the order, not in the accumulators: textValue carries the
        // unit and numberValue the price.
        auto e = std::make_unique<COrderMaterialObject>();
        e->code = code;
        e->description = QStringLiteral("Ext ") + code;
        e->quantity = quantity;
        e->textValue = QStringLiteral("Each");
        e->numberValue = price;
        order.externalMaterials.add(std::move(e));
    }

    // The rows placed at a marker, cells joined by "|".
    QStringList rows(const char* marker) const {
        QStringList out;
        // Rows come back in the order they were placed, so value(0) is the first row at that
        // marker.
        for (const PlacedRow& r : placed)
            if (r.marker == QLatin1String(marker)) out << r.cells.join(QLatin1Char('|'));
        return out;
    }
    // The cell 6 of the row whose cell 2 (or 5) holds the caption; empty when none.
    QString amount(const char* marker, const QString& caption) const {
        // The first matching row wins. QStringList::value gives an empty string for a missing
        // cell, so a short row cannot match by accident.
        for (const PlacedRow& r : placed)
            if (r.marker == QLatin1String(marker) && (r.cells.value(1) == caption || r.cells.value(4) == caption))
                return r.cells.value(5);
        return {};
    }
    QString text() const { return doc.plainText(); }
};

TEST(QuotationWriter, DiscountOnTheGrandTotal) {
    Writer w;
    // Four bars at 250.00 make 1000.00. A 10 % discount takes 100.00 off, leaving 900.00.
    w.profile("PR", 250.0, {6000, 6000, 6000, 6000});  // three full bars and a last one left empty: 4
    w.settings.discount = 10;
    w.write();
    EXPECT_EQ(w.rows("MaterialEnd").value(0), "PR|Profile PR|4.00|Bar|250.00|1000.00");
    EXPECT_EQ(w.amount("MaterialEnd", "Total"), "1000.00");
    const QString text = w.text();
    EXPECT_TRUE(text.contains("1000.00 +VAT")) << text.toStdString();
    EXPECT_TRUE(text.contains("Discount 10.00 %"));
    EXPECT_TRUE(text.contains("100.00"));
    EXPECT_TRUE(text.contains("900.00 +VAT"));
    EXPECT_DOUBLE_EQ(w.totals.final, 900.0);
    // Every marker word in the template is replaced or removed once the lists are written.
    for (const char* marker : {"MaterialEnd", "LabourEnd", "GlassEnd", "ExtMatEnd", "ExtraMaterialEnd", "GTOTAL",
                               "DTOTAL", "FTOTAL", "DISCP"})
        EXPECT_FALSE(w.doc.contains(QString::fromLatin1(marker))) << marker;
}

// Each section's total is rounded as "%.2f" prints it before it joins the
// grand total: three totals on a half cent sum to another total than their
// unrounded sum would.
TEST(QuotationWriter, SectionTotalsRoundedAsPrinted) {
    Writer w;
    // fullBar charges whole bars, so a single 100 cut is one bar at 0.125. The pane of 1000 x 1000
    // is 1 SqM at 0.125. Each of the three sections is therefore 0.125 before printing.
    w.settings.fullBar = true;
    w.profile("PR", 0.125, {100});
    w.labour("Fit", 1, 0.125);
    w.pane("G4", 0.125, 1000, 1000, 1);
    w.write();
    const QString section = c2(0.125);
    EXPECT_EQ(w.amount("MaterialEnd", "Total"), section);
    EXPECT_EQ(w.amount("LabourEnd", "Total"), section);
    EXPECT_EQ(w.amount("GlassEnd", "Total"), section);
    const QString grand = c2(3 * section.toDouble());
    // Whichever way "%.2f" rounds the half cent, three printed sections differ from the printed
    // 0.375. This guard proves the case tells the two sums apart before the text is searched.
    ASSERT_NE(grand, c2(3 * 0.125));
    EXPECT_TRUE(w.text().contains(grand + " +VAT")) << w.text().toStdString();
}

TEST(QuotationWriter, DualColourCharges) {
    const struct {
        bool dual;
        bool paint;
        double setup, rolling;  // per row, per bar
        const char* setupRow;   // expected amount, or nullptr for none
        const char* rollingRow;
    } cases[] = {
        {true, true, 0.005, 0.0, nullptr, nullptr},   // not above 0.005
        {true, true, 0.006, 0.0, "0.01", nullptr},
        {true, true, 0.0, 0.002, nullptr, "0.01"},    // 3 bars: 0.006
        {true, true, 0.0, 0.001, nullptr, nullptr},   // 3 bars: 0.003
        {false, true, 50.0, 5.0, nullptr, nullptr},   // dual colour off
        {true, false, 50.0, 5.0, nullptr, nullptr},   // no paint flag
        {true, true, 50.0, 5.0, "50.00", "15.00"},
    };
    // Three cuts of 5000 with fullBar are 3 bars at 10.00, which makes 30.00. The paint flag shows
    // as the unit "Bar*". The setup charge is taken once per row and the rolling charge once per
    // bar, so 5.00 a bar gives 15.00. A charge row appears only with dual colour and paint both on
    // and an amount above 0.005: 0.006 prints as 0.01, but 3 x 0.001 does not appear.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dual << c.paint << " " << c.setup << " " << c.rolling);
        Writer w;
        w.settings.dualColour = c.dual;
        w.settings.fullBar = true;
        CCuttingObject& m = w.profile("PR", 10.0, {5000, 5000, 5000});
        m.paintSurcharge = c.paint ? 1 : 0;
        m.setupCharge = c.setup;
        m.rollingCharge = c.rolling;
        w.write();
        EXPECT_EQ(w.rows("MaterialEnd").value(0),
                  QStringLiteral("PR|Profile PR|3.00|%1|10.00|30.00").arg(c.paint ? "Bar*" : "Bar"));
        EXPECT_EQ(w.amount("MaterialEnd", "Dual Thermal setup charge"), c.setupRow ? c.setupRow : "");
        EXPECT_EQ(w.amount("MaterialEnd", "Polyamide Rolling charge"), c.rollingRow ? c.rollingRow : "");
        // The expected length total adds the charges exactly as printed, so the row amounts and
        // their total are checked against each other.
        const double charges = (c.setupRow ? QString(c.setupRow).toDouble() : 0) +
                               (c.rollingRow ? QString(c.rollingRow).toDouble() : 0);
        EXPECT_EQ(w.amount("MaterialEnd", "Material Length Total"), c2(30.0 + charges));
    }
}

TEST(QuotationWriter, MinimumPaintOnlyForRal) {
    const struct {
        bool override;
        const char* colour;
        double profiles;
        const char* charge;
    } cases[] = {
        {true, "RAL", 500, "40.00"},  // 100 - 12 % of 500
        {true, "Black", 500, nullptr},
        {false, "RAL", 500, nullptr},
        {true, "RAL", 1000, nullptr},  // 12 % of 1000 is above the minimum
    };
    // The charge tops 12 % of the profiles up to the 100 minimum: 500 gives 60, so 40.00 is added.
    // 1000 gives 120, above the minimum, so nothing is added. The charge applies only with the
    // colour override on and the colour "RAL".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        Writer w;
        w.settings.colourOverride = c.override;
        w.settings.overrideColour = QString::fromLatin1(c.colour);
        w.settings.minimumPaintCharge = 100;
        w.settings.paintFraction = 12;
        w.settings.fullBar = true;
        w.profile("PR", c.profiles, {100});
        w.write();
        EXPECT_EQ(w.amount("MaterialEnd", "Min Paint handling charge"), c.charge ? c.charge : "");
        EXPECT_EQ(w.amount("MaterialEnd", "Total"), c2(c.profiles + (c.charge ? QString(c.charge).toDouble() : 0)));
    }
}

TEST(QuotationWriter, UnglazedGlassPricedAtNothing) {
    for (const char* note : {"", "Rear door"}) {
        Writer w;
        w.order.customerNote = QString::fromLatin1(note);
        // An adjustment of -100 % prices glass at nothing. Two panes of 1000 x 500 make 1.00 SqM
        // at 0.00.
        w.settings.glassAdjustment = -100;
        w.pane("G4", 40.0, 1000, 500, 2);
        w.write();
        EXPECT_EQ(w.rows("GlassEnd").value(0), "G4||1.00|SqM|0.00|0.00");
        // A non-empty customer note gets "- *Unglazed* " appended; an empty one becomes just
        // "*Unglazed*".
        const QString expected = *note ? QStringLiteral("Rear door- *Unglazed* ") : QStringLiteral("*Unglazed*");
        EXPECT_TRUE(w.text().contains(expected)) << w.text().toStdString();
    }
}

TEST(QuotationWriter, SupplierCodesDoorRowAndLabourAverage) {
    Writer w;
    // With supplierCode on, the code column shows the material's supplier code. An empty code or
    // "*" leaves the material code, so A, B and C print as SUP-A, B and C.
    w.settings.supplierCode = true;
    w.settings.fullBar = true;
    w.profile("A", 1.0, {100}).supplierCode = "SUP-A";
    w.profile("B", 1.0, {100}).supplierCode = "";
    w.profile("C", 1.0, {100}).supplierCode = "*";
    // add() from TakeoffFixture registers LAB as a material, which gives the labour row named LAB
    // its supplier code.
    w.add("LAB", "LAB").supplierCode = "SUP-L";
    w.labour("LAB", 1, 5.0);
    w.labour("Outer", 1, 10.0);  // two items priced differently: one row at the average
    w.labour("Outer", 1, 20.0);
    w.labour("Door", 2, 150.0);
    w.add("G4", "G4", "Float 4mm").supplierCode = "*";
    // 200 x 300 is 0.06 SqM, under the 0.3 minimum, so the two panes count 0.6. With the 1.0 SqM
    // pane that makes 1.60 at 30.00, which is 48.00. The description comes from the registered
    // material.
    w.pane("G4", 30.0, 200, 300, 2, 0.3);  // below the minimum area: 2 x 0.3
    w.pane("G4", 30.0, 1000, 1000, 1, 0.3);
    w.write();
    QStringList first;
    for (const QString& r : w.rows("MaterialEnd").mid(0, 3)) first << r.section(u'|', 0, 0);
    EXPECT_EQ(first, QStringList({"SUP-A", "B", "C"}));
    const QStringList labour = w.rows("LabourEnd");
    EXPECT_TRUE(labour.contains("SUP-L|-|1.00|Box|5.00|5.00"));
    EXPECT_TRUE(labour.contains("Outer|-|2.00|Box|15.00|30.00"));
    EXPECT_TRUE(labour.contains("Door|-|2.00|Box|*|300.00"));
    // The door row prints "*" in the price cell and 2 x 150.00 as its amount.
    EXPECT_EQ(w.rows("GlassEnd").value(0), "G4|Float 4mm|1.60|SqM|30.00|48.00");

    // A fresh fixture with supplierCode left off: the material code is printed even though a
    // supplier code is set.
    Writer off;
    off.profile("A", 1.0, {100}).supplierCode = "SUP-A";
    off.write();
    EXPECT_EQ(off.rows("MaterialEnd").value(0).section(u'|', 0, 0), "A");
}

TEST(QuotationWriter, AccessoriesAndPieces) {
    Writer w;
    // Prices are divided by 0.8: the accessory's 8.00 becomes 10.00 and the piece's 2.00 becomes
    // 2.50, so 36 pieces cost 90.00. Pieces join the accessory total (10 + 90 = 100), while the
    // plain profile's 40.00 stays unadjusted in the length total.
    w.settings.pieceAdjustment = 20;  // x 100 / 80
    w.settings.fullBar = true;
    w.profile("PR", 40.0, {100});
    w.profile("ACC", 8.0, {100}, 6000, 1);
    w.pieces("PC", 2.0, 4, 9);  // 36 pieces
    w.write();
    const QStringList rows = w.rows("MaterialEnd");
    EXPECT_TRUE(rows.contains("ACC|Profile ACC|1.00|Bar|10.00|10.00"));
    EXPECT_TRUE(rows.contains("PC|Piece PC|36.00|Each|2.50|90.00"));
    EXPECT_EQ(w.amount("MaterialEnd", "Material Length Total"), "40.00");
    EXPECT_EQ(w.amount("MaterialEnd", "Accessory Total"), "100.00");
    EXPECT_EQ(w.amount("MaterialEnd", "Total"), "140.00");
}

TEST(QuotationWriter, ExternalMaterialsOnly) {
    Writer w;
    w.settings.discount = 10;
    w.external("SKIP", 2, 15.5);
    w.external("PERMIT", 1, 40.0);
    w.write();
    // External quantities print without decimals. Because every other section is empty, the
    // external total of 71.00 is also the "EXT + FINAL TOTAL".
    EXPECT_EQ(w.rows("ExtMatEnd"), QStringList({"SKIP|Ext SKIP|2|Each|15.50|31.00", "PERMIT|Ext PERMIT|1|Each|40.00|40.00",
                                               "||||Total|71.00", "|EXT + FINAL TOTAL (Excluding VAT)||||71.00"}));
    EXPECT_EQ(w.amount("LabourEnd", "Total"), "0.00");
    EXPECT_EQ(w.amount("GlassEnd", "Total"), "0.00");
    EXPECT_TRUE(w.text().contains("0.00 +VAT"));
}

// A table without rows prints neither its title nor its column headings;
// one with rows keeps both, its widest caption on one line.
TEST(QuotationWriter, EmptyMaterialTablesLeaveNoHeadings) {
    Writer empty;
    empty.profile("PR", 250.0, {6000});
    empty.write();
    for (const char* heading : {"External materials", "Extra materials in this order", "Measure", "Length (mm)"})
        EXPECT_FALSE(empty.text().contains(QLatin1String(heading))) << heading;
    // The footnote that follows the tables stays even when both tables are dropped.
    EXPECT_TRUE(empty.text().contains("Prices exclude VAT"));

    Writer both;
    both.external("SKIP", 2, 15.5);
    auto m = std::make_unique<COrderMaterialObject>();
    m->code = QStringLiteral("X");
    m->quantity = 1000;
    // An emFlag of 1 puts this line into the extra-materials table, so both tables now have rows.
    m->emFlag = 1;
    both.order.additionalInLength.add(std::move(m));
    both.write();
    for (const char* heading : {"External materials", "Extra materials in this order", "Measure", "Length (mm)"})
        EXPECT_TRUE(both.text().contains(QLatin1String(heading))) << heading;
    const QTextCursor caption = both.doc.text().find(QStringLiteral("EXT + FINAL TOTAL"));
    ASSERT_FALSE(caption.isNull());
    ASSERT_NE(caption.currentTable(), nullptr);
    // The caption cell spans four columns, which keeps the widest caption on one line.
    EXPECT_EQ(caption.currentTable()->cellAt(caption).columnSpan(), 4);
}

TEST(QuotationWriter, ExtraMaterialSummaryByCode) {
    Writer w;
    const struct {
        const char* code;
        int length;
        int em;
    } lines[] = {{"X", 1000, 1}, {"Y", 300, 0}, {"Z", 250, 1}, {"X", 500, 1}};
    for (const auto& l : lines) {
        auto m = std::make_unique<COrderMaterialObject>();
        m->code = l.code;
        m->description = QStringLiteral("Extra bar of a rather long description %1").arg(l.code);
        m->quantity = l.length;
        m->thickness = 70;
        m->emFlag = l.em;
        w.order.additionalInLength.add(std::move(m));
    }
    // Only lines with emFlag set are listed, one row per code with the lengths summed: X is 1000 +
    // 500 = 1500, Z is 250, and Y is left out.
    w.write();
    QStringList expected;
    // The expected rows are built by walking the stored map, so they follow its iteration order
    // rather than the order of the array above. Descriptions are cut to 30 characters.
    w.order.additionalInLength.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        // filter() skips a code that is already listed, so the second X line adds no row of its
        // own.
        if (m.emFlag && !expected.filter(m.code + "|").size())
            expected << m.code + "|" + m.description.left(30) + "|" + (m.code == "X" ? "1500" : "250");
    });
    EXPECT_EQ(w.rows("ExtraMaterialEnd"), expected);
    EXPECT_EQ(expected.size(), 2);
}

TEST(QuotationWriter, CustomerWords) {
    const struct {
        const char* supplierNote;
        const char* date;
        const char* csnote;
    } cases[] = {
        {"", "01-Mar-2022", "Order : 17 : 01-Mar-22"},
        {"A", "01-Mar-2022", "Order : 17 : 01-Mar-22"},
        {"AB", "01-Mar-2022", "AB - Order : 17 : 01-Mar-22"},
        {"Deliver\r\nrear", "9-Dec-2021", "Deliver, rear - Order : 17 : 09-Dec-21"},
        {"", "sometime", "Order : 17 : sometime"},
    };
    // A one-character supplier note gives no prefix, while a longer one is placed before " -
    // Order". Carriage-return line breaks become ", ". A parsable date is reprinted as dd-MMM-yy,
    // and any other text is kept as it stands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.supplierNote);
        Writer w;
        w.order.supplierNote = QString::fromLatin1(c.supplierNote);
        w.order.orderDate = QString::fromLatin1(c.date);
        w.order.customerName = "Acme Windows";
        w.order.customerAddress = "1 High St\r\nNewtown";
        w.settings.colourOverride = true;
        w.settings.overrideColour = "Brown";
        w.settings.lengthAdjustment = 5;
        w.settings.glassAdjustment = -3;
        w.write();
        const QString text = w.text();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.csnote))) << text.toStdString();
        EXPECT_TRUE(text.contains("1 High St, Newtown"));
        EXPECT_TRUE(text.contains("Col : Brown, QCut : Y, Adj Len : 5, Adj Pc : 0, Adj Lab : 0, Adj Gl : -3"));
        // Each customer marker word in the template is replaced.
        for (const char* word : {"CNAME", "CREF", "CNOTE", "CADDRESS", "CSNOTE", "RPTNOTE"})
            EXPECT_FALSE(w.doc.contains(QString::fromLatin1(word))) << word;
    }
}


// Material rows carry the material's picture before the code; a material
// without one, and the labour and glass rows, carry none.
TEST(QuotationWriter, MaterialPicturesBeforeTheCode) {
    Writer w;
    QImage icon(16, 12, QImage::Format_RGB32);
    icon.fill(Qt::darkBlue);
    // dir comes from TakeoffFixture. A real 16 x 12 BMP is saved there so the picture can be read
    // back.
    const QString path = w.dir.filePath(QStringLiteral("PR.bmp"));
    ASSERT_TRUE(icon.save(path, "BMP"));
    w.settings.fullBar = true;
    w.profile("PR", 10.0, {100}).picturePath = path;
    // A picture path that names no file leaves the row without a picture.
    w.profile("PS", 10.0, {100}).picturePath = w.dir.filePath(QStringLiteral("missing.bmp"));
    w.pieces("PC", 1.0, 1, 2).picturePath = path;
    // A labour row named like a material still carries no picture.
    w.labour("PR", 1, 5.0);
    w.write();
    QStringList withPicture;
    // Walks every fragment and records each block that holds an image. Only PR's row and the
    // piece's row are expected, in that order.
    for (QTextBlock b = w.doc.text().begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) withPicture << b.text().simplified();
    ASSERT_EQ(withPicture.size(), 2) << withPicture.join('\n').toStdString();
    EXPECT_TRUE(withPicture[0].endsWith("PR")) << withPicture[0].toStdString();
    EXPECT_TRUE(withPicture[1].endsWith("PC")) << withPicture[1].toStdString();
}

}  // namespace
}  // namespace qel
