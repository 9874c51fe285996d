#include <gtest/gtest.h>

#include "data/FamilyOrderItems.h"
#include "data/SystemDoc.h"
#include "support/Seams.h"
#include "takeoff/LeafGeometry.h"
#include "takeoff/StyleTables.h"
#include "takeoff/TakeoffFixture.h"

namespace qel {
namespace {

// Every dimension below is a distinct odd number, so a formula that reads
// the wrong block or field gives a different answer.
struct BlockValues {
    const char* type;
    double overlap, glassInsert, railInsert, midRailInsert, bottomRailInsert, total;
};

template <class Sys>
void setBlocks(Sys& sys, std::initializer_list<BlockValues> values) {
    for (const BlockValues& v : values) {
        LeafMemberBlock* b = sys.memberBlock(v.type);
        ASSERT_NE(b, nullptr) << v.type;
        b->overlap = v.overlap;
        b->glassInsert = v.glassInsert;
        b->railInsert = v.railInsert;
        b->midRailInsert = v.midRailInsert;
        b->bottomRailInsert = v.bottomRailInsert;
        b->totalWidthThickness = v.total;
    }
}

// Outer frame top 41, bottom 43, height 47; overlaps top 25, bottom 27;
// glass insert 29 (2 x 29 = 58); rails top 33, bottom 35, mid 37.
template <class Sys>
void setFrame(Sys& sys) {
    sys.outer.topWidthThickness = 41;
    sys.outer.bottomWidthThickness = 43;
    sys.outer.heightThickness = 47;
    sys.topOverlap = 25;
    sys.bottomOverlap = 27;
    sys.glassInsert = 29;
    sys.rails.topRailThickness = 33;
    sys.rails.bottomRailThickness = 35;
    sys.rails.midRailThickness = 37;
}

// Adjusted thicknesses (total - overlap; F and R total alone):
// E 52, F 59, H 56, L 58, R 71, SL 62, SS 64, DL 66, DS 68, ML 70, MS 72.
CFoldingDoorSystemObject foldingDoorSystem() {
    CFoldingDoorSystemObject s;
    setFrame(s);
    setBlocks(s, {
                     // overlap, glass insert, rail, mid rail, bottom rail, total
                     {"E", 3, 701, 101, 301, 501, 55},
                     {"F", 5, 703, 103, 303, 503, 59},
                     {"H", 7, 705, 107, 307, 507, 63},
                     {"L", 9, 707, 113, 313, 513, 67},
                     {"R", 11, 709, 121, 321, 521, 71},
                     {"SL", 13, 711, 131, 331, 531, 75},
                     {"SS", 15, 713, 143, 343, 543, 79},
                     {"DL", 17, 715, 157, 357, 557, 83},
                     {"DS", 19, 717, 173, 373, 573, 87},
                     {"ML", 21, 719, 191, 391, 591, 91},
                     {"MS", 23, 721, 211, 411, 611, 95},
                 });
    return s;
}

// Adjusted thicknesses (total - overlap; I and I2 total alone):
// L 58, I 65, I2 69, ML 64, MS 66, R 68. Patio panel widths count I as
// 65 + 5 = 70 and I2 as 69 + 7 = 76.
template <class Sys>
Sys slidingSystem() {
    Sys s;
    setFrame(s);
    setBlocks(s, {
                     {"L", 3, 701, 101, 301, 501, 61},
                     {"I", 5, 703, 103, 303, 503, 65},
                     {"I2", 7, 705, 107, 307, 507, 69},
                     {"ML", 9, 707, 113, 313, 513, 73},
                     {"MS", 11, 709, 121, 321, 521, 77},
                     {"R", 13, 711, 131, 331, 531, 81},
                 });
    return s;
}

// Glass height = H - 41 - 43 - (33 - 25) - (35 - 27) + 58 = H - 42;
// top glass = H - 41 - 8 - 37 / 2 + 58 = H - 9.5; bottom glass =
// H - 43 - 8 - 18.5 + 58 = H - 11.5; panel height = glass - 58 + 33 + 35 =
// glass + 10.
TEST(FoldingDoorGeometry, ReferenceTable) {
    Problems messages;
    const CFoldingDoorSystemObject sys = foldingDoorSystem();
    const struct {
        const char* style;
        double width, height;
        int leaf;
        double glassWidth;
        const char *left, *right;
        double panelWidth, midRailWidth;
    } rows[] = {
        // 303: 3000 - 2 x 47 - (L 58 + R 71 + F 59 + H 56) = 2662, / 3 leaves, + 58.
        // Leaf 1 (no first group): L and R, panel = 2662/3 + 113 + 121, mid rail + 313 + 321.
        {"303", 3000, 2101, 1, 2662.0 / 3 + 58, "L", "R", 2662.0 / 3 + 234, 2662.0 / 3 + 634},
        // 312: 2999 - 94 - (56 + 62 + 64 + 59 + 56) = 2608.
        // Leaf 1 is the first group: H and SL (107 + 131, mid 307 + 331).
        {"312", 2999, 2003, 1, 2608.0 / 3 + 58, "H", "SL", 2608.0 / 3 + 238, 2608.0 / 3 + 638},
        // Leaf 2 steps over the SL SS pair: SS and F (143 + 103, mid 343 + 303).
        {"312", 2999, 2003, 2, 2608.0 / 3 + 58, "SS", "F", 2608.0 / 3 + 246, 2608.0 / 3 + 646},
        // Leaf 3: F and H (103 + 107, mid 303 + 307).
        {"312", 2999, 2003, 3, 2608.0 / 3 + 58, "F", "H", 2608.0 / 3 + 210, 2608.0 / 3 + 610},
        // 404 and 440: 4001 - 94 - (52 + 59 + 71 + 59 + 56) = 3610; / 4 = 902.5.
        // 404 leaf 1: E and F, 902.5 + 101 + 103; mid 902.5 + 301 + 303.
        {"404", 4001, 2205, 1, 960.5, "E", "F", 1106.5, 1506.5},
        // 440 leaf 1: H and F, 902.5 + 107 + 103; mid 902.5 + 307 + 303.
        {"440", 4001, 2205, 1, 960.5, "H", "F", 1112.5, 1512.5},
        // 440 leaf 4 mirrors 404 leaf 1: F and E.
        {"440", 4001, 2205, 4, 960.5, "F", "E", 1106.5, 1506.5},
        // 211M: 2001 - 94 - (56 + 66 + 68 + 56) = 1661; / 2 = 830.5.
        // Leaf 2 after the DL DS pair: DS and H, 830.5 + 173 + 107; mid + 373 + 307.
        {"211M", 2001, 1999, 2, 888.5, "DS", "H", 1110.5, 1510.5},
        // 743: 7001 - 94 - (56 + 59 + 71 + 59 + 64 + 62 + 71 + 59 + 56 = 557) = 6350.
        // Leaf 4 ends the first group: F and SS (103 + 143, mid 303 + 343).
        {"743", 7001, 2401, 4, 6350.0 / 7 + 58, "F", "SS", 6350.0 / 7 + 246, 6350.0 / 7 + 646},
        // Leaf 5 starts after the SS SL pair: SL and R (131 + 121, mid 331 + 321).
        {"743", 7001, 2401, 5, 6350.0 / 7 + 58, "SL", "R", 6350.0 / 7 + 252, 6350.0 / 7 + 652},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.style) + " leaf " + std::to_string(r.leaf));
        const double gw = GetFDGlassWidth(r.style, r.width, sys, messages);
        EXPECT_DOUBLE_EQ(gw, r.glassWidth);
        const LeafWidth panel = GetFDPanelWidth(r.style, r.leaf, gw, sys, messages);
        EXPECT_DOUBLE_EQ(panel.width, r.panelWidth);
        EXPECT_EQ(panel.leftMember, r.left);
        EXPECT_EQ(panel.rightMember, r.right);
        const LeafWidth mid = GetFDMidRailWidth(r.style, r.leaf, gw, sys, messages);
        EXPECT_DOUBLE_EQ(mid.width, r.midRailWidth);
        EXPECT_EQ(mid.leftMember, r.left);
        EXPECT_EQ(mid.rightMember, r.right);

