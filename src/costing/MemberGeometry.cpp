/*
 * Works out the sizes of a design item's members and glass from its frozen panes, its cut-length
 * records and its window system, and the sizes of a door's glass and members from the door order
 * and its door system. The small helpers in the unnamed namespace bound the pane scan and find
 * members by number. paneBoundedBy links a member to the pane it bounds, and the cut-length
 * functions use it to swap a stored length for that pane's glass size. barPieces and the split
 * functions then divide lengths and glass. No state is kept between calls: every function reads
 * only its arguments.
 */
#include "costing/MemberGeometry.h"

#include <algorithm>

#include "data/DoorOrderObject.h"
#include "data/DoorSystemObject.h"
#include "data/T9Object.h"
#include "data/WinSystemObject.h"

namespace qel {

namespace {

// A pane with this fill makes outerCutLength return no length for the outer bottom under it (style
// "FHLM" only).
constexpr std::int32_t kNoOuterBottomFill = 7;
// Side code compared with a pane's topSide, bottomSide, leftSide and rightSide; any other value is
// treated as a frame side by the checks below.
constexpr std::int32_t kMemberSide = 2;  // a pane side on a mullion or transom

constexpr std::int32_t kFrameSide = 1;

// Bounds every pane scan: the smaller of paneCount and the frozen panes held, so indexing never
// passes the vector. A count of 0 or less gives 0 before the cast, where a negative would
// otherwise wrap to a huge size. Example: paneCount 6 with 4 frozen panes gives 4.
std::size_t panesInUse(const CT9Object& item) {
    if (item.paneCount <= 0) return 0;
    return std::min(std::size_t(item.paneCount), item.frozenPanes.size());
}

// The first record in cutLengths order with that number; later matches are ignored because the
// walk cannot stop early. Null when none has it.
const CLengthObject* memberNumbered(const CT9Object& item, std::int32_t number) {
    const CLengthObject* found = nullptr;
    item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& m) {
        if (!found && m.number == number) found = &m;
    });
    return found;
}

// The thickness of the outer piece along a pane's frame side, else the
// first outer piece of that side.
double outerAlong(const CT9Object& item, std::int32_t number, const QString& fallback) {
    // A number no member carries falls back to the named member, and to 0 when that is missing
    // too.
    if (const CLengthObject* m = memberNumbered(item, number)) return double(m->thickness);
    return memberThickness(item, fallback);
}

// Integer division truncating toward zero, so halves are whole millimetres: half(45) is 22.
std::int32_t half(std::int32_t v) { return v / 2; }

}  // namespace

// A missing name gives 0, so subtracting it leaves a length unchanged rather than failing.
double memberThickness(const CT9Object& item, const QString& name) {
    const CLengthObject* m = item.cutLengths.get(name);
    return m ? double(m->thickness) : 0.0;
}

// Scans panes in use in order and returns the first match. Outer kinds compare only the member
// number. A transom also needs the side to be a member side, so a pane whose frame member shares
// the transom's number does not match. Mullions and other kinds always give null.
const PaneRecord* paneBoundedBy(const CLengthObject& member, const CT9Object& item) {
    const std::size_t n = panesInUse(item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        switch (member.kind) {
            case CLengthObject::OuterTop:
                if (p.topMember == member.number) return &p;
                break;
            case CLengthObject::OuterBottom:
                if (p.bottomMember == member.number) return &p;
                break;
            case CLengthObject::OuterLeft:
                if (p.leftMember == member.number) return &p;
                break;
            case CLengthObject::OuterRight:
                if (p.rightMember == member.number) return &p;
                break;
            case CLengthObject::Transom:
                // The pane below the transom, else the one above it.
                if ((p.topSide == kMemberSide && p.topMember == member.number) ||
                    (p.bottomSide == kMemberSide && p.bottomMember == member.number))
                    return &p;
                break;
            default:
                break;
        }
    }
    return nullptr;
}

