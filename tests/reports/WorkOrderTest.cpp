/*
 * Checks the work order report at three levels. The text helpers turn notes, entries and cut
 * lengths into titled rows and wrapped lines. designItemSections computes the sections for a
 * fixture window, and each test mutates the system or the item and then calls it again. A report
 * recipe is built into a document and then written to PDF. Each section test makes its own
 * EngineFixture, so changes never leak between tests. The recipe tests follow a fixed order:
 * reportKindNamed gives the recipe, buildReport fills the document, and writeReportPdf renders the
 * document's text with the recipe's format and page decor.
 */
#include <QFontMetricsF>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include "FakeReportHost.h"
#include "costing/WindowFixture.h"
#include "data/OrderObject.h"
#include "data/Rules.h"
#include "data/SystemDoc.h"
#include "reports/QEL2022Doc.h"
#include "reports/pages/ReportPages.h"
#include "reports/ReportKinds.h"
#include "reports/ReportText.h"
#include "reports/workorder/WorkOrderRecipe.h"
#include "reports/workorder/WorkOrderText.h"
#include "support/PdfTools.h"

namespace qel {
namespace {

// The cases give the expected splitting rules. The first line carries the title and later lines
// carry "-". Leading tabs and trailing spaces are dropped, and blank or tab-only lines vanish. A
// text that begins with a break gives an empty first text. With no title, the text itself becomes
// the title. Empty text gives no rows, and "\r\n" counts as one break.
TEST(WorkOrderText, TitledRows) {
    const struct {
        const char* name;
        const char* title;
        const char* text;
        std::vector<TitledRow> rows;
    } cases[] = {
        {"one line", "Order Note", "Fit on site", {{"Order Note", "Fit on site"}}},
        {"two lines", "Order Note", "First\nSecond", {{"Order Note", "First"}, {"-", "Second"}}},
        {"leading tabs", "Order Note", "First\n\t\tSecond \n\t Third", {{"Order Note", "First"}, {"-", "Second"}, {"-", "Third"}}},
        {"empty lines", "T", "A\n\n\n\t\nB\n\n", {{"T", "A"}, {"-", "B"}}},
        {"a dot", "T", "A\n.", {{"T", "A"}, {"-", "."}}},
        {"begins with a break", "T", "\nA", {{"T", ""}, {"-", "A"}}},
        {"no title", "", "Alone", {{"Alone", ""}}},
        {"empty text", "T", "", {}},
        {"carriage returns", "T", "A\r\nB", {{"T", "A"}, {"-", "B"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case strings are plain ASCII, so Latin-1 conversion keeps them exact.
        const std::vector<TitledRow> got = titledRows(QString::fromLatin1(c.title), QString::fromLatin1(c.text));
        // The size is asserted first so the index loop below never reads past the expected rows.
        ASSERT_EQ(got.size(), c.rows.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].title, c.rows[i].title);
            EXPECT_EQ(got[i].text, c.rows[i].text);
        }
    }
}

// Six entries reach 6 x 8 + 5 x 2 = 58, which is below 60, so a seventh still joins with ", ".
// After the seventh the line stands at 68, so the eighth starts after the indent.
TEST(WorkOrderText, JoinEntriesWrapsAfterSixtyCharacters) {
    QStringList nine;
    for (int i = 1; i <= 9; ++i) nine << QStringLiteral("AAAAAA:%1").arg(i);  // 8 characters
    // 7 entries and 6 separators make 68 >= 60: the eighth follows the indent.
    for (const QString& indent : {kIndentMember, kIndentGlass, kIndentSubGlass, kIndentZRebate}) {
        SCOPED_TRACE(indent.toStdString());
        // The indent takes the place of the ", " separator at the wrap. The ninth entry then joins
        // normally, because the new line is still short.
        const QString expected = QStringList(nine.mid(0, 7)).join(QStringLiteral(", ")) + indent + nine[7] +
                                 QStringLiteral(", ") + nine[8];
        EXPECT_EQ(joinEntries(nine, indent), expected);
    }
    // An empty list gives an empty string, and a single entry gets no separator.
    EXPECT_EQ(joinEntries({}, kIndentMember), QString());
    EXPECT_EQ(joinEntries({QStringLiteral("x")}, kIndentMember), QStringLiteral("x"));
}

// A line wraps between entries, never inside one: in a column too narrow
// for two, each entry stands whole on a line of its own.
TEST(WorkOrderText, AnEntryNeverWrapsInside) {
    // Each entry has spaces of its own. If those spaces could break, the layout would split an
    // entry across lines.
    const QStringList entries{QStringLiteral("BDVT = 2 * 520"), QStringLiteral("BDVM = 2 * 1120"),
                              QStringLiteral("BFG1 = 2 * 493, 2 * 520")};
    QTextLayout layout(joinEntries(entries, kIndentGlass), QFont(QStringLiteral("DejaVu Sans"), 10));
    layout.beginLayout();
    // The width is the widest entry plus its trailing comma. The extra 1 added below lets that
    // entry fit alone while no two entries ever fit together.
    const double width = QFontMetricsF(layout.font()).horizontalAdvance(QStringLiteral("BFG1 = 2 * 493, 2 * 520,"));
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width + 1);
        // Non-breaking spaces are turned back into spaces and the text is trimmed, so each line
        // compares as plain text without the separator's trailing space.
        lines << layout.text().mid(line.textStart(), line.textLength()).replace(QChar::Nbsp, QLatin1Char(' ')).trimmed();
    }
    layout.endLayout();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("BDVT = 2 * 520,"), QStringLiteral("BDVM = 2 * 1120,"),
                                  QStringLiteral("BFG1 = 2 * 493, 2 * 520")}));
}

