// The member, dummy-bar, add-on and length-rule passes of a window,
// shopfront or door item.
#include <cmath>

#include "costing/HardwareRules.h"
#include "costing/MemberGeometry.h"
#include "costing/PassSupport.h"
#include "data/SystemDoc.h"

namespace qel {

using namespace passes;

// Empty text is never passed on to the sink.
void TakeoffEngine::itemText(const Item& it, const QString& text) {
    if (!text.isEmpty()) m_sink.addItemText(it.ctx, text);
}

void TakeoffEngine::memberLengths(const Item& it, const CLengthObject& member, double mm, const QString& section) {
    // A member not cut into bar pieces goes through lengths once. Otherwise each of its materials
    // cuts the member length plus that material's adjustment into bar pieces, one length call per
    // piece.
    if (!cutIntoBarPieces(member, it.item)) return lengths(it, member.materials, mm, 1, section);
    member.materials.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        for (double piece : barPieces(mm + m.adjustment, it.item)) length(it.ctx, m.code, piece, 1, section);
    });
}

void TakeoffEngine::mullion(const Item& it) {
    const QString section = QStringLiteral("Mullion");
    if (!passes(it, section)) return;
    // Only mullions, in member-number order. Each mullion adds its labour, its cut length and the
    // system's mullion in-piece materials once.
    for (const CLengthObject* m : membersByNumber(it.item)) {
        if (m->kind != CLengthObject::Mullion) continue;
        labour(it, QStringLiteral("Mullion"), it.system.mullion.labour, QStringLiteral("Length"));
        memberLengths(it, *m, mullionCutLength(*m, it.item, it.system), section);
        pieces(it, it.system.mullion.materials.inPiece, 1, section);
    }
}

// Dummy bars are cut from the system's mullion and transom profiles, each
// at the glass it crosses plus twice the dummy insert.
void TakeoffEngine::dummyMullion(const Item& it) {
    const QString section = QStringLiteral("Dummy Mullion");
    if (!passes(it, section)) return;
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        // The pane's count is clamped into 0 to kMaxDummyBars before use.
        const std::int64_t bars = std::clamp<std::int32_t>(p.dummyMullionCount, 0, PaneRecord::kMaxDummyBars);
        // For example, a glass height of 800 and a dummy insert of 10 give bars of 820 each.
        if (!splitByDummyBars(p) || bars < 1) continue;
        // Every dummy mullion of the pane is cut, as the work order lists them.
        lengths(it, it.system.mullion.materials.inLength, p.glassHeight + 2.0 * it.system.mullion.dummyInsert, bars,
                section);
    }
}

void TakeoffEngine::dummyTransome(const Item& it) {
    const QString section = QStringLiteral("Dummy Transome");
    if (!passes(it, section)) return;
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        // The same clamp as for dummy mullions applies.
        const std::int64_t bars = std::clamp<std::int32_t>(p.dummyTransomCount, 0, PaneRecord::kMaxDummyBars);
        if (!splitByDummyBars(p) || bars < 1) continue;
        // One run of the pane's dummy transoms across each column.
        for (double column : dummyBarSplit(p, it.system).columns) {
            lengths(it, it.system.transom.materials.inLength, column + 2.0 * it.system.transom.dummyInsert, bars,
                    section);
            // Labour goes straight to the sink once per column. Its order quantity is bars times
            // the item quantity: 2 bars on an item quantity of 3 give 6 for the order and 2 for
            // one item.
            m_sink.addLabour(it.ctx, LabourCall{QStringLiteral("Transome"), it.system.transom.labour, bars * it.qty,
                                                bars, QStringLiteral("Length")});
        }
    }
}

void TakeoffEngine::dummyVent(const Item& it) {
    const QString section = QStringLiteral("Dummy Vent");
    if (!passes(it, section)) return;
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        // Only panes of kind 0 filled as a dummy vent, with or without bars, qualify.
        if (p.kind != 0 || (p.fill != kDummyVent && p.fill != kDummyVentBars)) continue;
        labour(it, QStringLiteral("Dummy Vent"), it.system.vent.dummyLabour, QStringLiteral("Box"));
        // Each dummy vent takes two widths and two heights of its sash size, plus the per-box
        // pieces once.
        const SashSize sash = ventSashSize(p, it.system);
        lengths(it, it.system.vent.materials.width, sash.width, 2, section);
        lengths(it, it.system.vent.materials.height, sash.height, 2, section);
        pieces(it, it.system.vent.dummyPerBox, 1, section);
    }
}

// The add-on frames the item where it is fitted: across the top between the
// side add-ons, down each side from the top add-on to the cill.
void TakeoffEngine::addOn(const Item& it) {
    const QString section = QStringLiteral("Add On");
    if (!passes(it, section)) return;
    const QString code = codeOf(it.item.addOnMaterial);
    // An item without an add-on material code gets no add-on.
    if (code.isEmpty()) return;
    const double deduction = it.item.addOnWidth;
    // The number of side add-ons, from 0 to 2.
    const int sides = (it.item.addOnLeft != 0 ? 1 : 0) + (it.item.addOnRight != 0 ? 1 : 0);
    // A top width of 1200 with an add-on width of 40 on both sides gives 1120.
    if (it.item.addOnTop != 0) length(it.ctx, code, it.item.width - sides * deduction, 1, section);
    // A height of 2100 with a cill of 30 and a top add-on of 40 gives sides of 2030.
    const double side = double(it.item.height) - it.item.cill - (it.item.addOnTop != 0 ? deduction : 0.0);
    for (int k = 0; k < sides; ++k) length(it.ctx, code, side, 1, section);
}

