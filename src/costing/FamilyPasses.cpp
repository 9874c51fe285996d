/*
 * Takes off the folding-door, horizontal-slider, patio and vertical-slider families. Each entry
 * point builds the item's context, finds its system, checks the item's numbers and works out glass
 * and panel sizes before beginItem, then runs its passes and closes the item with endItem.
 * Lengths, pieces and labour go mostly through the family helpers, which multiply each per-unit
 * count by the item's quantity. Panels, mid rails and glass-rule materials go through the
 * services' builders into ItemOutputs that point at the order's lists and, when asked, the item's.
 * The horizontal slider and the patio share the takeOffSliding template, whose static family
 * structs supply the lookup, height and width formulas and panel builder that differ. Settings
 * steer each pass: glass-only stops after glass, the cutting list skips pricing passes, and the
 * section filter runs on the system's report rows.
 */
#include "costing/TakeoffEngine.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

#include "costing/HardwareRules.h"
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/MaterialObject.h"
#include "data/PatioSystemObject.h"
#include "data/SecGlzSystemObject.h"
#include "data/SystemDoc.h"
#include "data/VerSldrSystemObject.h"
#include "takeoff/LeafGeometry.h"
#include "takeoff/StyleTables.h"

namespace qel {

namespace {

// Minimum glass area given to every family pane as GlassPaneCall::minimumArea, whatever the item,
// whereas the door panes take the item's own minimumGlassArea.
constexpr double kFamilyMinimumArea = 0.3;

// The code part of a "code - description" text, taken before the first " - ": "G4 - Clear" gives
// "G4", and a text without the separator comes back whole; an empty text gives an empty code,
// which the cill passes then skip.
QString codeBefore(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral(" - "));
    return at < 0 ? text : text.left(at);
}

// Where the family builders write for an item: the order's lists, and the
// item's own with withItem.
ItemOutputs familyOutputs(TakeoffSink& sink, const ItemContext& ctx, bool withItem) {
    // With withItem false the item lists are null, so the builders write only the order's lists;
    // the colour falls back through colourOrWhite, and the order number, item mark and key label
    // every entry.
    return ItemOutputs(sink.messages(), &sink.order().lengths, &sink.order().pieces,
                       withItem ? &sink.item().lengths : nullptr, withItem ? &sink.item().pieces : nullptr,
                       ctx.colourOrWhite(), {ctx.orderNo, ctx.itemMark(), ctx.key}, ctx.hardware);
}

// The style of a family item: its style code after the family's prefix.
QString styleOf(const CFamilyOrderItem& item) {
    // The part after the first colon: "FD:3L" gives "3L"; a style code without a colon is taken
    // whole.
    const qsizetype colon = item.styleCode.indexOf(QLatin1Char(':'));
    return colon < 0 ? item.styleCode : item.styleCode.mid(colon + 1);
}

}  // namespace

// One folding door's takeoff state, filled once in takeOffFoldingDoor before beginItem and
// afterwards only read by the fd passes, so every pass sees the same leaf count and glass sizes.
struct TakeoffEngine::FoldingDoor {
    const CFoldingDoorOrderObject& item;
    const CFoldingDoorSystemObject& system;
    ItemContext ctx;
    std::int64_t qty = 1;
    QString style;
    int leaves = 0;
    bool midRail = false;
    double glassWidth = 0.0;
    double glassHeight = 0.0;  // without a mid rail
    double topHeight = 0.0;    // with one
    double bottomHeight = 0.0;
};

// Labour is always charged once a unit and multiplied by the item's quantity; the unit word (Box,
// Length, Qty) says what the price is for.
void TakeoffEngine::familyLabour(const ItemContext& ctx, const QString& name, double price, const QString& unit) {
    m_sink.addLabour(ctx, LabourCall{name, price, ctx.quantity, 1, unit});
}

void TakeoffEngine::familyLengths(const ItemContext& ctx, const MaterialList& list, double mm, std::int64_t perUnit) {
    familySectionLengths(ctx, list, mm, perUnit, QString());
}

// Each material of the list gets one cut of mm plus its own adjustment; the order count is perUnit
// times the item's quantity, so 2 sides on an item of quantity 3 give 6 cuts.
void TakeoffEngine::familySectionLengths(const ItemContext& ctx, const MaterialList& list, double mm,
                                         std::int64_t perUnit, const QString& section) {
    list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        LengthCall c;
        c.code = m.code;
        c.length = mm + m.adjustment;
        c.unitQuantity = perUnit;
        c.orderQuantity = perUnit * ctx.quantity;
        c.keyText = ctx.key;
        c.section = section;
        m_sink.addLength(ctx, c);
    });
}

void TakeoffEngine::familyPieces(const ItemContext& ctx, const MaterialList& list, std::int64_t perUnit) {
    familySectionPieces(ctx, list, perUnit, QString());
}

