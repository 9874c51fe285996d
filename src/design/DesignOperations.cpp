/*
 * Handles the user's edits on a frozen window design: hit tests against frozen panes and transom
 * cut-length records, vent opening types, rebate changers, dummy casements, 100 mm transoms,
 * trickle vents, brickwork, typed positions of members and dummy bars, and the window and
 * vent-rule checks. Edits change item.frozenPanes and the cut-length records in place. The fill
 * and brickwork edits and makeTransom100 then run refreshAfterFills, which copies the frozen panes
 * back to the grid, refreshes member marks, pane sides and sizes, and glass entries in that order.
 * Results come back as a QString message, empty when there is nothing to show.
 */
#include "design/DesignOperations.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "data/Rules.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "design/PaneGlass.h"
#include "takeoff/TakeoffServices.h"
#include "takeoff/VentRules.h"

namespace qel {

namespace {

// Written when a question's quantity falls to zero, and also treated as "unanswered" when trickle
// vents come back and when vent questions are checked.
const QString kNotRequired = QStringLiteral("Not Required");
const QString kRemoveBrickwork = QStringLiteral("Please remove the Brickwork before proceeding");
const QString kBrickWorkNotPossible = QStringLiteral("Brick work not possible");
const QString kTrickleVent = QStringLiteral("Trickle Vent");

// Only kind 1 counts as a vent; every other kind is handled as a non-vent pane throughout.
bool isVent(const PaneRecord& p) { return p.kind == 1; }

// Truncates toward zero, so 12.9 becomes 12 and -0.5 becomes 0; every mm or pixel value stored
// back into an int32 field goes through it.
std::int32_t trunc32(double v) { return static_cast<std::int32_t>(v); }

// The grid pane a frozen pane came from; fills and opening types are kept
// there too, so that a new freeze starts from what the user chose.
void mirrorToGrid(CT9Object& item, std::size_t index) {
    const PaneRecord& f = item.frozenPanes[index];
    // Only the first paneCount grid panes are searched, clamped to the vector size, so a negative
    // count searches none; the first pane with the same column and row bounds is updated, and no
    // match leaves the grid unchanged.
    const std::size_t n = std::min(item.panes.size(), static_cast<std::size_t>(std::max(item.paneCount, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        PaneRecord& g = item.panes[i];
        if (g.c1 == f.c1 && g.c2 == f.c2 && g.r1 == f.r1 && g.r2 == f.r2) {
            g.kind = f.kind;
            g.fill = f.fill;
            g.ventType = f.ventType;
            g.trickleVent = f.trickleVent;
            return;
        }
    }
}

// Walks every frozen pane in use, so a refresh keeps each user choice in the grid for the next
// freeze.
void mirrorAll(CT9Object& item) {
    for (std::size_t i = 0; i < frozenPaneCount(item); ++i) mirrorToGrid(item, i);
}

// Zeroes both bar counts and every stored bar position, so bars removed with a fill-8 pane cannot
// reappear when the fill is set again.
void clearDummyGrid(PaneRecord& p) {
    p.dummyMullionCount = p.dummyTransomCount = 0;
    p.dummyMullionFromFrame.fill(0);
    p.dummyTransomFromFrame.fill(0);
    p.dummyMullionInSash.fill(0);
    p.dummyTransomInSash.fill(0);
}

// Order matters: the grid copy comes first, then member marks from the records' thickness, then
// sides and sizes, and glass entries last, after the sizes they take are recomputed.
void refreshAfterFills(CT9Object& item, const DesignValues& v, const TakeoffServices* services) {
    mirrorAll(item);
    refreshMemberMarks(item, v);
    AssociateSideOnFrozenBoundWindowArray(item, v);
    UpdateGlassUpdateObject(item, services);
}

// The single rebate-changer toggle of one vent; a message when its dummy
// grid is in the way.
QString toggleVentRc(PaneRecord& p) {
    // Fill 0 and 2 toggle into each other; fills 1 and 3 carry a dummy grid and are refused with a
    // message; any other fill is left as it is with no message.
    switch (p.fill) {
    case 0: p.fill = 2; return {};
    case 2: p.fill = 0; return {};
    case 1: return QStringLiteral("Please remove the Dummy Trans/Mull, before inserting RC.!");
    case 3: return QStringLiteral("Please remove the Dummy Trans/Mull, before removing RC.!");
    default: return {};
    }
}

// Returns the first question whose text matches, or nullptr when the item has none.
CMatInPieceQObject* pieceQuestion(CT9Object& item, const QString& question) {
    CMatInPieceQObject* found = nullptr;
    item.inPieceQuestions.forEachRecord([&](const QString&, CMatInPieceQObject& q) {
        if (!found && q.question == question) found = &q;
    });
    return found;
}

// Adds delta to the "Trickle Vent" question: it becomes required, and an
// unanswered question takes the system's default answer; at 0 it is not
// required any more.
void addTrickleVents(CT9Object& item, const CSystemObject& system, std::int32_t delta) {
    // Without a "Trickle Vent" question nothing is counted here, though callers still change the
    // pane's own trickle-vent field.
    CMatInPieceQObject* q = pieceQuestion(item, kTrickleVent);
    if (!q) return;
    // Clamped at zero: quantity 1 with delta -3 gives 0, and the answer becomes "Not Required".
    q->quantity = std::max(0, q->quantity + delta);
    if (q->quantity == 0) {
        q->answers = kNotRequired;
        return;
    }
    q->required = 1;
    // An answer of only spaces or "Not Required" is replaced by the system default; an answer the
    // user chose is kept.
    if (q->answers.trimmed().isEmpty() || q->answers == kNotRequired)
        q->answers = TakeoffServices::GetDefaultMatInPieceAnswer(kTrickleVent, system);
}

CLengthObject* record(CT9Object& item, std::int32_t number) {
    // Member numbers of 0 or below mean no member (a frame side), so no lookup is made.
    return number > 0 ? TakeoffServices::GetLengthObject(number, item) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- hits

std::optional<std::size_t> paneAt(const CT9Object& item, int x, int y) {
    // The first pane whose rectangle holds the point wins; edges are inclusive, so a point on a
    // shared edge goes to the lower index.
    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        if (x >= p.x1 && x <= p.x2 && y >= p.y1 && y <= p.y2) return i;
    }
    return std::nullopt;
}

std::optional<std::int32_t> transomNear(const CT9Object& item, int x, int y) {
    std::optional<std::int32_t> found;
    // Only transom records count; x must lie between the cut ends in either order and y within 10
    // pixels of y1; the first match in record order wins.
    item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& r) {
        if (found || r.kind != CLengthObject::Transom) return;
        const int x1 = std::min(r.cut.x1, r.cut.x2), x2 = std::max(r.cut.x1, r.cut.x2);
        if (x >= x1 && x <= x2 && std::abs(y - r.cut.y1) <= 10) found = r.number;
    });
    return found;
}

std::optional<std::int32_t> memberNear(const CT9Object& item, int x, int y) {
    // A transom near the point wins over the pane edges, so clicks on a transom never fall through
    // to a pane's side member.
    if (const auto t = transomNear(item, x, y)) return t;
    const auto pane = paneAt(item, x, y);
    if (!pane) return std::nullopt;
    const PaneRecord& p = item.frozenPanes[*pane];
    // Distances to the four edges of the pane under the point; e.g. x1=100, x2=200 and a click at
    // x=195 gives 5 to the right edge and picks rightMember.
    const std::pair<int, std::int32_t> sides[] = {{std::abs(x - p.x1), p.leftMember},
                                                  {std::abs(x - p.x2), p.rightMember},
                                                  {std::abs(y - p.y1), p.topMember},
                                                  {std::abs(y - p.y2), p.bottomMember}};
    const auto* nearest = std::min_element(std::begin(sides), std::end(sides),
                                           [](const auto& a, const auto& b) { return a.first < b.first; });
    // min_element keeps the first smallest, so ties go left, right, top, bottom in that order;
    // more than 10 pixels away, or a frame side with no member, gives nothing.
    if (nearest->first > 10 || nearest->second <= 0) return std::nullopt;
    return nearest->second;
}

// ---------------------------------------------------------------- vents and fills

void clickVent(CT9Object& item, std::size_t pane) {
    if (pane >= frozenPaneCount(item)) return;
    PaneRecord& p = item.frozenPanes[pane];
    if (!isVent(p)) return;
    // Casement type 1 toggles 4 and 5, type 2 toggles 6 and 7, type 3 always sets 8; otherwise
    // types cycle 0 to 3, and any value of 3 or more (e.g. 5) goes back to 0.
    switch (item.casementType) {
    case 1: p.ventType = p.ventType == 4 ? 5 : 4; break;
    case 2: p.ventType = p.ventType == 6 ? 7 : 6; break;
    case 3: p.ventType = 8; break;
    default: p.ventType = p.ventType >= 3 ? 0 : p.ventType + 1; break;
    }
    // Copied to the grid at once, so the next freeze keeps the type without a full refresh.
    mirrorToGrid(item, pane);
}

bool rebateChangerAllowed(const CT9Object& item, const CSystemObject& system, std::size_t pane) {
    if (pane >= frozenPaneCount(item)) return false;
    // Casement type 2 never takes a rebate changer; otherwise only vents do, and only when the
    // system's vent rebate changer has a nonzero overlap.
    if (item.casementType == 2) return false;
    return isVent(item.frozenPanes[pane]) && system.rcVent.overlap != 0.0;
}

QString applyCashmentOption(CT9Object& item, const DesignValues& v, std::size_t pane, CashmentOption option,
                            const TakeoffServices* services) {
    const std::size_t n = frozenPaneCount(item);
    // A pane out of range changes nothing and skips the refresh.
    if (pane >= n) return {};
    PaneRecord& clicked = item.frozenPanes[pane];
    QString message;
    switch (option) {
    case CashmentOption::RebateChangerSingle:
        // Single rebate changer: a vent toggles through toggleVentRc; a fixed pane at 0 or a dummy
        // casement at 4 becomes 5, 5 goes back to 0, other fills stay.
        if (isVent(clicked))
            message = toggleVentRc(clicked);
        else if (clicked.fill == 0 || clicked.fill == 4)
            clicked.fill = 5;
        else if (clicked.fill == 5)
            clicked.fill = 0;
        break;
    case CashmentOption::DummyCasementSingle:
        // Single dummy casement: vents are ignored; 0 or 5 becomes 4, 4 goes back to 0, and 8 goes
        // to 0 with its dummy bars cleared.
        if (isVent(clicked)) break;
        if (clicked.fill == 0 || clicked.fill == 5) {
            clicked.fill = 4;
        } else if (clicked.fill == 4) {
            clicked.fill = 0;
        } else if (clicked.fill == 8) {
            clicked.fill = 0;
            clearDummyGrid(clicked);
        }
        break;
    case CashmentOption::RebateChangerMultiple:
        for (std::size_t i = 0; i < n; ++i) {
            PaneRecord& p = item.frozenPanes[i];
            // The clicked pane sets the direction: a non-vent click toggles every non-vent between
            // 0/4 and 5 and strips plain rebate changers (2) from vents; a vent click clears 4 and
            // 5 on non-vents and toggles every vent.
            if (!isVent(clicked)) {
                if (!isVent(p) && (p.fill == 0 || p.fill == 4))
                    p.fill = 5;
                else if (!isVent(p) && p.fill == 5)
                    p.fill = 0;
                else if (isVent(p) && p.fill == 2)
                    p.fill = 0;
            } else if (!isVent(p)) {
                if (p.fill == 4 || p.fill == 5) p.fill = 0;
            } else {
                const QString m = toggleVentRc(p);
                // Only the first refusal message is kept, though every vent is still tried.
                if (message.isEmpty()) message = m;
            }
        }
        break;
    case CashmentOption::DummyCasementMultiple:
        for (std::size_t i = 0; i < n; ++i) {
            PaneRecord& p = item.frozenPanes[i];
            if (isVent(p)) {
                // Vents lose their rebate changer but keep a dummy grid: 2 becomes 0, 3 becomes 1.
                if (p.fill == 2) p.fill = 0;
                if (p.fill == 3) p.fill = 1;
                continue;
            }
            // Non-vents at 0 or 5 become dummy casements, 8 goes to 0 with bars cleared, 6 is
            // kept, and every other fill (4, 7, 9 and so on) goes to 0.
            if (p.fill == 0 || p.fill == 5) {
                p.fill = 4;
            } else if (p.fill == 8) {
                p.fill = 0;
                clearDummyGrid(p);
            } else if (p.fill != 6) {
                p.fill = 0;
            }
        }
        break;
    }
    // The refresh runs even when a refusal message is returned.
    refreshAfterFills(item, v, services);
    return message;
}

// ---------------------------------------------------------------- 100 mm transom

QString transom100Caption(const CSystemObject& system) {
    QString caption;
    system.spTransom.materials.inLength.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        // The description of the first in-length material thicker than 10 in record order; empty
        // when there is none.
        if (caption.isEmpty() && m.thickness > 10) caption = m.description;
    });
    return caption;
}

