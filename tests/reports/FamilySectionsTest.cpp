/*
 * Tests the builders that turn one folding door, horizontal slider, patio door or vertical slider
 * into titled section lines and typed numbers. It also tests style-picture lookup and whole
 * work-order reports. Each fixture extends test::CostingFixture, inserts one system into the
 * shared systems collection and keeps a pointer to it for later changes. Items get fixed sizes,
 * colour "White" and a Problems collector. Results are read through textOf and countOf, and
 * through the typed values the spreadsheet cells take. WorkOrderBlocks drives buildReport through
 * FakeReportHost for the "workorder" and "wosummary" kinds and checks where texts and page starts
 * fall.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "FakeReportHost.h"
#include "costing/CostingFixture.h"
#include "data/OrderObject.h"
#include "reports/QEL2022Doc.h"
#include "reports/ReportKinds.h"
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/PatioSystemObject.h"
#include "data/Rules.h"
#include "data/SecGlzSystemObject.h"
#include "data/SystemDoc.h"
#include "data/VerSldrSystemObject.h"
#include "platform/Problems.h"
#include "reports/workorder/FamilySections.h"
#include "support/SampleData.h"
#include "takeoff/StylePictures.h"

namespace qel {
namespace {

QString textOf(const std::vector<SectionLine>& lines, const QString& title) {
    for (const SectionLine& l : lines)
        if (l.title == title) return l.text;
    return QStringLiteral("<none>");
}

// Matches by prefix, so "Panel " also counts "Panel Glass" lines; the counts below are therefore
// leaves plus glass lines.
int countOf(const std::vector<SectionLine>& lines, const QString& prefix) {
    return int(std::count_if(lines.begin(), lines.end(), [&](const SectionLine& l) { return l.title.startsWith(prefix); }));
}

// The folding door of the costing tests: the shared leaf frame, L and H
// leaves, 1001 x 2001 with a 31 cill; style "101" is L then H. Glass 803 x
// 1868, leaves 993 x 1906 (the engine's reference numbers).
struct FoldingFixture : test::CostingFixture {
    // Points into systems.foldingDoorSystems, which owns the object; tests reach the system
    // through it to add rules.
    CFoldingDoorSystemObject* system = nullptr;
    FoldingFixture() {
        auto s = std::make_unique<CFoldingDoorSystemObject>();
        s->name = "Fold";
        leafFrame(*s);
        sample::foldingLeaves(*s, lister());
        // insert returns a reference to the stored system, so the pointer stays valid after the
        // unique_ptr is moved.
        system = &systems.foldingDoorSystems.map.insert("1", std::move(s));
    }
    static CFoldingDoorOrderObject door(const char* style) {
        CFoldingDoorOrderObject d;
        d.systemName = "Fold";
        // Stored with "FD:", while the lines show "FD-101".
        d.styleCode = QStringLiteral("FD:") + QLatin1String(style);
        d.width = 1001;
        d.height = 2001;
        d.cillThickness = 31;
        d.cillMaterial = "CL - cill";
        // 1001 wide plus this 21 gives the 1022 cill length in the expected lines.
        d.cillWidthAddition = 21;
        d.quantity = 2;
        d.doorGlass = "G4 - 4mm";
        d.outerCutting = "Mitre";
        return d;
    }
    FoldingDoorSections sections(const CFoldingDoorOrderObject& d) {
        Problems p;
        // The Problems collector is local, so any problems found here are dropped.
        return foldingDoorSections(d, *system, services, QStringLiteral("White"), p);
    }
};

TEST(FamilySections, FoldingDoorLines) {
    FoldingFixture f;
    const FoldingDoorSections fd = f.sections(FoldingFixture::door("101"));
    const std::vector<SectionLine> expected{
        {"Folding Door", "FD-101  :  Qty - 2  :  1001 * 2001 - Including Cill"},
        {"System", "Fold"},
        {"", " "},
        {"Outer Cut Style", "Mitre"},
        {"Outer Top / Bottom", "2 * 1001"},
        {"Outer Left / Right", "2 * 1970"},
        {"Cill", "1 * 1022  :  CL-W - Desc of CL White"},
        {"", " "},
        {"Panel Glass", "1 * 803 * 1868  :  G4 - 4mm"},
        {"", " "},
        {"Panel 1", "993 * 1906   :   L - H"},
    };
    ASSERT_EQ(fd.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fd.lines[i].title, expected[i].title);
        EXPECT_EQ(fd.lines[i].text, expected[i].text);
    }
    // The typed values the spreadsheet cells take.
    EXPECT_EQ(fd.header.style, QStringLiteral("101"));
    EXPECT_EQ(fd.header.leaves, 1);
    // With the "Mitre" cut, the outer height is the 2001 height less the 31 cill.
    EXPECT_DOUBLE_EQ(fd.outerHeight, 1970);
    EXPECT_DOUBLE_EQ(fd.glassWidth, 803);
    EXPECT_DOUBLE_EQ(fd.glassHeight, 1868);
    ASSERT_EQ(fd.leaves.size(), 1u);
    EXPECT_DOUBLE_EQ(fd.leaves[0].railLength, 993);
    EXPECT_DOUBLE_EQ(fd.leaves[0].height, 1906);
    EXPECT_FALSE(fd.notAFoldingDoor);
}

TEST(FamilySections, FoldingDoorCases) {
    FoldingFixture f;
    {
        SCOPED_TRACE("three leaves");
        const FoldingDoorSections fd = f.sections(FoldingFixture::door("330"));
        // Style "330" has three leaves, and the "Panel Glass" line also starts with "Panel ".
        EXPECT_EQ(countOf(fd.lines, QStringLiteral("Panel ")), 3 + 1);  // three leaves and the glass
        EXPECT_TRUE(textOf(fd.lines, QStringLiteral("Panel Glass")).startsWith(QStringLiteral("3 * ")));
    }
    {
        SCOPED_TRACE("no cill");
        CFoldingDoorOrderObject d = FoldingFixture::door("101");
        // A one-unit cill is treated as no cill: the header ends " - No Cill", and neither a Cill
        // line nor `cill.present` appears.
        d.cillThickness = 1;
        const FoldingDoorSections fd = f.sections(d);
        EXPECT_TRUE(textOf(fd.lines, QStringLiteral("Folding Door")).endsWith(QStringLiteral(" - No Cill")));
        EXPECT_EQ(textOf(fd.lines, QStringLiteral("Cill")), QStringLiteral("<none>"));
        EXPECT_FALSE(fd.cill.present);
    }
    {
        SCOPED_TRACE("mid rail");
        CFoldingDoorOrderObject d = FoldingFixture::door("101");
        d.midRailChoice = "Yes";
        d.midRailFromBottom = 1001;
        const FoldingDoorSections fd = f.sections(d);
        // 1970 - 1001 = 969 from the frame's top; 969 - 41 + 9 from the stile's.
        EXPECT_EQ(textOf(fd.lines, QStringLiteral("Mid Rail")),
                  QStringLiteral("from Top of Frame = 969 :  from Top of Stile = 937"));
        // With a mid rail, the glass splits into a top and a bottom line, and together they are
        // shorter than the undivided glass.
        EXPECT_EQ(textOf(fd.lines, QStringLiteral("Panel Glass")), QStringLiteral("<none>"));
        EXPECT_TRUE(textOf(fd.lines, QStringLiteral("Top Panel Glass")).startsWith(QStringLiteral("1 * 803 * ")));
        EXPECT_TRUE(textOf(fd.lines, QStringLiteral("Bottom Panel Glass")).startsWith(QStringLiteral("1 * 803 * ")));
        EXPECT_GT(fd.topGlassHeight, 0);
        EXPECT_GT(fd.bottomGlassHeight, 0);
        EXPECT_LT(fd.topGlassHeight + fd.bottomGlassHeight, fd.glassHeight);
        const QString leaf = textOf(fd.lines, QStringLiteral("Panel 1"));
        EXPECT_TRUE(leaf.startsWith(QStringLiteral("993 * 1906   :   L - H  :  MidRail : "))) << leaf.toStdString();
        EXPECT_GT(fd.leaves[0].midRailLength, 0);
    }
    {
        SCOPED_TRACE("square cut");
        CFoldingDoorOrderObject d = FoldingFixture::door("101");
        d.outerCutting = "Square";
        // The "Square" cut gives 2001 - 41 - 43 + 3 + 5 - 31 = 1894, against 1970 for "Mitre".
        EXPECT_DOUBLE_EQ(f.sections(d).outerHeight, 2001 - 41 - 43 + 3 + 5 - 31);
    }
    {
        SCOPED_TRACE("a style with F");
        const FoldingDoorSections fd = f.sections(FoldingFixture::door("422FM"));
        EXPECT_TRUE(fd.notAFoldingDoor);
        EXPECT_TRUE(textOf(fd.lines, QStringLiteral("Folding Door")).startsWith(QStringLiteral("FD-422FM  :  ")));
        // "422FM" still gets its lines and four leaves; only the notAFoldingDoor flag is set.
        EXPECT_EQ(countOf(fd.lines, QStringLiteral("Panel ")), 4 + 1);  // four leaves and the glass
    }
    // Of these four styles, only "F" is expected to count as not a folding door.
    for (const char* style : {"101", "330", "F", "3L"}) EXPECT_EQ(isNotAFoldingDoor(QLatin1String(style)), style[0] == 'F');
}

// Slider and patio systems on the shared leaf frame with rail inserts L
// 101, I 103, R 107; items 1801 x 2001, cill 31, panes 801 and 803 wide.
struct SlidingFixture : test::CostingFixture {
    CSecGlzSystemObject* slider = nullptr;
    CPatioSystemObject* patio = nullptr;
    SlidingFixture() {
        auto sg = std::make_unique<CSecGlzSystemObject>();
        sliding(*sg, "Slide");
        slider = &systems.secGlzSystems.map.insert("1", std::move(sg));
        auto p = std::make_unique<CPatioSystemObject>();
        sliding(*p, "Patio");
        patio = &systems.patioSystems.map.insert("1", std::move(p));
    }
    // SlidingSystemFields is shared by both system types, so one helper fills the slider and the
    // patio system alike.
    void sliding(SlidingSystemFields& s, const char* name) {
        s.name = name;
        leafFrame(s);
        sample::slidingLeaves(s, lister());
    }
    template <class Item>
    static Item item(const char* system, const char* style) {
        Item i;
        i.systemName = system;
        i.styleCode = style;
        i.width = 1801;
        i.height = 2001;
        i.cillThickness = 31;
        i.cillMaterial = "CL - cill";
        i.cillWidthAddition = 21;
        i.quantity = 2;
        i.doorGlass = "G4 - 4mm";
        // Three section widths are set; the slider style uses two panes and the patio style three
        // leaves.
        i.sectionWidths[0] = 801;
        i.sectionWidths[1] = 803;
        i.sectionWidths[2] = 805;
        return i;
    }
};

TEST(FamilySections, SliderLines) {
    SlidingFixture f;
    auto item = SlidingFixture::item<CSecGlzOrderObject>("Slide", "SG:20SS");
    item.ventAnswers.set("Lock", "Cam lock");
    // An answer of " Not Required ", padded with spaces, yields no "Stay" line.
    item.ventAnswers.set("Stay", " Not Required ");
    item.outerAnswers.set("Fixings", "Screws");
    auto piece = std::make_unique<CMatInPieceQObject>();
    piece->question = "Keeps";
    piece->answers = "KP - Keep";
    // A required in-piece question with quantity 4 shows as "4 * KP - Keep".
    piece->required = 1;
    piece->quantity = 4;
    item.inPieceQuestions.map.insert("1", std::move(piece));
    Problems problems;
    const SliderSections sg = sliderSections(item, *f.slider, f.services, "White", problems);
    EXPECT_EQ(textOf(sg.lines, "Horizontal Slider"), QStringLiteral("SG-20SS  :  Qty - 2  :  1801 * 2001 - Including Cill"));
    EXPECT_EQ(textOf(sg.lines, "Outer Left / Right"), QStringLiteral("2 * 1970"));
    const QString glass1 = textOf(sg.lines, "Panel Glass 1");
    EXPECT_TRUE(glass1.startsWith(QStringLiteral("801 * "))) << glass1.toStdString();
    EXPECT_TRUE(glass1.endsWith(QStringLiteral("  :  G4 - 4mm")));
    EXPECT_TRUE(textOf(sg.lines, "Panel Glass 2").startsWith(QStringLiteral("803 * ")));
    EXPECT_EQ(countOf(sg.lines, "Panel Glass"), 2);
    // Two glass lines plus two leaf lines.
    EXPECT_EQ(countOf(sg.lines, "Panel "), 4);
    ASSERT_EQ(sg.leaves.size(), 2u);
    EXPECT_TRUE(textOf(sg.lines, "Panel 1").endsWith(QStringLiteral("   :   ") + sg.leaves[0].members()));
    EXPECT_EQ(textOf(sg.lines, "Lock"), QStringLiteral("Cam lock"));
    EXPECT_EQ(textOf(sg.lines, "Stay"), QStringLiteral("<none>"));
    EXPECT_EQ(textOf(sg.lines, "Fixings"), QStringLiteral("Screws"));
    EXPECT_EQ(textOf(sg.lines, "Keeps"), QStringLiteral("4 * KP - Keep"));  // no such material: the answer's text
    EXPECT_TRUE(problems.isEmpty()) << problems.text().toStdString();
}

TEST(FamilySections, PatioFixedPanel) {
    SlidingFixture f;
    auto item = SlidingFixture::item<CPatioOrderObject>("Patio", "P:3-SFS");
    item.handleColour = "Gold";
    item.ventAnswers.set("Handle Type", "Lever");
    Problems problems;
    const PatioSections p = patioSections(item, *f.patio, f.services, "White", problems);
    ASSERT_EQ(p.leaves.size(), 3u);
    // In "P:3-SFS", the middle leaf is the fixed one, and its glass height differs from the
    // sliding panes.
    EXPECT_TRUE(p.leaves[1].fixed);
    EXPECT_EQ(textOf(p.lines, "Panel 2"), QStringLiteral("Fixed : ") + p.leaves[1].members());
    EXPECT_TRUE(textOf(p.lines, "Panel 1").contains(QStringLiteral("   :   Rail : ")));
    EXPECT_NE(p.fixedGlassHeight, p.slidingGlassHeight);
    EXPECT_EQ(textOf(p.lines, "Panel Glass 2"),
              QStringLiteral("803 * %1  :  G4 - 4mm").arg(qRound64(p.fixedGlassHeight)));
    EXPECT_EQ(textOf(p.lines, "Panel Glass 1"),
              QStringLiteral("801 * %1  :  G4 - 4mm").arg(qRound64(p.slidingGlassHeight)));
    EXPECT_EQ(textOf(p.lines, "Patio Door").left(8), QStringLiteral("P-3-SFS "));
    // The handle colour before a handle answer, in the concise form only.
    EXPECT_EQ(textOf(p.lines, "Handle Type"), QStringLiteral("Gold - Lever"));
    // The Summary form leaves the handle colour off the handle answer.
    EXPECT_EQ(textOf(patioSections(item, *f.patio, f.services, "White", problems, WorkOrderForm::Summary).lines,
                     "Handle Type"),
              QStringLiteral("Lever"));
    // Report rows leave the panel section out.
    auto row = std::make_unique<CReportObject>();
    row->section = "Patio Panel";
    row->workOrder = "N";
    // A report row whose workOrder is "N" for section "Patio Panel" removes the leaf lines.
    f.patio->reportRows.map.insert("1", std::move(row));
    EXPECT_EQ(textOf(patioSections(item, *f.patio, f.services, "White", problems).lines, "Panel 1"),
              QStringLiteral("<none>"));
}

// A vertical slider whose sash weights are the accessory weights alone.
struct VerticalFixture : test::CostingFixture {
    CVerSldrSystemObject* system = nullptr;
    VerticalFixture() {
        auto s = std::make_unique<CVerSldrSystemObject>();
        s->name = "Sash";
        // The outer frame and both vents get the same thicknesses.
        for (OuterFrameBlock* b : {&s->outer, &s->topVent, &s->bottomVent}) {
            b->topWidthThickness = 23;
            b->bottomWidthThickness = 29;
            b->heightThickness = 31;
        }
        s->glassInsert = 7;
        // Balance length is panel height plus this adjustment: 79 for the top sash, 83 for the
        // bottom.
        s->topVentBalance.adjustment = 79;
        s->bottomVentBalance.adjustment = 83;
        s->balanceRule = "Spiral";
        system = &systems.verSldrSystems.map.insert("1", std::move(s));
    }
    // Each rule spans lengths 0 to 5000 and a single weight, so only the weight decides which rule
    // applies.
    void balance(const char* key, double minWeight, double maxWeight, const char* material) {
        auto b = std::make_unique<CBalanceRuleObject>();
        b->ruleName = "Spiral";
        b->minLength = 0;
        b->maxLength = 5000;
        b->minWeight = minWeight;
        b->maxWeight = maxWeight;
        b->balanceMaterial = material;
        systems.balanceRules.map.insert(key, std::move(b));
    }
    static CVerSldrOrderObject item() {
        CVerSldrOrderObject i;
        i.systemName = "Sash";
        i.styleCode = "VS";
        i.width = 1201;
        i.height = 2001;
        i.drop = 1101;
        i.cillThickness = 31;
        i.doorGlass = "G4 - 4mm";
        return i;
    }
};

TEST(FamilySections, VerticalSliderBalances) {
    const struct {
        double kg;
        double printed;
        const char* code;
    } rows[] = {{12.3, 12.5, "B125"}, {12.6, 13.0, "B13"}, {12.005, 12.0, "B12"}, {20.0, 20.0, "No Rule"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kg);
        // The fixture is rebuilt for each row, so the weight and the three rules start fresh.
        VerticalFixture f;
        f.balance("1", 12.0, 12.0, "B12 - balance");
        f.balance("2", 12.5, 12.5, "B125 - balance");
        f.balance("3", 13.0, 13.0, "B13 - balance");
        f.system->topVentBalance.accessoryWeight = r.kg;
        Problems problems;
        const VerticalSliderSections vs =
            verticalSliderSections(VerticalFixture::item(), *f.system, f.services, "White", problems);
        EXPECT_DOUBLE_EQ(vs.topBalance.weight, r.printed);
        EXPECT_EQ(vs.topBalance.code, QLatin1String(r.code));
        EXPECT_DOUBLE_EQ(vs.topBalance.length, vs.top.panelHeight + 79);
        // Top inches are expected rounded down and bottom inches rounded up.
        EXPECT_DOUBLE_EQ(vs.topBalance.inches, std::floor(vs.topBalance.length / 25.4));
        EXPECT_EQ(textOf(vs.lines, "Balance Top Panel"),
                  QLatin1String(r.code) + QStringLiteral(" - %1 mm (%2 inch) - %3 kg")
                                              .arg(qRound64(vs.topBalance.length))
                                              .arg(vs.topBalance.inches)
                                              .arg(r.printed, 0, 'f', 1));
        // The bottom sash weighs nothing: no rule holds it.
        EXPECT_EQ(vs.bottomBalance.code, QStringLiteral("No Rule"));
        EXPECT_DOUBLE_EQ(vs.bottomBalance.inches, std::ceil(vs.bottomBalance.length / 25.4));
    }
}

TEST(FamilySections, VerticalSliderLines) {
    VerticalFixture f;
    Problems problems;
    CVerSldrOrderObject item = VerticalFixture::item();
    const VerticalSliderSections vs = verticalSliderSections(item, *f.system, f.services, "White", problems);
    // The item sets no quantity, and the line shows "Qty - 1".
    EXPECT_EQ(textOf(vs.lines, "Vertical Slider"),
              QStringLiteral("VS  :  Qty - 1  :  1201 * 2001 - Including Cill,  Drop : 1101"));
    EXPECT_EQ(textOf(vs.lines, "Outer"), QStringLiteral("Top / Bottom : 2 * 1201,   Left / Right : 2 * 1970"));
    EXPECT_TRUE(textOf(vs.lines, "Panel").startsWith(QStringLiteral("Top Panel ")));
    EXPECT_NE(textOf(vs.lines, "Top Vent Glass"), QStringLiteral("<none>"));
    // A bottom sash lower than the top one takes its balance at the equal drop.
    item.drop = 600;
    const VerticalSliderSections low = verticalSliderSections(item, *f.system, f.services, "White", problems);
    ASSERT_GT(low.bottom.panelHeight, low.top.panelHeight);
    item.drop = 1500;
    const VerticalSliderSections high = verticalSliderSections(item, *f.system, f.services, "White", problems);
    ASSERT_LT(high.bottom.panelHeight, high.top.panelHeight);
    EXPECT_GT(high.bottomBalance.length, high.bottom.panelHeight + 83);
    // Report rows leave named sections out; the glass always stays.
    for (const char* name : {"Outer", "Vent Panel", "Vent Balance"}) {
        auto row = std::make_unique<CReportObject>();
        row->section = name;
        row->workOrder = "N";
        f.system->reportRows.add(std::move(row));
    }
    // After the three rows are added, their sections drop out, but "Top Vent Glass" remains.
    const VerticalSliderSections cut = verticalSliderSections(item, *f.system, f.services, "White", problems);
    for (const char* title : {"Outer", "Panel", "Balance Top Panel"})
        EXPECT_EQ(textOf(cut.lines, title), QStringLiteral("<none>")) << title;
    EXPECT_NE(textOf(cut.lines, "Top Vent Glass"), QStringLiteral("<none>"));
}

// The picture named in the system's list, a bare name in the System
// folder; else the built-in one.
TEST(FamilySections, StylePictures) {
    QTemporaryDir dir;
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("fd101.bmp"), "BMP"));
    CFoldingDoorSystemObject system;
    CFoldingDoorOrderObject door = FoldingFixture::door("101");
    // With no entry in stylePictures, the built-in picture is used; the second argument turns from
    // 0 to 1 once a mid rail is chosen, even with a null system.
    EXPECT_EQ(foldingDoorPicture(door, &system, dir.path()), GetFDoorBMP("101", 0));
    door.midRailChoice = "Yes";
    EXPECT_EQ(foldingDoorPicture(door, nullptr, dir.path()), GetFDoorBMP("101", 1));
    system.stylePictures.set("101", "fd101.bmp");
    // The 30 x 20 size shows the BMP file was loaded instead of the built-in picture.
    EXPECT_EQ(foldingDoorPicture(door, &system, dir.path()).size(), QSize(30, 20));
    // A name with "../" is not looked up, and the built-in picture is returned.
    system.stylePictures.set("101", "../fd101.bmp");
    EXPECT_EQ(foldingDoorPicture(door, &system, dir.path()), GetFDoorBMP("101", 1));

    CVerSldrSystemObject vs;
    vs.woPictureName = "fd101.bmp";
    EXPECT_EQ(verticalSliderPicture(VerticalFixture::item(), &vs, dir.path()).size(), QSize(30, 20));
    vs.woPictureName = "gone.bmp";
    // A listed file that does not exist falls back to the built-in picture for the style.
    EXPECT_EQ(verticalSliderPicture(VerticalFixture::item(), &vs, dir.path()), GetVerSldrBMP("VS"));
}

// A folding door of style "422FM" and one of "101" in one order: each its
// own block with its lines and materials, the first captioned as no
// folding door.
TEST(FamilySections, WorkOrderBlocks) {
    FoldingFixture f;
    test::FakeReportHost host;
    // Setting takeoff enables costing, so the cut materials appear in the report.
    host.takeoff = &f.services;
    COrderObject& order = host.addRecord("31");
    auto odd = std::make_unique<CFoldingDoorOrderObject>(FoldingFixture::door("422FM"));
    // Both halves of the two-line note are checked, so the newline must not drop text.
    odd->additionalNotes = "Fit first\nthen seal";
    order.foldingDoorItems.add(std::move(odd));
    order.foldingDoorItems.add(std::make_unique<CFoldingDoorOrderObject>(FoldingFixture::door("101")));
    // Style rules bring no cut to the production sheets.
    auto styleLength = std::make_unique<CMatRuleObject>();
    styleLength->name = "101";
    f.line(styleLength->inLength, "SLR", 0);
    // The "SLR" rule is tied to style "101"; the test expects its material nowhere in the text.
    f.system->styleLengthRules.add(std::move(styleLength));
    for (const char* kind : {"workorder", "wosummary"}) {
        SCOPED_TRACE(kind);
        test::ScriptedMessages shown;
        CQEL2022Doc doc;
        auto recipe = reportKindNamed(QLatin1String(kind))->recipe(host);
        const ReportBuild b = buildReport(doc, *recipe, host, "31");
        ASSERT_TRUE(b.filled);
        const QString text = doc.plainText();
        const qsizetype caption = text.indexOf(kNotAFoldingDoor);
        const qsizetype note = text.indexOf(QStringLiteral("Fit first"));
        const qsizetype first = text.indexOf(QStringLiteral("FD-422FM  :  Qty - 2"));
        const qsizetype second = text.indexOf(QStringLiteral("FD-101  :  Qty - 2"));
        const qsizetype leaf = text.indexOf(QStringLiteral("993 * 1906   :   L - H"));
        ASSERT_GE(caption, 0);
        EXPECT_EQ(text.count(kNotAFoldingDoor), 1);
        // Expected order: the caption, then the first door's note, its header, the second door's
        // header, then its leaf.
        EXPECT_TRUE(caption < note && note < first && first < second && second < leaf) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("then seal")));
        // The leaf's stiles are among the second door's cut materials.
        EXPECT_GT(text.indexOf(QStringLiteral("FH-W"), leaf), leaf) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("SLR")));
        ASSERT_GE(b.pageStarts.size(), 2u);
        EXPECT_GT(b.pageStarts[1], first);
        // The second page begins after the first door's header and no later than the second door's
        // header, so each door gets its own page.
        EXPECT_LE(b.pageStarts[1], second);
        EXPECT_FALSE(text.contains(QStringLiteral("WOPIC")) || text.contains(QStringLiteral("WindowEnd")));
    }
}

}  // namespace
}  // namespace qel
