/*
 * Handles doors placed in the frozen panes of a design item. Door type numbers are decoded into
 * codes, names, leaf kinds and opening directions, and these choose the door systems offered and
 * the system values copied into a door order. A door's size and mid rail come from its pane, and
 * UpdateHVBarForDoor turns its section counts into bar positions, both inside the door and from
 * the frame. doorBarRows and editDoorBar list and edit those positions as property rows. A door is
 * linked to its pane by the door-fill value and by the pane number, which serves as the door
 * number.
 */
#include "design/Doors.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "design/DesignGrid.h"
#include "design/Georgian.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// Pane fill value that marks a pane holding a door: addDoor sets it, removeDoor puts 0 back, and
// every scan over the panes skips panes without it.
constexpr int kDoorFill = 6;

// Truncates toward zero, so 2.7 becomes 2 and -2.7 becomes -2; halves of odd thicknesses lose
// their fraction the same way.
std::int32_t trunc32(double v) { return static_cast<std::int32_t>(std::trunc(v)); }

// Numbers of 0 or below, and numbers with no record, give 0, so a missing member adds nothing to
// any offset.
double thicknessOf(const CT9Object& item, std::int32_t number) {
    const CLengthObject* r = number > 0 ? TakeoffServices::GetLengthObject(number, item) : nullptr;
    return r ? r->thickness : 0.0;
}

// A type of 0 is read as type 1; every other value is clamped into 1..kDoorTypes, and callers
// index their tables with the result minus 1.
int typeOf(int type) { return std::clamp(type == 0 ? 1 : type, 1, CDoorOrderObject::kDoorTypes); }

}  // namespace

// With t = type - 1, t/4 picks the leaf kind and t%4 picks the opening, so type 10 gives t = 9,
// leaves[2] and openings[1], which is "DD OILH".
QString doorTypeCode(int type) {
    static const char* const leaves[] = {"SD", "SDM", "DD", "DDM"};
    static const char* const openings[] = {"OIRH", "OILH", "OORH", "OOLH"};
    const int t = typeOf(type) - 1;
    return QStringLiteral("%1 %2").arg(QLatin1String(leaves[t / 4]), QLatin1String(openings[t % 4]));
}

// The four opening texts repeat every four types, in the same order as the codes in doorTypeCode.
QString doorOpeningName(int type) {
    static const char* const texts[] = {"Open In Right Hung", "Open In Left Hung", "Open Out Right Hung",
                                        "Open Out Left Hung"};
    return QString::fromLatin1(texts[(typeOf(type) - 1) % 4]);
}

// For example, type 6 reads as "SDM OILH - Single door with mid rail, Open In Left Hung".
QString doorTypeName(int type) {
    static const char* const leaves[] = {"Single door", "Single door with mid rail", "Double door",
                                         "Double door with mid rail"};
    return QStringLiteral("%1 - %2, %3")
        .arg(doorTypeCode(type), QLatin1String(leaves[(typeOf(type) - 1) / 4]), doorOpeningName(type));
}

// Within each group of four, the first two types open in and the last two open out.
QString doorDirection(int type) {
    return (typeOf(type) - 1) % 4 < 2 ? QStringLiteral("Open In") : QStringLiteral("Open Out");
}

// Types 9 and up are the two double-door groups; the mid-rail groups are 5..8 and 13 and up.
bool isDoubleDoor(int type) { return typeOf(type) >= 9; }
bool hasMidRail(int type) {
    const int t = typeOf(type);
    return (t >= 5 && t <= 8) || t >= 13;
}

// Gives the names of the default door systems that serve the category, whose door type is "Both"
// or matches Single/Double, and whose opening matches the type's direction, in the map's key
// order.
QStringList doorSystemsFor(const CSystemDoc& systems, const QString& category, int type) {
    QStringList out;
    const QString kind = isDoubleDoor(type) ? QStringLiteral("Double") : QStringLiteral("Single");
    for (const auto& [key, s] : systems.doorSystems.map.inKeyOrder()) {
        if (!s->defaultFlag || !doorSystemServes(*s, category)) continue;
        if (s->doorType != QLatin1String("Both") && s->doorType != kind) continue;
        if (s->opening != doorDirection(type)) continue;
        out << s->name;
    }
    return out;
}

// Gives the first record in forEachRecord order whose name matches, or nullptr; the pointer refers
// into systems.
const CDoorSystemObject* doorSystemNamed(const CSystemDoc& systems, const QString& name) {
    const CDoorSystemObject* found = nullptr;
    systems.doorSystems.map.forEachRecord([&](const QString&, const CDoorSystemObject& s) {
        if (!found && s.name == name) found = &s;
    });
    return found;
}