QString makeTransom100(CT9Object& item, const CSystemObject& system, const DesignValues& v, std::int32_t number,
                       const TakeoffServices* services) {
    CLengthObject* r = record(item, number);
    // Only transom records can be changed; any other number returns an empty message with no
    // change.
    if (!r || r->kind != CLengthObject::Transom) return {};
    r->cut.transom100 = 1;
    r->cut.nonStandardMember = 1;
    // The record takes the special transom's materials and the truncated 100 mm dimension as its
    // thickness, and is marked non-standard.
    r->materials = system.spTransom.materials.inLength;
    r->thickness = trunc32(v.transom100);
    refreshAfterFills(item, v, services);
    return QStringLiteral("Update the transome to 100mm");
}

// ---------------------------------------------------------------- trickle vents

bool frameTrickleVentsSet(const CT9Object& item) {
    // Frame trickle vents are held on frozen pane 0 only; an empty pane array reads as not set.
    return !item.frozenPanes.empty() && item.frozenPanes[0].frameTrickleVents > 0;
}

void toggleFrameTrickleVents(CT9Object& item, const CSystemObject& system, std::int32_t count) {
    if (frozenPaneCount(item) == 0) return;
    PaneRecord& first = item.frozenPanes[0];
    // A set count is taken back off the question in full; when unset, a count of 0 or below does
    // nothing.
    if (first.frameTrickleVents > 0) {
        addTrickleVents(item, system, -first.frameTrickleVents);
        first.frameTrickleVents = 0;
    } else if (count > 0) {
        first.frameTrickleVents = count;
        addTrickleVents(item, system, count);
    }
}