// Example, end type 1, style "FHLT", stored 2000, outer left and right 50 each: 1900. Under "FWLT"
// it stays 2000.
double transomCutLength(const CLengthObject& transom, const CT9Object& item, const CSystemObject& system) {
    const QString& style = item.cutStyle;
    const bool fwlt = style == QLatin1String("FWLT");
    const PaneRecord* pane = paneBoundedBy(transom, item);
    double length = transom.length;
    switch (transom.endType) {
        case 1:
            if (!fwlt)
                length -= memberThickness(item, QStringLiteral("Outer Left 1")) +
                          memberThickness(item, QStringLiteral("Outer Right 1"));
            break;
        case 2:
            // Without a bounding pane, end types 2 and 3 keep the stored length.
            if (pane) {
                length = pane->glassWidth;
                // The outer end is the side of the pane that is not a member.
                if (fwlt)
                    length += memberThickness(item, pane->leftSide != kMemberSide ? QStringLiteral("Outer Left 1")
                                                                                  : QStringLiteral("Outer Right 1"));
            }
            break;
        case 3:
            if (pane) length = pane->glassWidth;
            break;
        default:
            break;
    }
    // Applies after every end type, including unknown ones that keep the stored length.
    if (style.endsWith(QLatin1String("LM"))) length += 2.0 * system.transom.mitreInsert;
    return length;
}

// The first matching style wins. Each style only changes either the across members (top, bottom)
// or the sides, so the other kind falls through to the stored length.
std::optional<double> outerCutLength(const CLengthObject& member, const CT9Object& item, const CSystemObject& system) {
    const bool across = member.kind == CLengthObject::OuterTop || member.kind == CLengthObject::OuterBottom;
    const QString& style = item.cutStyle;
    const double length = member.length;
    if (style == QLatin1String("FHLT") && across)
        return length - memberThickness(item, QStringLiteral("Outer Left 1")) -
               memberThickness(item, QStringLiteral("Outer Right 1"));
    if (style == QLatin1String("FWLM") && !across)
        return length - memberThickness(item, QStringLiteral("Outer Top 1")) -
               memberThickness(item, QStringLiteral("Outer Bottom 1"));
    if (style == QLatin1String("FHLM") && across) {
        const PaneRecord* pane = paneBoundedBy(member, item);
        // With no bounding pane the stored length is kept, even for an outer bottom.
        if (!pane) return length;
        if (member.kind == CLengthObject::OuterBottom && pane->fill == kNoOuterBottomFill) return std::nullopt;
        // Example: glass width 800, transom mitre insert 3: 806.
        return pane->glassWidth + 2.0 * system.transom.mitreInsert;
    }
    if (style == QLatin1String("FWLT") && !across) {
        const PaneRecord* pane = paneBoundedBy(member, item);
        return pane ? double(pane->glassHeight) : length;
    }
    // A low-threshold door lengthens the sides by its allowance at their end.
    if (style == QLatin1String("MLM") && !across) return length + member.cut.lowThresholdAdjustment;
    return length;
}

// Example: glass 700 x 1000, vent width thickness 20, height thickness 25: sash 740 x 1050.
SashSize ventSashSize(const PaneRecord& pane, const CSystemObject& system) {
    return {pane.glassWidth + 2.0 * system.vent.widthThickness, pane.glassHeight + 2.0 * system.vent.heightThickness};
}

SashSize fixedGlassSize(const PaneRecord& pane, const CT9Object& item, const CSystemObject& system) {
    // The insert is picked by fill: 5, then 9, else the fixed glass insert.
    const CSystemObject::GlassInsert& insert = pane.fill == 5   ? system.rcGlassInsert
                                               : pane.fill == 9 ? system.zTransomGlassInsert
                                                                : system.fixedGlassInsert;
    SashSize size{pane.glassWidth + 2.0 * insert.width, pane.glassHeight + 2.0 * insert.height};
    // The Z transom adjustment is added once, and only for fill 9 with verticalSides equal to 2.
    if (pane.fill == 9 && pane.verticalSides == 2) size.height += system.zTransom.adjustment;
    // Only a pane standing on a member is checked. Each transom record with the pane's bottom
    // member number and aboveDoor set adds the adjustment once.
    if (pane.bottomSide == kMemberSide) {
        item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& m) {
            if (m.kind == CLengthObject::Transom && m.number == pane.bottomMember && m.cut.aboveDoor != 0)
                size.height += system.glassAdjustmentAboveTransom;
        });
    }
    return size;
}