void TakeoffEngine::familySectionPieces(const ItemContext& ctx, const MaterialList& list, std::int64_t perUnit,
                                        const QString& section) {
    // A piece's count is its own quantity times perUnit: 4 pieces a box with perUnit 2 gives 8 a
    // unit, and the item's quantity multiplies that again for the order.
    list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        PieceCall c;
        c.code = m.code;
        c.unitQuantity = double(m.quantity) * double(perUnit);
        c.orderQuantity = c.unitQuantity * ctx.quantity;
        c.keyText = ctx.key;
        c.section = section;
        m_sink.addPieces(ctx, c);
    });
}

void TakeoffEngine::takeOffFoldingDoor(const CFoldingDoorOrderObject& item, const QString& orderNo, const QString& key,
                                       std::int32_t number) {
    const auto ctx = itemContext(item, ItemFamily::FoldingDoor, orderNo, key, number);
    // Every early return below comes before beginItem, so an item without a context, a system,
    // usable numbers or leaves opens nothing on the sink.
    if (!ctx) return;
    const CFoldingDoorSystemObject* system = m_services.GetFDSystemObject(item.systemName);
    if (!system) return systemNotFound();
    if (!numbersUsable(item, system, familyWord(ItemFamily::FoldingDoor), key)) return;
    // Leaves and sizes start at zero and are set just below; all of them must be in place before
    // any pass runs.
    FoldingDoor fd{item, *system, *ctx, item.quantity, {}, 0, false, 0.0, 0.0, 0.0, 0.0};
    fd.style = styleOf(item);
    const auto leaves = styleLeaves(fd.style, m_sink.messages());
    if (!leaves) return;  // a style without leaves: noted, the item left out
    fd.leaves = leaves->leaves;
    // Only the exact answer "Yes" gives a mid rail; any other text, "YES" included, means none.
    fd.midRail = item.midRailChoice == QLatin1String("Yes");
    // Clear height above the cill: with height 2100 and cill 30 it is 2070, and the mid rail 900
    // from the bottom leaves 1170 for the top pane and 900 for the bottom before the system's
    // deductions.
    const double clear = item.height - item.cillThickness;
    fd.glassWidth = GetFDGlassWidth(fd.style, item.width, *system, m_sink.messages());
    fd.glassHeight = GetFDGlassHeight(clear, *system);
    fd.topHeight = GetFDGlassTopHeight(clear - item.midRailFromBottom, *system);
    fd.bottomHeight = GetFDGlassBottomHeight(item.midRailFromBottom, *system);

    m_sink.beginItem(fd.ctx);
    // A glass-only run still opens and closes the item, so its panes are recorded under it.
    if (m_settings.familyGlassOnly) {
        fdGlass(fd);
        return m_sink.endItem(fd.ctx);
    }
    fdOuter(fd);
    fdCill(fd);
    fdGlass(fd);
    fdPanels(fd);
    fdBeads(fd);
    // Style attachments need both a priced report (not the cutting list) and the family-rules
    // setting.
    if (!m_settings.cuttingList && m_settings.familyRules) fdStyleAttachments(fd);
    m_sink.endItem(fd.ctx);
}

// Top and bottom run the item's full width once each, the two sides take sideLength, per-box
// pieces and the outer labour come once a unit, and additional labour only when above 0.
void TakeoffEngine::familyOuter(const ItemContext& ctx, const CFamilyOrderItem& item, const FamilyOuter& outer) {
    familyLengths(ctx, *outer.top, item.width, 1);
    familyLengths(ctx, *outer.bottom, item.width, 1);
    familyLengths(ctx, *outer.sides, outer.sideLength, 2);
    familyPieces(ctx, *outer.perBox, 1);
    familyLabour(ctx, outer.prefix + QStringLiteral(" Outer"), outer.labour, QStringLiteral("Box"));
    if (item.additionalLabour > 0)
        familyLabour(ctx, outer.prefix + QStringLiteral(" Additional Labour"), item.additionalLabour,
                     QStringLiteral("Qty"));
}

void TakeoffEngine::familyCill(const ItemContext& ctx, const CFamilyOrderItem& item, const QString& prefix,
                               double labour) {
    // A cill 1 mm thick or less counts as none: neither its length nor its labour is charged.
    if (item.cillThickness <= 1) return;
    LengthCall c;
    c.code = codeBefore(item.cillMaterial);
    c.length = item.width + item.cillWidthAddition;
    c.unitQuantity = 1;
    c.orderQuantity = ctx.quantity;
    c.keyText = ctx.key;
    // A cill text without a code drops the length, but the cill labour below is still charged.
    if (!c.code.isEmpty()) m_sink.addLength(ctx, c);
    familyLabour(ctx, prefix + QStringLiteral(" Cill"), labour, QStringLiteral("Length"));
}