        const double gh = GetFDGlassHeight(r.height, sys);
        EXPECT_DOUBLE_EQ(gh, r.height - 42);
        EXPECT_DOUBLE_EQ(GetFDGlassTopHeight(r.height, sys), r.height - 9.5);
        EXPECT_DOUBLE_EQ(GetFDGlassBottomHeight(r.height, sys), r.height - 11.5);
        EXPECT_DOUBLE_EQ(GetFDPanelHeight(gh, sys), r.height - 32);
    }
    EXPECT_TRUE(messages.isEmpty());
}

// Glass height = H - 42 and panel height = glass + 10 as for the folding
// door; the patio's fixed glass = H - 41 - 43 + 58 = H - 26 and a fixed
// panel = glass - 58.
TEST(HorizontalSliderGeometry, ReferenceTable) {
    Problems messages;
    const auto sys = slidingSystem<CSecGlzSystemObject>();
    const struct {
        const char* style;
        double width, height;
        int leaf;
        double glassWidth;
        const char *left, *right;
        double panelWidth;
    } rows[] = {
        // 20SS: 2001 - 94 - (L 58 + I 65 + R 68) = 1716; / 2 = 858.
        // Leaf 1: L and I, 858 + 101 + 103. Leaf 2: I and R, 858 + 103 + 131.
        {"20SS", 2001, 1501, 1, 916, "L", "I", 1062},
        {"20SS", 2001, 1501, 2, 916, "I", "R", 1092},
        // 30FSS: 3001 - 94 - (58 + 69 + 65 + 68) = 2647. Leaf 1: L and I2 (101 + 107).
        {"30FSS", 3001, 1603, 1, 2647.0 / 3 + 58, "L", "I2", 2647.0 / 3 + 208},
        // 42SSSS-S: 4001 - 94 - (58 + 65 + 66 + 64 + 65 + 68) = 3521; / 4 = 880.25.
        // Leaf 2 ends the first group: I and MS (103 + 121).
        {"42SSSS-S", 4001, 1705, 2, 938.25, "I", "MS", 1104.25},
        // Leaf 3 after the MS ML pair: ML and I (113 + 103).
        {"42SSSS-S", 4001, 1705, 3, 938.25, "ML", "I", 1096.25},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.style) + " leaf " + std::to_string(r.leaf));
        const double gw = GetSGDefEqualGlassWidth(r.style, r.width, sys, messages);
        EXPECT_DOUBLE_EQ(gw, r.glassWidth);
        const LeafWidth panel = GetSGPanelWidth(r.style, r.leaf, gw, sys, messages);
        EXPECT_DOUBLE_EQ(panel.width, r.panelWidth);
        EXPECT_EQ(panel.leftMember, r.left);
        EXPECT_EQ(panel.rightMember, r.right);
        const double gh = GetSGGlassHeight(r.height, sys);
        EXPECT_DOUBLE_EQ(gh, r.height - 42);
        EXPECT_DOUBLE_EQ(GetSGPanelHeight(gh, sys), r.height - 32);
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST(PatioGeometry, ReferenceTable) {
    Problems messages;
    const auto sys = slidingSystem<CPatioSystemObject>();
    const struct {
        const char* style;
        double width, height;
        int leaf;
        double glassWidth;
        const char *left, *right;
        double panelWidth, railWidth;
    } rows[] = {
        // 2-FS (R I L): 2001 - 94 - (68 + 65 + 58) = 1716; / 2 = 858; "-" is no group.
        // Leaf 1: R and I: panel 858 + 131 + 70, rail 858 + 131 + 103.
        {"2-FS", 2001, 2201, 1, 916, "R", "I", 1059, 1092},
        // Leaf 2: I and L: panel 858 + 70 + 101, rail 858 + 103 + 101.
        {"2-FS", 2001, 2201, 2, 916, "I", "L", 1029, 1062},
        // 31DSS (L MS ML I2 R): 3001 - 94 - (58 + 66 + 64 + 69 + 68) = 2582.
        // Leaf 1: L and MS: panel and rail + 101 + 121.
        {"31DSS", 3001, 2203, 1, 2582.0 / 3 + 58, "L", "MS", 2582.0 / 3 + 222, 2582.0 / 3 + 222},
        // Leaf 2 after the MS ML pair: ML and I2: panel + 113 + 76, rail + 113 + 107.
        {"31DSS", 3001, 2203, 2, 2582.0 / 3 + 58, "ML", "I2", 2582.0 / 3 + 189, 2582.0 / 3 + 220},
        // Leaf 3: I2 and R: panel + 76 + 131, rail + 107 + 131.
        {"31DSS", 3001, 2203, 3, 2582.0 / 3 + 58, "I2", "R", 2582.0 / 3 + 207, 2582.0 / 3 + 238},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.style) + " leaf " + std::to_string(r.leaf));
        const double gw = GetPDefEqualGlassWidth(r.style, r.width, sys, messages);
        EXPECT_DOUBLE_EQ(gw, r.glassWidth);
        const LeafWidth panel = GetPPanelWidth(r.style, r.leaf, gw, sys, messages);
        EXPECT_DOUBLE_EQ(panel.width, r.panelWidth);
        EXPECT_EQ(panel.leftMember, r.left);
        EXPECT_EQ(panel.rightMember, r.right);
        const LeafWidth rail = GetPPanelRailWidth(r.style, r.leaf, gw, sys, messages);
        EXPECT_DOUBLE_EQ(rail.width, r.railWidth);
        EXPECT_EQ(rail.leftMember, r.left);

        const double gh = GetPGlassHeight(r.height, sys);
        EXPECT_DOUBLE_EQ(gh, r.height - 42);
        EXPECT_DOUBLE_EQ(GetPGlassHeightFixed(r.height, sys), r.height - 26);
        EXPECT_DOUBLE_EQ(GetPPanelHeight(gh, sys, "S"), r.height - 32);
        EXPECT_DOUBLE_EQ(GetPPanelHeight(gh, sys, "F"), r.height - 100);
    }
    EXPECT_TRUE(messages.isEmpty());
}