// On the frame side (side flag 1) the pane owns the whole member, but on an inner member it owns
// only half. A left thickness of 70 therefore gives 70 against the frame and 35 against a mullion.
DoorPlace doorPlaceOf(const CT9Object& item, const PaneRecord& pane) {
    DoorPlace place;
    const double left = thicknessOf(item, pane.leftMember);
    place.leftMember = trunc32(pane.leftSide == 1 ? left : left / 2);
    place.bottomMember = trunc32(thicknessOf(item, pane.bottomMember));
    place.glassWidth = pane.glassWidth;
    place.glassHeight = pane.glassHeight;
    place.openingHeight = pane.openingHeight;
    return place;
}

// Holds only the normalised type, its code, the item's quantity and no low threshold;
// applyDoorSystem fills in everything else.
CDoorOrderObject newDoor(int type, const CT9Object& item) {
    CDoorOrderObject door;
    door.doorType = static_cast<std::uint16_t>(typeOf(type));
    door.doorTypeText = doorTypeCode(type);
    door.quantity = item.quantity;
    door.lowThresholdType = QStringLiteral("None");
    return door;
}

// Puts the rails and overlaps back to the system's values, with the leaf overlap taken from the
// system's lock strike stile overlap.
void resetDoorRails(CDoorOrderObject& door, const CDoorSystemObject& s) {
    door.bottomRail = s.bottomRail.thickness;
    door.midRail = s.midRail.thickness;
    door.topRail = s.topRail.thickness;
    door.topOverlap = s.topOverlap;
    door.bottomOverlap = s.bottomOverlap;
    door.leftOverlap = s.leftOverlap;
    door.rightOverlap = s.rightOverlap;
    door.leafOverlap = s.lockStrikeStileOverlap;
}

// Copies a system onto the door and sizes it from the pane. Every general and door question is
// answered "Not Required", and the labour is chosen by leaf kind and mid rail. Any threshold is
// cleared, and the section counts and bars are emptied for setDoorBarCounts and UpdateHVBarForDoor
// to fill.
void applyDoorSystem(CDoorOrderObject& door, const CDoorSystemObject& s, const DoorPlace& place) {
    const int type = door.effectiveDoorType();
    door.systemName = s.name;
    door.generalAnswers = TextMap();
    s.generalQuestions.forEach([&](const QString& q, const QString&) {
        door.generalAnswers.set(q, QStringLiteral("Not Required"));
    });
    door.doorAnswers = TextMap();
    s.doorQuestions.forEach([&](const QString& q, const QString&) {
        door.doorAnswers.set(q, QStringLiteral("Not Required"));
    });
    door.inPieceQuestions = s.pieceQuestions;
    door.inLengthQuestions = s.lengthQuestions;
    door.labour = isDoubleDoor(type) ? (hasMidRail(type) ? s.doubleDoorMidRailLabour : s.doubleDoorLabour)
                                     : (hasMidRail(type) ? s.singleDoorMidRailLabour : s.singleDoorLabour);
    door.lowThresholdType = QStringLiteral("None");
    door.frameAdjustment = 0;
    door.frameThickness = 0;
    resetDoorRails(door, s);
    // Keeps the system's bottom overlap, because applyLowThreshold may later replace
    // bottomOverlap.
    door.bottomOverlapCopy = door.bottomOverlap;
    door.hingeStile = s.hingeStile.thickness;
    door.lockStile = s.lockStile.thickness;
    door.strikeStile = s.strikeStile.thickness;
    door.horizontalBarSize = s.hBar.thickness;
    door.verticalBarSize = s.vBar.thickness;
    // A door that already has glass keeps it; only an empty one gets the system default.
    if (door.doorGlass.isEmpty()) door.doorGlass = s.defaultDoorGlass;
    // The door covers the glass plus its overlaps, so 800 of glass with 20 and 20 overlaps gives a
    // width of 840.
    door.width = place.glassWidth + door.leftOverlap + door.rightOverlap;
    door.height = place.glassHeight + door.topOverlap + door.bottomOverlap;
    door.midRailFromBottom = trunc32(s.midRailFromBottom);
    // Measured from the door's top edge, so height 2000, bottom member 50, bottom overlap 20 and
    // mid rail 1000 from the bottom give 2030 - 20 - 1000 = 1010.
    door.midRailInDoor = hasMidRail(type)
                             ? door.height + place.bottomMember - door.bottomOverlap - door.midRailFromBottom
                             : 0;
    // A double door is split at half its width until setUnequalWidth moves the split.
    door.widthFromLeft = isDoubleDoor(type) ? door.width / 2 : 0;
    door.unequalDoor = 0;
    door.leftLeaf = DoorLeafBars{};
    door.rightLeaf = DoorLeafBars{};
    door.verticalSectionsLeft = door.verticalSectionsRight = 0;
    door.horizontalSectionsTop = door.horizontalSectionsBottom = 0;
}