void TakeoffEngine::fdOuter(const FoldingDoor& fd) {
    const CFoldingDoorSystemObject& s = fd.system;
    const double h = fd.item.height;
    // Default side: height less the bottom thickness plus the bottom adjustment; with height 2100,
    // bottom 50 and adjustment 3 it is 2053, and 2023 after a 30 mm cill. A mitre takes the full
    // height, a square cut takes off both thicknesses and adds both adjustments.
    double side = h - s.outer.bottomWidthThickness + s.heightCutBottomAdjustment;
    if (fd.item.outerCutting == QLatin1String("Mitre"))
        side = h;
    else if (fd.item.outerCutting == QLatin1String("Square"))
        side = h - s.outer.topWidthThickness - s.outer.bottomWidthThickness + s.heightCutTopAdjustment +
               s.heightCutBottomAdjustment;
    // The cill sits under the sides for every cutting, so its thickness comes off whichever length
    // was chosen.
    side -= fd.item.cillThickness;
    familyOuter(fd.ctx, fd.item,
                {&s.outer.topWidthMaterials, &s.outer.bottomWidthMaterials, &s.outer.heightMaterials,
                 &s.outer.perBoxMaterials, side, QStringLiteral("FD"), s.outerLabour});
}

void TakeoffEngine::fdCill(const FoldingDoor& fd) {
    familyCill(fd.ctx, fd.item, QStringLiteral("FD"), fd.system.cillLabour);
}

void TakeoffEngine::fdGlass(const FoldingDoor& fd) {
    // One pane set for all leaves; with a mid rail one above (row 1) and
    // one below it (row 2).
    const auto pane = [&](double height, std::int32_t row) {
        GlassPaneCall c;
        c.glassText = fd.item.doorGlass;
        c.glassCode = codeBefore(fd.item.doorGlass);
        c.width = fd.glassWidth;
        c.height = height;
        c.unitQuantity = fd.leaves;
        // Every leaf has the same glass, so the leaf count is the unit quantity: 3 leaves on 2
        // doors order 6 panes of each size.
        c.orderQuantity = fd.leaves * fd.qty;
        c.itemNumber = fd.ctx.number;
        c.kind = PaneKind::Vent;
        // Row 0 (no mid rail) and row 1 both give pane index 0, row 2 gives 1.
        c.paneIndex = std::max(row - 1, 0);
        c.doorRow = row;
        c.printedName = fd.style;
        c.minimumArea = kFamilyMinimumArea;
        takeGlassPane(fd.ctx, c, fd.item.systemName);
    };
    // pane returns void, so this return both takes the single pane and ends the pass.
    if (!fd.midRail) return pane(fd.glassHeight, 0);
    pane(fd.topHeight, 1);
    pane(fd.bottomHeight, 2);
}

void TakeoffEngine::fdPanels(const FoldingDoor& fd) {
    const CFoldingDoorSystemObject& s = fd.system;
    // The builders write into the whole-order collections (and the item's
    // when the sink asks).
    const ItemOutputs out = familyOutputs(m_sink, fd.ctx, m_sink.itemListsFromEveryPass());
    const std::int32_t qty = fd.ctx.quantity;
    const double panelHeight = GetFDPanelHeight(fd.glassHeight, s);
    // Member letters and their labour: a leaf whose left or right member matches a letter pays
    // that labour once, even when both members match.
    const std::pair<const char*, double> memberLabour[] = {
        {"SL", s.slLabour}, {"L", s.lLabour}, {"E", s.eLabour}, {"DL", s.dlLabour}, {"ML", s.mlLabour}};
    for (int leaf = 1; leaf <= fd.leaves; ++leaf) {
        const LeafWidth w = GetFDPanelWidth(fd.style, leaf, fd.glassWidth, s, m_sink.messages());
        // A leaf's mid rail is added before its panel, at the mid-rail width worked out for that
        // leaf.
        if (fd.midRail) {
            const LeafWidth mid = GetFDMidRailWidth(fd.style, leaf, fd.glassWidth, s, m_sink.messages());
            m_services.AddFDMidRailMaterial(mid.width, qty, s, out);
        }
        m_services.AddFDPanelMaterial(w.leftMember, w.rightMember, w.width, panelHeight, qty, s, out);
        // Panel labour is charged once for each leaf, and each charge is multiplied by the item's
        // quantity.
        familyLabour(fd.ctx, QStringLiteral("FD Panel"), s.panelLabour, QStringLiteral("Box"));
        for (const auto& [letter, price] : memberLabour)
            if (w.leftMember == QLatin1String(letter) || w.rightMember == QLatin1String(letter))
                familyLabour(fd.ctx, QStringLiteral("FD ") + QLatin1String(letter), price, QStringLiteral("Length"));
    }
}

void TakeoffEngine::fdBeads(const FoldingDoor& fd) {
    const BeadBlock& b = fd.system.beads;
    const std::int64_t n = fd.leaves;
    const double width = fd.glassWidth + b.insertWidth;
    // Without a mid rail each leaf has one pane: two width beads, two height beads and one set of
    // per-box pieces.
    if (!fd.midRail) {
        familyLengths(fd.ctx, b.materials.width, width, 2 * n);
        familyLengths(fd.ctx, b.materials.height, fd.glassHeight + b.insertHeight, 2 * n);
        familyPieces(fd.ctx, b.materials.perBox, n);
        return;
    }
    // With a mid rail each leaf has two panes: 4 width beads, 2 height beads at each pane's own
    // height and per-box pieces twice; 3 leaves give 12 width beads a unit.
    familyLengths(fd.ctx, b.materials.width, width, 4 * n);
    familyLengths(fd.ctx, b.materials.height, fd.topHeight + b.insertHeight, 2 * n);
    familyLengths(fd.ctx, b.materials.height, fd.bottomHeight + b.insertHeight, 2 * n);
    familyPieces(fd.ctx, b.materials.perBox, 2 * n);
}