void toggleVentTrickleVent(CT9Object& item, const CSystemObject& system, std::size_t pane) {
    if (pane >= frozenPaneCount(item)) return;
    PaneRecord& p = item.frozenPanes[pane];
    if (!isVent(p)) return;
    // Flips the vent's flag and moves the question's quantity by one in the same direction.
    p.trickleVent = p.trickleVent ? 0 : 1;
    addTrickleVents(item, system, p.trickleVent ? 1 : -1);
    mirrorToGrid(item, pane);
}

// ---------------------------------------------------------------- brick work

bool hasBrickworkPane(const CT9Object& item) {
    // Fill 7 marks a brickwork pane; one such pane anywhere blocks typed position edits.
    for (std::size_t i = 0; i < frozenPaneCount(item); ++i)
        if (item.frozenPanes[i].fill == 7) return true;
    return false;
}

bool needsBrickWorkWidth(const CT9Object& item, std::size_t pane) {
    if (pane >= frozenPaneCount(item)) return false;
    const PaneRecord& p = item.frozenPanes[pane];
    // Same tests as brickWork applies before adding: a non-vent fixed pane standing on the bottom
    // frame, cut style FHLM, not framed on both sides.
    return !isVent(p) && p.fill == 0 && p.bottomSide == 1 && item.cutStyle == QLatin1String("FHLM") &&
           !(p.leftSide == 1 && p.rightSide == 1);
}