// Uses the system's first threshold entry of the given type. With no system, no matching entry, or
// the type "None", the threshold is cleared and the system's bottom overlap comes back. Otherwise
// the entry sets the frame values and the bottom overlap, and its mid rail adjustment is added to
// midRailFromBottom.
void applyLowThreshold(CDoorOrderObject& door, const CDoorSystemObject* s, const QString& type) {
    const CMatLowThresholdQObject* entry = nullptr;
    if (s)
        s->lowThresholds.map.forEachRecord([&](const QString&, const CMatLowThresholdQObject& e) {
            if (!entry && e.type == type) entry = &e;
        });
    if (!entry || type == QLatin1String("None")) {
        door.lowThresholdType = QStringLiteral("None");
        door.frameAdjustment = 0;
        door.frameThickness = 0;
        if (s) door.bottomOverlap = s->bottomOverlap;
        return;
    }
    door.lowThresholdType = type;
    door.frameAdjustment = entry->frameAdjustment;
    door.frameThickness = entry->thickness;
    door.bottomOverlap = trunc32(entry->overlap);
    door.midRailFromBottom += trunc32(entry->midRailAdjustment);
}

// Converts a distance from the frame's left edge into the left leaf's width: 900 from the frame, a
// left overlap of 20 and a member allowance of 35 give 885.
void setUnequalWidth(CDoorOrderObject& door, std::int32_t fromLeftOfFrame, std::int32_t leftMemberAllowance) {
    door.unequalDoor = 1;
    door.widthFromLeft = fromLeftOfFrame + door.leftOverlap - leftMemberAllowance;
}

// Checks run in a fixed order: negative counts first, then vertical bars per leaf (the right leaf
// only on double doors), then horizontal entries, where the mid rail counts as one. The result is
// the first problem found, or empty.
QString doorSectionsProblem(const CDoorOrderObject& door) {
    if (door.verticalSectionsLeft < 0 || door.verticalSectionsRight < 0 || door.horizontalSectionsTop < 0 ||
        door.horizontalSectionsBottom < 0)
        return QStringLiteral("Section counts cannot be below 0.");
    if (door.verticalSectionsLeft > DoorLeafBars::kMaxVertical ||
        (isDoubleDoor(door.effectiveDoorType()) && door.verticalSectionsRight > DoorLeafBars::kMaxVertical))
        return QStringLiteral("A door leaf holds at most %1 vertical bars.").arg(DoorLeafBars::kMaxVertical);
    const int entries = hasMidRail(door.effectiveDoorType())
                            ? door.horizontalSectionsTop + door.horizontalSectionsBottom + 1
                            : door.horizontalSectionsTop;
    if (entries > DoorLeafBars::kMaxHorizontal)
        return QStringLiteral("A door leaf holds at most %1 horizontal bars, the mid rail included.")
            .arg(DoorLeafBars::kMaxHorizontal);
    return {};
}

// With a mid rail, the horizontal entries are the top bars, then the mid rail, then the bottom
// bars. Top 2 and bottom 1 give a count of 4 with the mid rail at index 3, counted from 1. A
// single door's right leaf is emptied.
void setDoorBarCounts(CDoorOrderObject& door) {
    const int type = door.effectiveDoorType();
    const auto leaf = [&](DoorLeafBars& l, int vertical) {
        l.verticalCount = vertical;
        if (hasMidRail(type)) {
            l.horizontalCount = door.horizontalSectionsTop + door.horizontalSectionsBottom + 1;
            l.midRailIndex = door.horizontalSectionsTop + 1;
        } else {
            l.horizontalCount = door.horizontalSectionsTop;
            l.midRailIndex = 0;
        }
    };
    leaf(door.leftLeaf, door.verticalSectionsLeft);
    if (isDoubleDoor(type))
        leaf(door.rightLeaf, door.verticalSectionsRight);
    else
        door.rightLeaf = DoorLeafBars{};
}