// a starts at the outer height thickness 47; each leaf adds the visible
// glass v (and L's 58 when L is its left member); a member's centre is half
// its width further on, a double member counting both halves.
TEST(MullionPositions, SliderAndPatio) {
    Problems messages;
    const auto sg = slidingSystem<CSecGlzSystemObject>();
    const auto patio = slidingSystem<CPatioSystemObject>();

    // 20SS at 2001: v = 858; a = 47 + 58 + 858 = 963; I 65 -> 963 + 32.5.
    MullionLayout m = GetSGDefMullionWFL("20SS", 2001, sg, messages);
    EXPECT_EQ(m.positions, (std::vector<double>{0.0, 995.5}));
    EXPECT_EQ(m.glassWidths, (std::vector<double>{916, 916}));

    // 42SSSS-S at 4001: v = 880.25.
    // 1: a = 47 + 58 + 880.25 = 985.25, I 65 -> 1017.75, a = 1050.25.
    // 2 (= first group): a = 1930.5, MS 66 + ML 64 = 130 -> 1995.5, a = 2060.5.
    // 3: ML left adds nothing: a = 2940.75, I 65 -> 2973.25.
    m = GetSGDefMullionWFL("42SSSS-S", 4001, sg, messages);
    EXPECT_EQ(m.positions, (std::vector<double>{0.0, 1017.75, 1995.5, 2973.25}));
    EXPECT_EQ(m.glassWidths, std::vector<double>(4, 938.25));

    // Patio 2-FS: R on the left adds nothing: a = 47 + 858 = 905, I 65 -> 937.5.
    m = GetPDefMullionWFL("2-FS", 2001, patio, messages);
    EXPECT_EQ(m.positions, (std::vector<double>{0.0, 937.5}));
    // Patio 31DSS at 3001: v = 2582/3.
    // 1 (= first group): a = 105 + v, MS 66 + ML 64 -> 170 + v, a = 235 + v.
    // 2: ML left: a = 235 + 2v, I2 69 -> 269.5 + 2v.
    m = GetPDefMullionWFL("31DSS", 3001, patio, messages);
    ASSERT_EQ(m.positions.size(), 3u);
    const double v = 2582.0 / 3;
    EXPECT_DOUBLE_EQ(m.positions[1], 170 + v);
    EXPECT_DOUBLE_EQ(m.positions[2], 269.5 + 2 * v);
    ASSERT_EQ(m.glassWidths.size(), 3u);
    EXPECT_DOUBLE_EQ(m.glassWidths[2], v + 58);
    EXPECT_TRUE(messages.isEmpty());
}