// Example, end type 1, stored 1500, outer top and bottom 60 each, not cut into bar pieces: 1380.
double mullionCutLength(const CLengthObject& mullion, const CT9Object& item, const CSystemObject& system) {
    const QString& style = item.cutStyle;
    double length = mullion.length;
    if (mullion.endType == 1) {
        if (!cutIntoBarPieces(mullion, item))
            length -= memberThickness(item, QStringLiteral("Outer Top 1")) +
                      memberThickness(item, QStringLiteral("Outer Bottom 1"));
    } else if (mullion.endType == 2 || mullion.endType == 3) {
        // The mullion's ends are those of the panes beside it: the topmost
        // and the bottommost grid rows they reach.
        std::vector<const PaneRecord*> beside;
        // Gathers the panes having this mullion as a member on their left or right.
        const std::size_t n = panesInUse(item);
        for (std::size_t i = 0; i < n; ++i) {
            const PaneRecord& p = item.frozenPanes[i];
            if ((p.leftSide == kMemberSide && p.leftMember == mullion.number) ||
                (p.rightSide == kMemberSide && p.rightMember == mullion.number))
                beside.push_back(&p);
        }
        if (!beside.empty()) {
            const bool fhlm = style == QLatin1String("FHLM");
            // The mullion's extent: the smallest top row r1 and the largest bottom row r2 among
            // those panes.
            const auto top = std::min_element(beside.begin(), beside.end(),
                                              [](const PaneRecord* a, const PaneRecord* b) { return a->r1 < b->r1; });
            const auto bottom = std::max_element(
                beside.begin(), beside.end(), [](const PaneRecord* a, const PaneRecord* b) { return a->r2 < b->r2; });
            // Among the panes ending on that row, the first one whose end is a member decides: it
            // costs half that member's thickness, or 0 if no record has the number. If none is on
            // a member, only end type 2 outside "FHLM" loses the first frame pane's outer member
            // there.
            const auto endLoss = [&](std::int32_t row, bool atTop) -> double {
                const PaneRecord* frame = nullptr;
                for (const PaneRecord* p : beside) {
                    if ((atTop ? p->r1 : p->r2) != row) continue;
                    const std::int32_t side = atTop ? p->topSide : p->bottomSide;
                    const std::int32_t member = atTop ? p->topMember : p->bottomMember;
                    if (side == kMemberSide) {
                        const CLengthObject* transom = memberNumbered(item, member);
                        return transom ? double(half(transom->thickness)) : 0.0;
                    }
                    if (!frame) frame = p;
                }
                if (mullion.endType != 2 || fhlm || !frame) return 0.0;
                return atTop ? outerAlong(item, frame->topMember, QStringLiteral("Outer Top 1"))
                             : outerAlong(item, frame->bottomMember, QStringLiteral("Outer Bottom 1"));
            };
            // Example: stored 1500, top on a transom 45 thick (22), bottom on the frame with outer
            // bottom 60 under end type 2: 1418.
            length -= endLoss((*top)->r1, true) + endLoss((*bottom)->r2, false);
        }
    }
    // Added after either branch; other end types keep the stored length and still get the insert.
    if (style == QLatin1String("MLM") || style == QLatin1String("MLT")) length += 2.0 * system.mullion.mitreInsert;
    return length;
}

bool cutIntoBarPieces(const CLengthObject& member, const CT9Object& item) {
    // A breakHeightFlag of 0 means no bar pieces under any style.
    if (item.cutStyle != QLatin1String("FHLM") || item.breakHeightFlag == 0) return false;
    return member.kind == CLengthObject::OuterLeft || member.kind == CLengthObject::OuterRight ||
           (member.kind == CLengthObject::Mullion && member.endType == 1);
}

// Example: 5000 with piece lengths all 2000 and allowance 5 gives 2000, 2000 and a rest of 1000,
// then 1995, 1990 and 995. With piece lengths 2000 then 0 it gives 1995 and 2995. With no piece
// lengths it gives the whole length unchanged.
std::vector<double> barPieces(double length, std::span<const std::int32_t> pieceLengths, double jointAllowance) {
    // Far more pieces than any bar holds: a guard against a corrupt length.
    constexpr std::size_t kMostPieces = 100000;
    std::vector<double> pieces;
    double rest = length;
    for (std::size_t i = 0; !pieceLengths.empty() && pieces.size() < kMostPieces; ++i) {
        const double next = pieceLengths[i % pieceLengths.size()];
        // The rest is never cut when it is not longer than the next piece, so the last piece never
        // exceeds the piece length it stopped at.
        if (next < 1.0 || rest <= next) break;
        pieces.push_back(next);
        rest -= next;
    }
    pieces.push_back(rest);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        // End pieces have one joint and inner pieces two; a single piece has none.
        const int joints = (k > 0 ? 1 : 0) + (k + 1 < pieces.size() ? 1 : 0);
        pieces[k] -= joints * jointAllowance;
    }
    return pieces;
}

