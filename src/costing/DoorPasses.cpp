// The doors placed in a window, shopfront or door item: members, bars,
// glass, beads, questions, hardware rules and attachment rules, each on the
// door system's own report rows.
#include "costing/HardwareRules.h"
#include "costing/MemberGeometry.h"
#include "costing/PassSupport.h"
#include "data/DoorOrderObject.h"
#include "data/DoorSystemObject.h"
#include "data/SystemDoc.h"

namespace qel {

using namespace passes;

struct TakeoffEngine::Door {
    const Item& it;
    const PaneRecord& pane;
    std::size_t index;  // of the pane, which keys its glass entry
    const CDoorOrderObject& door;
    const CDoorSystemObject& system;
    ItemContext ctx;  // the item's, with the door's number and hardware colours

    bool passes(const QString& section, SectionFilter filter) const {
        return sectionPasses(system.reportRows, section, filter);
    }
};

namespace {

// The door types open right hung when odd ("OIRH", "OORH"), else left hung.
QString doorHinge(const CDoorOrderObject& door) {
    return door.effectiveDoorType() % 2 == 1 ? QStringLiteral("RIGHT HUNG") : QStringLiteral("LEFT HUNG");
}

std::vector<DoorLeaf> leavesOf(const CDoorOrderObject& door) {
    if (isDoubleDoor(door)) return {DoorLeaf::Left, DoorLeaf::Right};
    return {DoorLeaf::Left};
}

// Rows are counted from the top rail (entries are measured from the door's
// top edge): row r ends at entry r, so the rows up to the mid-rail entry
// lie above the mid rail and take the leaf's top glass.
bool belowMidRail(const CDoorOrderObject& door, const DoorLeafBars& bars, std::int32_t row) {
    return hasMidRail(door) && row > bars.midRailIndex;
}

}  // namespace

void TakeoffEngine::doors(const Item& it, bool glassOnly) {
    const std::size_t n = panesInUse(it.item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& pane = it.item.frozenPanes[i];
        if (pane.fill != kDoorFill) continue;
        // A door belongs to its pane by the pane's number, whatever its key.
        // A door that cannot be taken off is noted and skipped alone: the
        // item's other doors are still made.
        const CDoorOrderObject* door = TakeoffServices::GetDoorObject(QString::number(pane.number), it.item);
        if (!door) {
            m_sink.messages().add(m_settings.cuttingList ? QStringLiteral("Door not found.!!!")
                                                         : QStringLiteral("Door not found.!!"));
            continue;
        }
        const CDoorSystemObject* system = m_services.GetDoorSystemObject(door->systemName);
        if (!system) {
            m_sink.messages().add(QStringLiteral("ERROR..System not found..!!!"));
            continue;
        }
        ItemContext ctx = it.ctx;
        ctx.door = pane.number;
        ctx.doorHardware = HardwareColours{door->handleColour, door->hingeColour};
        const Door d{it, pane, i, *door, *system, ctx};
        if (glassOnly) {
            doorGlass(d);
            continue;
        }
        const QString dummy = QStringLiteral("Dummy");
        if (d.passes(dummy, m_settings.filter))
            m_sink.addLabour(ctx, LabourCall{QStringLiteral("Door"), double(door->labour), it.qty, 1,
                                             QStringLiteral("Door")});
        doorMembers(d);
        doorGlass(d);
        doorQuestions(d);
        // The cutting list takes no hardware, and its attachment rules are unfiltered.
        if (!m_settings.cuttingList) doorRules(d);
        if (m_settings.cuttingList || d.passes(dummy, m_settings.filter))
            attachmentRules(ctx, it.qty, system->attachmentRules, dummy);
    }
}

void TakeoffEngine::doorMembers(const Door& d) {
    const CDoorOrderObject& door = d.door;
    const CDoorSystemObject& s = d.system;
    const auto cut = [&](const MaterialList& list, double mm, std::int64_t count, const QString& section) {
        if (!m_settings.cuttingList && !d.passes(section, m_settings.filter)) return;
        list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
            length(d.ctx, m.code, mm + m.adjustment, count, section);
        });
    };
    for (const DoorMemberCut& member : doorMemberCuts(door, s))
        cut(*member.materials, member.length, member.count, member.section);

    // Glazing bars: the vertical ones between the rails (each side of a mid
    // rail apart), the horizontal ones across every sub-pane above them.
    const double v = 2.0 * s.vBarCuttingAdjustment, h = 2.0 * s.hBarCuttingAdjustment;
    const std::int32_t halfMid = door.midRail / 2;
    for (DoorLeaf leaf : leavesOf(door)) {
        const DoorLeafBars& bars = leaf == DoorLeaf::Left ? door.leftLeaf : door.rightLeaf;
        const std::int64_t vertical = bars.usableVertical();
        if (vertical > 0) {
            if (!hasMidRail(door)) {
                cut(s.vBar.materials, door.height - door.topRail - door.bottomRail + v, vertical,
                    QStringLiteral("Top V Bar"));
            } else {
                // The mid rail's position is measured from the door's top edge.
                cut(s.vBar.materials, door.height - door.bottomRail - halfMid - door.midRailInDoor + v, vertical,
                    QStringLiteral("Bottom V Bar"));
                cut(s.vBar.materials, door.midRailInDoor - door.topRail - halfMid + v, vertical,
                    QStringLiteral("Top V Bar"));
            }
        }
        const PaneSplit split = doorLeafSplit(door, leaf);
        const int horizontal = bars.usableHorizontal();
        for (int k = 1; k <= horizontal && std::size_t(k) < split.rows.size(); ++k) {
            if (hasMidRail(door) && k == bars.midRailIndex) continue;
            const QString section =
                belowMidRail(door, bars, k) ? QStringLiteral("Bottom H Bar") : QStringLiteral("Top H Bar");
            for (double width : split.columns) {
                if (width == 0.0) break;
                cut(s.hBar.materials, width + h, 1, section);
            }
        }
    }
}