// Places each bar's centre twice: in door coordinates, from the door's left or top edge, and in
// frame coordinates. x0 and y0 are the pane's left and top member positions, 0 on the frame side.
// s and t are the pane's share of those members, whole or half. The counts must already be set by
// setDoorBarCounts.
void UpdateHVBarForDoor(const CT9Object& item, CDoorOrderObject& d, const PaneRecord& p) {
    const int type = d.effectiveDoorType();
    const bool dbl = isDoubleDoor(type);
    const double leftRecord = thicknessOf(item, p.leftMember), topRecord = thicknessOf(item, p.topMember);
    const double x0 = p.leftSide == 1 ? 0.0 : FindWindowWidthFromLeft(item, p.x1);
    const double s = p.leftSide == 1 ? leftRecord : leftRecord / 2;
    const double y0 = p.topSide == 1 ? 0.0 : FindWindowHeightFromTop(item, p.y1);
    const double t = p.topSide == 1 ? topRecord : topRecord / 2;
    const double v = d.verticalBarSize, h = d.horizontalBarSize;
    const double halfV = std::trunc(v / 2), halfH = std::trunc(h / 2);
    // The picture draws types 1, 3, 5 and 7 hinged on the right, so on these single doors the lock
    // stile is the outer stile before the first bar, and for every other type it is the hinge
    // stile.
    const bool lockOuter = type == 1 || type == 3 || type == 5 || type == 7;
    const double outer = lockOuter ? d.lockStile : d.hingeStile;
    // The left leaf is the whole door on a single door, widthFromLeft on an unequal double, and
    // otherwise half the width.
    const double leafWidth = !dbl ? d.width : d.unequalDoor ? d.widthFromLeft : d.width / 2.0;

    // Vertical bars of the left leaf.
    {
        DoorLeafBars& l = d.leftLeaf;
        const int n = l.usableVertical();
        // On types 9, 11, 13 and 15 the left leaf meets the other leaf with the strike stile; on
        // the other double types it meets with the lock stile, and the right leaf takes the other
        // stile.
        const double meeting = (type == 9 || type == 11 || type == 13 || type == 15) ? d.strikeStile : d.lockStile;
        // The gaps between stiles and bars are equal. For a single door of width 900, stiles of 60
        // and 60, two bars and v 40, the box is (900 - 160)/3, about 233.3, so the centres fall at
        // 60 + 233.3 + 20 = 313 and 60 + 506.7 + 20 = 586.
        const double box = !dbl ? (d.width - d.lockStile - d.hingeStile - n * v) / (n + 1)
                                : (leafWidth - d.leafOverlap - d.hingeStile - meeting - n * v) / (n + 1);
        l.verticalInDoor.fill(0);
        l.verticalFromFrame.fill(0);
        for (int k = 0; k < n; ++k) {
            const double along = (k + 1) * box + k * v;
            l.verticalInDoor[static_cast<std::size_t>(k)] = trunc32(outer + along + v / 2);
            // The door's left edge lies leftOverlap before the glass edge, and the glass edge lies
            // s past x0. This frame value adds the truncated half bar, while the in-door value
            // adds the exact half.
            l.verticalFromFrame[static_cast<std::size_t>(k)] = trunc32(outer - d.leftOverlap + s + along + halfV + x0);
        }
    }
    if (dbl) {
        DoorLeafBars& r = d.rightLeaf;
        const int n = r.usableVertical();
        const double meeting = (type == 9 || type == 11 || type == 13 || type == 15) ? d.lockStile : d.strikeStile;
        // The right leaf's box is what remains of the width after the left leaf, the leaf overlap,
        // the meeting stile and the hinge stile.
        const double box = (d.width - leafWidth - d.leafOverlap - meeting - d.hingeStile - n * v) / (n + 1);
        r.verticalInDoor.fill(0);
        r.verticalFromFrame.fill(0);
        for (int k = 0; k < n; ++k) {
            const double along = (k + 1) * box + k * v;
            r.verticalInDoor[static_cast<std::size_t>(k)] = trunc32(leafWidth + d.leafOverlap + meeting + along + v / 2);
            r.verticalFromFrame[static_cast<std::size_t>(k)] =
                trunc32(leafWidth + s - d.leftOverlap + meeting + d.leafOverlap + along + halfV + x0);
        }
    }

    // Horizontal entries of the left leaf; the right leaf takes them.
    DoorLeafBars& l = d.leftLeaf;
    const int count = l.usableHorizontal();
    l.horizontalInDoor.fill(0);
    l.horizontalFromFrame.fill(0);
    // Gives the centre of the i-th bar, counted from 1, below the top rail with equal boxes; y0
    // and t move it to frame coordinates.
    const auto above = [&](int i, double box, std::size_t at) {
        const double along = i * box + h / 2 + (i - 1) * h;
        l.horizontalInDoor[at] = trunc32(d.topRail + along);
        l.horizontalFromFrame[at] = trunc32(d.topRail - d.topOverlap + t + i * box + halfH + (i - 1) * h + y0);
    };
    if (!hasMidRail(type)) {
        // With height 2000, bottom rail 100, top rail 80, one bar and h 40, the box is (2000 -
        // 220)/2 = 890 and the bar centre falls at 80 + 890 + 20 = 990.
        const double box = (d.height - d.bottomRail - d.topRail - count * h) / (count + 1);
        for (int i = 1; i <= count; ++i) above(i, box, static_cast<std::size_t>(i - 1));
    } else {
        const double m = d.midRailInDoor;
        const int j = l.midRailIndex;
        const int top = d.horizontalSectionsTop, bottom = d.horizontalSectionsBottom;
        // The boxes above the mid rail fill the space between the top rail and the mid rail's
        // upper half; those below fill the space between its lower half and the bottom rail.
        d.midRailFromFrame = trunc32(t + y0 + m - d.topOverlap);
        const double boxAbove = (m - d.midRail / 2.0 - d.topRail - top * h) / (top + 1);
        const double boxBelow = (d.height - m - d.bottomRail - d.midRail / 2.0 - bottom * h) / (bottom + 1);
        for (int i = 1; i <= count; ++i) {
            const std::size_t at = static_cast<std::size_t>(i - 1);
            if (i < j) {
                above(i, boxAbove, at);
            } else if (i == j) {
                l.horizontalInDoor[at] = trunc32(m);
                l.horizontalFromFrame[at] = d.midRailFromFrame;
            } else {
                // q counts the bars below the mid rail, from 1.
                const int q = i - j;
                const double along = d.midRail / 2.0 + q * boxBelow + (q - 1) * h;
                l.horizontalInDoor[at] = trunc32(m + along + h / 2);
                l.horizontalFromFrame[at] = trunc32(m + t - d.topOverlap + along + halfH + y0);
            }
        }
    }
    // Both leaves start with the same drops; editDoorBar can move each leaf's bars on their own
    // afterwards.
    if (dbl) {
        d.rightLeaf.horizontalCount = l.horizontalCount;
        d.rightLeaf.midRailIndex = l.midRailIndex;
        d.rightLeaf.horizontalInDoor = l.horizontalInDoor;
        d.rightLeaf.horizontalFromFrame = l.horizontalFromFrame;
    }
}

