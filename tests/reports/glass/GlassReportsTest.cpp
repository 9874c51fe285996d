#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextTable>
#include <QUrl>

#include "costing/TakeoffEngine.h"
#include "data/DoorOrderObject.h"
#include "data/DoorSystemObject.h"
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/VerSldrSystemObject.h"
#include "reports/DataReportHost.h"
#include "reports/pages/ReportPages.h"
#include "reports/ReportKinds.h"
#include "reports/ReportText.h"
#include "reports/glass/GlassReports.h"
#include "reports/glass/GlassSink.h"
#include "support/PdfTools.h"

namespace qel::test {
namespace {

struct PaneDesc {
    int kind = 0, fill = 0;
    int glassWidth = 500, glassHeight = 400;
    QString glass = QStringLiteral("4-16-4 - Clear Unit");
};

// A frozen design item of panes side by side, each with its glass entry.
CT9Object glassItem(const std::vector<PaneDesc>& panes, double minimumArea = 0.3, const QString& reference = {}) {
    CT9Object item;
    item.width = 1000;
    item.height = 1200;
    item.frozen = 1;
    item.reference = reference;
    item.minimumGlassArea = minimumArea;
    for (std::size_t i = 0; i < panes.size(); ++i) {
        PaneRecord p;
        p.kind = panes[i].kind;
        p.fill = panes[i].fill;
        p.number = static_cast<int>(i) + 1;
        p.glassWidth = panes[i].glassWidth;
        p.glassHeight = panes[i].glassHeight;
        item.frozenPanes.push_back(p);
        auto g = std::make_unique<CGlassUpdateObject>();
        g->glass = panes[i].glass;
        item.glass.insert(QString::number(i), std::move(g));
    }
    item.paneCount = static_cast<int>(panes.size());
    return item;
}

// Each glass type with its entries as "number|reference|label|W X H|quantity".
std::map<QString, QStringList> walk(DataReportHost& host, GlassLabelStyle style = GlassLabelStyle::Table,
                                    std::map<QString, double>* largest = nullptr) {
    GlassSink sink(*host.services(), *host.order, style);
    TakeoffEngine(*host.services(), sink, glassWalkSettings()).run(*host.order, QStringLiteral("1"));
    std::map<QString, QStringList> out;
    sink.glass().forEachRecord([&](const QString& type, const CGlassStorageObject& g) {
        if (largest) (*largest)[type] = g.largestValue;
        for (const GlassPane& p : g.panes)
            out[type] << QStringLiteral("%1|%2|%3|%4 X %5|%6")
                             .arg(p.number)
                             .arg(p.texts[1], p.texts[0])
                             .arg(p.width)
                             .arg(p.height)
                             .arg(p.quantity);
    });
    return out;
}

TEST(GlassWalk, PanesByTypeWithTheirLabelsAndTheLargerMinimum) {
    DataReportHost host;
    host.addItem(glassItem({{0, 0}, {1, 0, 610, 720}, {0, 4, 300, 300}}, 0.3, QStringLiteral("Kitchen")));
    const QString long40 = QStringLiteral("Toughened laminated acoustic unit 40 chr");
    ASSERT_EQ(long40.size(), 40);
    host.addItem(glassItem({{0, 0, 800, 900}, {0, 0, 700, 700, QStringLiteral("TL - ") + long40}}, 0.5), QStringLiteral("Odd"),
                 2);
    std::map<QString, double> largest;
    const auto byType = walk(host, GlassLabelStyle::Table, &largest);
    EXPECT_DOUBLE_EQ(largest[QStringLiteral("Clear Unit")], 0.5);  // the larger of the two items'
    ASSERT_EQ(byType.size(), 2u);
    EXPECT_EQ(byType.at(QStringLiteral("Clear Unit")),
              (QStringList{"1|Kitchen|FG1|500 X 400|1", "1|Kitchen|VG2|610 X 720|1", "1|Kitchen|DVG3|300 X 300|1",
                           "2|1000 * 1200|FG1|800 X 900|2"}));
    // The whole description, however long, is one type.
    EXPECT_EQ(byType.at(long40), QStringList{"2|1000 * 1200|FG2|700 X 700|2"});
    // The order's item keeps its empty reference.
    EXPECT_TRUE(host.order->designItems.map.get(QStringLiteral("2"))->reference.isEmpty());
}

TEST(GlassWalk, VerticalSliderSystemsNameTheirSashes) {
    DataReportHost host;
    host.systems.windowSystems.map.get(QStringLiteral("1"))->category1 = QStringLiteral("VS");
    host.addItem(glassItem({{0, 0}, {1, 0}}));
    EXPECT_EQ(walk(host).at(QStringLiteral("Clear Unit")), (QStringList{"1|1000 * 1200|SL-2|500 X 400|1",
                                                                         "1|1000 * 1200|SL-1|500 X 400|1"}));
    EXPECT_EQ(walk(host, GlassLabelStyle::Georgian).at(QStringLiteral("Clear Unit"))[0],
              QStringLiteral("1|1000 * 1200|SL-2 Glass|500 X 400|1"));
}

TEST(GlassWalk, MoreThanAThousandPanesOfOneType) {
    DataReportHost host;
    const std::vector<PaneDesc> many(600);
    host.addItem(glassItem(many));
    host.addItem(glassItem(many));
    EXPECT_EQ(walk(host).at(QStringLiteral("Clear Unit")).size(), 1200);
}

TEST(GlassReport, TablesAreasAndPieces) {
    ScriptedMessages messages;
    DataReportHost host;
    host.addItem(glassItem({{0, 0}}), QStringLiteral("Odd"), 2);  // 500 x 400 at 0.3
    host.addItem(glassItem({{0, 0, 1000, 1000, QStringLiteral("F6 - Float 6mm")}}, 0.3, QStringLiteral("Hall")));
    GlassReportRecipe recipe(host, GlassReportKind::Glass);
    CQEL2022Doc doc;
    const ReportBuild b = buildReport(doc, recipe, host, QStringLiteral("1"));
    ASSERT_TRUE(b.filled);
    EXPECT_FALSE(b.closeRequested);
    const auto tables = tablesOf(doc.text());
    ASSERT_EQ(tables.size(), 1u);
    QTextTable* t = tables[0];
    QStringList rows;
    for (int r = 1; r < t->rows(); ++r) {
        QStringList cells;
        // A heading spanning the empty cells to its right is read once.
        for (int c = 0; c < 6; ++c) cells << (t->cellAt(r, c).column() == c ? cellText(t, r, c) : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    // Types in the map's own order: whichever comes first, each block is whole.
    const QStringList clear{"|||||", "|Material: Clear Unit||||", "1|1000 * 1200|FG1|500 X 400|0.30|2",
                            "||Total SqM|0.40|0.60|"};
    const QStringList floatGlass{"|||||", "|Material: Float 6mm||||", "2|Hall|FG1|1000 X 1000|1.00|1",
                                 "||Total SqM|1.00|1.00|"};
    const QStringList blank{"|||||"};  // the emptied marker row
    EXPECT_TRUE(rows == clear + floatGlass + blank || rows == floatGlass + clear + blank) << rows.join('\n').toStdString();
    EXPECT_TRUE(doc.plainText().contains(QStringLiteral("Total number of Glass pieces : 3")));
    EXPECT_TRUE(doc.plainText().contains(QStringLiteral("Acme Windows Ltd")));
    EXPECT_FALSE(doc.plainText().contains(QStringLiteral("GlassEnd")));

    // A missing window system: its message, and the window closes.
    host.addItem(glassItem({{0, 0}}), QStringLiteral("Gone"));
    CQEL2022Doc again;
    EXPECT_TRUE(buildReport(again, recipe, host, QStringLiteral("1")).closeRequested);
    EXPECT_TRUE(messages.shown.contains(QStringLiteral("System Not Found..!!! Ignore the Report..!!!")));
}

TEST(GeorgianReport, BarPositionsUpToTheFirstBelowOne) {
    CT9Object item = glassItem({{0, 0}, {0, 0}});
    item.georgianVerticalCount = 5;  // four bars
    item.georgianHorizontalCount = 2;
    item.paneVerticalPositions.resize(2);
    item.paneHorizontalPositions.resize(2);
    item.paneVerticalPositions[0] = {120, 240.4, 0.5, 480};
    item.paneVerticalPositions[1] = {100, 200, 300, 400, 500};
    item.paneHorizontalPositions[1] = {350, 700};
    EXPECT_EQ(georgianPositions(item, 0, true), QStringLiteral("120 ,240"));
    EXPECT_EQ(georgianPositions(item, 1, true), QStringLiteral("100 ,200 ,300 ,400"));
    EXPECT_EQ(georgianPositions(item, 1, false), QStringLiteral("350"));
    EXPECT_EQ(georgianPositions(item, 0, false), QString());
    EXPECT_EQ(georgianPositions(item, 7, true), QString());

    ScriptedMessages messages;
    DataReportHost host;
    host.addItem(std::move(item));
    GlassReportRecipe recipe(host, GlassReportKind::Georgian);
    CQEL2022Doc doc;
    ASSERT_TRUE(buildReport(doc, recipe, host, QStringLiteral("1")).filled);
    const auto tables = tablesOf(doc.text());
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(cellText(tables[0], 1, 0), QStringLiteral("Material: Clear Unit"));
    EXPECT_EQ(cellText(tables[0], 2, 0), QStringLiteral("1-FG1"));
    EXPECT_EQ(cellText(tables[0], 2, 3), QStringLiteral("120 ,240"));
    EXPECT_EQ(cellText(tables[0], 3, 3), QStringLiteral("100 ,200 ,300 ,400"));
    EXPECT_EQ(cellText(tables[0], 3, 4), QStringLiteral("350"));

    // Without design items the report says so above the report note.
    DataReportHost none;
    none.orders[QStringLiteral("1")].reportNote = QStringLiteral("Deliver Friday");
    GlassReportRecipe noItems(none, GlassReportKind::Georgian);
    CQEL2022Doc empty;
    ASSERT_TRUE(buildReport(empty, noItems, none, QStringLiteral("1")).filled);
    EXPECT_TRUE(tablesOf(empty.text()).empty());
    EXPECT_EQ(empty.plainText().simplified(), kNoDesignItems + QStringLiteral(" Deliver Friday"));
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

struct LabelRows {
    int panes, quantity;
    int labels, rows;
};

// The reports of the windows, shopfronts and doors say so when the order
// has none, instead of printing an empty page.
TEST(GlassReport, DesignItemReportsOfAnOrderWithoutThemSaySo) {
    for (const char* kind : {"georgian", "labels", "uvalue", "uvalue-pic"}) {
        ScriptedMessages messages;
        DataReportHost host;
        const std::unique_ptr<ReportRecipe> recipe = reportKindNamed(QLatin1String(kind))->recipe(host);
        CQEL2022Doc doc;
        ASSERT_TRUE(buildReport(doc, *recipe, host, QStringLiteral("1")).filled);
        EXPECT_EQ(messages.shown, QStringList{kNoDesignItems}) << kind;
        EXPECT_TRUE(doc.plainText().contains(kNoDesignItems)) << kind;
    }
}

TEST(GlassLabels, OneLabelPerPieceTwoToARow) {
    const LabelRows cases[] = {
        {0, 1, 0, 0},  // no labels: the template's row and what follows are gone
        {3, 1, 3, 2},  // the last cell emptied
        {4, 1, 4, 2},  // the opened row after them deleted
        {1, 3, 3, 2},  // a pane of an item of three: three pieces, three labels
    };
    for (const LabelRows& k : cases) {
        ScriptedMessages messages;
        DataReportHost host;
        if (k.panes > 0) host.addItem(glassItem(std::vector<PaneDesc>(static_cast<std::size_t>(k.panes))), QStringLiteral("Odd"), k.quantity);
        GlassReportRecipe recipe(host, GlassReportKind::Labels);
        CQEL2022Doc doc;
        ASSERT_TRUE(buildReport(doc, recipe, host, QStringLiteral("1")).filled);
        const QString text = doc.plainText();
        EXPECT_EQ(text.count(QStringLiteral("GlassRef : ")), k.labels) << k.panes;
        EXPECT_EQ(text.count(QStringLiteral(" GlassQty : %1").arg(k.quantity)), k.labels) << k.panes;
        EXPECT_FALSE(text.contains(QStringLiteral("LABEL")));
        EXPECT_FALSE(text.contains(QStringLiteral("WindowEnd")));
        const auto tables = tablesOf(doc.text());
        ASSERT_EQ(tables.size(), k.rows ? 1u : 0u) << k.panes;
        if (k.rows) {
            EXPECT_EQ(tables[0]->rows(), k.rows) << k.panes;
        }
    }
}

// The labels are counted as the walk takes the panes off, before any goes
// into the text: an order at the budget prints them all, one past prints
// none and names the item that took it there.
TEST(GlassLabels, PastTheirBudgetNoneIsWrittenAndTheItemIsNamed) {
    const QString note = QStringLiteral(
        "Window item 2 (Ref: Back) adds 3 labels, which takes the glass labels past the 4 labels one report prints: "
        "no label is written. Check the quantity and the sizes of item 2.");
    for (const int budget : {5, 4}) {
        ScriptedMessages messages;
        DataReportHost host;
        host.addItem(glassItem({{0, 0}}, 0.3, QStringLiteral("Front")), QStringLiteral("Odd"), 2);
        host.addItem(glassItem({{0, 0}}, 0.3, QStringLiteral("Back")), QStringLiteral("Odd"), 3);
        GlassReportRecipe recipe(host, GlassReportKind::Labels);
        recipe.setLabelBudget(budget);
        CQEL2022Doc doc;
        ASSERT_TRUE(buildReport(doc, recipe, host, QStringLiteral("1")).filled);
        const QString text = doc.plainText();
        EXPECT_EQ(text.count(QStringLiteral("GlassRef : ")), budget == 5 ? 5 : 0) << budget;
        EXPECT_EQ(messages.shown, budget == 5 ? QStringList() : QStringList{note}) << budget;
        EXPECT_EQ(text.contains(note), budget == 4);
        EXPECT_FALSE(text.contains(QStringLiteral("LABEL")));
    }
}

TEST(GlassLabels, LinesAndTheFiftyCharacterCut) {
    const QString type = QString(60, QLatin1Char('x'));
    const QStringList lines = glassLabelLines(QStringLiteral("Acme"), QStringLiteral("7"), QStringLiteral("Back"), 1000,
                                              1200, 3, 2, QStringLiteral("FG1"), 3, type, 500, 400);
    EXPECT_EQ(lines, (QStringList{QString(), "Cust : Acme", "Ord No : 7 Ord Ref : Back", "1000W * 1200H - Qty : 3",
                                  "GlassRef : 2-FG1 GlassQty : 3", "Mat : " + QString(50, QLatin1Char('x')),
                                  "Size : 500 X 400"}));
}

TEST(GlassLabels, PrintedLabelsCarryTheirLines) {
    ASSERT_PDF_TOOLS();
    ScriptedMessages messages;
    DataReportHost host;
    host.addItem(glassItem({{0, 0}, {1, 0, 610, 720}}), QStringLiteral("Odd"), 1);
    GlassReportRecipe recipe(host, GlassReportKind::Labels);
    CQEL2022Doc doc;
    ASSERT_TRUE(buildReport(doc, recipe, host, QStringLiteral("1")).filled);
    const QString pdf = host.dir.filePath(QStringLiteral("labels.pdf"));
    QString error;
    ASSERT_TRUE(writeReportPdf(doc.text(), recipe.format(),
                               reportPageDecor(host, *host.findOrder(QStringLiteral("1")), recipe.format()), pdf, &error))
        << error.toStdString();
    const QString text = pdfText(pdf).simplified();
    for (const char* line : {"Cust : Acme Windows Ltd", "Ord No : 1 Ord Ref : REF-1", "GlassRef : 1-FG1 GlassQty : 1",
                             "GlassRef : 1-VG2 GlassQty : 1", "Mat : Clear Unit", "Size : 610 X 720"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Customer :")));  // no footer
}

// The labels' templates: as shipped, and as a user may have edited them (a
// heading row above three bordered labels a row; a spacer between two).
struct LabelTemplate {
    const char* what;
    QByteArray rtf;  // empty: the shipped template
    int perRow;
    int firstRow;  // the first row of labels
};

const LabelTemplate kLabelTemplates[] = {
    {"shipped", {}, 2, 0},
    {"heading and three bordered",
     "{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs18"
     "\\trowd\\trgaph60\\cellx11232\\pard\\intbl Glass labels\\cell\\row"
     "\\trowd\\trgaph60\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\clbrdrl\\brdrs\\clbrdrr\\brdrs\\cellx3744"
     "\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\clbrdrl\\brdrs\\clbrdrr\\brdrs\\cellx7488"
     "\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\clbrdrl\\brdrs\\clbrdrr\\brdrs\\cellx11232"
     "\\pard\\intbl LABEL\\cell LABEL\\cell LABEL\\cell\\row\\pard WindowEnd\\par}",
     3, 1},
    {"spacer between two",
     "{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs18"
     "\\trowd\\trgaph60\\cellx5400\\cellx5832\\cellx11232"
     "\\pard\\intbl LABEL\\cell\\cell LABEL\\cell\\row\\pard WindowEnd\\par}",
     2, 0},
};

// Two items with pictures told apart by colour: item 1 red (two panes, two
// of each), item 2 a narrower blue one (one pane, one).
void addPicturedItems(DataReportHost& host) {
    const std::pair<QColor, QSize> pictures[] = {{Qt::red, {579, 499}}, {Qt::blue, {300, 420}}};
    for (int i = 0; i < 2; ++i) {
        const QString name = QStringLiteral("label%1").arg(i + 1);
        QImage picture(pictures[i].second, QImage::Format_RGB32);
        picture.fill(pictures[i].first);
        ASSERT_TRUE(picture.save(host.orderFolder() + name + QStringLiteral(".bmp"), "BMP"));
        CT9Object item = glassItem(std::vector<PaneDesc>(i == 0 ? 2u : 1u));
        item.secondPictureName = name;
        host.addItem(std::move(item), QStringLiteral("Odd"), i == 0 ? 2 : 1);
    }
}

// Each label is two cells of the labels' own table: its item's picture,
// drawn within its cell, right beside its lines; no table of its own.
TEST(GlassLabels, EachLabelsPictureSitsBesideItsLinesInTheLabelsOwnTable) {
    for (const LabelTemplate& t : kLabelTemplates) {
        SCOPED_TRACE(t.what);
        ScriptedMessages messages;
        DataReportHost host;
        addPicturedItems(host);
        if (!t.rtf.isEmpty()) host.putTemplate(QStringLiteral("GlassLabelView.rtf"), t.rtf);
        GlassReportRecipe recipe(host, GlassReportKind::Labels);
        CQEL2022Doc doc;
        ASSERT_TRUE(buildReport(doc, recipe, host, QStringLiteral("1")).filled);
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'\n').toStdString();
        const auto tables = tablesOf(doc.text());
        ASSERT_EQ(tables.size(), 1u);
        QTextTable* table = tables[0];
        EXPECT_TRUE(table->childFrames().isEmpty());
        EXPECT_EQ(table->rows(), t.firstRow + (5 + t.perRow - 1) / t.perRow);
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        std::map<int, int> labelsOfItem;
        int emptyLabels = 0;
        for (int r = t.firstRow; r < table->rows(); ++r) {
            int labelsInRow = 0;
            for (int c = 1; c < table->columns(); ++c) {
                const QTextTableCell pictureCell = table->cellAt(r, c - 1);
                const QTextTableCell linesCell = table->cellAt(r, c);
                const QString lines = cellText(table, r, c);
                std::vector<QTextImageFormat> images;
                for (QTextBlock b = pictureCell.firstCursorPosition().block();
                     b.isValid() && b.position() <= pictureCell.lastPosition(); b = b.next())
                    for (auto it = b.begin(); !it.atEnd(); ++it)
                        if (it.fragment().charFormat().isImageFormat())
                            images.push_back(it.fragment().charFormat().toImageFormat());
                const int at = int(lines.indexOf(QStringLiteral("GlassRef : ")));
                if (at < 0) {
                    if (!images.empty()) ADD_FAILURE() << "a picture without its lines, row " << r << " column " << c;
                    continue;
                }
                ++labelsInRow;
                EXPECT_EQ(lines.count(QStringLiteral("GlassRef : ")), 1);
                EXPECT_TRUE(lines.contains(QStringLiteral("Cust : Acme Windows Ltd")));
                const int item = lines.mid(at + 11, 1).toInt();
                ++labelsOfItem[item];
                ASSERT_EQ(images.size(), 1u) << "row " << r << " column " << c;
                const QImage shown =
                    doc.text().resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
                EXPECT_EQ(shown.pixelColor(0, 0), item == 1 ? QColor(Qt::red) : QColor(Qt::blue));
                // Within its own cell, so nothing of it lies under the lines.
                ASSERT_LT(c - 1, widths.size());
                EXPECT_LE(images[0].width() + pictureCell.format().toTableCellFormat().leftPadding(),
                          widths[c - 1].rawValue());
                EXPECT_EQ(linesCell.format().toTableCellFormat().leftPadding(), 0);
            }
            if (labelsInRow < t.perRow) emptyLabels += t.perRow - labelsInRow;
        }
        EXPECT_EQ(labelsOfItem, (std::map<int, int>{{1, 4}, {2, 1}}));
        EXPECT_EQ(emptyLabels, (t.perRow - 5 % t.perRow) % t.perRow);
        EXPECT_FALSE(doc.plainText().contains(QStringLiteral("LABEL")));
    }
}

// A label is as tall as its seven lines: a page holds as many as it did
// when each label's card was a table of its own, and a label never breaks
// over two pages.
TEST(GlassLabels, APageHoldsEighteenWholeLabels) {
    for (const int pieces : {18, 19, 36, 37}) {
        ScriptedMessages messages;
        DataReportHost host;
        host.addItem(glassItem({{0, 0}}), QStringLiteral("Odd"), pieces);
        GlassReportRecipe recipe(host, GlassReportKind::Labels);
        CQEL2022Doc doc;
        ASSERT_TRUE(buildReport(doc, recipe, host, QStringLiteral("1")).filled);
        const std::vector<int> starts = defaultPageStarts(
            doc, recipe.format(), reportPageDecor(host, *host.findOrder(QStringLiteral("1")), recipe.format()));
        EXPECT_EQ(int(starts.size()) - 1, (pieces + 17) / 18) << pieces;
    }
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

std::vector<QSize> pictureSizes(CQEL2022Doc& doc) {
    std::vector<QSize> out;
    for (QTextBlock b = doc.text().begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                out.push_back(doc.text().resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().size());
            }
    return out;
}

// Each item's row: its card drawn as text beside its picture (no bitmap of
// text), its panes one a line in the cells beside it, every pane label whole.
TEST(IndividualGlassReport, OneRowPerItemWithItsCardAndPanesAsText) {
    ScriptedMessages messages;
    DataReportHost host;
    host.addItem(glassItem({{0, 0}, {1, 0}}));
    host.addItem(glassItem(std::vector<PaneDesc>(9)));
    host.orderDoc.orders.map.get(QStringLiteral("1"))->supplierNote = QStringLiteral("Side gate\r\nkey with neighbour");
    GlassReportRecipe recipe(host, GlassReportKind::Individual);
    CQEL2022Doc doc;
    std::vector<PlacedRow> rows;
    doc.setRowLog(&rows);
    const ReportBuild b = buildReport(doc, recipe, host, QStringLiteral("1"));
    ASSERT_TRUE(b.filled);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells.value(1).split('\n').size(), 2);
    EXPECT_EQ(rows[1].cells.value(1).split('\n').size(), 9);
    const QString text = doc.plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Side gate, key with neighbour")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sys : ")));
    EXPECT_TRUE(text.contains(QStringLiteral("DGlass : ")));
    for (const char* marker : {"WindowEnd", "ExtMatEnd", "CSNOTE", "CNAME"}) EXPECT_FALSE(text.contains(QLatin1String(marker)));
    // Only item pictures are pictures: none is as wide as the old drawn row.
    for (const QSize& s : pictureSizes(doc)) EXPECT_LT(s.width(), 710);
    EXPECT_EQ(recipe.format().footer, FooterStyle::CustomerWithRoot);
}

TEST(IndividualGlassReport, PaneCellsOneLinePerPaneTypesCut) {
    const QStringList cells = individualGlassCells(
        {{QStringLiteral("1-FG1"), 2, QString(60, QLatin1Char('T')), QStringLiteral("500 X 400")},
         {QStringLiteral("1-DVG2(a)"), 1, QStringLiteral("4mm"), QStringLiteral("270 X 497")}});
    EXPECT_EQ(cells, (QStringList{QString(), QStringLiteral("1-FG1\n1-DVG2(a)"), QStringLiteral("2\n1"),
                                  QString(21, QLatin1Char('T')) + QStringLiteral("\n4mm"),
                                  QStringLiteral("500 X 400\n270 X 497")}));
}

}  // namespace
}  // namespace qel::test


namespace qel::test {
namespace {

TEST(GlassWalk, FoldingDoorsGiveLeavesTimesQuantityAndTwoEntriesWithAMidRail) {
    for (const bool midRail : {false, true}) {
        DataReportHost host;
        auto s = std::make_unique<CFoldingDoorSystemObject>();
        s->name = QStringLiteral("Fold");
        host.systems.foldingDoorSystems.map.insert(QStringLiteral("1"), std::move(s));
        auto door = std::make_unique<CFoldingDoorOrderObject>();
        door->systemName = QStringLiteral("Fold");
        door->styleCode = QStringLiteral("FD:4L");  // four leaves
        door->quantity = 3;
        door->doorGlass = QStringLiteral("TG - Toughened unit of forty characters...");
        door->midRailChoice = midRail ? QStringLiteral("Yes") : QStringLiteral("No");
        door->reference = QStringLiteral("Patio end");
        host.order->foldingDoorItems.add(std::move(door));
        const auto byType = walk(host);
        ASSERT_EQ(byType.size(), 1u) << midRail;
        const QStringList& entries = byType.begin()->second;
        EXPECT_EQ(byType.begin()->first, QStringLiteral("Toughened unit of forty characters..."));
        ASSERT_EQ(entries.size(), midRail ? 2 : 1);
        for (const QString& e : entries) {
            EXPECT_TRUE(e.startsWith(QStringLiteral("1|Patio end|FD-4L|"))) << e.toStdString();
            EXPECT_TRUE(e.endsWith(QStringLiteral("|12"))) << e.toStdString();  // 4 leaves x 3
        }
    }
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// Doors of the door system "DS" (glass inserts 11 x 13): 900 x 2100, lock
// stile 71, hinge 73, top rail 81, bottom 83 (unequal, so a split read from
// the wrong rail shows), mid rail 87, horizontal bar 25.
std::unique_ptr<CDoorOrderObject> glassDoor(int paneNumber, int type) {
    auto d = std::make_unique<CDoorOrderObject>();
    d->doorNumber = QString::number(paneNumber);
    d->systemName = QStringLiteral("DS");
    d->doorType = static_cast<std::uint16_t>(type);
    d->doorGlass = QStringLiteral("G6 - 6mm toughened");
    d->width = 900;
    d->height = 2100;
    d->lockStile = 71;
    d->hingeStile = 73;
    d->topRail = 81;
    d->bottomRail = 83;
    d->midRail = 87;
    d->horizontalBarSize = 25;
    return d;
}

TEST(GlassWalk, DoorGlassSplitFromTheTopAndAMissingDoorSkipped) {
    ScriptedMessages messages;
    DataReportHost host;
    auto system = std::make_unique<CDoorSystemObject>();
    system->name = QStringLiteral("DS");
    system->glassInsertWidth = 11;
    system->glassInsertHeight = 13;
    host.systems.doorSystems.map.insert(QStringLiteral("1"), std::move(system));
    // Three door panes; the middle one has no door.
    CT9Object item = glassItem({{0, 6}, {0, 6}, {0, 6}});
    item.glass.remove(QStringLiteral("2"));  // the third door takes its own door glass
    CGlassUpdateObject& entry = *item.glass.get(QStringLiteral("0"));
    entry.kind = CGlassUpdateObject::DoorGlass;
    entry.leafGlass = {QStringLiteral("DT - Door top"), QStringLiteral("DB - Door bottom"), QString(), QString()};
    // A bar at 500 and the mid rail at 1000, both from the door's top edge.
    auto first = glassDoor(1, 5);
    first->midRailInDoor = 1000;
    first->leftLeaf.horizontalCount = 2;
    first->leftLeaf.midRailIndex = 2;
    first->leftLeaf.horizontalInDoor = {500, 1000, 0, 0, 0};
    item.doors.add(glassDoor(3, 2));  // keyed "1", found by its pane number
    item.doors.add(std::move(first));
    host.addItem(std::move(item));

    GlassSink sink(*host.services(), *host.order, GlassLabelStyle::Table);
    TakeoffEngine(*host.services(), sink, glassWalkSettings()).run(*host.order, QStringLiteral("1"));
    std::map<QString, QStringList> byType;
    sink.glass().forEachRecord([&](const QString& type, const CGlassStorageObject& g) {
        for (const GlassPane& p : g.panes) byType[type] << QStringLiteral("%1|%2 X %3").arg(p.texts[0]).arg(p.width).arg(p.height);
    });
    // Width 900 - 71 - 73 + 2 x 11; rows from the top rail: 500 - 81 - 12,
    // 1000 - 500 - 12 - 43 and 1936 - (1000 - 81) - 43, each + 2 x 13.
    EXPECT_EQ(byType[QStringLiteral("Door top")], (QStringList{"Door - 1|778 X 433", "Door - 1|778 X 471"}));
    EXPECT_EQ(byType[QStringLiteral("Door bottom")], QStringList{"Door - 1|778 X 1000"});
    EXPECT_EQ(byType[QStringLiteral("6mm toughened")], QStringList{"Door - 3|778 X 1962"});
    EXPECT_EQ(byType.size(), 3u);
    EXPECT_EQ(sink.messages().texts(), QStringList{QStringLiteral("Door not found.!!")});
    EXPECT_DOUBLE_EQ(sink.pieces(), 4.0);

    // The labels and the individual report write "Door-%d".
    GlassSink cards(*host.services(), *host.order, GlassLabelStyle::Card);
    TakeoffEngine(*host.services(), cards, glassWalkSettings()).run(*host.order, QStringLiteral("1"));
    EXPECT_EQ(cards.glass().get(QStringLiteral("6mm toughened"))->panes.at(0).texts[0], QStringLiteral("Door-3"));

    // Without any door system every door is named and skipped.
    host.systems.doorSystems.map.clear();
    GlassSink none(*host.services(), *host.order, GlassLabelStyle::Table);
    TakeoffEngine(*host.services(), none, glassWalkSettings()).run(*host.order, QStringLiteral("1"));
    EXPECT_EQ(none.entries(), 0u);
    EXPECT_TRUE(none.messages().texts().contains(QStringLiteral("ERROR..System not found..!!!")));
}

// Dummy-bar glass: a vent of fill 1 with a dummy mullion and a fixed pane
// of fill 8 with a dummy transom, one entry per sub-pane, lettered from a.
// System: vent thicknesses 29 (width) and 31 (height), mullion 40, transom
// 50, vent glass inserts 3 x 5.
TEST(GlassWalk, DummyBarGlassOneEntryPerSubPane) {
    DataReportHost host;
    CSystemObject& s = *host.systems.windowSystems.map.get(QStringLiteral("1"));
    s.vent.widthThickness = 29;
    s.vent.heightThickness = 31;
    s.mullion.totalThickness = 40;
    s.transom.totalThickness = 50;
    s.ventGlassInsert.width = 3;
    s.ventGlassInsert.height = 5;
    CT9Object item = glassItem({{1, 1, 610, 720}, {0, 8, 500, 400}}, 0.3, QStringLiteral("Hall"));
    item.frozenPanes[0].dummyMullionCount = 1;
    item.frozenPanes[0].dummyMullionInSash[0] = 300;
    item.frozenPanes[1].dummyTransomCount = 1;
    item.frozenPanes[1].dummyTransomInSash[0] = 200;
    host.addItem(std::move(item), QStringLiteral("Odd"), 2);
    // Columns 300 - 31 - 20 and 610 - 269 - 20; rows 200 - 29 - 25 and
    // 400 - 171 - 25; each + twice the inserts.
    EXPECT_EQ(walk(host).at(QStringLiteral("Clear Unit")),
              (QStringList{"1|Hall|VG1(a)|255 X 730|2", "1|Hall|VG1(b)|327 X 730|2", "1|Hall|DVG2(a)|506 X 156|2",
                           "1|Hall|DVG2(b)|506 X 214|2"}));
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// A vertical slider of the default system "Sash" (no deductions): its top
// sash the drop high, its bottom sash the rest, each labelled by the style
// code and the sash; the individual report gives it a row of its own.
TEST(GlassWalk, VerticalSliderSashesInTheWalkAndTheIndividualReport) {
    ScriptedMessages messages;
    DataReportHost host;
    auto s = std::make_unique<CVerSldrSystemObject>();
    s->name = QStringLiteral("Sash");
    host.systems.verSldrSystems.map.insert(QStringLiteral("1"), std::move(s));
    auto vs = std::make_unique<CVerSldrOrderObject>();
    vs->systemName = QStringLiteral("Sash");
    vs->styleCode = QStringLiteral("VS:VS2");
    vs->width = 1000;
    vs->height = 1800;
    vs->drop = 700;
    vs->quantity = 2;
    vs->reference = QStringLiteral("Bay");
    vs->doorGlass = QStringLiteral("G4 - Float 4mm");
    host.order->verticalSliderItems.add(std::move(vs));
    EXPECT_EQ(walk(host).at(QStringLiteral("Float 4mm")),
              (QStringList{"1|Bay|VS2 Top|1000 X 700|2", "1|Bay|VS2 Bottom|1000 X 1100|2"}));

    // One design item and the slider: two rows, the slider's two sashes beside its card.
    host.addItem(glassItem({{0, 0}}));
    GlassReportRecipe recipe(host, GlassReportKind::Individual);
    CQEL2022Doc doc;
    std::vector<PlacedRow> rows;
    doc.setRowLog(&rows);
    ASSERT_TRUE(buildReport(doc, recipe, host, QStringLiteral("1")).filled);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].cells.value(1).split('\n').size(), 2);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

}  // namespace
}  // namespace qel::test