// The style rules for the item's style and corner cut at the frame's clear
// height; the style-length rules, the system's and those of its named
// category, only above their minimum sizes.
void TakeoffEngine::fdStyleAttachments(const FoldingDoor& fd) {
    // The rules are tried at the clear height, and the names are the style plus the corner cut
    // when one is set.
    const double length = fd.item.height - fd.item.cillThickness;
    QStringList names{fd.style};
    if (!fd.item.outerCutting.isEmpty()) names << fd.item.outerCutting;
    const double w = fd.item.width, h = fd.item.height;
    familyStyleRules(fd.ctx, fd.system.styleRules, names, length, false, w, h, QString());
    familyStyleRules(fd.ctx, fd.system.styleLengthRules, names, length, true, w, h, QString());
    const CSystemDoc* doc = m_services.sources().systems;
    if (!doc || fd.system.styleLengthRuleCategory.isEmpty()) return;
    // Only the first category in key order whose name matches is applied; a name that matches none
    // adds nothing more.
    for (const auto& [key, category] : doc->styleLengthRules.map.inKeyOrder())
        if (category->name == fd.system.styleLengthRuleCategory) {
            familyStyleRules(fd.ctx, category->rules, names, length, true, w, h, QString());
            return;
        }
}

// ---- horizontal slider and patio ----

namespace {

// What differs between the horizontal slider and the patio.
struct SliderFamily {
    using System = CSecGlzSystemObject;
    static constexpr ItemFamily family = ItemFamily::HorizontalSlider;
    static QString prefix() { return QStringLiteral("SG"); }
    static const System* find(const TakeoffServices& s, const QString& n) { return s.GetSGSystemObject(n); }
    // The slider's heights ignore the leaf kind; only the patio reads it.
    static double glassHeight(double clear, const System& s, QChar) { return GetSGGlassHeight(clear, s); }
    static double panelHeight(double glass, const System& s, QChar) { return GetSGPanelHeight(glass, s); }
    static LeafWidth panelWidth(const QString& style, int leaf, double glass, const System& s, Problems& p) {
        return GetSGPanelWidth(style, leaf, glass, s, p);
    }
    static double ventWidth(const QString& style, int leaf, double glass, const System& s, Problems& p) {
        // A slider's vent width is its panel width itself, so the vent rules and the panel builder
        // see one figure.
        return GetSGPanelWidth(style, leaf, glass, s, p).width;
    }
    static void glassRule(const TakeoffServices& t, const QString& glass, const System& s, double w, double h,
                          std::int32_t q, const ItemOutputs& out) {
        t.CalculateGlassRule(glass, s.glassRule, w, h, q, out);
    }
    static void panel(const TakeoffServices& t, QChar, const LeafWidth& w, double h, std::int32_t q, const System& s,
                      const ItemOutputs& out) {
        t.AddSGPanelMaterial(w.leftMember, w.rightMember, w.width, h, q, s, out);
    }
};

// Patio leaves have a kind, the style's letter for them ("F" fixed, "D"
// door, "S" sliding): a fixed leaf its own glass height and no rails.
struct PatioFamily {
    using System = CPatioSystemObject;
    static constexpr ItemFamily family = ItemFamily::Patio;
    static QString prefix() { return QStringLiteral("P"); }
    static const System* find(const TakeoffServices& s, const QString& n) { return s.GetPSystemObject(n); }
    static double glassHeight(double clear, const System& s, QChar kind) {
        return kind == QLatin1Char('F') ? GetPGlassHeightFixed(clear, s) : GetPGlassHeight(clear, s);
    }
    static double panelHeight(double glass, const System& s, QChar kind) {
        return GetPPanelHeight(glass, s, QString(kind));
    }
    static LeafWidth panelWidth(const QString& style, int leaf, double glass, const System& s, Problems& p) {
        // The rails run between the two members, so this width is narrower than the whole panel
        // width used for vent rules below.
        return GetPPanelRailWidth(style, leaf, glass, s, p);
    }
    // The whole panel, interlocks counted with their overlap.
    static double ventWidth(const QString& style, int leaf, double glass, const System& s, Problems& p) {
        return GetPPanelWidth(style, leaf, glass, s, p).width;
    }
    static void glassRule(const TakeoffServices& t, const QString& glass, const System& s, double w, double h,
                          std::int32_t q, const ItemOutputs& out) {
        t.CalculatePGlassRule(glass, s.glassRule, w, h, q, out);
    }
    static void panel(const TakeoffServices& t, QChar kind, const LeafWidth& w, double h, std::int32_t q,
                      const System& s, const ItemOutputs& out) {
        t.AddPPanelMaterial(QString(kind), w.leftMember, w.rightMember, w.width, h, q, s, out);
    }
};

// The kind of leaf i (from 1) of a patio style: the letters after the leaf
// counts ("3-SFS", "31DSS"); a slider style's letters the same way.
QChar leafKind(const QString& style, int leaf) {
    // Leaf 1 reads index 2: "3-SFS" gives S, F, S for leaves 1 to 3, and "31DSS" gives D, S, S;
    // past the end of the style a null QChar is returned, which counts as a sliding (vent) leaf.
    const qsizetype at = 1 + leaf;
    return at < style.size() ? style.at(at) : QChar();
}

}  // namespace