CDoorOrderObject* doorOfPane(CT9Object& item, const PaneRecord& pane) {
    // The door record is keyed by the pane number as text; null when the pane has none.
    return TakeoffServices::GetDoorObject(QString::number(pane.number), item);
}

void updateAllDoorBars(CT9Object& item) {
    // Recomputes the bars of every door pane except panes of kind 1, using each door's current
    // counts.
    for (std::size_t i = 0; i < frozenPaneCount(item); ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        if (p.kind == 1 || p.fill != kDoorFill) continue;
        if (CDoorOrderObject* d = doorOfPane(item, p)) UpdateHVBarForDoor(item, *d, p);
    }
}

namespace {

struct DoorRowName {
    int door = 0;       // pane number
    QString part;       // "MidRailfromFrame", "LeftVB", "LeftHB", "RightVB", "RightHB"
    int index = 0;      // from 1
};

// "Dr3 - LeftHB2" gives door 3, part "LeftHB" and index 2. "Dr3 - MidRailfromFrame" has an empty
// index, which converts to 0.
std::optional<DoorRowName> parseDoorRow(const QString& property) {
    static const QRegularExpression re(
        QStringLiteral("^Dr(\\d+) - (MidRailfromFrame|LeftVB|LeftHB|RightVB|RightHB)(\\d*)$"));
    const auto m = re.match(property);
    if (!m.hasMatch()) return std::nullopt;
    return DoorRowName{m.captured(1).toInt(), m.captured(2), m.captured(3).toInt()};
}

}  // namespace

// Each door gives its mid rail row first when it has one, then the left leaf's vertical and
// horizontal rows, then the right leaf's rows on double doors. The values are the positions from
// the frame.
std::vector<DoorBarRow> doorBarRows(const CT9Object& item) {
    std::vector<DoorBarRow> rows;
    for (std::size_t i = 0; i < frozenPaneCount(item); ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        if (p.kind == 1 || p.fill != kDoorFill) continue;
        const CDoorOrderObject* d = TakeoffServices::GetDoorObject(QString::number(p.number), item);
        if (!d) continue;
        const int type = d->effectiveDoorType();
        const QString dr = QStringLiteral("Dr%1 - ").arg(p.number);
        if (hasMidRail(type)) rows.push_back({dr + QStringLiteral("MidRailfromFrame"), d->midRailFromFrame});
        const auto leaf = [&](const DoorLeafBars& l, const QString& side) {
            for (int k = 0; k < l.usableVertical(); ++k)
                rows.push_back({dr + side + QStringLiteral("VB%1").arg(k + 1),
                                l.verticalFromFrame[static_cast<std::size_t>(k)]});
            int number = 0;
            for (int k = 0; k < l.usableHorizontal(); ++k) {
                // The HB numbers count bars only: with the mid rail at index 2 among three
                // entries, entries 1 and 3 become HB1 and HB2.
                if (hasMidRail(type) && k + 1 == l.midRailIndex) continue;
                rows.push_back({dr + side + QStringLiteral("HB%1").arg(++number),
                                l.horizontalFromFrame[static_cast<std::size_t>(k)]});
            }
        };
        leaf(d->leftLeaf, QStringLiteral("Left"));
        if (isDoubleDoor(type)) leaf(d->rightLeaf, QStringLiteral("Right"));
    }
    return rows;
}