// T = top vent (top 51, bottom 53, height 57; overlaps 3, 5, 7, 9),
// B = bottom vent (61, 63, 67; overlaps 11, 13, 15, 17), outer 41, 43, 47,
// glass insert 29. Meeting = (61 + 53 - 5 - 11) / 2 = 49.
CVerSldrSystemObject verticalSliderSystem() {
    CVerSldrSystemObject s;
    s.outer.topWidthThickness = 41;
    s.outer.bottomWidthThickness = 43;
    s.outer.heightThickness = 47;
    s.topVent.topWidthThickness = 51;
    s.topVent.bottomWidthThickness = 53;
    s.topVent.heightThickness = 57;
    s.bottomVent.topWidthThickness = 61;
    s.bottomVent.bottomWidthThickness = 63;
    s.bottomVent.heightThickness = 67;
    s.topVentOverlaps = {3, 5, 7, 9};
    s.bottomVentOverlaps = {11, 13, 15, 17};
    s.glassInsert = 29;
    s.topVentBalance = {1.5, 101};
    s.bottomVentBalance = {2.5, 103};
    return s;
}

void addLine(MaterialList& list, const QString& code, std::int32_t adjustment) {
    auto m = std::make_unique<COrderMaterialObject>();
    m->code = code;
    m->adjustment = adjustment;
    list.add(std::move(m));
}

