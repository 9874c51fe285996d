/*
 * Computes leaf and glass sizes for folding door, horizontal slider, patio and vertical slider
 * systems from frame sizes and each system's member thicknesses. Small family structs give shared
 * templates each family's style row, member numbering, width adjustment and outer thickness, so
 * the width, leaf and mullion formulas are written once. Styles feed styleLeaves for the leaf
 * count and first group, and their rows give the member letters between leaves. Each letter
 * becomes a number and then a name for the block lookup. A missing block adds the family's message
 * to problems and counts as zero, so a size is still returned.
 */
#include "takeoff/LeafGeometry.h"

#include <tuple>

#include "data/FamilyOrderItems.h"
#include "data/SystemDoc.h"
#include "platform/Problems.h"
#include "takeoff/StyleTables.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

const QString kFDWidthError =
    QStringLiteral("Error computing the Width of the Folding Door.\nPlease ignore the calculations.!!!");
const QString kFDMidRailError =
    QStringLiteral("Error computing the Width of the MidRail for Folding Door.\nPlease ignore the calculations.!!!");
const QString kSGWidthError =
    QStringLiteral("Error computing the Width of the Horizontal Slider.\nPlease ignore the calculations.!!!");
const QString kPWidthError =
    QStringLiteral("Error computing the Width of the Patio.\nPlease ignore the calculations.!!!");

// The block of a member number, or the family's message and nullptr.
template <class Sys>
const LeafMemberBlock* blockOf(const Sys& sys, const QString& memberType, const QString& error, Problems& problems) {
    // This only reports; every caller here then takes 0 for the missing block.
    const LeafMemberBlock* b = sys.memberBlock(memberType);
    if (!b) problems.add(error);
    return b;
}

// What one family brings to the shared formulas.
struct FDFamily {
    using Sys = CFoldingDoorSystemObject;
    // The templates call these static functions by name, so each family must offer row, lenType,
    // adj and outerHeight with these signatures, and its Sys must carry glassInsert.
    static std::optional<StyleRow> row(const QString& s) { return GetFDCutArray(s); }
    static int lenType(const QString& t) { return GetFDLenType(t); }
    static double adj(int n, const Sys& s, Problems& p) { return GetFDThicknessOfLenTypeAdj(n, s, p); }
    static double outerHeight(const Sys& s) { return double(s.outer.heightThickness); }
};
struct SGFamily {
    using Sys = CSecGlzSystemObject;
    static std::optional<StyleRow> row(const QString& s) { return GetSGCutArray(s); }
    static int lenType(const QString& t) { return GetSGLenType(t); }
    static double adj(int n, const Sys& s, Problems& p) { return GetSGThicknessOfLenTypeAdj(n, s, p); }
    static double outerHeight(const Sys& s) { return s.outer.heightThickness; }
};
struct PFamily {
    using Sys = CPatioSystemObject;
    static std::optional<StyleRow> row(const QString& s) { return GetPCutArray(s); }
    static int lenType(const QString& t) { return GetPLenType(t); }
    static double adj(int n, const Sys& s, Problems& p) { return GetPThicknessOfLenTypeAdj(n, s, p); }
    static double outerHeight(const Sys& s) { return s.outer.heightThickness; }
};

// Frame width less the outer frame twice and every member of the style,
// shared out over the leaves. A style in no table takes off no members.
template <class F>
double equalGlassWidth(const QString& style, int leaves, double frameWidth, const typename F::Sys& sys,
                       Problems& problems) {
    // Example: frame 3000 with outer thickness 50 leaves 2900. Members adjusting 30 and 40 leave
    // 2830. Over two leaves that is 1415, and glassInsert 8 twice gives 1431.
    double w = frameWidth - 2.0 * F::outerHeight(sys);
    // Members are read from cells 1 through memberCount() of the style row.
    if (const auto row = F::row(style))
        for (int k = 1; k <= row->memberCount(); ++k) w = w - F::adj(F::lenType(row->cell(k)), sys, problems);
    return w / leaves + 2.0 * sys.glassInsert;
}

template <class F>
double glassWidth(const QString& style, double frameWidth, const typename F::Sys& sys, Problems& problems) {
    const auto lv = styleLeaves(style, problems);
    // When styleLeaves gives nothing, the width is 0.
    if (!lv) return 0.0;
    return equalGlassWidth<F>(style, lv->leaves, frameWidth, sys, problems);
}