void TakeoffEngine::dummyBarGlass(const Item& it) {
    if (!passes(it, QStringLiteral("Dummy T/M Vent Glass"))) return;
    const CSystemObject::GlassInsert& insert = it.system.ventGlassInsert;
    QString text;
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = it.item.frozenPanes[i];
        if (!splitByDummyBars(p)) continue;
        const PaneSplit split = dummyBarSplit(p, it.system);
        QStringList listed;
        // Letters run row by row across the whole pane and restart at 'a' for each pane. Two rows
        // of two columns give a and b on the top row, then c and d.
        char16_t letter = u'a';
        std::int32_t row = 0;
        for (double height : split.rows) {
            ++row;
            for (double width : split.columns) {
                const QChar sub(letter++);
                const double w = width + 2.0 * insert.width, h = height + 2.0 * insert.height;
                glass(it, p, i, PaneKind::DummyBar, w, h, QStringLiteral("VG%1(%2)").arg(p.number).arg(sub), sub);
                // The listed sizes are cut to whole millimetres by the integer casts, while the
                // pane itself keeps the unrounded size.
                listed << QStringLiteral("(%1)%2 * %3").arg(sub).arg(std::int64_t(w)).arg(std::int64_t(h));
            }
        }
        text += QStringLiteral(" V%1 = ").arg(p.number) + listed.join(QStringLiteral(", "));
    }
    // The heading is added only when at least one pane was split.
    if (!text.isEmpty()) itemText(it, QStringLiteral("\n\nDummy MT Glass :") + text);
}

// Length rules: each rule of the system's length rule category puts its
// materials along the members of its target at its spacing (the rule's
// range maximum).
void TakeoffEngine::lengthRules(const Item& it) {
    const QString section = QStringLiteral("Dummy");
    // The pass needs both its section enabled and a length rule category named on the system.
    if (!passes(it, section) || it.system.lengthRules.isEmpty()) return;
    const CSystemDoc* doc = m_services.sources().systems;
    if (!doc) return;
    const CRuleCategoryObject* category = nullptr;
    // The first category with the system's name is used, and later matches are ignored.
    doc->lengthRules.map.forEachRecord([&](const QString&, const CRuleCategoryObject& c) {
        if (!category && c.name == it.system.lengthRules) category = &c;
    });
    if (!category) return;
    const CSystemObject& s = it.system;
    const CT9Object& item = it.item;
    const std::size_t n = panesInUse(item);
    // Rules are taken in key order.
    for (const auto& [key, rule] : category->rules.map.inKeyOrder()) {
        const double spacing = rule->rangeMax;
        // A rule whose spacing usableSpacing rejects is skipped; that check reports to the sink's
        // messages.
        if (!usableSpacing(category->name, rule->type, spacing, m_sink.messages())) continue;
        const auto count = [&](double mm) { return lengthRuleCount(mm, spacing); };
        double total = 0.0;
        if (rule->type == QLatin1String("OUTER")) {
            // OUTER counts along all four sides of the frame.
            total = 2.0 * count(item.width) + 2.0 * count(item.height);
        } else if (rule->type == QLatin1String("MULLION") || rule->type == QLatin1String("TRANSOME")) {
            const int kind = rule->type == QLatin1String("MULLION") ? CLengthObject::Mullion : CLengthObject::Transom;
            for (const CLengthObject* m : membersByNumber(item))
                if (m->kind == kind) total += double(wholeLengthRuleCount(m->length, spacing));
        } else if (rule->type == QLatin1String("VENT")) {
            for (std::size_t i = 0; i < n; ++i) {
                const PaneRecord& p = item.frozenPanes[i];
                // Kind 1 panes are vents; each vent is counted around its sash.
                if (p.kind != 1) continue;
                const SashSize sash = ventSashSize(p, s);
                total += 2.0 * count(sash.width) + 2.0 * count(sash.height);
            }
        } else if (rule->type == QLatin1String("REBATE CHANGER")) {
            for (std::size_t i = 0; i < n; ++i) {
                const PaneRecord& p = item.frozenPanes[i];
                if (p.fill != 2 && p.fill != 3 && p.fill != kRcFill && p.fill != kZRcFill) continue;
                // Vents use the vent rebate changer's overlap, Z fills the Z transom's, and all
                // others the plain rebate changer's.
                const double overlap = p.kind == 1         ? s.rcVent.overlap
                                       : p.fill == kZRcFill ? s.rcZTransom.overlap
                                                            : s.rebateChanger.overlap;
                total += 2.0 * count(p.glassWidth + 2.0 * overlap) + 2.0 * count(p.glassHeight + 2.0 * overlap);
            }
        } else if (rule->type == QLatin1String("CILL")) {
            // A cill rule counts only when the cill is over 1, doubling the count along the width
            // plus its addition.
            if (item.cill > 1) total = 2.0 * count(item.width + item.cillWidthAddition);
        }
        // A rule that counts nothing adds no pieces.
        if (total <= 0.0) continue;
        rule->materials.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
            // The count is fractional: the whole number is taken of the
            // quantity for the order and of the quantity for one item.
            PieceCall c;
            c.code = m.code;
            // The two quantities are truncated separately, so the order's is not the unit's times
            // the item quantity. A quantity of 1 with a total of 2.5 and an item quantity of 3
            // gives 2 per item but 7 for the order.
            c.unitQuantity = std::trunc(double(m.quantity) * total);
            c.orderQuantity = std::trunc(double(m.quantity) * double(it.qty) * total);
            c.keyText = it.ctx.key;
            c.section = section;
            m_sink.addPieces(it.ctx, c);
        });
    }
}

}  // namespace qel