// Family supplies what differs between slider and patio; the order of passes and every settings
// check below are shared.
template <class Family>
void TakeoffEngine::takeOffSliding(const CSlidingOrderItem& item, const QString& orderNo, const QString& key,
                                   std::int32_t number) {
    const auto ctx = itemContext(item, Family::family, orderNo, key, number);
    if (!ctx) return;
    const typename Family::System* system = Family::find(m_services, item.systemName);
    if (!system) return systemNotFound();
    if (!numbersUsable(item, system, familyWord(Family::family), key)) return;
    const typename Family::System& s = *system;
    const QString style = styleOf(item);
    const auto leaves = styleLeaves(style, m_sink.messages());
    if (!leaves) return;
    // At most kMullions leaves are taken, because each reads its glass width from
    // sectionWidths[leaf - 1]; a style naming more leaves is cut down to that count.
    const int n = std::min(leaves->leaves, CSlidingOrderItem::kMullions);
    const double clear = item.height - item.cillThickness;
    const QString prefix = Family::prefix();
    // The builders write into the order's and the item's lists; the glass
    // rule into the item's only when the sink asks.
    const ItemOutputs out = familyOutputs(m_sink, *ctx, true);
    // The panel builders always write into the item's lists as well; the glass rule does so only
    // when the sink asks.
    const ItemOutputs glassOut = familyOutputs(m_sink, *ctx, m_sink.itemListsFromEveryPass());

    // Each panel: its kind, glass at the width the item stores for it, its
    // rails between its two members, and its size as the vent rules see it.
    struct Panel {
        QChar kind;
        double glassWidth = 0.0;
        double glassHeight = 0.0;
        LeafWidth rails;
        double height = 0.0;
        double ventWidth = 0.0;
    };
    // All panel sizes are worked out once before beginItem, and the glass, panel, bead and vent
    // passes read them in leaf order.
    std::vector<Panel> panels;
    for (int leaf = 1; leaf <= n; ++leaf) {
        Panel p;
        p.kind = leafKind(style, leaf);
        // The glass width is the item's stored section width for the leaf, not a share of the item
        // width.
        p.glassWidth = item.sectionWidths[std::size_t(leaf - 1)];
        p.glassHeight = Family::glassHeight(clear, s, p.kind);
        p.rails = Family::panelWidth(style, leaf, p.glassWidth, s, m_sink.messages());
        p.height = Family::panelHeight(p.glassHeight, s, p.kind);
        p.ventWidth = Family::ventWidth(style, leaf, p.glassWidth, s, m_sink.messages());
        panels.push_back(std::move(p));
    }

    // The cutting list filters the patio's sections on its own rows.
    constexpr bool patio = std::is_same_v<Family, PatioFamily>;
    // For the slider this is always true; for the patio it filters only on the cutting list, so a
    // priced patio report takes every section.
    const auto on = [&](const char* section) {
        return !patio || !m_settings.cuttingList ||
               sectionPasses(s.reportRows, QString::fromLatin1(section), m_settings.filter);
    };

    m_sink.beginItem(*ctx);
    if (!m_settings.familyGlassOnly) {
        // Sides are cut at the clear height here, not by an outer-cutting formula as on the
        // folding door.
        if (on("Outer"))
            familyOuter(*ctx, item,
                        {&s.outer.topWidthMaterials, &s.outer.bottomWidthMaterials, &s.outer.heightMaterials,
                         &s.outer.perBoxMaterials, clear, prefix, s.outerLabour});
        if (on("Cill")) familyCill(*ctx, item, prefix, s.cillLabour);
    }
    // Glass: each panel with the glass rule's materials for that pane.
    for (int leaf = 1; leaf <= n; ++leaf) {
        const Panel& l = panels[std::size_t(leaf - 1)];
        GlassPaneCall c;
        c.glassText = item.doorGlass;
        c.glassCode = codeBefore(item.doorGlass);
        c.width = l.glassWidth;
        c.height = l.glassHeight;
        c.unitQuantity = 1;
        c.orderQuantity = ctx->quantity;
        c.itemNumber = number;
        // Only an "F" leaf counts as fixed glass; door, sliding and unknown leaves are taken as
        // vents.
        c.kind = l.kind == QLatin1Char('F') ? PaneKind::Fixed : PaneKind::Vent;
        c.paneNumber = leaf;
        c.paneIndex = leaf - 1;
        c.printedName = style;
        c.minimumArea = kFamilyMinimumArea;
        takeGlassPane(*ctx, c, item.systemName);
        // Each pane's glass-rule materials use that pane's size and the item's quantity.
        Family::glassRule(m_services, c.glassCode, s, c.width, c.height, ctx->quantity, glassOut);
    }
    if (m_settings.familyGlassOnly) return m_sink.endItem(*ctx);
    const std::pair<const char*, double> memberLabour[] = {
        {"I", s.iLabour}, {"I2", s.i2Labour}, {"L", s.lLabour}, {"ML", s.mlLabour}};
    for (const Panel& l : panels) {
        // The check does not depend on the panel, so a failing filter leaves out every panel and
        // its labour.
        if (!on("Patio Panel")) break;
        Family::panel(m_services, l.kind, l.rails, l.height, ctx->quantity, s, out);
        familyLabour(*ctx, prefix + QStringLiteral(" Panel"), s.panelLabour, QStringLiteral("Box"));
        for (const auto& [letter, price] : memberLabour)
            if (l.rails.leftMember == QLatin1String(letter) || l.rails.rightMember == QLatin1String(letter))
                familyLabour(*ctx, prefix + QLatin1Char(' ') + QLatin1String(letter), price, QStringLiteral("Length"));
    }
    // Beads: two of each size a panel, each insert added once.
    if (on("Bead")) {
        for (const Panel& l : panels) {
            familyLengths(*ctx, s.beads.materials.width, l.glassWidth + s.beads.insertWidth, 2);
            familyLengths(*ctx, s.beads.materials.height, l.glassHeight + s.beads.insertHeight, 2);
        }
        // Per-box bead pieces come once for each panel, n in all.
        familyPieces(*ctx, s.beads.materials.perBox, n);
    }
    if constexpr (patio) {
        // Door leaves bring the door panel's pieces.
        for (const Panel& l : panels)
            if (l.kind == QLatin1Char('D') && on("Dummy Panel")) familyPieces(*ctx, s.panel.pieceMaterials, 1);
    }
    // The cutting list stops here, after beads, so vent, outer and style rules are never taken for
    // it.
    if (m_settings.cuttingList) {
        // Lengths only: the patio's length questions and length adjustment.
        if constexpr (patio) {
            lengthQuestions({*ctx, s.reportRows, double(item.width), double(item.height)}, item.inLengthQuestions.map);
            patioLengthAdjustment(*ctx, s, item.width, clear);
        }
        m_sink.endItem(*ctx);
        return;
    }
    // Questions, filtered on the item's own system's report rows; the vent
    // rules see every panel, top hung, at its panel size.
    const QuestionScope scope{*ctx, s.reportRows, double(item.width), double(item.height)};
    std::vector<FamilyVent> vents;
    for (int leaf = 1; leaf <= n; ++leaf)
        vents.push_back({leaf, panels[std::size_t(leaf - 1)].ventWidth, panels[std::size_t(leaf - 1)].height});
    // The glass weight is the catalogue weight of the glass code, with no per-item override as the
    // vertical slider has.
    familyVentQuestions(scope, item.ventAnswers, vents, m_services.GetMaterialWeight(codeBefore(item.doorGlass)));
    outerRuleQuestions(scope, item.outerAnswers);
    lengthQuestions(scope, item.inLengthQuestions.map);
    pieceQuestions(scope, item.inPieceQuestions.map);
    QStringList names{style};
    if (!s.outerCutting.isEmpty()) names << s.outerCutting;
    if (m_settings.familyRules) {
        familyStyleRules(*ctx, s.styleRules, names, clear, false, item.width, item.height, QString());
        attachmentRules(*ctx, ctx->quantity, s.attachmentRules, QString());
    }
    if constexpr (patio)
        if (m_settings.patioLengthRules) patioLengthAdjustment(*ctx, s, item.width, clear);
    m_sink.endItem(*ctx);
}

