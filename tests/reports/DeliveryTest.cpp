/*
 * Tests the delivery report. Each test fills a DataReportHost with design and family items, then
 * runs build(), which drives buildReport with a DeliveryRecipe while ScriptedMessages records
 * message boxes. The tests check the placed row log, the plain text, the recipe's priced lines and
 * the shown messages. deliveryItem and familyItem make the item fixtures. The glass test calls
 * deliveryGlassTexts directly, and the last test reads the recipe's page format and builds an
 * order the documents lack.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "data/OrderFamilies.h"
#include "data/DoorOrderObject.h"
#include "data/FamilyOrderItems.h"
#include "reports/DataReportHost.h"
#include "reports/ItemCard.h"
#include "reports/delivery/DeliveryRecipe.h"
#include "reports/sales/SalesRecipe.h"
#include "takeoff/StylePictures.h"

namespace qel::test {
namespace {

// One pane's kind and fill; deliveryItem numbers panes from 1 in vector order, and fill 6 makes a
// door pane.
struct PaneDesc {
    int kind = 0, fill = 0;
};

// A frozen design item of panes side by side, each with a glass entry; a
// door pane's entry names its first leaf's glass.
CT9Object deliveryItem(const std::vector<PaneDesc>& panes, const QString& reference = QStringLiteral("Kitchen")) {
    CT9Object item;
    item.width = 1000;
    item.height = 1200;
    item.frozen = 1;
    item.reference = reference;
    item.pictureName = QStringLiteral("BMP1-1");
    item.cill = 2;
    item.cillMaterial = QStringLiteral("CILL85 - Cill 85");
    item.defaultFixedGlass = QStringLiteral("G4 - 4mm float");
    item.defaultVentGlass = QStringLiteral("G6 - 6mm toughened");
    for (std::size_t i = 0; i < panes.size(); ++i) {
        PaneRecord p;
        p.kind = panes[i].kind;
        p.fill = panes[i].fill;
        p.number = static_cast<int>(i) + 1;
        item.frozenPanes.push_back(p);
        auto g = std::make_unique<CGlassUpdateObject>();
        // Only a fill-6 pane gets a door entry, with just its LT leaf set. Every other pane gets a
        // glass that differs from the item's defaults, and the glass test still expects the
        // defaults, so that entry is not what the report prints.
        if (p.fill == 6) {
            g->kind = CGlassUpdateObject::DoorGlass;
            g->leafGlass[CGlassUpdateObject::LT] = QStringLiteral("G10 - 10mm laminated");
        } else {
            g->glass = QStringLiteral("X1 - Not the default");
        }
        // Entries are keyed by zero-based index ("0", "1", ...), while pane numbers start at 1.
        item.glass.insert(QString::number(i), std::move(g));
    }
    item.paneCount = static_cast<int>(panes.size());
    return item;
}

// Adds one family item of fixed size 1801 x 2001, quantity 3 and colour Black, and returns the
// stored item so a test can set more fields. The expected family line in the first test is built
// from exactly these values.
template <class Item>
Item& familyItem(Collection<Item>& items, const QString& system, const QString& style) {
    auto i = std::make_unique<Item>();
    i->systemName = system;
    i->styleCode = style;
    i->reference = QStringLiteral("Family ref");
    i->width = 1801;
    i->height = 2001;
    i->quantity = 3;
    i->colour = QStringLiteral("Black");
    i->cillMaterial = QStringLiteral("CILL150 - Cill 150");
    i->doorGlass = QStringLiteral("G4 - 4mm clear float");
    Item& ref = *i;
    items.add(std::move(i));
    return ref;
}

// Everything one build leaves behind: the row log, the plain text, buildReport's result, the
// recipe's last priced lines and the texts of any message boxes.
struct Built {
    QStringList shown;  // the message boxes of the build
    QString text;
    std::vector<PlacedRow> rows;
    ReportBuild build;
    std::vector<PricedLine> lines;
};

Built build(DataReportHost& host) {
    // Lives across the whole build; its shown list is copied into the result only after
    // buildReport returns.
    ScriptedMessages messages;
    CQEL2022Doc doc;
    Built b;
    // Set before the build so every row the document places is logged into b.rows.
    doc.setRowLog(&b.rows);
    DeliveryRecipe recipe(host);
    b.build = buildReport(doc, recipe, host, QStringLiteral("1"));
    b.text = doc.plainText();
    b.lines = recipe.lastLines();
    b.shown = messages.shown;
    return b;
}

// One card per item, every family, in the order's walk: the third line is
// the style field alone, the quantity stands in the second cell.
TEST(DeliveryReport, EachFamilysCardLinesAndQuantity) {
    DataReportHost host;
    host.addItem(deliveryItem({{0, 0}, {1, 0}}), QStringLiteral("Odd"), 2);
    familyItem(host.order->foldingDoorItems, "Bifold 60", "FD:101");
    familyItem(host.order->sliderItems, "Slider 40", "SG:20SS");
    familyItem(host.order->verticalSliderItems, "Sash 75", "VS");
    familyItem(host.order->patioItems, "Patio 80", "P:2-SD");
    const Built b = build(host);
    EXPECT_TRUE(b.build.filled);
    EXPECT_FALSE(b.build.closeRequested);
    EXPECT_TRUE(b.shown.isEmpty()) << b.shown.join('\n').toStdString();
    // %1 is the system and %2 the style code, which fills the "Ref :" slot; the item's own
    // reference and colour never appear on the card.
    const QString family = QStringLiteral("1801W * 2001H  -  Qty : 3 / System : %1 / Ref : %2 / "
                                          "Cill : CILL150 - Cill 150 / Glass Panel's :  / G4 - 4mm clear float /  / ");
    // The design card drops the code before " - " from each material: "CILL85 - Cill 85" prints as
    // "Cill 85", and "|2" is the quantity cell.
    const QStringList expected{
        "1000W * 1200H  -  Qty : 2 / System : Odd / Ref : Kitchen / Cill : Cill 85 / FGlass : 4mm float / "
        "VGlass : 6mm toughened / DGlass :  / |2",
        family.arg("Bifold 60", "FD:101") + "|3", family.arg("Slider 40", "SG:20SS") + "|3",
        family.arg("Sash 75", "VS") + "|3", family.arg("Patio 80", "P:2-SD") + "|3"};
    QStringList placed;
    // Only WindowEnd rows with a non-empty first cell count as item cards; joining cells with |
    // puts the quantity last.
    for (const PlacedRow& r : b.rows)
        if (r.marker == "WindowEnd" && !r.cells.value(0).isEmpty()) placed << r.cells.join('|');
    EXPECT_EQ(placed, expected);
    ASSERT_EQ(b.lines.size(), 5u);
    EXPECT_EQ(b.lines[0].colour, QString());  // no colour for design items
    EXPECT_EQ(b.lines[0].family, ItemFamily::Design);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(b.lines[i].colour, "Black");
        EXPECT_EQ(b.lines[i].family, kFamilyLists[i - 1]) << i;  // folding door, sliders, patio: their walk order
        EXPECT_TRUE(b.lines[i].reference.isEmpty());
    }
    EXPECT_FALSE(b.text.contains("WindowEnd"));
    // The address's CRLF is printed as ", ", so "1 Long Road\r\nTown" appears as "1 Long Road,
    // Town".
    for (const char* word : {"1000W * 1200H  -  Qty : 2", "Ref : FD:101", "Acme Windows Ltd", "REF-1",
                             "1 Long Road, Town", "Received by", "Date"})
        EXPECT_TRUE(b.text.contains(QString::fromLatin1(word))) << word << "\n" << b.text.toStdString();
}

// The design item's three texts come from the item alone, by its panes.
TEST(DeliveryReport, GlassTextsByTheItemsPanes) {
    struct Case {
        const char* name;
        std::vector<PaneDesc> panes;
        const char *fixed, *vent, *door;
    };
    // Panes are {kind, fill}. Kind 1 counts as vent and kind 0 as fixed. Fills 1, 3, 4 and 7 give
    // no glass text, while fill 8 on kind 0 still counts as fixed glass. A fill-6 pane gives the
    // door text from its LT leaf, e.g. "G10 - 10mm laminated" prints as "10mm laminated".
    const Case cases[] = {
        {"two vent sections, no fixed glass", {{1, 0}, {1, 0}}, "", "6mm toughened", ""},
        {"fixed and vent", {{0, 0}, {1, 2}}, "4mm float", "6mm toughened", ""},
        {"vents with a dummy grid, dummy casement, brickwork", {{1, 1}, {1, 3}, {0, 4}, {0, 7}}, "", "", ""},
        {"a dummy casement with bars is fixed here", {{0, 8}}, "4mm float", "", ""},
        {"a door beside a fixed pane", {{0, 6}, {0, 0}}, "4mm float", "", "10mm laminated"},
    };
    for (const Case& c : cases) {
        const DeliveryGlassTexts t = deliveryGlassTexts(deliveryItem(c.panes));
        EXPECT_EQ(t.fixedGlass, QString::fromLatin1(c.fixed)) << c.name;
        EXPECT_EQ(t.ventGlass, QString::fromLatin1(c.vent)) << c.name;
        EXPECT_EQ(t.doorGlass, QString::fromLatin1(c.door)) << c.name;
    }
    // A door pane whose entry names no leaf glass: the door's own glass.
    CT9Object item = deliveryItem({{0, 6}});
    item.glass.get(QStringLiteral("0"))->leafGlass[CGlassUpdateObject::LT].clear();
    auto door = std::make_unique<CDoorOrderObject>();
    door->doorNumber = QStringLiteral("1");
    door->doorGlass = QStringLiteral("G6 - 6mm toughened");
    item.doors.add(std::move(door));
    EXPECT_EQ(deliveryGlassTexts(item).doorGlass, "6mm toughened");
}

// The mid-rail answer chooses the folding door's picture set.
TEST(DeliveryReport, FoldingDoorWithMidRailTakesItsPictureSet) {
    DataReportHost host;
    // familyItem returns the stored item, so the answer is set in place. "Yes" should give midRail
    // 1 and "No" midRail 0.
    familyItem(host.order->foldingDoorItems, "Bifold 60", "FD:101").midRailChoice = QStringLiteral("Yes");
    familyItem(host.order->foldingDoorItems, "Bifold 60", "FD:101").midRailChoice = QStringLiteral("No");
    const Built b = build(host);
    ASSERT_EQ(b.lines.size(), 2u);
    EXPECT_EQ(b.lines[0].midRail, 1);
    EXPECT_EQ(b.lines[1].midRail, 0);
    // The pictures are looked up in the host's order folder, the same one the report build uses.
    ItemPictures pictures(host.orderFolder());
    const auto picture = [&](const PricedLine& l) {
        return SalesWriter::itemCard(l, {}, pictures, CardStyle::salesStyle()).picture;
    };
    EXPECT_EQ(picture(b.lines[0]), GetFDoorBMP(QStringLiteral("101"), 1));
    EXPECT_EQ(picture(b.lines[1]), GetFDoorBMP(QStringLiteral("101"), 0));
    EXPECT_NE(picture(b.lines[0]), picture(b.lines[1]));
}

// No items: the template with the customer words filled, the marker gone.
// The supplier note is printed as it is (no order number or date).
TEST(DeliveryReport, OrderWithoutItems) {
    DataReportHost host;
    host.order->customerNote = QStringLiteral("Rear gate\r\nRing first");
    host.order->supplierNote = QStringLiteral("Van 2\r\nMorning");
    const Built b = build(host);
    EXPECT_TRUE(b.build.filled);
    EXPECT_FALSE(b.build.closeRequested);
    EXPECT_TRUE(b.lines.empty());
    // The template's placeholder words and the item marker must all be replaced or removed, even
    // with no items.
    for (const char* word : {"WindowEnd", "CNAME", "CREF", "CNOTE", "CADDRESS", "CSNOTE", "Order :"})
        EXPECT_FALSE(b.text.contains(QString::fromLatin1(word))) << word;
    // Each note's CRLF turns into ", ", as the address does.
    for (const char* word : {"Acme Windows Ltd", "REF-1", "1 Long Road, Town", "Rear gate, Ring first",
                             "Van 2, Morning", "DELIVERY NOTE", "Received by"})
        EXPECT_TRUE(b.text.contains(QString::fromLatin1(word))) << word << "\n" << b.text.toStdString();
}

// A delivery note prints no money: no amount with decimals, no price
// words, even for items the sales report would price.
TEST(DeliveryReport, NoPriceAnywhere) {
    DataReportHost host;
    host.addItem(deliveryItem({{0, 0}}), QStringLiteral("Odd"), 4);
    familyItem(host.order->patioItems, "Patio 80", "P:2-SD");
    const Built b = build(host);
    // Matches any digit, a dot and two digits, e.g. "12.50", anywhere in the text.
    EXPECT_FALSE(b.text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d\\d")))) << b.text.toStdString();
    for (const char* word : {"Price", "VAT", "Total", "TOT"})
        EXPECT_FALSE(b.text.contains(QString::fromLatin1(word), Qt::CaseInsensitive)) << word;
    for (const PricedLine& l : b.lines) EXPECT_EQ(l.total, 0.0);
}

// A design item whose window system is missing: the message once, every
// card still written, and the window closes itself after the build.
TEST(DeliveryReport, MissingWindowSystemClosesAfterTheBuild) {
    DataReportHost host;
    // Two items name system "Gone", which the host never set up; the second argument to
    // deliveryItem is the card reference checked below.
    host.addItem(deliveryItem({{0, 0}}, QStringLiteral("Lost 1")), QStringLiteral("Gone"));
    host.addItem(deliveryItem({{0, 0}}, QStringLiteral("Lost 2")), QStringLiteral("Gone"));
    host.addItem(deliveryItem({{0, 0}}, QStringLiteral("Found")));
    const Built b = build(host);
    EXPECT_TRUE(b.build.filled);
    EXPECT_TRUE(b.build.closeRequested);
    EXPECT_EQ(b.lines.size(), 3u);
    // Two items lack their system, yet the message is expected exactly once.
    EXPECT_EQ(b.text.count("System Not Found..!!! Ignore the Report..!!!"), 1);
    for (const char* ref : {"Ref : Lost 1", "Ref : Lost 2", "Ref : Found"}) EXPECT_TRUE(b.text.contains(ref)) << ref;
    EXPECT_EQ(b.shown, QStringList{"System Not Found..!!! Ignore the Report..!!!"});
}

TEST(DeliveryReport, FormatAndAnOrderTheFileLacks) {
    DataReportHost host;
    DeliveryRecipe recipe(host);
    const ReportFormat f = recipe.format();
    // Margins in twips, 1440 to the inch: 720 is half an inch and 2160 one and a half.
    EXPECT_EQ(f.marginsTwips, QMarginsF(720, 2160, 360, 360));
    EXPECT_DOUBLE_EQ(f.pageHeightInches, 9.4);
    EXPECT_EQ(f.fontFamily, "Verdana");
    EXPECT_DOUBLE_EQ(f.fontHeight, 12);
    EXPECT_EQ(f.footer, FooterStyle::CustomerWithRoot);
    EXPECT_EQ(recipe.templateName(), "DelvView.rtf");
    // Order "2" is known to the host but was never put in the order document, so the build should
    // ask to close and print the not-found text.
    host.addOrder(QStringLiteral("2"));
    ScriptedMessages messages;
    CQEL2022Doc doc;
    EXPECT_TRUE(buildReport(doc, recipe, host, QStringLiteral("2")).closeRequested);
    EXPECT_TRUE(doc.plainText().contains("Order not found.!!!"));
}

}  // namespace
}  // namespace qel::test