bool isDoorBarRow(const QString& property) { return parseDoorRow(property).has_value(); }

// Moves one bar to a frame position. Error text is returned only for a value that breaks the bar
// order or leaves the door or its leaf. A row naming no door, no such bar, or a part the door
// lacks returns empty without any change, the same as a success.
QString editDoorBar(CT9Object& item, const QString& property, std::int32_t value) {
    const auto row = parseDoorRow(property);
    if (!row) return {};
    const PaneRecord* pane = nullptr;
    for (std::size_t i = 0; i < frozenPaneCount(item) && !pane; ++i)
        if (item.frozenPanes[i].fill == kDoorFill && item.frozenPanes[i].number == row->door) pane = &item.frozenPanes[i];
    CDoorOrderObject* d = pane ? doorOfPane(item, *pane) : nullptr;
    if (!d) return {};
    const int type = d->effectiveDoorType();
    // The frame position of the door's left and top edges.
    const double leftRecord = thicknessOf(item, pane->leftMember), topRecord = thicknessOf(item, pane->topMember);
    const double x0 = pane->leftSide == 1 ? 0.0 : FindWindowWidthFromLeft(item, pane->x1);
    const double y0 = pane->topSide == 1 ? 0.0 : FindWindowHeightFromTop(item, pane->y1);
    // The door's edge in the frame is the member position plus the pane's share of the member,
    // minus the overlap.
    const double doorLeft = x0 + (pane->leftSide == 1 ? leftRecord : leftRecord / 2) - d->leftOverlap;
    const double doorTop = y0 + (pane->topSide == 1 ? topRecord : topRecord / 2) - d->topOverlap;
    const QString hError = QStringLiteral("HBar drop Error..!!!");
    const QString vError = QStringLiteral("VBar from Left Error..!!!");

    if (row->part == QLatin1String("MidRailfromFrame")) {
        if (!hasMidRail(type)) return {};
        const double inDoor = value - doorTop;
        if (inDoor <= 0 || inDoor >= d->height) return hError;
        // Every horizontal entry of both leaves, including the mid rail's own, shifts by the same
        // amount, so each keeps its distance to the mid rail.
        const std::int32_t diff = value - d->midRailFromFrame;
        d->midRailFromFrame = value;
        d->midRailInDoor += diff;
        for (DoorLeafBars* l : {&d->leftLeaf, &d->rightLeaf})
            for (int k = 0; k < l->usableHorizontal(); ++k) {
                l->horizontalFromFrame[static_cast<std::size_t>(k)] += diff;
                l->horizontalInDoor[static_cast<std::size_t>(k)] += diff;
            }
        return {};
    }
    const bool right = row->part.startsWith(QLatin1String("Right"));
    if (right && !isDoubleDoor(type)) return {};
    DoorLeafBars& l = right ? d->rightLeaf : d->leftLeaf;
    const bool vertical = row->part.endsWith(QLatin1String("VB"));
    if (vertical) {
        const int k = row->index - 1;
        if (k < 0 || k >= l.usableVertical()) return {};
        for (int o = 0; o < l.usableVertical(); ++o) {
            const std::int32_t at = l.verticalFromFrame[static_cast<std::size_t>(o)];
            // Bars after this one must not lie to the left of the new value, and bars before it
            // must not lie to the right; an equal value passes.
            if ((o > k && at < value) || (o < k && at > value)) return vError;
        }
        const double inDoor = value - doorLeft;
        // The split keeps each leaf's bars on its own side: with width 1800 split equally at 900,
        // a left bar at 950 inside the door is refused.
        const double split = d->unequalDoor ? d->widthFromLeft : d->width / 2.0;
        if (inDoor <= 0 || inDoor >= d->width) return vError;
        if (isDoubleDoor(type) && !right && inDoor >= split) return vError;
        if (right && inDoor <= split) return vError;
        const std::int32_t diff = value - l.verticalFromFrame[static_cast<std::size_t>(k)];
        l.verticalFromFrame[static_cast<std::size_t>(k)] = value;
        // The in-door position moves by the same difference, so the two positions stay consistent.
        l.verticalInDoor[static_cast<std::size_t>(k)] += diff;
        return {};
    }
    // A horizontal bar, counted without the mid rail.
    int k = -1, number = 0;
    // Finds the entry holding the index-th bar, skipping the mid rail, the same way doorBarRows
    // numbered it.
    for (int e = 0; e < l.usableHorizontal(); ++e) {
        if (hasMidRail(type) && e + 1 == l.midRailIndex) continue;
        if (++number == row->index) k = e;
    }
    if (k < 0) return {};
    for (int o = 0; o < l.usableHorizontal(); ++o) {
        const std::int32_t at = l.horizontalFromFrame[static_cast<std::size_t>(o)];
        if ((o > k && at < value) || (o < k && at > value)) return hError;
    }
    const double inDoor = value - doorTop;
    if (inDoor <= 0 || inDoor >= d->height) return hError;
    const std::int32_t diff = value - l.horizontalFromFrame[static_cast<std::size_t>(k)];
    l.horizontalFromFrame[static_cast<std::size_t>(k)] = value;
    l.horizontalInDoor[static_cast<std::size_t>(k)] += diff;
    return {};
}