// A material's block: its row, then its cut rows, kept together as one
// chain; past kCutRowsTogether rows it goes in parts, each under the
// material's row again, and nothing is lost or repeated.
TEST(WorkOrderText, MaterialRowsKeptTogetherInPartsThatFitAPage) {
    // The zero count checks that a material with no cuts still gets its own row. The other counts
    // run from a single cut row up to many parts.
    for (const int count : {0, 1, 10, 11, 300, 301, 1000}) {
        SCOPED_TRACE(count);
        std::vector<std::int32_t> cuts;
        for (int i = 0; i < count; ++i) cuts.push_back(500 + i);
        const std::vector<KeptRow> rows = materialRows(QStringLiteral("BD12"), QStringLiteral("Glazing bead"), cuts);
        // Even with no cuts, the material row is always present.
        ASSERT_FALSE(rows.empty());
        QStringList lengths;
        qsizetype parts = 0, inPart = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const KeptRow& r = rows[i];
            // A row ends its part when it is the final row or when the next row repeats the
            // material's code as its title.
            const bool last = i + 1 == rows.size() || rows[i + 1].row.title == QLatin1String("BD12");
            if (r.row.title == QLatin1String("BD12")) {
                EXPECT_EQ(r.row.text, parts == 0 ? QStringLiteral("Glazing bead") : QStringLiteral("Glazing bead (continued)"));
                ++parts;
                inPart = 0;
            } else {
                // Cut rows carry a two-space title, so they read as indented under the material.
                EXPECT_EQ(r.row.title, QStringLiteral("  "));
                EXPECT_LE(++inPart, kCutRowsTogether);
                lengths << r.row.text;
            }
            // Kept with the next row within a part, never across parts.
            EXPECT_EQ(r.keepWithNext, !last && count > 0) << i;
        }
        // The cut texts, gathered across all parts, must equal cutRows(cuts) in order. This is how
        // the test proves nothing is lost or repeated.
        EXPECT_EQ(lengths, cutRows(cuts));
        // The expected part count is the number of cut rows divided by kCutRowsTogether, rounded
        // up. With count 0, cutRows is empty, giving 0, and max raises it to one part holding just
        // the material row.
        EXPECT_EQ(parts, std::max<qsizetype>(1, (cutRows(cuts).size() + kCutRowsTogether - 1) / kCutRowsTogether));
    }
}

// There are 23 cuts, 1001 to 1023, at ten per row, so the rows hold 10, 10 and 3 cuts. The
// separator is a comma and three spaces.
TEST(WorkOrderText, CutRowsTenToARow) {
    std::vector<std::int32_t> cuts;
    for (int i = 1; i <= 23; ++i) cuts.push_back(1000 + i);
    const QStringList rows = cutRows(cuts);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("1001,   1002,   ")));
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("1010,   ")));  // a full row ends with the separator
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("1011,   ")));
    // The last row carries no trailing separator.
    EXPECT_EQ(rows[2], QStringLiteral("1021,   1022,   1023"));
    EXPECT_EQ(cutRows({}), QStringList());
    // Ten equal lengths fill exactly one row, so duplicate cuts are kept rather than merged.
    EXPECT_EQ(cutRows(std::vector<std::int32_t>(10, 5)).size(), 1);
}