void TakeoffEngine::doorGlass(const Door& d) {
    const CDoorOrderObject& door = d.door;
    const CDoorSystemObject& s = d.system;
    const bool glassPasses = !m_settings.cuttingList && d.passes(QStringLiteral("Fixed Glass"), m_settings.filter);
    const QString beadSection = QStringLiteral("Bead");
    const bool beadPasses = d.passes(beadSection, m_settings.filter);
    if (!glassPasses && !beadPasses) return;
    const CGlassUpdateObject* entry = d.it.item.glass.get(QString::number(d.index));
    for (DoorLeaf leaf : leavesOf(door)) {
        const DoorLeafBars& bars = leaf == DoorLeaf::Left ? door.leftLeaf : door.rightLeaf;
        const PaneSplit split = doorLeafSplit(door, leaf);
        char16_t letter = u'a';
        for (std::size_t r = 0; r < split.rows.size(); ++r) {
            const std::int32_t row = std::int32_t(r + 1);
            const bool below = belowMidRail(door, bars, row);
            const std::size_t part = leaf == DoorLeaf::Left ? (below ? CGlassUpdateObject::LB : CGlassUpdateObject::LT)
                                                            : (below ? CGlassUpdateObject::RB : CGlassUpdateObject::RT);
            QString glassText = entry ? entry->leafGlass[part] : QString();
            if (glassText.isEmpty()) glassText = door.doorGlass;
            for (double width : split.columns) {
                if (width == 0.0) break;
                const double height = split.rows[r];
                const QChar sub(letter++);
                if (glassPasses) {
                    GlassPaneCall c;
                    c.glassText = glassText;
                    c.glassCode = codeOf(glassText);
                    c.width = width + 2.0 * s.glassInsertWidth;
                    c.height = height + 2.0 * s.glassInsertHeight;
                    c.unitQuantity = 1;
                    c.orderQuantity = d.it.qty;
                    c.itemNumber = d.ctx.number;
                    c.kind = PaneKind::DoorSubPane;
                    c.paneNumber = d.pane.number;
                    c.paneIndex = std::int32_t(d.index);
                    c.subPane = sub;
                    c.doorLeaf = std::int32_t(leaf);
                    c.doorRow = row;
                    c.printedName =
                        QStringLiteral("(%1)%2 * %3").arg(sub).arg(std::int64_t(c.width)).arg(std::int64_t(c.height));
                    c.paneText = d.it.item.reference;
                    c.minimumArea = d.it.item.minimumGlassArea;
                    takeGlassPane(d.ctx, c, door.systemName);
                    s.piecesPerGlass.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                        piece(d.ctx, m.code, m.quantity, QStringLiteral("Fixed Glass"));
                    });
                }
                if (beadPasses)
                    s.bead.materials.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                        length(d.ctx, m.code, width + 2.0 * s.beadWidthAdjustment + m.adjustment, 2, beadSection);
                        length(d.ctx, m.code, height + 2.0 * s.beadHeightAdjustment + m.adjustment, 2, beadSection);
                    });
            }
        }
    }
}

void TakeoffEngine::doorQuestions(const Door& d) {
    const QuestionScope scope{d.ctx, d.system.reportRows, double(d.door.width), double(d.door.height)};
    QString text = lengthQuestions(scope, d.door.inLengthQuestions.map);
    if (!m_settings.cuttingList) text += pieceQuestions(scope, d.door.inPieceQuestions.map);
    if (!text.isEmpty()) m_sink.addItemText(d.ctx, text);
}

// The door's hardware questions: the answer names a rule category whose
// rules are tried on the door's size and glass weight as on a vent.
void TakeoffEngine::doorRules(const Door& d) {
    const double glassWeight = m_services.GetMaterialWeight(codeOf(d.door.doorGlass));
    const double w = d.door.width, h = d.door.height;
    const VentRuleInput in{w, h, w * h / 1000000.0 * glassWeight, doorHinge(d.door)};
    QString text;
    forEachRuleAnswer(d.system.reportRows, d.door.doorAnswers,
                      [&](const QString& question, const CRuleCategoryObject& category) {
                          const VentRuleOutcome out = matchVentRules(category, in);
                          for (const CRuleObject* rule : out.applied)
                              rule->materials.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                                  piece(d.ctx, m.code, m.quantity, question);
                              });
                          if (out.applied.empty())
                              m_sink.messages().add(doorRuleNote(
                                  {d.ctx.number, d.ctx.reference, question, d.ctx.quantity, d.pane.number}, in));
                          QStringList chosen;
                          if (!out.applied.empty()) chosen << appliedRulesText(QStringLiteral("Door "), out.applied);
                          text += questionText(question, chosen);
                      });
    if (!text.isEmpty()) m_sink.addItemText(d.ctx, text);
}

}  // namespace qel