namespace {

// Panes across a mullion (on its other side) standing on the frame and not
// brickwork.
template <class F>
void eachAcross(CT9Object& item, std::int32_t mullion, bool mullionOnRight, F&& f) {
    for (std::size_t i = 0; i < frozenPaneCount(item); ++i) {
        PaneRecord& q = item.frozenPanes[i];
        // Side value 1 means the frame; with the mullion on p's right, panes across it hold it as
        // their left member.
        const std::int32_t side = mullionOnRight ? q.leftMember : q.rightMember;
        if (side == mullion && q.bottomSide == 1 && q.fill != 7) f(q);
    }
}

// A brickwork width below 2 counts as unset, so the pane's own width is the starting point.
double startWidth(const PaneRecord& p) { return p.brickworkWidth < 2 ? p.width : p.brickworkWidth; }

void takeOuterWidthMaterials(CLengthObject& above, const CSystemObject& system) {
    above.materials = system.outer.materials.width;
    // The mark makes removal restore this record from its saved section length.
    above.cut.fixedLengthMark = 1;
}

// Removal: the shortened records get their saved lengths back; the
// brickwork widths gained across an unshortened mullion go again.
void removeBrickWork(CT9Object& item, PaneRecord& p) {
    p.fill = 0;
    // The bottom record, set to 0 while brickwork, regains its saved section length.
    if (CLengthObject* bottom = record(item, p.bottomMember)) bottom->length = bottom->cut.sectionLength;
    for (bool left : {true, false}) {
        CLengthObject* r = record(item, left ? p.leftMember : p.rightMember);
        if (!r) continue;
        // A shortened frame side or shared mullion gets its saved length back and loses its mark;
        // nothing else is undone for it.
        if (r->cut.fixedLengthMark) {
            r->length = r->cut.sectionLength;
            r->cut.fixedLengthMark = 0;
            continue;
        }
        if ((left ? p.leftSide : p.rightSide) != 2) continue;
        const double half = r->thickness / 2.0;
        eachAcross(item, r->number, !left, [&](PaneRecord& q) {
            // Neighbours across give back the half thickness they gained; within 2 of their width
            // it is reset to 0, e.g. width 500, brickwork width 535, half 35 gives 500, so 0.
            const double w = q.brickworkWidth - half;
            q.brickworkWidth = w - q.width < 2 ? 0 : trunc32(w);
        });
        const double w = p.brickworkWidth + half;
        // The pane regains its half thickness, with a threshold of 3: width 500, brickwork width
        // 465, half 35 gives 500, so 0.
        p.brickworkWidth = w - p.width < 3 ? 0 : trunc32(w);
    }
}

}  // namespace