// The footer forms, one row per style, and the company header line.
TEST(ReportFooters, OneRowPerStyle) {
    ReportOrder o;
    o.number = QStringLiteral("17");
    o.customerName = QStringLiteral("Jones");
    o.reference = QStringLiteral("JB");
    o.date = QStringLiteral("02-Mar-2022");
    // The print date, version and root path feed the footer. Quotation prints the date as
    // 12-Mar-2022 with the version. Customer and Cutting print it as March 12 2022.
    // CustomerWithRoot adds the root path.
    const FooterValues v{QDate(2022, 3, 12), QStringLiteral("1.0"), QStringLiteral("/data/root")};
    const struct {
        FooterStyle style;
        const char* line;
    } cases[] = {
        {FooterStyle::Quotation, " Jones Ref: JB ONo: 17 ODate: 02-Mar-2022 Pg: 3  12-Mar-2022 QELVer:1.0"},
        {FooterStyle::Customer, "   Customer : Jones  Order Ref : JB  Order No : 17  Page : 3  March 12 2022"},
        {FooterStyle::Cutting, " Customer: Jones  Ref: JB  ONo: 17  ODate: 02-Mar-2022 Pg: 3  March 12 2022"},
        {FooterStyle::CustomerWithRoot,
         "   Customer : Jones  Order Ref : JB  Order No : 17  Page : 3  March 12 2022  /data/root"},
        {FooterStyle::None, ""},
    };
    // The style is passed as an int, and the page number 3 is passed straight through.
    for (const auto& c : cases) EXPECT_EQ(footerLine(int(c.style), o, 3, v), QLatin1String(c.line));
    EXPECT_EQ(companyLine(QStringLiteral("Acme"), QStringLiteral("0123")),
              QStringLiteral("   Company Name : Acme     Tel No. : 0123"));
}

// A section's text as it reads (an entry's spaces do not break, and are spaces still).
QString sectionText(const std::vector<SectionLine>& lines, const QString& title) {
    for (const SectionLine& l : lines)
        if (l.title == title) return QString(l.text).replace(QChar::Nbsp, QLatin1Char(' '));
    return QStringLiteral("<none>");
}