// The members either side of leaf i: leaves after the first opening group
// step over the double member between the groups.
std::pair<QString, QString> leafMembers(const std::optional<StyleRow>& row, int firstGroup, int leaf) {
    if (!row) return {};
    // Example: firstGroup 2 and leaf 3 read cells 4 and 5, stepping over cell 3 between the
    // groups; leaf 1 reads cells 1 and 2. With firstGroup 0 no step is made, and a leaf below 1
    // gives two empty names.
    const int left = (leaf <= firstGroup || firstGroup == 0) ? leaf : leaf + 1;
    return {left >= 1 ? row->cell(left) : QString(), left >= 1 ? row->cell(left + 1) : QString()};
}

int firstGroupOf(const QString& style) {
    // Only a digit 0 to 9 as the second character gives a first group; anything else, or a style
    // shorter than two characters, gives 0.
    if (style.size() < 2) return 0;
    const QChar c = style.at(1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

template <class F, class Insert>
LeafWidth leafWidth(const QString& style, int leaf, double glassWidth, const typename F::Sys& sys, Insert insert) {
    LeafWidth out;
    std::tie(out.leftMember, out.rightMember) = leafMembers(F::row(style), firstGroupOf(style), leaf);
    // Example: glass 1431 with glassInsert 8 and member inserts 20 and 25 gives 1431 - 16 + 45 =
    // 1460.
    out.width = glassWidth - 2.0 * sys.glassInsert + insert(out.leftMember) + insert(out.rightMember);
    return out;
}

template <class F>
MullionLayout mullionLayout(const QString& style, double frameWidth, const typename F::Sys& sys, Problems& problems) {
    // Gives every leaf the same glass width and lists joint centre lines from the frame edge. The
    // list starts at 0 and adds one entry per joint, n entries in all.
    MullionLayout out;
    const auto lv = styleLeaves(style, problems);
    if (!lv) return out;
    const int n = lv->leaves, m = lv->firstGroup;
    const double g = equalGlassWidth<F>(style, n, frameWidth, sys, problems);
    out.glassWidths.assign(std::size_t(n), g);

    const double v = g - 2.0 * sys.glassInsert;  // the visible glass
    const auto row = F::row(style);
    double a = F::outerHeight(sys);
    out.positions.push_back(0.0);
    for (int i = 1; i <= n - 1; ++i) {
        const auto [left, right] = leafMembers(row, m, i);
        const int lt = F::lenType(left);
        // a moves past the left member's adjustment, but only when its number is below 2, then
        // past one visible glass width.
        a = a + (lt < 2 ? F::adj(lt, sys, problems) : 0.0) + v;
        double t = F::adj(F::lenType(right), sys, problems);
        // At the joint between the groups, cell i + 2 holds the second half of the double member,
        // and its adjustment joins the joint thickness.
        if (i == m) t = t + F::adj(F::lenType(row ? row->cell(i + 2) : QString()), sys, problems);
        // Example: a at 1465 and t of 40 give a position of 1485, and a moves on to 1505.
        out.positions.push_back(a + t / 2.0);
        a = a + t;
    }
    return out;
}

bool isTop(const QString& sash) { return sash == QLatin1String("Top"); }

}  // namespace

// ---- member thicknesses ----

double GetFDThicknessOfLenType(int member, const CFoldingDoorSystemObject& sys, Problems& problems) {
    const LeafMemberBlock* b = blockOf(sys, FDLenTypeName(member), kFDWidthError, problems);
    return b ? b->railInsert : 0.0;
}

double GetFDMRailThicknessOfLenType(int member, const CFoldingDoorSystemObject& sys, Problems& problems) {
    const LeafMemberBlock* b = blockOf(sys, FDLenTypeName(member), kFDMidRailError, problems);
    return b ? b->midRailInsert : 0.0;
}

double GetFDThicknessOfLenTypeAdj(int member, const CFoldingDoorSystemObject& sys, Problems& problems) {
    const QString type = FDLenTypeName(member);
    const LeafMemberBlock* b = blockOf(sys, type, kFDWidthError, problems);
    if (!b) return 0.0;
    // F and R count whole; any other member counts totalWidthThickness less overlap, for example
    // 60 and 15 give 45.
    if (type == QLatin1String("F") || type == QLatin1String("R")) return b->totalWidthThickness;
    return b->totalWidthThickness - b->overlap;
}

double GetSGThicknessOfLenType(int member, const CSecGlzSystemObject& sys, Problems& problems) {
    const LeafMemberBlock* b = blockOf(sys, SGLenTypeName(member), kSGWidthError, problems);
    return b ? b->railInsert : 0.0;
}

double GetSGThicknessOfLenTypeAdj(int member, const CSecGlzSystemObject& sys, Problems& problems) {
    const QString type = SGLenTypeName(member);
    const LeafMemberBlock* b = blockOf(sys, type, kSGWidthError, problems);
    if (!b) return 0.0;
    if (type == QLatin1String("I") || type == QLatin1String("I2")) return b->totalWidthThickness;
    return b->totalWidthThickness - b->overlap;
}

double GetPThicknessOfLenType(int member, const CPatioSystemObject& sys, Problems& problems) {
    const LeafMemberBlock* b = blockOf(sys, PLenTypeName(member), kPWidthError, problems);
    return b ? b->railInsert : 0.0;
}

double GetPThicknessOfLenTypeAdj(int member, const CPatioSystemObject& sys, Problems& problems) {
    const QString type = PLenTypeName(member);
    const LeafMemberBlock* b = blockOf(sys, type, kPWidthError, problems);
    if (!b) return 0.0;
    if (type == QLatin1String("I") || type == QLatin1String("I2")) return b->totalWidthThickness;
    return b->totalWidthThickness - b->overlap;
}

// ---- widths ----

double GetFDGlassWidth(const QString& style, double frameWidth, const CFoldingDoorSystemObject& sys,
                       Problems& problems) {
    return glassWidth<FDFamily>(style, frameWidth, sys, problems);
}
double GetSGDefEqualGlassWidth(const QString& style, double frameWidth, const CSecGlzSystemObject& sys,
                               Problems& problems) {
    return glassWidth<SGFamily>(style, frameWidth, sys, problems);
}
double GetPDefEqualGlassWidth(const QString& style, double frameWidth, const CPatioSystemObject& sys,
                              Problems& problems) {
    return glassWidth<PFamily>(style, frameWidth, sys, problems);
}

LeafWidth GetFDPanelWidth(const QString& style, int leaf, double glassWidth, const CFoldingDoorSystemObject& sys,
                          Problems& problems) {
    return leafWidth<FDFamily>(style, leaf, glassWidth, sys, [&](const QString& t) {
        return GetFDThicknessOfLenType(GetFDLenType(t), sys, problems);
    });
}

// Same leaf formula as GetFDPanelWidth, but with the mid-rail inserts and the mid-rail message.
LeafWidth GetFDMidRailWidth(const QString& style, int leaf, double glassWidth, const CFoldingDoorSystemObject& sys,
                            Problems& problems) {
    return leafWidth<FDFamily>(style, leaf, glassWidth, sys, [&](const QString& t) {
        return GetFDMRailThicknessOfLenType(GetFDLenType(t), sys, problems);
    });
}

LeafWidth GetSGPanelWidth(const QString& style, int leaf, double glassWidth, const CSecGlzSystemObject& sys,
                          Problems& problems) {
    return leafWidth<SGFamily>(style, leaf, glassWidth, sys, [&](const QString& t) {
        return GetSGThicknessOfLenType(GetSGLenType(t), sys, problems);
    });
}

LeafWidth GetPPanelRailWidth(const QString& style, int leaf, double glassWidth, const CPatioSystemObject& sys,
                             Problems& problems) {
    return leafWidth<PFamily>(style, leaf, glassWidth, sys,
                              [&](const QString& t) { return GetPThicknessOfLenType(GetPLenType(t), sys, problems); });
}

LeafWidth GetPPanelWidth(const QString& style, int leaf, double glassWidth, const CPatioSystemObject& sys,
                         Problems& problems) {
    return leafWidth<PFamily>(style, leaf, glassWidth, sys, [&](const QString& t) {
        if (t == QLatin1String("I") || t == QLatin1String("I2")) {
            const LeafMemberBlock* b = sys.memberBlock(t);
            return b->totalWidthThickness + b->overlap;
        }
        return GetPThicknessOfLenType(GetPLenType(t), sys, problems);
    });
}

MullionLayout GetSGDefMullionWFL(const QString& style, double frameWidth, const CSecGlzSystemObject& sys,
                                 Problems& problems) {
    return mullionLayout<SGFamily>(style, frameWidth, sys, problems);
}
MullionLayout GetPDefMullionWFL(const QString& style, double frameWidth, const CPatioSystemObject& sys,
                                Problems& problems) {
    return mullionLayout<PFamily>(style, frameWidth, sys, problems);
}

// ---- heights ----

double GetFDGlassHeight(double height, const CFoldingDoorSystemObject& sys) {
    // Example: height 2100, outer top and bottom 50 each, top rail 60 with overlap 10, bottom rail
    // 80 with overlap 20, glassInsert 8: 2100 - 100 - 50 - 60 + 16 = 1906.
    return height - double(sys.outer.topWidthThickness) - double(sys.outer.bottomWidthThickness) -
           (sys.rails.topRailThickness - sys.topOverlap) - (sys.rails.bottomRailThickness - sys.bottomOverlap) +
           2.0 * sys.glassInsert;
}

double GetFDGlassTopHeight(double height, const CFoldingDoorSystemObject& sys) {
    // The pane above a mid rail loses only the top frame, the top rail less its overlap and half
    // the mid rail.
    return height - double(sys.outer.topWidthThickness) - (sys.rails.topRailThickness - sys.topOverlap) -
           sys.rails.midRailThickness / 2.0 + 2.0 * sys.glassInsert;
}

double GetFDGlassBottomHeight(double height, const CFoldingDoorSystemObject& sys) {
    return height - double(sys.outer.bottomWidthThickness) - (sys.rails.bottomRailThickness - sys.bottomOverlap) -
           sys.rails.midRailThickness / 2.0 + 2.0 * sys.glassInsert;
}

double GetFDPanelHeight(double glassHeight, const CFoldingDoorSystemObject& sys) {
    // Drops the two inserts and adds back the full rail thicknesses, for example 1906 - 16 + 60 +
    // 80 = 2030.
    return glassHeight - 2.0 * sys.glassInsert + sys.rails.topRailThickness + sys.rails.bottomRailThickness;
}

namespace {
// Shared by the slider and the patio through their common SlidingSystemFields.
double slidingGlassHeight(double height, const SlidingSystemFields& sys) {
    return height - sys.outer.topWidthThickness - sys.outer.bottomWidthThickness -
           (sys.rails.topRailThickness - sys.topOverlap) - (sys.rails.bottomRailThickness - sys.bottomOverlap) +
           2.0 * sys.glassInsert;
}
double slidingPanelHeight(double glassHeight, const SlidingSystemFields& sys) {
    return glassHeight - 2.0 * sys.glassInsert + sys.rails.topRailThickness + sys.rails.bottomRailThickness;
}
}  // namespace

double GetSGGlassHeight(double height, const CSecGlzSystemObject& sys) { return slidingGlassHeight(height, sys); }
double GetSGPanelHeight(double glassHeight, const CSecGlzSystemObject& sys) {
    return slidingPanelHeight(glassHeight, sys);
}
double GetPGlassHeight(double height, const CPatioSystemObject& sys) { return slidingGlassHeight(height, sys); }

double GetPGlassHeightFixed(double height, const CPatioSystemObject& sys) {
    // A fixed patio leaf has no rails, so only the outer frame comes off.
    return height - sys.outer.topWidthThickness - sys.outer.bottomWidthThickness + 2.0 * sys.glassInsert;
}

double GetPPanelHeight(double glassHeight, const CPatioSystemObject& sys, const QString& leafKind) {
    // A fixed leaf's panel is its glass less the two inserts, with no rails added.
    if (leafKind == QLatin1String("F")) return glassHeight - 2.0 * sys.glassInsert;
    return slidingPanelHeight(glassHeight, sys);
}

// ---- vertical slider ----

double GetVSMeetingAllowance(const CVerSldrSystemObject& sys) {
    // Half the two meeting rails less their overlaps, one half per sash; for example 40 + 40 - 10
    // - 10 = 60 gives 30.
    return (sys.bottomVent.topWidthThickness + sys.topVent.bottomWidthThickness - sys.topVentOverlaps.bottom -
            sys.bottomVentOverlaps.top) /
           2.0;
}

double GetVSEqualVisibleGlassHeight(double height, const CVerSldrSystemObject& sys) {
    const double meeting = GetVSMeetingAllowance(sys);
    // The height left after the outer frame, the outer vent rails and both meeting halves is split
    // evenly between the two sashes.
    return (height - sys.outer.topWidthThickness - sys.outer.bottomWidthThickness -
            (sys.topVent.topWidthThickness - sys.topVentOverlaps.top) -
            (sys.bottomVent.bottomWidthThickness - sys.bottomVentOverlaps.bottom) - 2.0 * meeting) /
           2.0;
}

double GetVSEqualGlassDropHeight(double height, const CVerSldrSystemObject& sys) {
    // Given to GetVSGlassHeight as the drop, this gives the top sash the equal visible height plus
    // its two inserts.
    return GetVSMeetingAllowance(sys) + sys.topVent.topWidthThickness - sys.topVentOverlaps.top +
           sys.outer.topWidthThickness + GetVSEqualVisibleGlassHeight(height, sys);
}

double GetVSGlassWidth(const QString& sash, double width, const CVerSldrSystemObject& sys) {
    const OuterFrameBlock& s = isTop(sash) ? sys.topVent : sys.bottomVent;
    const CVerSldrSystemObject::Overlaps& o = isTop(sash) ? sys.topVentOverlaps : sys.bottomVentOverlaps;
    // Both stiles of the chosen vent count less their left and right overlaps.
    return width - 2.0 * sys.outer.heightThickness - (s.heightThickness - o.left) - (s.heightThickness - o.right) +
           2.0 * sys.glassInsert;
}

double GetVSGlassHeight(const QString& sash, double height, double drop, const CVerSldrSystemObject& sys) {
    const double meeting = GetVSMeetingAllowance(sys);
    if (isTop(sash))
        return drop - sys.outer.topWidthThickness - (sys.topVent.topWidthThickness - sys.topVentOverlaps.top) -
               meeting + 2.0 * sys.glassInsert;
    // The bottom sash takes the height below the drop, less its own frame, rail and meeting half.
    return height - drop - sys.outer.bottomWidthThickness -
           (sys.bottomVent.bottomWidthThickness - sys.bottomVentOverlaps.bottom) - meeting + 2.0 * sys.glassInsert;
}

double GetVSPanelWidth(const QString& sash, double glassWidth, const CVerSldrSystemObject& sys) {
    const OuterFrameBlock& s = isTop(sash) ? sys.topVent : sys.bottomVent;
    return glassWidth - 2.0 * sys.glassInsert + 2.0 * s.heightThickness;
}

double GetVSPanelHeight(const QString& sash, double glassHeight, const CVerSldrSystemObject& sys) {
    const OuterFrameBlock& s = isTop(sash) ? sys.topVent : sys.bottomVent;
    return glassHeight - 2.0 * sys.glassInsert + s.topWidthThickness + s.bottomWidthThickness;
}

double GetVSPanelWeight(const TakeoffServices& services, const QString& sash, const QString& glass, double panelHeight,
                        double panelWidth, double glassWidth, double glassHeight, const CVerSldrSystemObject& sys,
                        const CVerSldrOrderObject& item) {
    // overrideDefault non-zero takes the item's glassWeight; otherwise the glass code's material
    // weight is used, and dividing the area by 1000000 puts it in square metres.
    const double perSquareMetre =
        item.overrideDefault != 0 ? item.glassWeight : services.GetMaterialWeight(GetGlassCodeDesc(glass).first);
    double weight = glassWidth * glassHeight / 1000000.0 * perSquareMetre;

    // Each rail or stile adds weight times (adjustment + size) / 1000; for example weight 1.2,
    // adjustment -10 and width 810 give 0.96 per rail, 1.92 for both.
    const OuterFrameBlock& s = isTop(sash) ? sys.topVent : sys.bottomVent;
    // Top and bottom rails from the top-width list.
    for (const auto& [key, m] : s.topWidthMaterials.map.inKeyOrder())
        weight = weight + 2.0 * services.GetMaterialWeight(m->code) * (m->adjustment + panelWidth) / 1000.0;
    // One stile each side from the height list.
    for (int stile = 0; stile < 2; ++stile)
        for (const auto& [key, m] : s.heightMaterials.map.inKeyOrder())
            weight = weight + services.GetMaterialWeight(m->code) * (m->adjustment + panelHeight) / 1000.0;

    const CVerSldrSystemObject::Balance& b = isTop(sash) ? sys.topVentBalance : sys.bottomVentBalance;
    // The chosen vent's balance accessory weight is added once.
    return weight + b.accessoryWeight;
}

QString GetVSBalanceMat(const TakeoffServices& services, const QString& /*sash*/, const QString& ruleName,
                        double height, double weight) {
    // An empty rule name, or no systems source, gives an empty material.
    if (ruleName.isEmpty() || !services.sources().systems) return {};
    // Rules are tried in key order; the first with this name whose length and weight ranges both
    // hold, bounds included, wins. For example, height 1200 and weight 14 match 1000 to 1500 and
    // 10 to 20.
    for (const auto& [key, rule] : services.sources().systems->balanceRules.map.inKeyOrder()) {
        if (rule->ruleName != ruleName) continue;
        if (height >= rule->minLength && height <= rule->maxLength && weight >= rule->minWeight &&
            weight <= rule->maxWeight)
            return rule->balanceMaterial;
    }
    return {};
}

}  // namespace qel