QString brickWork(CT9Object& item, const CSystemObject& system, const DesignValues& v, std::size_t pane,
                  std::int32_t requiredWidth) {
    if (pane >= frozenPaneCount(item)) return {};
    PaneRecord& p = item.frozenPanes[pane];
    // Vents, panes not on the bottom frame and other cut styles are refused before removal is even
    // considered.
    if (isVent(p) || p.bottomSide != 1 || item.cutStyle != QLatin1String("FHLM")) return kBrickWorkNotPossible;
    // A brickwork pane is removed whatever requiredWidth says.
    if (p.fill == 7) {
        removeBrickWork(item, p);
        refreshAfterFills(item, v, nullptr);
        return {};
    }
    if (p.leftSide == 1 && p.rightSide == 1) return kBrickWorkNotPossible;
    CLengthObject* bottom = record(item, p.bottomMember);
    CLengthObject* above = record(item, p.topMember);
    const std::int32_t bottomThickness = bottom ? bottom->thickness : 0;

    // One frame side: the mullion is on the opposite side.
    if (p.leftSide == 1 || p.rightSide == 1) {
        const bool mullionOnRight = p.leftSide == 1;
        CLengthObject* mullion = record(item, mullionOnRight ? p.rightMember : p.leftMember);
        CLengthObject* frameSide = record(item, mullionOnRight ? p.leftMember : p.rightMember);
        if (!mullion) return kBrickWorkNotPossible;
        const double half = mullion->thickness / 2.0;
        // The calculated width must equal requiredWidth exactly; e.g. width 600 and a 70 mm
        // mullion give 565, so a required 560 asks for a change of 5.
        const std::int32_t calculated = trunc32(p.width - half);
        if (calculated != requiredWidth)
            return QStringLiteral(
                       "Required Brick Work is %1\n\nBrick Work calculated is %2\n\nPlease change the mullion by %3 "
                       "accordingly.!!!")
                .arg(requiredWidth)
                .arg(calculated)
                .arg(std::abs(requiredWidth - calculated));
        // Applying: the bottom member goes, the member above takes outer-width materials, the
        // frame side is shortened by the opening height plus the bottom thickness, panes across
        // the mullion widen by half its thickness and this pane narrows by it.
        p.fill = 7;
        if (bottom) bottom->length = 0;
        if (above) takeOuterWidthMaterials(*above, system);
        if (frameSide) {
            frameSide->length -= p.openingHeight + bottomThickness;
            frameSide->cut.fixedLengthMark = 1;
        }
        eachAcross(item, mullion->number, mullionOnRight,
                   [&](PaneRecord& q) { q.brickworkWidth = trunc32(startWidth(q) + half); });
        p.brickworkWidth = trunc32(startWidth(p) - half);
        refreshAfterFills(item, v, nullptr);
        return {};
    }

    // Mullions on both sides: a brickwork neighbour under a transom at the
    // same height allows it.
    const auto topPosition = [&](const PaneRecord& q) {
        // A pane with no top record reads as position 0, which the check below refuses.
        const CLengthObject* t = record(item, q.topMember);
        return t ? t->position : 0;
    };
    // Between two mullions, the left side is tried first: a brickwork neighbour on the bottom
    // frame, under a member, sharing that mullion.
    for (bool fromLeft : {true, false}) {
        const std::int32_t shared = fromLeft ? p.leftMember : p.rightMember;
        const PaneRecord* neighbour = nullptr;
        for (std::size_t i = 0; i < frozenPaneCount(item) && !neighbour; ++i) {
            const PaneRecord& q = item.frozenPanes[i];
            if (q.fill == 7 && q.bottomSide == 1 && q.topSide == 2 &&
                (fromLeft ? q.rightMember : q.leftMember) == shared)
                neighbour = &q;
        }
        if (!neighbour) continue;
        const std::int32_t here = topPosition(p);
        // The pane's top member must be past position 1 and at the neighbour's exact height;
        // otherwise it is refused at once without trying the other side.
        if (here <= 1 || topPosition(*neighbour) != here) return kBrickWorkNotPossible;
        CLengthObject* sharedRecord = record(item, shared);
        CLengthObject* far = record(item, fromLeft ? p.rightMember : p.leftMember);
        p.fill = 7;
        // The pane itself keeps no brickwork width; only panes across the far mullion widen.
        p.brickworkWidth = 0;
        if (above) takeOuterWidthMaterials(*above, system);
        if (bottom) bottom->length = 0;
        if (sharedRecord) {
            sharedRecord->length -= p.openingHeight + bottomThickness;
            sharedRecord->cut.fixedLengthMark = 1;
        }
        if (far) {
            const double half = far->thickness / 2.0;
            eachAcross(item, far->number, fromLeft,
                       [&](PaneRecord& q) { q.brickworkWidth = trunc32(startWidth(q) + half); });
        }
        refreshAfterFills(item, v, nullptr);
        return fromLeft ? QStringLiteral("Brick work Possible from Left") : QStringLiteral("Brick work Possible from Right");
    }
    // No suitable neighbour on either side returns empty with nothing changed, the same result as
    // success.
    return {};
}