// The fixture's window: a fixed pane 501 x 401 over a vent 301 x 201 on a
// system with distinct odd values.
TEST(WorkOrderSections, SizesOfTheWindowSections) {
    test::EngineFixture f;
    auto item = test::EngineFixture::window(QStringLiteral("MLM"));
    // This is the same fixture window that the later section tests start from, so their sizes
    // match these.
    const std::vector<SectionLine> lines = designItemSections(*item, *f.system, f.services);
    const struct {
        const char* title;
        const char* text;
    } cases[] = {
        {"Vent", "V1 : 335 * 239"},                      // glass + 2 x 17, + 2 x 19
        {"Fixed Glass", "FG1 = 511 * 407"},              // glass + 2 x 5, + 2 x 3
        {"Vent Glass", "VG1 = 319 * 215"},               // glass + 2 x 9, + 2 x 7
        {"Bead", "BFG1 = 2 * 507, 2 * 411, BVG1 = 2 * 315, 2 * 219"},
        {"Dummy Vent", "<none>"},
        {"Rebate Changer", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(sectionText(lines, QLatin1String(c.title)), QLatin1String(c.text));
    }
    // Only the four side labels are checked here, not the outer lengths.
    const QString outer = sectionText(lines, QStringLiteral("Outer"));
    for (const char* label : {"OT1 : ", "OB1 : ", "OL1 : ", "OR1 : "})
        EXPECT_TRUE(outer.contains(QLatin1String(label))) << outer.toStdString();
}

// A report row for "Bead" whose workOrder is "N" drops that section, and every other section still
// prints.
TEST(WorkOrderSections, ReportRowsLeaveSectionsOut) {
    test::EngineFixture f;
    auto item = test::EngineFixture::window(QStringLiteral("MLM"));
    // A system without rows prints every section.
    EXPECT_NE(sectionText(designItemSections(*item, *f.system, f.services), QStringLiteral("Bead")),
              QStringLiteral("<none>"));
    auto bead = std::make_unique<CReportObject>();
    bead->section = QStringLiteral("Bead");
    bead->workOrder = QStringLiteral("N");
    // The row goes into the system's reportRows map under key "1". designItemSections reads it on
    // the next call, so this test re-runs it below.
    f.system->reportRows.map.insert(QStringLiteral("1"), std::move(bead));
    const auto lines = designItemSections(*item, *f.system, f.services);
    EXPECT_EQ(sectionText(lines, QStringLiteral("Bead")), QStringLiteral("<none>"));
    EXPECT_NE(sectionText(lines, QStringLiteral("Vent Glass")), QStringLiteral("<none>"));
}

TEST(WorkOrderSections, VentAndGlassOfAVerticalSlidingSystemHaveNoLabels) {
    test::EngineFixture f;
    // With category "VS", the vent and glass sections take slider titles and lose their V1/FG1/VG1
    // labels. The sizes stay the same as in SizesOfTheWindowSections.
    f.system->category1 = QStringLiteral("VS");
    auto item = test::EngineFixture::window(QStringLiteral("MLM"));
    const auto lines = designItemSections(*item, *f.system, f.services);
    EXPECT_EQ(sectionText(lines, QStringLiteral("Slider (Top)")), QStringLiteral("335 * 239"));
    EXPECT_EQ(sectionText(lines, QStringLiteral("SL-2 Glass")), QStringLiteral("511 * 407"));
    EXPECT_EQ(sectionText(lines, QStringLiteral("SL-1 Glass")), QStringLiteral("319 * 215"));
}

TEST(WorkOrderSections, RebateChangers) {
    test::EngineFixture f;
    f.system->rebateChanger.widthThickness = 11;
    f.system->rebateChanger.heightThickness = 13;
    auto item = test::EngineFixture::window(QStringLiteral("MLM"));
    // Fill kind 5 on the fixed pane calls for a rebate changer around that pane.
    item->frozenPanes[0].fill = 5;
    EXPECT_EQ(sectionText(designItemSections(*item, *f.system, f.services), QStringLiteral("Rebate Changer")),
              QStringLiteral("RC1 : 2 * 527, 2 * 423"));  // 501 + 2 x 13, 401 + 2 x 11
    // On a pivot casement the pivotTransfer thicknesses take over. The width is split into four
    // pieces after the hinge thickness is taken off.
    f.system->casementType = 2;  // "Pivot"
    f.system->pivotTransfer.widthThickness = 3;
    f.system->pivotTransfer.heightThickness = 5;
    f.system->pivotTransfer.hingeThickness = 7;
    EXPECT_EQ(sectionText(designItemSections(*item, *f.system, f.services), QStringLiteral("Rebate Changer")),
              QStringLiteral("RC1 : 4 * 252, 2 * 407"));  // (511 - 7) / 2, 401 + 2 x 3
}

// The fixture's vent is right hung, its sash 335 x 239.
TEST(WorkOrderSections, Questions) {
    test::EngineFixture f;
    CRuleCategoryObject& hinges = f.put(f.systems.ventOuterLengthRules, "1", "Hinges");
    // Each call adds one rule under the "Hinges" category. The rule matches on the height, with
    // one material line under the given code. A limit of 0 sets no width limit, as rule "1" shows.
    const auto rule = [&](const char* key, const char* type, int min, int max, double weight, int limit,
                          const char* code) {
        auto r = std::make_unique<CRuleObject>();
        r->type = QLatin1String(type);
        r->widthOrHeight = 1;  // on the height
        r->rangeMin = min;
        r->rangeMax = max;
        r->maxWeight = weight;
        r->maxHeight = limit;
        f.addLine(r->materials, code, 0, 1);
        hinges.rules.map.insert(QLatin1String(key), std::move(r));
    };
    // The sash height 239 lies within 200 to 300, so this rule matches.
    rule("1", "RIGHT HUNG", 200, 300, 0, 0, "H1");     // fits
    rule("2", "LEFT HUNG", 200, 300, 0, 0, "H2");      // other hinge
    rule("3", "RIGHT HUNG", 300, 400, 0, 0, "H3");     // height outside
    rule("4", "RIGHT HUNG", 200, 300, 0, 300, "H4");   // width limit 300 < 335
    rule("5", "RIGHT HUNG", 200, 300, 0, 400, "H5");   // width limit 400 > 335
    auto item = test::EngineFixture::window(QStringLiteral("MLM"));
    item->ventAnswers.set(QStringLiteral("Hinge"), QStringLiteral("Hinges"));
    item->outerAnswers.set(QStringLiteral("Sill"), QStringLiteral("Not Required"));
    item->outerAnswers.set(QStringLiteral("Fixings"), QStringLiteral("Screws"));
    auto len = std::make_unique<CMatInLenQObject>();
    len->question = QStringLiteral("Trim");
    len->answers = QStringLiteral("TR - Trim");
    len->required = 1;
    len->top = 1;
    len->adjustment = 10;
    len->size = 500;
    len->quantity = 2;
    item->inLengthQuestions.insert(QStringLiteral("1"), std::move(len));
    auto piece = std::make_unique<CMatInPieceQObject>();
    piece->question = QStringLiteral("Keeps");
    piece->answers = QStringLiteral("Not Required");
    piece->required = 1;
    piece->quantity = 4;
    item->inPieceQuestions.insert(QStringLiteral("1"), std::move(piece));

    const auto lines = designItemSections(*item, *f.system, f.services);
    // Only H1 and H5 pass the hinge side, the height range and the width limit. Each match prints
    // as "V1 = code" followed by its own separators.
    EXPECT_EQ(sectionText(lines, QStringLiteral("Hinge")), QStringLiteral("V1 = H1, , V1 = H5, , "));
    // An outer answer with no rules behind it prints as its answer text.
    EXPECT_EQ(sectionText(lines, QStringLiteral("Fixings")), QStringLiteral("Screws"));
    // A "Not Required" answer leaves the section out entirely.
    EXPECT_EQ(sectionText(lines, QStringLiteral("Sill")), QStringLiteral("<none>"));
    // The code before " - " in the answer names the trim. The required question prints a top
    // length and its own size times its quantity.
    EXPECT_EQ(sectionText(lines, QStringLiteral("Trim")), QStringLiteral("1211 * TR, 2 * 500 * TR, "));
    // An in-piece question answered "Not Required" is left out, even though required is set.
    EXPECT_EQ(sectionText(lines, QStringLiteral("Keeps")), QStringLiteral("<none>"));

    // A vent answer that names no category ends the vent questions.
    item->ventAnswers.set(QStringLiteral("Hinge"), QStringLiteral("Gone"));
    EXPECT_EQ(sectionText(designItemSections(*item, *f.system, f.services), QStringLiteral("Hinge")),
              QStringLiteral("<none>"));
}

TEST(WorkOrderSections, DummyBars) {
    test::EngineFixture f;
    // These inserts are added to each end of a dummy bar. For example, the transom across glass
    // 301 gives 301 + 2 x 5 = 311.
    f.system->mullion.dummyInsert = 3;
    f.system->transom.dummyInsert = 5;
    auto item = test::EngineFixture::window(QStringLiteral("MLM"));
    PaneRecord& vent = item->frozenPanes[1];  // glass 301 x 201
    vent.fill = 1;
    vent.dummyTransomCount = 1;
    vent.dummyTransomInSash[0] = 100;
    auto lines = designItemSections(*item, *f.system, f.services);
    // Without dummy mullions: one length across the glass.
    EXPECT_EQ(sectionText(lines, QStringLiteral("Dummy Transome")), QStringLiteral("Drop V1 : dt1 = 100\n\tV1 - dt = 1 * 311"));
    EXPECT_EQ(sectionText(lines, QStringLiteral("Dummy Mullion")), QStringLiteral("<none>"));
    // The vent glass is no longer one pane. It is listed as pieces in "Dummy MT Glass" instead.
    EXPECT_EQ(sectionText(lines, QStringLiteral("Vent Glass")), QStringLiteral("<none>"));  // taken through its bars

    vent.dummyMullionCount = 1;
    vent.dummyMullionInSash[0] = 150;
    lines = designItemSections(*item, *f.system, f.services);
    // The dummy mullion runs down the glass height: 201 + 2 x 3 = 207.
    EXPECT_EQ(sectionText(lines, QStringLiteral("Dummy Mullion")), QStringLiteral("WFL V1 : dm1 = 150\n\tV1 - dm = 1 * 207"));
    const QString dt = sectionText(lines, QStringLiteral("Dummy Transome"));
    // Once a mullion splits the vent, the transom is cut per column instead of across the whole
    // glass.
    EXPECT_TRUE(dt.startsWith(QStringLiteral("Drop V1 : dt1 = 100\n\tV1 - dt (Column 1) = 1 * "))) << dt.toStdString();
    EXPECT_TRUE(dt.contains(QStringLiteral("\n\tV1 - dt (Column 2) = 1 * "))) << dt.toStdString();
    const QString glass = sectionText(lines, QStringLiteral("Dummy MT Glass"));
    // One transom and one mullion give four glass pieces, labelled (a) to (d).
    EXPECT_TRUE(glass.startsWith(QStringLiteral("\n\tV1 = \t(a)"))) << glass.toStdString();
    EXPECT_TRUE(glass.contains(QStringLiteral(", (b)")) && glass.contains(QStringLiteral("\n\t\t(c)")) &&
                glass.contains(QStringLiteral(", (d)")))
        << glass.toStdString();
    EXPECT_TRUE(sectionText(lines, QStringLiteral("Bead")).contains(QStringLiteral("BV1 = \t2 * ")));

    // A fixed pane with bars (kind 8) is a dummy vent with its drops from the frame.
    PaneRecord& fixed = item->frozenPanes[0];
    // The dummy vent's transom spans 501 + 2 x 5 = 511. Its drop from the frame gets a separate
    // section, and its glass leaves "Fixed Glass".
    fixed.fill = 8;
    fixed.dummyTransomCount = 1;
    fixed.dummyTransomInSash[0] = 120;
    fixed.dummyTransomFromFrame[0] = 180;
    lines = designItemSections(*item, *f.system, f.services);
    EXPECT_TRUE(sectionText(lines, QStringLiteral("Dummy Transome")).startsWith(QStringLiteral("Drop in DV1 : dt1 = 120\n\tDV1 - dt = 1 * 511")));
    EXPECT_EQ(sectionText(lines, QStringLiteral("DT Drop from Frame")), QStringLiteral("Drop for DV1 : dt1 = 180"));
    EXPECT_TRUE(sectionText(lines, QStringLiteral("Dummy Vent")).startsWith(QStringLiteral("DV1 : ")));
    EXPECT_TRUE(sectionText(lines, QStringLiteral("Bead")).contains(QStringLiteral("BDVT = 2 * ")));
    EXPECT_EQ(sectionText(lines, QStringLiteral("Fixed Glass")), QStringLiteral("<none>"));
}

// Picture names from the order file are bare names in the Order folder.
TEST(WorkOrderRecipe, ItemPicturesOnlyByBareNames) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Order"));
    QDir(dir.path()).mkpath(QStringLiteral("Other"));
    const QString order = dir.filePath(QStringLiteral("Order"));
    ASSERT_TRUE(test::solidImage(40, 30, Qt::red).save(order + QStringLiteral("/17-1.bmp"), "BMP"));
    ASSERT_TRUE(test::solidImage(40, 30, Qt::blue).save(dir.filePath(QStringLiteral("Other/x.bmp")), "BMP"));
    ASSERT_TRUE(test::solidImage(1200, 900, Qt::green).save(order + QStringLiteral("/big.bmp"), "BMP"));
    EXPECT_EQ(designItemPicture(order, QStringLiteral("17-1")).size(), QSize(40, 30));
    // The 1200 x 900 image comes back scaled to 480 x 360, keeping its 4:3 shape. The 40 x 30
    // image is left at its own size.
    EXPECT_EQ(designItemPicture(order, QStringLiteral("big")).size(), QSize(480, 360));
    // Relative paths in either slash style, the empty name, a missing file and ".." all give a
    // null image.
    for (const char* name : {"../Other/x", "..\\Other\\x", "", "missing", ".."})
        EXPECT_TRUE(designItemPicture(order, QLatin1String(name)).isNull()) << name;
}

