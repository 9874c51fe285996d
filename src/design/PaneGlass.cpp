/*
 * Builds and refreshes the glass entry of each frozen pane of a design item. InitGlassUpdateObject
 * empties item.glass and makes one entry per pane, keyed by the pane's decimal index.
 * UpdateGlassUpdateObject rewrites the existing entries in place and leaves alone any entry set by
 * hand or missing. Both choose the glass kind from the pane through setGlass; only the update has
 * a branch for door panes.
 */
#include "design/PaneGlass.h"

#include "design/DesignGrid.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// Category and U value are looked up only when services are given; otherwise they become an empty
// string and 0.0.
void setGlass(CGlassUpdateObject& g, std::int32_t kind, const QString& glass, const TakeoffServices* services) {
    g.kind = kind;
    g.glass = glass;
    g.category = services ? services->GetGlassCategory(glass) : QString();
    g.uGlass = services ? services->GetGlassUG(glass) : 0.0;
}

// A pane counts here only if it is not a vent (kind 1) and its fill is 4 or 8. Callers test for a
// vent first.
bool dummyCasement(const PaneRecord& p) { return p.kind != 1 && (p.fill == 4 || p.fill == 8); }

}  // namespace

// The whole map is cleared first, so entries chosen by hand are lost. There is no fill 6 branch
// here, so door panes get fixed glass until the next update.
void InitGlassUpdateObject(CT9Object& item, const TakeoffServices* services) {
    item.glass.clear();
    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        auto g = std::make_unique<CGlassUpdateObject>();
        if (p.kind == 1)
            setGlass(*g, CGlassUpdateObject::VentGlass, item.defaultVentGlass, services);
        else if (dummyCasement(p))
            setGlass(*g, CGlassUpdateObject::DummyCasementGlass, item.defaultVentGlass, services);
        else
            setGlass(*g, CGlassUpdateObject::FixedGlass, item.defaultFixedGlass, services);
        // The keys run "0", "1", … in frozenPanes order, and the update looks entries up by the
        // same index.
        item.glass.insert(QString::number(i), std::move(g));
    }
}

void UpdateGlassUpdateObject(CT9Object& item, const TakeoffServices* services) {
    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i) {
        CGlassUpdateObject* g = item.glass.get(QString::number(i));
        // An index with no entry, for example a pane added after the last init, is skipped rather
        // than created.
        if (!g || g->setByHand) continue;
        const PaneRecord& p = item.frozenPanes[i];
        if (p.kind == 1) {
            setGlass(*g, CGlassUpdateObject::VentGlass, item.defaultVentGlass, services);
        } else if (dummyCasement(p)) {
            setGlass(*g, CGlassUpdateObject::DummyCasementGlass, item.defaultVentGlass, services);
        } else if (p.fill == 6) {
            g->kind = CGlassUpdateObject::DoorGlass;
            g->glass.clear();
            g->category.clear();
            // A pane whose door is missing keeps the door glasses it had.
            if (const CDoorOrderObject* door = TakeoffServices::GetDoorObject(QString::number(p.number), item)) {
                // Every leaf slot gets the same door glass and category.
                g->leafGlass.fill(door->doorGlass);
                g->leafCategory.fill(services ? services->GetGlassCategory(door->doorGlass) : QString());
                g->uGlass = services ? services->GetGlassUG(door->doorGlass) : 0.0;
            }
        } else {
            setGlass(*g, CGlassUpdateObject::FixedGlass, item.defaultFixedGlass, services);
        }
    }
}

}  // namespace qel