// ---------------------------------------------------------------- position rows

namespace {

struct PositionRow {
    enum Kind { Mullion, Transom, VentDummyMullion, VentDummyTransom, CasementDummyMullion, CasementDummyTransom };
    Kind kind;
    // For dummy bars, first is the vent or dummy casement number and second the bar number, both
    // 1-based as typed.
    int first = 0;   // section number, or vent / dummy casement number
    int second = 0;  // bar number
};

std::optional<PositionRow> parseRow(const QString& row) {
    // Accepted rows look like "M3 from Left", "T2 Drop", "V1 - DM2" or "DV4 - DT1"; V rows are
    // vent bars, DV rows dummy casement bars, M bars run across and T bars down.
    static const QRegularExpression mullion(QStringLiteral("^M(\\d+) from Left$"));
    static const QRegularExpression transom(QStringLiteral("^T(\\d+) Drop$"));
    static const QRegularExpression dummy(QStringLiteral("^(V|DV)(\\d+) - D(M|T)(\\d+)$"));
    bool ok = false;
    if (auto m = mullion.match(row); m.hasMatch()) {
        const int n = m.captured(1).toInt(&ok);
        if (ok) return PositionRow{PositionRow::Mullion, n, 0};
    }
    if (auto m = transom.match(row); m.hasMatch()) {
        const int n = m.captured(1).toInt(&ok);
        if (ok) return PositionRow{PositionRow::Transom, n, 0};
    }
    if (auto m = dummy.match(row); m.hasMatch()) {
        bool ok2 = false;
        const int owner = m.captured(2).toInt(&ok);
        const int bar = m.captured(4).toInt(&ok2);
        // The captures are digits only, so conversion fails only on overflow, and then the row is
        // not a position row.
        if (!ok || !ok2) return std::nullopt;
        const bool vent = m.captured(1) == QLatin1String("V");
        const bool bars = m.captured(3) == QLatin1String("M");
        const PositionRow::Kind kind = vent ? (bars ? PositionRow::VentDummyMullion : PositionRow::VentDummyTransom)
                                            : (bars ? PositionRow::CasementDummyMullion
                                                    : PositionRow::CasementDummyTransom);
        return PositionRow{kind, owner, bar};
    }
    return std::nullopt;
}

QString outsideMessage(std::int32_t lo, std::int32_t hi) {
    return QStringLiteral("Please enter a whole number greater than %1 and less than %2.").arg(lo).arg(hi);
}

// Inclusive range overlap: 1..3 and 3..5 overlap, 1..2 and 3..5 do not.
bool overlaps(const SectionRecord& a, const SectionRecord& b) { return a.first <= b.last && b.first <= a.last; }

// The edges (mm from the frame) of a pane along one direction.
std::pair<std::int32_t, std::int32_t> paneEdges(CT9Object& item, const PaneRecord& p, bool across,
                                                const DesignValues& v) {
    // A frame side (1) gives the frame value, 0 or the full width or frame height; otherwise the
    // member's position, falling back to the frame value when it has no record.
    const auto at = [&](std::int32_t side, std::int32_t member, std::int32_t frameValue) {
        if (side == 1) return frameValue;
        const CLengthObject* r = record(item, member);
        return r ? r->position : frameValue;
    };
    if (across) return {at(p.leftSide, p.leftMember, 0), at(p.rightSide, p.rightMember, trunc32(v.width))};
    return {at(p.topSide, p.topMember, 0), at(p.bottomSide, p.bottomMember, trunc32(v.frameHeight()))};
}

}  // namespace