// The cill in the working colour: its coloured code and description.
TEST(WorkOrderSections, CillInTheWorkingColour) {
    test::EngineFixture f;
    // The fixture gets a profile whose code is "CL", which is the code the cill material names.
    f.addProfile("7", "CL");
    auto item = test::EngineFixture::window(QStringLiteral("MLM"));
    item->cillMaterial = QStringLiteral("CL - Cill");
    item->cillWidthAddition = 40;
    // Having a material and a width addition is not enough: with no cill height, the section stays
    // absent.
    EXPECT_EQ(sectionText(designItemSections(*item, *f.system, f.services), QStringLiteral("Cill")),
              QStringLiteral("<none>"));  // no cill height
    item->cill = 30;
    // Passing the colour "Brown" turns the code CL into CL-B and adds the colour at the end of the
    // description.
    const QString brown = sectionText(
        designItemSections(*item, *f.system, f.services, WorkOrderForm::Concise, QStringLiteral("Brown")),
        QStringLiteral("Cill"));
    EXPECT_TRUE(brown.startsWith(QStringLiteral("1 * 1241  :  CL-B - "))) << brown.toStdString();
    EXPECT_TRUE(brown.endsWith(QStringLiteral(" Brown"))) << brown.toStdString();
}

// Where the summary differs from the concise sheet, one row per point.
TEST(WorkOrderSections, SummaryFormPoints) {
    const struct {
        const char* point;
        std::function<void(test::EngineFixture&, CT9Object&)> setUp;
        const char* title;
        const char* concise;
        const char* summary;
    } cases[] = {
        {"drops from the frame",
         [](test::EngineFixture&, CT9Object& item) {
             PaneRecord& p = item.frozenPanes[0];
             p.fill = 8;
             p.dummyTransomCount = 1;
             p.dummyTransomInSash[0] = 120;
             p.dummyTransomFromFrame[0] = 180;
         },
         "DT Drop from Frame", "Drop for DV1 : dt1 = 180", "<none>"},
        {"top add-on",
         [](test::EngineFixture&, CT9Object& item) {
             item.addOnMaterial = QStringLiteral("AO - Add on - 20");
             item.addOnTop = 1;
             item.addOnLeft = 1;
             item.addOnWidth = 20;
         },
         "AddOn", "1 * 1181  :  AO - Add on, 1 * 981", "1 * 1181, 1 * 981"},
        {"vent questions",
         [](test::EngineFixture& f, CT9Object& item) {
             f.put(f.systems.ventOuterLengthRules, "1", "Hinges");  // no rule applies
             item.ventAnswers.set(QStringLiteral("Hinge"), QStringLiteral("Hinges"));
         },
         "Hinge", "<none>", "Hinges"},
        {"bead of a kind 9 pane",
         [](test::EngineFixture& f, CT9Object& item) {
             f.system->zTransomBead.insertWidth = 11;
             f.system->zTransomBead.insertHeight = 13;
             item.frozenPanes[0].fill = 9;
         },
         "Bead", "BFG1 = 2 * 507, 2 * 411, BVG1 = 2 * 315, 2 * 219",
         "ZTBFG1 = 2 * 523, 2 * 427, BVG1 = 2 * 315, 2 * 219"},
        {"same elsewhere", [](test::EngineFixture&, CT9Object&) {}, "Fixed Glass", "FG1 = 511 * 407",
         "FG1 = 511 * 407"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        // A fresh fixture and window for each case keep one setup from leaking into the next.
        test::EngineFixture f;
        auto item = test::EngineFixture::window(QStringLiteral("MLM"));
        c.setUp(f, *item);
        EXPECT_EQ(sectionText(designItemSections(*item, *f.system, f.services, WorkOrderForm::Concise),
                              QLatin1String(c.title)),
                  QLatin1String(c.concise));
        EXPECT_EQ(sectionText(designItemSections(*item, *f.system, f.services, WorkOrderForm::Summary),
                              QLatin1String(c.title)),
                  QLatin1String(c.summary));
    }
    // The summary form also lists cuts under the design materials, and the concise form does not.
    EXPECT_TRUE(pointsOf(WorkOrderForm::Summary).cutsUnderDesignMaterials);
    EXPECT_FALSE(pointsOf(WorkOrderForm::Concise).cutsUnderDesignMaterials);
}

// Two windows of one order: a block each, each beginning a page, the second
// item's rows never in the first block.
TEST(WorkOrderRecipe, OneBlockAndPageForEachItem) {
    test::EngineFixture f;
    test::FakeReportHost host;
    host.takeoff = &f.services;
    COrderObject& order = host.addRecord("21");
    order.customerNote = QStringLiteral("Back door");
    auto first = test::EngineFixture::window(QStringLiteral("MLM"));
    first->generalAnswers.set(QStringLiteral("Handles"), QStringLiteral("Chrome"));
    auto second = test::EngineFixture::window(QStringLiteral("MLM"));
    // Glass 701 gives the second item's fixed glass as 711 * 407, so its section differs from the
    // first item's 511 * 407.
    second->frozenPanes[0].glassWidth = 701;
    second->generalAnswers.set(QStringLiteral("Handles"), QStringLiteral("Gold"));
    order.designItems.add(std::move(first));
    order.designItems.add(std::move(second));

    test::ScriptedMessages shown;
    CQEL2022Doc doc;
    auto recipe = reportKindNamed(QStringLiteral("workorder"))->recipe(host);
    const ReportBuild b = buildReport(doc, *recipe, host, "21");
    ASSERT_TRUE(b.filled);
    EXPECT_FALSE(b.closeRequested);
    const QString text = doc.plainText();
    // Neither of these tokens may be left in the printed text after the build.
    EXPECT_FALSE(text.contains(QStringLiteral("WOPIC")));
    EXPECT_FALSE(text.contains(QStringLiteral("WindowEnd")));
    const qsizetype chrome = text.indexOf(QStringLiteral("Chrome"));
    const qsizetype gold = text.indexOf(QStringLiteral("Gold"));
    const qsizetype fg1 = text.indexOf(QStringLiteral("FG1 = 511 * 407"));
    const qsizetype fg2 = text.indexOf(QStringLiteral("FG1 = 711 * 407"));
    ASSERT_GE(chrome, 0);
    // The order chrome, 511, gold, 711 proves that each item's general answers and sections stay
    // in that item's own block.
    EXPECT_TRUE(chrome < fg1 && fg1 < gold && gold < fg2) << text.toStdString();
    // Each block begins a printed page.
    ASSERT_GE(b.pageStarts.size(), 3u);
    // The search starts after the first item's answer, so it finds the second block's heading.
    const qsizetype secondBlock = text.indexOf(QStringLiteral("Production sheet"), chrome);
    EXPECT_GT(b.pageStarts[1], fg1);
    // The second page must start after the first block's glass and no later than the second
    // block's heading.
    EXPECT_LE(b.pageStarts[1], secondBlock);
    // The header is made from the order's customer and reference plus the customer note set above.
    EXPECT_EQ(recipe->format().headerText,
              QStringLiteral("Customer : Acme Windows Ltd,   Ref : REF-21,   Note : Back door"));
}

// Empty parts are left out along with their separators, and the parts join with a comma and three
// spaces.
TEST(WorkOrderRecipe, HeaderText) {
    EXPECT_EQ(WorkOrderRecipe::headerText("A", "", ""), QStringLiteral("Customer : A"));
    EXPECT_EQ(WorkOrderRecipe::headerText("A", "R", ""), QStringLiteral("Customer : A,   Ref : R"));
    EXPECT_EQ(WorkOrderRecipe::headerText("A", "", "N"), QStringLiteral("Customer : A,   Note : N"));
}

TEST(WorkOrderRecipe, HeaderLineAndFooterOnEveryPdfPage) {
    ASSERT_PDF_TOOLS();
    test::EngineFixture f;
    test::FakeReportHost host;
    host.takeoff = &f.services;
    COrderObject& order = host.addRecord("22");
    // Three identical windows are added, so the same glass text must appear once on each of the
    // first three pages.
    for (int i = 0; i < 3; ++i) order.designItems.add(test::EngineFixture::window(QStringLiteral("MLM")));
    CQEL2022Doc doc;
    test::ScriptedMessages shown;
    auto recipe = reportKindNamed(QStringLiteral("workorder"))->recipe(host);
    ASSERT_TRUE(buildReport(doc, *recipe, host, "22").filled);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("wo.pdf"));
    const ReportFormat format = recipe->format();
    ASSERT_TRUE(writeReportPdf(doc.text(), format, reportPageDecor(host, *host.findOrder("22"), format), pdf));
    // pdftotext separates pages with form feeds. SkipEmptyParts drops the empty piece after the
    // last one.
    const QStringList pages = test::pdfText(pdf).split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // pdftotext lays the spaces out its own way.
        EXPECT_TRUE(pages[p].simplified().contains(QStringLiteral("Customer : Acme Windows Ltd, Ref : REF-22")))
            << pages[p].toStdString();
        // The footer's page number counts from 1 on each page.
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Pg: %1").arg(p + 1)));
        // Exactly one match per page shows that each item's block sits on a page of its own.
        EXPECT_EQ(pages[p].count(QStringLiteral("FG1 = 511 * 407")), 1);
    }
}

}  // namespace
}  // namespace qel