void TakeoffEngine::takeOffSlider(const CSecGlzOrderObject& item, const QString& orderNo, const QString& key,
                                  std::int32_t number) {
    takeOffSliding<SliderFamily>(item, orderNo, key, number);
}

void TakeoffEngine::takeOffPatio(const CPatioOrderObject& item, const QString& orderNo, const QString& key,
                                 std::int32_t number) {
    takeOffSliding<PatioFamily>(item, orderNo, key, number);
}

// ---- vertical slider ----

struct TakeoffEngine::VerticalSlider {
    const CVerSldrOrderObject& item;
    const CVerSldrSystemObject& system;
    ItemContext ctx;
    // The top sash (vent 1) and the bottom sash (vent 2).
    struct Sash {
        QString name;  // "Top", "Bottom"
        double glassWidth = 0.0;
        double glassHeight = 0.0;
        double panelWidth = 0.0;
        double panelHeight = 0.0;
        double ventAllowance = 0.0;  // the system's balance adjustment of the sash
    };
    // Index 0 is the top sash and index 1 the bottom; the glass panes, balances and vent questions
    // number them 1 and 2 in that order.
    std::array<Sash, 2> sashes;
};

void TakeoffEngine::takeOffVerticalSlider(const CVerSldrOrderObject& item, const QString& orderNo, const QString& key,
                                          std::int32_t number) {
    const auto ctx = itemContext(item, ItemFamily::VerticalSlider, orderNo, key, number);
    if (!ctx) return;
    const CVerSldrSystemObject* system = m_services.GetVSSystemObject(item.systemName);
    if (!system) return systemNotFound();
    if (!numbersUsable(item, system, familyWord(ItemFamily::VerticalSlider), key)) return;
    const CVerSldrSystemObject& s = *system;
    VerticalSlider vs{item, s, *ctx, {}};
    const double clear = item.height - item.cillThickness;
    // Each sash's sizes chain: glass width from the item width, glass height from the clear height
    // and drop, then the panel sizes from the glass.
    for (int i = 0; i < 2; ++i) {
        VerticalSlider::Sash& sash = vs.sashes[std::size_t(i)];
        sash.name = i == 0 ? QStringLiteral("Top") : QStringLiteral("Bottom");
        sash.glassWidth = GetVSGlassWidth(sash.name, item.width, s);
        sash.glassHeight = GetVSGlassHeight(sash.name, clear, item.drop, s);
        sash.panelWidth = GetVSPanelWidth(sash.name, sash.glassWidth, s);
        sash.panelHeight = GetVSPanelHeight(sash.name, sash.glassHeight, s);
        sash.ventAllowance = i == 0 ? s.topVentBalance.adjustment : s.bottomVentBalance.adjustment;
    }
    // The cutting list takes every section of a vertical slider.
    const auto on = [&](const char* section) {
        // A glass-only run passes only "Glass", even on the cutting list; otherwise the cutting
        // list passes every section and priced reports filter on the system's rows.
        if (m_settings.familyGlassOnly && qstrcmp(section, "Glass") != 0) return false;
        return m_settings.cuttingList || sectionPasses(s.reportRows, QString::fromLatin1(section), m_settings.filter);
    };
    // The builders write into the order's lists (and the item's when the
    // sink asks).
    const ItemOutputs out = familyOutputs(m_sink, *ctx, m_sink.itemListsFromEveryPass());
    const QString style = styleOf(item);

    m_sink.beginItem(vs.ctx);
    if (on("Outer")) {
        const QString section = QStringLiteral("Outer");
        // Sides are the clear height plus both cut adjustments: 2070 with adjustments 3 and 3
        // gives 2076, two a unit.
        const double side = clear + s.heightCutTopAdjustment + s.heightCutBottomAdjustment;
        familySectionLengths(vs.ctx, s.outer.topWidthMaterials, item.width, 1, section);
        familySectionLengths(vs.ctx, s.outer.bottomWidthMaterials, item.width, 1, section);
        familySectionLengths(vs.ctx, s.outer.heightMaterials, side, 2, section);
        familySectionPieces(vs.ctx, s.outer.perBoxMaterials, 1, section);
        familyLabour(vs.ctx, QStringLiteral("VS Outer"), s.outerLabour, QStringLiteral("Box"));
        if (item.additionalLabour > 0)
            familyLabour(vs.ctx, QStringLiteral("VS Additional Labour"), item.additionalLabour, QStringLiteral("Qty"));
    }
    // As in familyCill, a cill up to 1 mm is none and an empty code still charges the labour; here
    // the length is tagged with the "Cill" section.
    if (on("Cill") && item.cillThickness > 1) {
        LengthCall c;
        c.code = codeBefore(item.cillMaterial);
        c.length = item.width + item.cillWidthAddition;
        c.unitQuantity = 1;
        c.orderQuantity = vs.ctx.quantity;
        c.keyText = vs.ctx.key;
        c.section = QStringLiteral("Cill");
        if (!c.code.isEmpty()) m_sink.addLength(vs.ctx, c);
        familyLabour(vs.ctx, QStringLiteral("VS Cill"), s.cillLabour, QStringLiteral("Length"));
    }
    if (on("Glass")) {
        for (std::size_t i = 0; i < vs.sashes.size(); ++i) {
            const VerticalSlider::Sash& sash = vs.sashes[i];
            GlassPaneCall c;
            c.glassText = item.doorGlass;
            c.glassCode = codeBefore(item.doorGlass);
            c.width = sash.glassWidth;
            c.height = sash.glassHeight;
            c.unitQuantity = 1;
            c.orderQuantity = vs.ctx.quantity;
            c.itemNumber = number;
            c.kind = PaneKind::Vent;
            c.paneNumber = std::int32_t(i + 1);
            c.paneIndex = std::int32_t(i);
            c.printedName = style;
            c.minimumArea = kFamilyMinimumArea;
            takeGlassPane(vs.ctx, c, vs.item.systemName);
            m_services.CalculateGlassRule(c.glassCode, s.glassRule, c.width, c.height, vs.ctx.quantity, out);
        }
    }
    if (on("Vent Panel")) {
        for (const VerticalSlider::Sash& sash : vs.sashes) {
            m_services.AddVSPanelMaterial(sash.name, sash.panelWidth, sash.panelHeight, vs.ctx.quantity, s, out);
            familyLabour(vs.ctx, QStringLiteral("VS Panel"), s.panelLabour, QStringLiteral("Box"));
        }
    }
    // Balances are hardware, so the cutting list skips them even when the section passes.
    if (on("Vent Balance") && !m_settings.cuttingList) vsBalance(vs);
    if (on("Bead")) {
        const QString section = QStringLiteral("Bead");
        for (const VerticalSlider::Sash& sash : vs.sashes) {
            familySectionLengths(vs.ctx, s.beads.materials.width, sash.glassWidth + s.beads.insertWidth, 2, section);
            familySectionLengths(vs.ctx, s.beads.materials.height, sash.glassHeight + s.beads.insertHeight, 2, section);
        }
        // Per-box bead pieces come once for each sash, two a unit.
        familySectionPieces(vs.ctx, s.beads.materials.perBox, std::int64_t(vs.sashes.size()), section);
    }
    // Questions and style rules need a priced report with more than glass.
    if (m_settings.cuttingList || m_settings.familyGlassOnly) return m_sink.endItem(vs.ctx);
    // Questions on the vertical-slider system's own rows, each by its name.
    const QuestionScope scope{vs.ctx, s.reportRows, double(item.width), double(item.height)};
    // Any nonzero overrideDefault makes the item's own glass weight win over the catalogue weight
    // of its glass code.
    const double glassWeight =
        item.overrideDefault != 0 ? item.glassWeight : m_services.GetMaterialWeight(codeBefore(item.doorGlass));
    familyVentQuestions(scope, item.ventAnswers,
                        {{1, vs.sashes[0].panelWidth, vs.sashes[0].panelHeight},
                         {2, vs.sashes[1].panelWidth, vs.sashes[1].panelHeight}},
                        glassWeight);
    outerRuleQuestions(scope, item.outerAnswers);
    lengthQuestions(scope, item.inLengthQuestions.map);
    pieceQuestions(scope, item.inPieceQuestions.map);
    const QString styleSection = QStringLiteral("VS - Style Attachment");
    // Style rules run only with the family-rules setting and their own section passing, and the
    // rows they add are tagged with that section.
    if (m_settings.familyRules && on("VS - Style Attachment")) {
        QStringList names{style};
        if (!s.outerCutting.isEmpty()) names << s.outerCutting;
        familyStyleRules(vs.ctx, s.styleRules, names, clear, false, item.width, item.height, styleSection);
    }
    m_sink.endItem(vs.ctx);
}