// The door takes the pane's number as its door number, and the pane gets the door fill and the
// door's type. The reference points into item.doors.
CDoorOrderObject& addDoor(CT9Object& item, std::size_t pane, CDoorOrderObject door) {
    PaneRecord& p = item.frozenPanes[pane];
    door.doorNumber = QString::number(p.number);
    const QString key = item.doors.add(std::make_unique<CDoorOrderObject>(std::move(door)));
    p.fill = kDoorFill;
    p.doorType = item.doors.map.get(key)->effectiveDoorType();
    return *item.doors.map.get(key);
}

// Only the first door record with this pane's number is removed. The glass record is looked up by
// the pane's index rather than its number. Without services the glass category is empty and its U
// value is 0.
void removeDoor(CT9Object& item, std::size_t pane, const TakeoffServices* services) {
    PaneRecord& p = item.frozenPanes[pane];
    const QString number = QString::number(p.number);
    QStringList keys;
    item.doors.map.forEachRecord([&](const QString& key, const CDoorOrderObject& d) {
        if (d.doorNumber == number) keys << key;
    });
    if (!keys.isEmpty()) item.doors.map.remove(keys.first());
    p.fill = 0;
    p.doorType = 0;
    // The pane is fixed glass again, with the default fixed glass.
    if (CGlassUpdateObject* g = item.glass.get(QString::number(pane))) {
        g->kind = CGlassUpdateObject::FixedGlass;
        g->setByHand = 0;
        g->glass = item.defaultFixedGlass;
        g->category = services ? services->GetGlassCategory(g->glass) : QString();
        g->uGlass = services ? services->GetGlassUG(g->glass) : 0.0;
    }
}

// Above the door, a frame top gets the outer-above list, while a transom gets the transom-above
// list and its above-door flag. Below the door, a frame bottom gets the bottom-below list, while
// an inner member gets the transom-above list. Each side member gets a copy of every side line
// appended, adjusted by the opening height minus the member length, so 2100 against 2400 gives
// -300.
void UpdateMaterialAroundDoor(CT9Object& item, const CSystemObject& system, const PaneRecord& pane,
                              const DoorSurround& answers) {
    const CSystemObject::DoorSurroundBlock& door = system.door;
    const auto replace = [](CLengthObject* r, const MaterialList& list, std::int32_t thickness) {
        if (!r) return;
        r->materials = list;
        r->thickness = thickness;
    };
    if (answers.above) {
        CLengthObject* top = TakeoffServices::GetLengthObject(pane.topMember, item);
        if (pane.topSide == 1) {
            replace(top, door.outerAbove, door.outerAboveThickness);
        } else if (top) {
            replace(top, door.transomAbove, door.transomAboveThickness);
            top->cut.aboveDoor = 1;
        }
    }
    if (answers.below) {
        CLengthObject* bottom = TakeoffServices::GetLengthObject(pane.bottomMember, item);
        if (pane.bottomSide == 1)
            replace(bottom, door.bottomBelow, door.bottomBelowThickness);
        else
            replace(bottom, door.transomAbove, door.transomAboveThickness);
    }
    if (answers.side) {
        for (std::int32_t number : {pane.leftMember, pane.rightMember}) {
            CLengthObject* r = TakeoffServices::GetLengthObject(number, item);
            if (!r) continue;
            // Each line continues the member's own numbering.
            for (const auto& [key, line] : door.side.map.inKeyOrder()) {
                auto copy = std::make_unique<COrderMaterialObject>(*line);
                copy->adjustment = pane.openingHeight - r->length;
                r->materials.add(std::move(copy));
            }
        }
    }
}