bool isPositionRow(const QString& row) { return parseRow(row).has_value(); }

QString editPosition(CT9Object& item, const DesignValues& v, const QString& row, const QString& text) {
    const std::optional<PositionRow> parsed = parseRow(row);
    // Nothing happens unless the row parses and the design is frozen.
    if (!parsed || !item.frozen) return {};
    // Any brickwork pane blocks every position edit until it is removed.
    if (hasBrickworkPane(item)) return kRemoveBrickwork;
    bool ok = false;
    const std::int32_t value = text.trimmed().toInt(&ok);
    if (!ok) return QStringLiteral("Please enter a whole number.");

    if (parsed->kind == PositionRow::Mullion || parsed->kind == PositionRow::Transom) {
        const bool mullions = parsed->kind == PositionRow::Mullion;
        const auto& sections = mullions ? item.mullionSections : item.transomSections;
        const std::size_t count = sectionCount(sections);
        std::size_t index = count;
        // Sections are matched by their number, the last match winning; an unknown number returns
        // empty.
        for (std::size_t i = 0; i < count; ++i)
            if (sections[i].number == parsed->first) index = i;
        if (index == count) return {};
        const SectionRecord& s = sections[index];
        std::int32_t lo = 0, hi = trunc32(mullions ? v.width : v.frameHeight());
        // Bounds narrow to the nearest other sections whose ranges overlap this one; e.g. width
        // 1200 and overlapping mullions at 400 and 900 around one at 600 allow 401 to 899 only.
        for (std::size_t i = 0; i < count; ++i) {
            if (i == index || !overlaps(sections[i], s)) continue;
            const std::int32_t p = sections[i].position;
            if (p < s.position) lo = std::max(lo, p);
            if (p > s.position) hi = std::min(hi, p);
        }
        if (value <= lo || value >= hi) return outsideMessage(lo, hi);
        QString messages;
        if (mullions)
            moveMullion(item, v, index, value, messages);
        else
            moveTransom(item, v, index, value, messages);
        return messages;
    }

    // A dummy bar of a vent or a dummy casement.
    const bool ventRow = parsed->kind == PositionRow::VentDummyMullion || parsed->kind == PositionRow::VentDummyTransom;
    const bool across = parsed->kind == PositionRow::VentDummyMullion || parsed->kind == PositionRow::CasementDummyMullion;
    PaneRecord* pane = nullptr;
    for (std::size_t i = 0; i < frozenPaneCount(item) && !pane; ++i) {
        PaneRecord& p = item.frozenPanes[i];
        // Vent bars live on vents with fill 1 or 3, casement bars on non-vents with fill 8; the
        // first pane with the typed number is used.
        const bool grid = ventRow ? (isVent(p) && (p.fill == 1 || p.fill == 3)) : (!isVent(p) && p.fill == 8);
        if (grid && p.number == parsed->first) pane = &p;
    }
    if (!pane) return {};
    const int count = across ? pane->dummyMullionCount : pane->dummyTransomCount;
    const int bar = parsed->second - 1;
    // Bar numbers past the pane's count or the fixed maximum return empty with no message.
    if (bar < 0 || bar >= std::min(count, PaneRecord::kMaxDummyBars)) return {};
    auto& fromFrame = across ? pane->dummyMullionFromFrame : pane->dummyTransomFromFrame;
    auto& inSash = across ? pane->dummyMullionInSash : pane->dummyTransomInSash;
    // Limits start at the pane's edges and narrow to the neighbouring bars' positions, with the
    // new value strictly between.
    auto [lo, hi] = paneEdges(item, *pane, across, v);
    const std::size_t b = static_cast<std::size_t>(bar);
    for (int k = 0; k < count; ++k) {
        if (k == bar) continue;
        const std::int32_t p = fromFrame[static_cast<std::size_t>(k)];
        if (p < fromFrame[b]) lo = std::max(lo, p);
        if (p > fromFrame[b]) hi = std::min(hi, p);
    }
    if (value <= lo || value >= hi) return outsideMessage(lo, hi);
    // The in-sash position moves by the same amount: 300 to 320 adds 20 to it.
    inSash[b] += value - fromFrame[b];
    fromFrame[b] = value;
    return {};
}