TEST(VerticalSliderGeometry, ReferenceTable) {
    const CVerSldrSystemObject sys = verticalSliderSystem();
    EXPECT_DOUBLE_EQ(GetVSMeetingAllowance(sys), 49);
    // Visible = (2001 - 41 - 43 - (51 - 3) - (63 - 13) - 98) / 2 = 1721 / 2.
    EXPECT_DOUBLE_EQ(GetVSEqualVisibleGlassHeight(2001, sys), 860.5);
    // Drop = 49 + 51 - 3 + 41 + 860.5.
    EXPECT_DOUBLE_EQ(GetVSEqualGlassDropHeight(2001, sys), 998.5);

    const struct {
        const char* sash;
        double width, height, drop;
        double glassWidth, glassHeight, panelWidth, panelHeight;
    } rows[] = {
        // Top: 1001 - 94 - (57 - 7) - (57 - 9) + 58 = 867; 998.5 - 41 - 48 - 49 + 58 = 918.5;
        // panel 867 - 58 + 2 x 57 = 923; 918.5 - 58 + 51 + 53 = 964.5.
        {"Top", 1001, 2001, 998.5, 867, 918.5, 923, 964.5},
        // Bottom: 1001 - 94 - (67 - 15) - (67 - 17) + 58 = 863; 2001 - 998.5 - 43 - 50 - 49 + 58 = 918.5
        // (the equal-glass drop gives both sashes the same glass); panel 863 - 58 + 134 = 939;
        // 918.5 - 58 + 61 + 63 = 984.5.
        {"Bottom", 1001, 2001, 998.5, 863, 918.5, 939, 984.5},
        // Any text but "Top" is the bottom sash; drop 1000: 2001 - 1000 - 142 + 58 = 917.
        {"top", 1201, 2001, 1000, 1063, 917, 1139, 983},
        // Top sash at drop 1000: 1000 - 41 - 48 - 49 + 58 = 920; width 1201 - 94 - 98 + 58 = 1067.
        {"Top", 1201, 2001, 1000, 1067, 920, 1123, 966},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.sash) + " " + std::to_string(r.drop));
        const double gw = GetVSGlassWidth(r.sash, r.width, sys);
        const double gh = GetVSGlassHeight(r.sash, r.height, r.drop, sys);
        EXPECT_DOUBLE_EQ(gw, r.glassWidth);
        EXPECT_DOUBLE_EQ(gh, r.glassHeight);
        EXPECT_DOUBLE_EQ(GetVSPanelWidth(r.sash, gw, sys), r.panelWidth);
        EXPECT_DOUBLE_EQ(GetVSPanelHeight(r.sash, gh, sys), r.panelHeight);
    }
}