// Each sash's weight, rounded up to the half kilogram, and its height with
// the sash's allowance pick the balance from the system's balance rule:
// the item's quantity of it (times its pieces multiplier), or a note.
void TakeoffEngine::vsBalance(const VerticalSlider& vs) {
    const QString section = QStringLiteral("Vent Balance");
    for (const VerticalSlider::Sash& sash : vs.sashes) {
        // The sash's weight is worked out from its glass and panel sizes and rounded before the
        // balance rule is read.
        const double weight = roundBalanceWeight(GetVSPanelWeight(m_services, sash.name, vs.item.doorGlass,
                                                                  sash.panelHeight, sash.panelWidth, sash.glassWidth,
                                                                  sash.glassHeight, vs.system, vs.item));
        // Example: a panel of 800 mm with an allowance of 20 looks up the balance at 820 mm.
        const double height = sash.panelHeight + sash.ventAllowance;
        const QString balance = GetVSBalanceMat(m_services, sash.name, vs.system.balanceRule, height, weight);
        // A sash without a matching balance is noted with its height and weight and skipped; the
        // other sash is still tried.
        if (balance.isEmpty()) {
            m_sink.messages().add(
                QStringLiteral("Win No: %1, Win Ref: %2, %3 Vent Height: %4 mm, %3 Vent Weight: %5 kg No Balance "
                               "Rules Applicable for %3 Vent.")
                    .arg(QString::number(vs.ctx.number), vs.ctx.reference, sash.name, QString::asprintf("%.0f", height),
                         QString::asprintf("%.1f", weight)));
            continue;
        }
        const QString code = codeBefore(balance);
        const CMaterialObject* material = m_services.GetMaterialObject(code);
        PieceCall c;
        c.code = code;
        // Each balance's unit count is the material's own quantity, raised to 1 when it is 0 or
        // below or when the material is missing; a quantity of 2 on an item of 3 orders 6.
        c.unitQuantity = material ? double(std::max<std::int32_t>(material->quantity, 1)) : 1.0;
        c.orderQuantity = c.unitQuantity * vs.ctx.quantity;
        c.keyText = vs.ctx.key;
        c.section = section;
        m_sink.addPieces(vs.ctx, c);
    }
}

}  // namespace qel