std::vector<double> barPieces(double length, const CT9Object& item) {
    // Reads exactly the first five entries of breakHeights, so it must hold at least five.
    return barPieces(length, std::span<const std::int32_t>(item.breakHeights.data(), 5), item.extensionGap);
}

bool splitByDummyBars(const PaneRecord& pane) {
    // Vents (kind 1) use fills 1 and 3; every other kind uses fill 8.
    return pane.kind == 1 ? (pane.fill == 1 || pane.fill == 3) : pane.fill == 8;
}

namespace {

template <std::size_t N>
std::vector<double> splitAxis(double glass, std::int32_t count, const std::array<std::int32_t, N>& inSash, double edge,
                              double bar) {
    // The count is clamped to 0..N, so a negative or oversized count never reads outside inSash.
    const std::size_t n = std::size_t(std::clamp<std::int32_t>(count, 0, std::int32_t(N)));
    if (n == 0) return {glass};
    std::vector<double> out;
    // Example: glass 1000, bars at 400 and 700, edge 25, bar 40: 355, 260 and 305, totalling the
    // glass less two bars.
    out.push_back(inSash[0] - edge - bar / 2.0);
    for (std::size_t k = 1; k < n; ++k) out.push_back(double(inSash[k] - inSash[k - 1]) - bar);
    out.push_back(glass - (inSash[n - 1] - edge) - bar / 2.0);
    return out;
}

}  // namespace

PaneSplit dummyBarSplit(const PaneRecord& pane, const CSystemObject& system) {
    // The width positions are set out from the vent's height thickness and
    // the height positions from its width thickness, as the grid stores them.
    return {splitAxis(pane.glassWidth, pane.dummyMullionCount, pane.dummyMullionInSash, system.vent.heightThickness,
                      system.mullion.totalThickness),
            splitAxis(pane.glassHeight, pane.dummyTransomCount, pane.dummyTransomInSash, system.vent.widthThickness,
                      system.transom.totalThickness)};
}

// Any type of 9 or more counts as double, including values above 16.
bool isDoubleDoor(const CDoorOrderObject& door) { return door.effectiveDoorType() >= 9; }

bool hasMidRail(const CDoorOrderObject& door) {
    const int type = door.effectiveDoorType();
    return (type >= 5 && type <= 8) || type >= 13;
}

// Equal leaves use the truncated half: a 1501 wide door gives 750.
std::int32_t leftLeafWidth(const CDoorOrderObject& door) {
    return door.unequalDoor != 0 ? door.widthFromLeft : half(door.width);
}

PaneSplit doorLeafSplit(const CDoorOrderObject& door, DoorLeaf leaf) {
    const bool odd = door.effectiveDoorType() % 2 == 1;
    const bool dbl = isDoubleDoor(door);
    // The right leaf of a single door has no columns and no rows, so count() is 0.
    if (leaf == DoorLeaf::Right && !dbl) return {};
    double glassWidth = 0.0, edge = 0.0;
    if (!dbl) {
        glassWidth = door.width - door.lockStile - door.hingeStile;
        edge = odd ? door.lockStile : door.hingeStile;
    } else if (leaf == DoorLeaf::Left) {
        glassWidth =
            leftLeafWidth(door) - (odd ? door.strikeStile : door.lockStile) - door.hingeStile - door.leafOverlap;
        edge = door.hingeStile;
    } else {
        // The right leaf's edge is measured from the door's left side. Example, even type, width
        // 2000, equal leaves of 1000, hinge 100, strike 80, overlap 10: glass 810, edge 1090.
        const std::int32_t meeting = odd ? door.lockStile : door.strikeStile;
        glassWidth = door.width - door.hingeStile - meeting - leftLeafWidth(door) - door.leafOverlap;
        edge = meeting + leftLeafWidth(door) + door.leafOverlap;
    }
    const double glassHeight = door.height - door.topRail - door.bottomRail;
    const DoorLeafBars& bars = leaf == DoorLeaf::Left ? door.leftLeaf : door.rightLeaf;

    PaneSplit split;
    const int nV = bars.usableVertical();
    const std::int32_t b = door.verticalBarSize;
    // Columns follow splitAxis, but with whole-millimetre halves of the bar.
    if (nV == 0) {
        split.columns = {glassWidth};
    } else {
        const auto& p = bars.verticalInDoor;
        split.columns.push_back(p[0] - edge - half(b));
        for (int k = 1; k < nV; ++k) split.columns.push_back(p[std::size_t(k)] - p[std::size_t(k - 1)] - b);
        split.columns.push_back(glassWidth - (p[std::size_t(nV - 1)] - edge) - half(b));
    }
    const int nH = bars.usableHorizontal();
    // mid is the 1-based number of the horizontal entry that is the mid rail.
    const std::int32_t c = door.horizontalBarSize, m = door.midRail, mid = bars.midRailIndex;
    if (nH == 0) {
        split.rows = {glassHeight};
    } else {
        const auto& d = bars.horizontalInDoor;
        // Entries are measured from the door's top edge: row 1 lies under the top rail.
        split.rows.push_back(d[0] - door.topRail - (mid == 1 ? half(m) : half(c)));
        for (int r = 2; r <= nH; ++r) {
            const std::int32_t between = d[std::size_t(r - 1)] - d[std::size_t(r - 2)];
            // A gap touching the mid-rail entry loses half a bar and half the mid rail instead of
            // a whole bar.
            split.rows.push_back(mid == r - 1 || mid == r ? between - half(c) - half(m) : between - c);
        }
        split.rows.push_back(glassHeight - (d[std::size_t(nH - 1)] - door.topRail) -
                             (mid == nH ? half(m) : half(c)));
    }
    return split;
}