// Allowed only on a design with exactly one frozen pane and cut style "MLM".
bool lowThresholdAllowed(const CT9Object& item) {
    return frozenPaneCount(item) == 1 && item.cutStyle == QLatin1String("MLM");
}

// Uses the threshold type already chosen on the door, for example by applyLowThreshold. The
// entry's materials and thickness replace the single pane's bottom member, the side members take
// the door's frame adjustment, and the bars are placed again.
QString convertToLowThreshold(CT9Object& item, CDoorOrderObject& door, const CDoorSystemObject& system) {
    if (!lowThresholdAllowed(item)) return QStringLiteral("Low Threshold needs a one pane design of cut style MLM.");
    const CMatLowThresholdQObject* entry = nullptr;
    system.lowThresholds.map.forEachRecord([&](const QString&, const CMatLowThresholdQObject& e) {
        if (!entry && e.type == door.lowThresholdType) entry = &e;
    });
    if (!entry) return QStringLiteral("Please choose a Low Threshold type for the door first.");
    const PaneRecord& p = item.frozenPanes[0];
    if (CLengthObject* bottom = TakeoffServices::GetLengthObject(p.bottomMember, item)) {
        bottom->materials = entry->materials;
        bottom->thickness = trunc32(entry->thickness);
    }
    for (std::int32_t side : {p.leftMember, p.rightMember})
        if (CLengthObject* r = TakeoffServices::GetLengthObject(side, item))
            r->cut.lowThresholdAdjustment = trunc32(door.frameAdjustment);
    UpdateHVBarForDoor(item, door, p);
    return {};
}

// Draws the frame with 20 pixels left free at the bottom for the type code. A double door has two
// leaves hinged at the outer edges, and a single door is hinged on the right for odd types. Solid
// opening lines mean open in and dashed lines mean open out; a mid rail is drawn at 60 % of the
// height.
QImage doorTypePicture(int type, int width, int height) {
    const int t = typeOf(type);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF frame(6, 4, width - 12, height - 24);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(frame);
    const bool dbl = isDoubleDoor(t);
    const bool in = doorDirection(t) == QLatin1String("Open In");
    const bool rightHung = (t - 1) % 2 == 0;
    std::vector<QRectF> leaves;
    if (dbl) {
        leaves.push_back(QRectF(frame.left() + 4, frame.top() + 4, frame.width() / 2 - 5, frame.height() - 8));
        leaves.push_back(QRectF(frame.center().x() + 1, frame.top() + 4, frame.width() / 2 - 5, frame.height() - 8));
    } else {
        leaves.push_back(frame.adjusted(4, 4, -4, -4));
    }
    p.setPen(QPen(QColor(0, 100, 0), 1.5));
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const QRectF& leaf = leaves[i];
        p.setBrush(QColor(210, 230, 245));
        p.drawRect(leaf);
        if (hasMidRail(t)) {
            const double y = leaf.top() + leaf.height() * 0.6;
            p.drawLine(QPointF(leaf.left(), y), QPointF(leaf.right(), y));
        }
        // The opening lines meet at the hinged side.
        const bool hingeRight = dbl ? i == 1 : rightHung;
        const double hx = hingeRight ? leaf.right() : leaf.left();
        const double ox = hingeRight ? leaf.left() : leaf.right();
        p.setPen(QPen(Qt::black, 1, in ? Qt::SolidLine : Qt::DashLine));
        // Both lines run from the opening side's corners to the middle of the hinged side.
        p.drawLine(QPointF(ox, leaf.top()), QPointF(hx, leaf.center().y()));
        p.drawLine(QPointF(ox, leaf.bottom()), QPointF(hx, leaf.center().y()));
        p.setPen(QPen(QColor(0, 0, 160), 3));
        for (double f : {0.15, 0.5, 0.85}) {
            const double y = leaf.top() + leaf.height() * f;
            p.drawLine(QPointF(hx, y - 4), QPointF(hx, y + 4));
        }
        // Restores the outline pen that the opening lines and hinge marks replaced, ready for the
        // next leaf.
        p.setPen(QPen(QColor(0, 100, 0), 1.5));
    }
    p.setPen(Qt::black);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, height - 18, width, 16), Qt::AlignCenter, doorTypeCode(t));
    return image;
}

}  // namespace qel