TEST(VerticalSliderGeometry, SashWeight) {
    test::TakeoffFixture f;
    f.add("1", "G6", "6mm float").weightPerMetre = 15;
    f.add("2", "TW").weightPerMetre = 0.5;
    f.add("3", "TH").weightPerMetre = 0.25;
    f.add("4", "BW").weightPerMetre = 0.75;
    f.add("5", "BH").weightPerMetre = 1.25;
    CVerSldrSystemObject sys = verticalSliderSystem();
    addLine(sys.topVent.topWidthMaterials, "TW", 10);
    addLine(sys.topVent.heightMaterials, "TH", -20);
    addLine(sys.bottomVent.topWidthMaterials, "BW", 0);
    addLine(sys.bottomVent.heightMaterials, "BH", 5);
    addLine(sys.bottomVent.bottomWidthMaterials, "TW", 1000);  // not part of the weight
    CVerSldrOrderObject item;
    item.glassWeight = 20;

    // Top: glass 867 x 918.5 / 1e6 x 15 = 11.9450925; rails 2 x 0.5 x (10 + 923) / 1000 = 0.933;
    // stiles 2 x 0.25 x (-20 + 964.5) / 1000 = 0.47225; accessories 1.5.
    EXPECT_NEAR(GetVSPanelWeight(f.services, "Top", "G6 - 6mm float", 964.5, 923, 867, 918.5, sys, item), 14.8503425,
                1e-9);
    // Bottom: 863 x 918.5 / 1e6 x 15 = 11.8899825; 2 x 0.75 x 939 / 1000 = 1.4085;
    // 2 x 1.25 x (5 + 984.5) / 1000 = 2.47375; accessories 2.5.
    EXPECT_NEAR(GetVSPanelWeight(f.services, "Bottom", "G6 - 6mm float", 984.5, 939, 863, 918.5, sys, item), 18.2722325,
                1e-9);
    // The item's own glass weight when it overrides the default: 0.7963395 x 20 = 15.92679.
    item.overrideDefault = 1;
    EXPECT_NEAR(GetVSPanelWeight(f.services, "Top", "G6 - 6mm float", 964.5, 923, 867, 918.5, sys, item), 18.83204,
                1e-9);
    // A glass that is not in the database weighs nothing; the frame still counts.
    item.overrideDefault = 0;
    EXPECT_NEAR(GetVSPanelWeight(f.services, "Top", "G9 - unknown", 964.5, 923, 867, 918.5, sys, item), 2.90525, 1e-9);
}