// Every stile has the same length, h less hingeLockStile. The count is per door: a single door
// gets one of each member. A double door pushes rails for the left then the right leaf and has two
// hinge stiles, drips and jams.
std::vector<DoorMemberCut> doorMemberCuts(const CDoorOrderObject& door, const CDoorSystemObject& s) {
    const double w = door.width, h = door.height;
    const double stiles = h - s.hingeLockStile;
    const bool mid = hasMidRail(door);
    std::vector<DoorMemberCut> cuts;
    if (!isDoubleDoor(door)) {
        cuts.push_back({QStringLiteral("Top Rail"), &s.topRail.materials, w - s.singleDoorRail, 1});
        cuts.push_back({QStringLiteral("Top Rail"), &s.bottomRail.materials, w - s.singleDoorRail, 1});
        if (mid)
            cuts.push_back(
                {QStringLiteral("Mid Rail"), &s.midRail.materials, w - s.singleDoorRail - s.midRailAdjustment, 1});
        cuts.push_back({QStringLiteral("Hinge Stile"), &s.hingeStile.materials, stiles, 1});
        cuts.push_back({QStringLiteral("Lock Stile"), &s.lockStile.materials, stiles, 1});
        cuts.push_back({QStringLiteral("Drip"), &s.drip.materials, w - s.singleDropDrip, 1});
        if (s.antiFingerTrap != 0)
            cuts.push_back({QStringLiteral("Anti Finger Jam"), &s.antiFingerTrapJam.materials,
                            h - s.antiFingerTrapJamAdjustment, 1});
        return cuts;
    }
    const double left = leftLeafWidth(door);
    // Unequal leaves split the width; equal ones both take the truncated half, so 1501 gives two
    // 750 leaves.
    const double right = door.unequalDoor != 0 ? w - left : left;
    for (const double leaf : {left, right}) {
        cuts.push_back({QStringLiteral("Top Rail"), &s.topRail.materials, leaf - s.doubleDoorRail, 1});
        cuts.push_back({QStringLiteral("Top Rail"), &s.bottomRail.materials, leaf - s.doubleDoorRail, 1});
        if (mid)
            cuts.push_back(
                {QStringLiteral("Mid Rail"), &s.midRail.materials, leaf - s.doubleDoorRail - s.midRailAdjustment, 1});
    }
    cuts.push_back({QStringLiteral("Hinge Stile"), &s.hingeStile.materials, stiles, 2});
    cuts.push_back({QStringLiteral("Lock Stile"), &s.lockStile.materials, stiles, 1});
    cuts.push_back({QStringLiteral("Strike Stile"), &s.strikeStile.materials, stiles, 1});
    // Both drips take their length from half the door width, whatever the leaf widths.
    cuts.push_back({QStringLiteral("Drip"), &s.drip.materials, double(half(door.width)) - s.doubleDoorDrip, 2});
    if (s.antiFingerTrap != 0)
        cuts.push_back(
            {QStringLiteral("Anti Finger Jam"), &s.antiFingerTrapJam.materials, h - s.antiFingerTrapJamAdjustment, 2});
    return cuts;
}

}  // namespace qel
