/*
 * Turns the take-off engine's glass pane calls into the glass reports' accumulator entries and
 * names each pane. The engine walks with glassWalkSettings and calls addGlass once per pane.
 * addGlass builds the pane's four texts (label, reference, vertical and horizontal bar positions),
 * adds the pane to the per-type GlassMap and adds its quantity to the running piece count. A label
 * depends on the item's family, the pane kind and the report's label style; design items are
 * looked up in the order for their system and frozen panes.
 */
#include "reports/glass/GlassSink.h"

#include "costing/TakeoffEngine.h"
#include "data/OrderObject.h"
#include "data/T9Object.h"
#include "platform/CLocale.h"
#include "reports/ItemCard.h"

namespace qel {

QString glassType(const QString& glassText) { return descriptionPart(glassText); }

QString georgianPositions(const CT9Object& item, std::size_t paneIndex, bool vertical) {
    const auto& table = vertical ? item.paneVerticalPositions : item.paneHorizontalPositions;
    if (paneIndex >= table.size()) return {};
    // A vertical bar count of 3 allows two positions, so a row of {250.4, 500, 0} gives "250
    // ,500"; a pane index past the table gives an empty text.
    const int bars = (vertical ? item.georgianVerticalCount : item.georgianHorizontalCount) - 1;
    QStringList out;
    for (int i = 0; i < bars && i < CT9Object::kGeorgianBars; ++i) {
        const double p = table[paneIndex][static_cast<std::size_t>(i)];
        if (p < 1) break;
        out << cFormat("%.0f", p);
    }
    return out.join(QStringLiteral(" ,"));
}

EngineSettings glassWalkSettings() {
    EngineSettings s;
    // No section filter; only the five glass passes run, with familyGlassOnly set.
    s.filter = SectionFilter::Off;
    s.passes = {WindowPass::FixedGlass, WindowPass::VentGlass, WindowPass::DummyVentGlass, WindowPass::DummyBarGlass,
                WindowPass::DoorGlass};
    s.familyGlassOnly = true;
    return s;
}

const CT9Object* GlassSink::designItem(const ItemContext& item) const {
    // Null for every family but Design.
    return item.family == ItemFamily::Design ? m_order.designItems.map.get(item.key) : nullptr;
}

std::size_t GlassSink::entries() const {
    std::size_t n = 0;
    m_glass.forEachRecord([&](const QString&, const CGlassStorageObject& g) { n += g.panes.size(); });
    return n;
}

QString GlassSink::label(const ItemContext& item, const GlassPaneCall& call) const {
    switch (item.family) {
        case ItemFamily::FoldingDoor: return QStringLiteral("FD-") + call.printedName;
        case ItemFamily::HorizontalSlider: return QStringLiteral("SG-") + call.printedName;
        case ItemFamily::Patio: return QStringLiteral("P-") + call.printedName;
        case ItemFamily::VerticalSlider:  // the top sash first
            return call.printedName + (call.paneIndex == 0 ? QStringLiteral(" Top") : QStringLiteral(" Bottom"));
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;  // named by their panes below
    }
    const CT9Object* design = designItem(item);
    // For design items only, a system category containing VS switches fixed and vent panes to the
    // SL names.
    const bool sliding = design && m_services.GetSystemCategory(design->systemName).contains(QLatin1String("VS"));
    const QString glassWord = m_style == GlassLabelStyle::Georgian ? QStringLiteral(" Glass") : QString();
    switch (call.kind) {
        case PaneKind::Fixed:
            return sliding ? QStringLiteral("SL-2") + glassWord : QStringLiteral("FG%1").arg(call.paneNumber);
        case PaneKind::Vent:
            return sliding ? QStringLiteral("SL-1") + glassWord : QStringLiteral("VG%1").arg(call.paneNumber);
        case PaneKind::DummyVent: return QStringLiteral("DVG%1").arg(call.paneNumber);
        case PaneKind::DummyBar: {
            // A dummy bar pane reads as a vent when its frozen pane has kind 1: pane 2, sub-pane 1
            // gives "VG2(1)", otherwise "DVG2(1)". An index outside the frozen panes counts as not
            // a vent.
            const bool vent = design && call.paneIndex >= 0 &&
                              static_cast<std::size_t>(call.paneIndex) < design->frozenPanes.size() &&
                              design->frozenPanes[static_cast<std::size_t>(call.paneIndex)].kind == 1;
            return QStringLiteral("%1%2(%3)").arg(vent ? QStringLiteral("VG") : QStringLiteral("DVG")).arg(call.paneNumber).arg(call.subPane);
        }
        case PaneKind::DoorSubPane:
            return (m_style == GlassLabelStyle::Card ? QStringLiteral("Door-%1") : QStringLiteral("Door - %1"))
                .arg(call.paneNumber);
    }
    return call.printedName;
}

void GlassSink::addGlass(const ItemContext& item, const GlassPaneCall& call) {
    QString reference = item.reference;
    std::array<QString, 4> texts;
    if (const CT9Object* design = designItem(item)) {
        // The entry shows the size; the order's item keeps its empty reference.
        if (reference.isEmpty()) reference = QStringLiteral("%1 * %2").arg(design->width).arg(design->height);
        // Bar positions only for panes with an index; a negative index leaves texts 2 and 3 empty.
        if (call.paneIndex >= 0) {
            texts[2] = georgianPositions(*design, static_cast<std::size_t>(call.paneIndex), true);
            texts[3] = georgianPositions(*design, static_cast<std::size_t>(call.paneIndex), false);
        }
    }
    texts[0] = label(item, call);
    texts[1] = reference;
    // The order quantity is cut to a 32-bit integer, and that same value feeds both the entry and
    // the piece count.
    const auto quantity = static_cast<std::int32_t>(call.orderQuantity);
    addGlassPane(m_glass, glassType(call.glassText), 0.0, call.width, call.height, quantity, item.number, texts,
                 call.minimumArea);
    m_pieces += quantity;
}

}  // namespace qel