// ---------------------------------------------------------------- checks

WindowCheck checkWindow(const CT9Object& item) {
    bool g1 = false, g2 = false, g3 = false;
    int vents = 0, dummies = 0, fixed = 0, rc = 0;
    for (std::size_t i = 0; i < frozenPaneCount(item); ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        if (isVent(p)) {
            ++vents;
            (p.ventType <= 3 ? g1 : p.ventType <= 5 ? g2 : g3) = true;
            if (p.fill == 2 || p.fill == 3) ++rc;
        } else if (p.fill == 4 || p.fill == 8) {
            ++dummies;
        } else if (p.fill == 5 || p.fill == 9) {
            ++rc;
        } else if (p.fill == 0) {
            ++fixed;
        }
    }
    WindowCheck out;
    if ((g1 && (g2 || g3)) || (g2 && g3)) {
        out.correct = false;
        out.text = QStringLiteral("Window Incorrect. !!");
        return out;
    }
    out.text = QStringLiteral("Window Correct. !!\n");
    // One line per cut-length record: name, length and the joint code text, whose number is its
    // index plus one, or "-" when it has none.
    for (const MemberCode& m : MakeCutArray(item))
        out.text += QStringLiteral("\n%1 : %2 : %3")
                        .arg(m.name)
                        .arg(m.length)
                        .arg(m.code ? jointCodes()[static_cast<std::size_t>(m.code - 1)] : QStringLiteral("-"));
    out.text += QStringLiteral("\n\nNumber of Vents = %1\nNumber of Dummy Vents = %2\nNumber of Fix Glass = %3\n"
                               "Number of Rebate Changer = %4")
                    .arg(vents)
                    .arg(dummies)
                    .arg(fixed)
                    .arg(rc);
    return out;
}

std::vector<VentRuleFailure> CalculateVentQuestion(const CT9Object& item, const CSystemObject& system,
                                                   const CSystemDoc& systems, const DesignValues& v,
                                                   const TakeoffServices& services) {
    (void)system;
    std::vector<VentRuleFailure> out;
    // Sash weight uses the kg per square metre of the item's default vent glass.
    const QString glassCode = GetGlassCodeDesc(item.defaultVentGlass).first;
    const double perSquareMetre = services.GetMaterialWeight(glassCode);
    bool stop = false;
    item.ventAnswers.forEach([&](const QString& question, const QString& answer) {
        if (stop) return;
        const QString name = answer.trimmed();
        if (name.isEmpty() || name == kNotRequired) return;
        const CRuleCategoryObject* category = nullptr;
        // The answer names a vent outer-length rule category; an unknown name stops every
        // remaining question, keeping the failures found so far.
        systems.ventOuterLengthRules.map.forEachRecord([&](const QString&, const CRuleCategoryObject& c) {
            if (!category && c.name == name) category = &c;
        });
        if (!category) {
            stop = true;
            return;
        }
        for (std::size_t i = 0; i < frozenPaneCount(item); ++i) {
            const PaneRecord& p = item.frozenPanes[i];
            if (!isVent(p)) continue;
            // Sash size is glass size plus twice each allowance; e.g. glass 800 by 1000,
            // allowances 20 and 25, give 840 by 1050, so 0.882 m², times 20 kg gives 17.64 kg.
            const double width = p.glassWidth + 2 * v.ventWidthAllowance;
            const double height = p.glassHeight + 2 * v.ventHeightAllowance;
            const double weight = width * height / 1000000.0 * perSquareMetre;
            const VentRuleInput sash{width, height, weight, ventHingeName(p.ventType)};
            const VentRuleOutcome r = matchVentRules(*category, sash);
            // A sash passes when any rule applied; each other vent adds a failure holding the
            // limit note with its reason, the question and the pane number.
            if (!r.applied.empty()) continue;
            out.push_back({outsideLimitationNote(name, sash, item.quantity, QStringLiteral("V%1").arg(p.number)) +
                               r.reason(),
                           question, p.number});
        }
    });
    return out;
}

bool lengthQuestionNotRequired(const CMatInLenQObject& q) {
    // Not required when unflagged, or when no side is flagged and either size or quantity is below
    // 1.
    const bool noSide = q.top == 0 && q.bottom == 0 && q.left == 0 && q.right == 0;
    return q.required == 0 || (noSide && (q.size < 1 || q.quantity < 1));
}

// Not required when unflagged or when its quantity is below 1.
bool pieceQuestionNotRequired(const CMatInPieceQObject& q) { return q.required == 0 || q.quantity < 1; }

}  // namespace qel