TEST(VerticalSliderGeometry, BalanceRules) {
    CSystemDoc systems;
    TakeoffSources s;
    s.systems = &systems;
    TakeoffServices services(s);
    const auto rule = [&](const QString& key, const char* name, const char* material, double minL, double maxL,
                          double minW, double maxW) {
        auto r = std::make_unique<CBalanceRuleObject>();
        r->ruleName = name;
        r->balanceMaterial = material;
        r->minLength = minL;
        r->maxLength = maxL;
        r->minWeight = minW;
        r->maxWeight = maxW;
        systems.balanceRules.map.insert(key, std::move(r));
    };
    // Stored out of number order: the walk goes by "1", "2", ...
    rule("2", "BR", "BAL2 - second", 1000, 1500, 5, 20);
    rule("1", "BR", "BAL1 - first", 1000, 1500, 5, 10);
    rule("10", "BR", "BAL10 - tall", 1400, 2000, 0, 50);
    rule("3", "XX", "BALX - other", 0, 5000, 0, 100);
    systems.balanceRules.counter = 10;

    const struct {
        const char* name;
        double height, weight;
        const char* material;
    } rows[] = {
        {"BR", 1500, 7, "BAL1 - first"},   // both ends inclusive
        {"BR", 1000, 10, "BAL1 - first"},  // "1" before "2"
        {"BR", 1200, 10.5, "BAL2 - second"},
        {"BR", 1500.01, 7, "BAL10 - tall"},  // "10" after "3"
        {"BR", 999.99, 7, ""},
        {"BR", 1200, 20.01, ""},
        {"XX", 4000, 50, "BALX - other"},
        {"br", 1200, 7, ""},
        {"", 1200, 7, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(GetVSBalanceMat(services, "Top", r.name, r.height, r.weight), r.material)
            << r.name << " " << r.height << " " << r.weight;
    // Without a system document nothing applies.
    EXPECT_EQ(GetVSBalanceMat(TakeoffServices(), "Top", "BR", 1200, 7), QString());
}

TEST(MemberThickness, UnknownMemberIsReportedAndCountsAsNothing) {
    Problems messages;
    const CFoldingDoorSystemObject fd = foldingDoorSystem();
    const auto sg = slidingSystem<CSecGlzSystemObject>();
    const auto patio = slidingSystem<CPatioSystemObject>();
    const QString fdText =
        QStringLiteral("Error computing the Width of the Folding Door.\nPlease ignore the calculations.!!!");
    const QString midText = QStringLiteral(
        "Error computing the Width of the MidRail for Folding Door.\nPlease ignore the calculations.!!!");
    const QString sgText =
        QStringLiteral("Error computing the Width of the Horizontal Slider.\nPlease ignore the calculations.!!!");
    const QString pText = QStringLiteral("Error computing the Width of the Patio.\nPlease ignore the calculations.!!!");
    // Each call on its own sink, so that every call shows its own note.
    Problems p[8];
    const struct {
        double value;
        QString message;
    } rows[] = {
        {GetFDThicknessOfLenType(0, fd, p[0]), fdText},     {GetFDThicknessOfLenType(12, fd, p[1]), fdText},
        {GetFDThicknessOfLenTypeAdj(-1, fd, p[2]), fdText}, {GetFDMRailThicknessOfLenType(0, fd, p[3]), midText},
        {GetSGThicknessOfLenType(7, sg, p[4]), sgText},     {GetSGThicknessOfLenTypeAdj(0, sg, p[5]), sgText},
        {GetPThicknessOfLenType(0, patio, p[6]), pText},    {GetPThicknessOfLenTypeAdj(7, patio, p[7]), pText},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(rows[i].value, 0.0) << i;
        EXPECT_EQ(p[i].texts(), QStringList{rows[i].message}) << i;
    }

    // Known members: rail, mid rail and adjusted thickness of their own block.
    messages.clear();
    EXPECT_EQ(GetFDThicknessOfLenType(GetFDLenType("DS"), fd, messages), 173);
    EXPECT_EQ(GetFDMRailThicknessOfLenType(GetFDLenType("DS"), fd, messages), 373);
    EXPECT_EQ(GetFDThicknessOfLenTypeAdj(GetFDLenType("DS"), fd, messages), 68);
    EXPECT_EQ(GetFDThicknessOfLenTypeAdj(GetFDLenType("R"), fd, messages), 71);
    EXPECT_EQ(GetSGThicknessOfLenTypeAdj(GetSGLenType("I2"), sg, messages), 69);
    EXPECT_EQ(GetPThicknessOfLenTypeAdj(GetPLenType("MS"), patio, messages), 66);
    EXPECT_TRUE(messages.isEmpty());

    // A leaf beyond the style meets empty cells: reported, the calculation goes on.
    const LeafWidth beyond = GetFDPanelWidth("101", 3, 1000, fd, messages);
    EXPECT_TRUE(beyond.leftMember.isEmpty());
    EXPECT_DOUBLE_EQ(beyond.width, 1000 - 58);
    EXPECT_EQ(messages.texts(), QStringList{fdText});  // both empty cells, noted once
}

TEST(StyleCodeGuard, NoLeafCountGivesZeroAndAReport) {
    Problems messages;
    const CFoldingDoorSystemObject fd = foldingDoorSystem();
    const auto sg = slidingSystem<CSecGlzSystemObject>();
    const auto patio = slidingSystem<CPatioSystemObject>();
    for (const char* bad : {"", "X12", "012", "-SF"}) {
        SCOPED_TRACE(bad);
        Problems p[5];
        EXPECT_EQ(GetFDGlassWidth(bad, 3000, fd, p[0]), 0.0);
        EXPECT_EQ(GetSGDefEqualGlassWidth(bad, 3000, sg, p[1]), 0.0);
        EXPECT_EQ(GetPDefEqualGlassWidth(bad, 3000, patio, p[2]), 0.0);
        const MullionLayout a = GetSGDefMullionWFL(bad, 3000, sg, p[3]), b = GetPDefMullionWFL(bad, 3000, patio, p[4]);
        EXPECT_TRUE(a.positions.empty() && a.glassWidths.empty() && b.positions.empty());
        for (const Problems& one : p) EXPECT_EQ(one.size(), 1);
    }
    // A code with a leaf count but in no table takes off the outer frame only.
    messages.clear();
    EXPECT_DOUBLE_EQ(GetFDGlassWidth("9ZZ", 3001, fd, messages), (3001.0 - 94) / 9 + 58);
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace qel
