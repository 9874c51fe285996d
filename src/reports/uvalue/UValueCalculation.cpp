/*
 * Computes the frame and glass areas of one design item for its U-value. Mullions and transoms are
 * cut into segments at the members that cross them. Each segment is matched to the panes on its
 * two sides, given a joint condition from the two side classes, and then split into one row per
 * side. Pane outer sides flagged 1 add rows of their own, and panes with a glass entry add glass
 * rows. mergeByCondition then folds the rows into one table line per condition or glass name and
 * derives the heat loss and the U-value.
 */
#include "reports/uvalue/UValueCalculation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/T9Object.h"
#include "design/DesignGrid.h"
#include "platform/CLocale.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// Side classes index kConditions. NoPane is 0, so a side with no pane picks row or column 0, which
// holds no condition. The table is symmetric, so the order in which the two panes are found does
// not change the code.
enum SideClass { NoPane = 0, F = 1, V = 2, RC = 3, VRC = 4 };

// Joint condition by the classes of the two sides (0: no condition).
constexpr int kConditions[5][5] = {
    {0, 0, 0, 0, 0},
    {0, 3, 4, 12, 8},
    {0, 4, 5, 9, 0},
    {0, 12, 9, 10, 0},
    {0, 8, 0, 0, 11},
};

// Orders both ends with min and max, then grows the box by one drawing unit each way, so a point
// on the member's edge or one unit off it still counts.
bool inGrown(const SectionRecord& r, std::int32_t x, std::int32_t y) {
    return x >= std::min(r.x1, r.x2) - 1 && x <= std::max(r.x1, r.x2) + 1 && y >= std::min(r.y1, r.y2) - 1 &&
           y <= std::max(r.y1, r.y2) + 1;
}

// The same one-unit tolerance for a pane, taking x1, y1 as its low corner and x2, y2 as its high
// one.
bool inGrown(const PaneRecord& p, std::int32_t x, std::int32_t y) {
    return x >= p.x1 - 1 && x <= p.x2 + 1 && y >= p.y1 - 1 && y <= p.y2 + 1;
}

// Thickness of the length object with this number; a number without one gives 0, so that side adds
// no depth.
double thicknessOf(const CT9Object& item, std::int32_t number) {
    const CLengthObject* r = TakeoffServices::GetLengthObject(number, item);
    return r ? r->thickness : 0;
}

// A side's extra depth from a triple: the thickness for its direction less the overlap, e.g. a
// width thickness of 30 and an overlap of 8 give 22.
double addition(const AdjustmentTriple& t, bool widthSide) {
    return (widthSide ? t.widthThickness : t.heightThickness) - t.overlap;
}

// Groups warnings by member, e.g. a transom with index 2 gives T3.
QString memberLabel(const UValueMemberRow& r) {
    return QStringLiteral("%1%2").arg(r.kind == UValueMemberRow::Mullion ? 'M' : 'T').arg(r.index + 1);
}

// Cuts one member (a mullion against the transoms, or a transom against
// the mullions) into its segments.
void cutMember(std::vector<UValueMemberRow>& rows, const SectionRecord& member, int kind, int ordinal,
               const std::vector<SectionRecord>& crossing, std::size_t crossingCount, bool startsOnFrame,
               bool endsOnFrame, double fullLength, bool& startPlaced) {
    // The first crossing member whose grown box holds the point, so the order of crossing decides
    // ties.
    const auto firstContaining = [&](std::int32_t x, std::int32_t y) -> const SectionRecord* {
        for (std::size_t i = 0; i < crossingCount; ++i)
            if (inGrown(crossing[i], x, y)) return &crossing[i];
        return nullptr;
    };
    const auto add = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, double length) {
        UValueMemberRow r;
        r.startX = x1;
        r.startY = y1;
        r.endX = x2;
        r.endY = y2;
        r.length = length;
        r.kind = kind;
        r.index = ordinal;
        rows.push_back(r);
    };
    // s is the position along the member where the current segment starts, and cx, cy is its
    // drawing point; each segment's length is the next crossing's position less s. A start on the
    // frame begins at 0. Otherwise it begins at the position of the crossing member that holds the
    // start; with no such member it stays 0 and startPlaced reports it.
    double s = 0.0;
    startPlaced = true;
    if (!startsOnFrame) {
        if (const SectionRecord* c = firstContaining(member.x1, member.y1))
            s = c->position;
        else
            startPlaced = false;
    }
    std::int32_t cx = member.x1, cy = member.y1;
    // A crossing member whose start lies on this member closes a segment there, but only when it
    // lies further along than s. Example: a mullion from the frame to the frame, crossed at 400
    // and 900 with a full length of 1500, gives segments of 400, 500 and 600.
    for (std::size_t i = 0; i < crossingCount; ++i) {
        const SectionRecord& c = crossing[i];
        const double p = c.position;
        if (inGrown(member, c.x1, c.y1)) {
            if (p > s) {
                add(cx, cy, c.x1, c.y1, p - s);
                s = p;
                cx = c.x1;
                cy = c.y1;
            }
        } else if (inGrown(member, c.x2, c.y2)) {
            if (p > s) {
                add(cx, cy, c.x2, c.y2, p - s);
                s = p;
            } else {
                add(cx, cy, c.x2, c.y2, p);
            }
            cx = c.x2;
            cy = c.y2;
        }
    }
    // The last segment runs to the member's end. Its length is the full length less s when the end
    // is on the frame, or else the position of the crossing member holding the end less s. With
    // neither, no last segment is added.
    if (endsOnFrame)
        add(cx, cy, member.x2, member.y2, fullLength - s);
    else if (const SectionRecord* c = firstContaining(member.x2, member.y2))
        add(cx, cy, member.x2, member.y2, c->position - s);
}

// One side of a member segment: its class for kConditions, its depth in mm and the length of the
// pane's glass edge along it.
struct Side {
    int cls = NoPane;
    double depth = 0.0;
    double extent = 0.0;
};

Side sideOf(const CT9Object& item, const UValueInputs& in, const PaneRecord& p, const UValueMemberRow& row) {
    Side side;
    std::int32_t member = 0;
    if (row.kind == UValueMemberRow::Mullion) {
        // The pane edge nearer the segment's start picks which of the pane's members this segment
        // is, and so whose thickness counts.
        member = std::abs(row.startX - p.x1) < std::abs(row.startX - p.x2) ? p.leftMember : p.rightMember;
        side.extent = p.glassHeight;
    } else {
        member = std::abs(row.startY - p.y1) < std::abs(row.startY - p.y2) ? p.topMember : p.bottomMember;
        side.extent = p.glassWidth;
    }
    // Half the member's thickness, truncated, since the panes on both sides share the member: a
    // thickness of 65 gives 32.
    side.depth = std::trunc(thicknessOf(item, member) / 2.0);
    // Pane kind 1 is class V with the vent addition, and becomes VRC with the ventRebateChanger
    // addition as well when fill exceeds 1. Otherwise fill 4 gives V, fill 5 gives RC and any
    // other fill gives F. Member rows always use each triple's height thickness.
    if (p.kind == 1) {
        side.cls = V;
        side.depth += addition(in.vent, false);
        if (p.fill > 1) {
            side.cls = VRC;
            side.depth += addition(in.ventRebateChanger, false);
        }
    } else if (p.fill == 4) {
        side.cls = V;
        side.depth += addition(in.vent, false);
    } else if (p.fill == 5) {
        side.cls = RC;
        side.depth += addition(in.rebateChanger, false);
    } else {
        side.cls = F;
    }
    return side;
}

// Trapezoid area with the segment length and the glass edge as parallel sides, depth apart: a
// length of 1000, a glass edge of 900 and a depth of 40 give 38000 mm².
double rowArea(const UValueMemberRow& r) { return (r.length + r.glassExtent) * r.depth / 2.0; }

}  // namespace

// Copies the working sizes and packs each overlap with its width and height allowances into a
// triple.
UValueInputs UValueInputs::from(const DesignValues& v) {
    UValueInputs in;
    in.workingWidth = v.width;
    in.workingHeight = v.height;
    in.cill = v.cill;
    in.vent = {v.ventOverlap, v.ventWidthAllowance, v.ventHeightAllowance};
    in.rebateChanger = {v.rcFixed, v.rcFixedWidthAllowance, v.rcFixedHeightAllowance};
    in.ventRebateChanger = {v.rcVent, v.rcVentWidthAllowance, v.rcVentHeightAllowance};
    return in;
}

// Codes index jointCodes() from 1, so 0, negative codes and codes past the end of the list all
// give "?".
QString conditionName(int code) {
    const std::vector<QString>& codes = jointCodes();
    if (code < 1 || code > static_cast<int>(codes.size())) return QStringLiteral("?");
    return codes[static_cast<std::size_t>(code - 1)];
}

// The window area starts in mm² from the item size. classify needs the segments from both cuts,
// and split needs the second sides that classify fills. outerRows follows split so its rows are
// not doubled. The three areas turn into m² only after the mm² rows are summed.
UValueCalculation::UValueCalculation(const CT9Object& item, const UValueInputs& in) {
    m_windowArea = static_cast<double>(item.width) * item.height;
    cutMullions(item, in);
    cutTransoms(item, in);
    classify(item, in);
    split();
    outerRows(item, in);
    m_frameArea /= 1000000.0;
    m_glassArea /= 1000000.0;
    m_windowArea /= 1000000.0;
    glassRows(item);
    writeSummary();
}

void UValueCalculation::cutMullions(const CT9Object& item, const UValueInputs& in) {
    const RectRecord& frame = item.frozenFrameRect;
    const std::size_t nm = sectionCount(item.mullionSections);
    const std::size_t nt = sectionCount(item.transomSections);
    for (std::size_t m = 0; m < nm; ++m) {
        const SectionRecord& s = item.mullionSections[m];
        bool placed = true;
        // A mullion starts on the frame when its top equals the frame top and ends on it when it
        // stops less than 5 units above the frame bottom; it spans the working height less the
        // cill.
        cutMember(m_rows, s, UValueMemberRow::Mullion, static_cast<int>(m), item.transomSections, nt,
                  s.y1 == frame.top, frame.bottom - s.y2 < 5, in.workingHeight - in.cill, placed);
        if (!placed)
            m_warnings << QStringLiteral("M%1 : its start lies on neither the frame nor a transom, taken as 0").arg(m + 1);
    }
}

void UValueCalculation::cutTransoms(const CT9Object& item, const UValueInputs& in) {
    const RectRecord& frame = item.frozenFrameRect;
    const std::size_t nm = sectionCount(item.mullionSections);
    const std::size_t nt = sectionCount(item.transomSections);
    for (std::size_t t = 0; t < nt; ++t) {
        const SectionRecord& s = item.transomSections[t];
        bool placed = true;
        // A transom starts on the frame at the frame's left edge and ends on it when it stops less
        // than 4 units short of the right edge; it spans the working width.
        cutMember(m_rows, s, UValueMemberRow::Transom, static_cast<int>(t), item.mullionSections, nm,
                  s.x1 == frame.left, frame.right - s.x2 < 4, in.workingWidth, placed);
        if (!placed)
            m_warnings << QStringLiteral("T%1 : its start lies on neither the frame nor a mullion, taken as 0").arg(t + 1);
    }
}

void UValueCalculation::classify(const CT9Object& item, const UValueInputs& in) {
    const std::size_t n = frozenPaneCount(item);
    for (UValueMemberRow& row : m_rows) {
        // Resets depths and extents only; pane1 and pane2 are not reset, so the rows must be
        // freshly cut with both at -1.
        row.depth = row.glassExtent = row.depth2 = row.glassExtent2 = 0.0;
        Side one, two;
        for (std::size_t i = 0; i < n; ++i) {
            const PaneRecord& p = item.frozenPanes[i];
            // A pane borders the segment when both ends of the segment lie in its grown box. The
            // first such pane is side one, and each later one overwrites side two.
            if (!inGrown(p, row.startX, row.startY) || !inGrown(p, row.endX, row.endY)) continue;
            if (row.pane1 < 0) {
                row.pane1 = static_cast<int>(i);
                one = sideOf(item, in, p, row);
            } else {
                row.pane2 = static_cast<int>(i);
                two = sideOf(item, in, p, row);
            }
        }
        // A side with no pane keeps class NoPane, so a segment with fewer than two panes gets code
        // 0.
        row.code = kConditions[one.cls][two.cls];
        row.depth = one.depth;
        row.depth2 = two.depth;
        // A glass edge is never longer than its member segment.
        row.glassExtent = one.extent;
        // Example: with a length of 500, side extents of 800 and 450 give glass extents of 450 and
        // 450, while extents of 800 and 900 give 500 and 500.
        if (row.glassExtent >= row.length) row.glassExtent = two.extent < row.length ? two.extent : row.length;
        row.glassExtent2 = two.extent;
        if (row.glassExtent2 >= row.length)
            row.glassExtent2 = row.glassExtent < row.length ? row.glassExtent : row.length;
    }
}

void UValueCalculation::split() {
    const std::size_t n = m_rows.size();
    // Each member row gains a copy for its second side. Reserving twice the size avoids
    // reallocation while rows are appended, and the fixed bound n keeps the copies from being
    // split again.
    m_rows.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        UValueMemberRow copy = m_rows[i];
        copy.glassExtent = copy.glassExtent2;
        copy.depth = copy.depth2;
        m_rows[i].area = rowArea(m_rows[i]);
        copy.area = rowArea(copy);
        // The frame area gathers both sides of every segment, in mm².
        m_frameArea += m_rows[i].area + copy.area;
        m_rows.push_back(copy);
    }
}

void UValueCalculation::outerRows(const CT9Object& item, const UValueInputs& in) {
    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        m_glassArea += static_cast<double>(p.glassWidth) * p.glassHeight;
        struct OuterSide {
            std::int32_t flag, member;
            int kind;
            bool widthSide;
        };
        const OuterSide sides[] = {
            {p.leftSide, p.leftMember, UValueMemberRow::OuterLeft, false},
            {p.rightSide, p.rightMember, UValueMemberRow::OuterRight, false},
            {p.topSide, p.topMember, UValueMemberRow::OuterTop, true},
            {p.bottomSide, p.bottomMember, UValueMemberRow::OuterBottom, true},
        };
        for (const OuterSide& s : sides) {
            if (s.flag != 1) continue;
            UValueMemberRow r;
            r.kind = s.kind;
            // Outer rows keep the member number as index and take the member's full thickness, not
            // half of it.
            r.index = s.member;
            r.pane1 = static_cast<int>(i);
            r.depth = thicknessOf(item, s.member);
            // Top and bottom sides run along the width, so they use the pane width, the glass
            // width and the triples' width thickness; left and right sides use the heights.
            r.length = s.widthSide ? p.width : p.height;
            r.glassExtent = s.widthSide ? p.glassWidth : p.glassHeight;
            // Codes follow the same cases as sideOf: 1 by default, 2 with the vent addition, 7
            // when the ventRebateChanger addition applies as well, and 6 for fill 5.
            r.code = 1;
            if (p.kind == 1) {
                r.code = 2;
                r.depth += addition(in.vent, s.widthSide);
                if (p.fill > 1) {
                    r.code = 7;
                    r.depth += addition(in.ventRebateChanger, s.widthSide);
                }
            } else if (p.fill == 4) {
                r.code = 2;
                r.depth += addition(in.vent, s.widthSide);
            } else if (p.fill == 5) {
                r.code = 6;
                r.depth += addition(in.rebateChanger, s.widthSide);
            }
            r.area = rowArea(r);
            m_frameArea += r.area;
            m_rows.push_back(r);
        }
    }
}

void UValueCalculation::glassRows(const CT9Object& item) {
    static const char* const kPrefix[] = {"FG", "VG", "DC", "DrG"};
    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i) {
        // Glass entries are keyed by the pane index as text; a pane without one adds no glass row.
        const CGlassUpdateObject* g = item.glass.get(QString::number(i));
        if (!g) continue;
        const PaneRecord& p = item.frozenPanes[i];
        UValueGlassRow row;
        row.paneIndex = static_cast<int>(i);
        row.name = g->kind == CGlassUpdateObject::DoorGlass ? QStringLiteral("Door Glass") : g->glass;
        // Glass kinds 0 to 3 choose the label prefix; any other kind gets none.
        const char* prefix = g->kind >= 0 && g->kind <= 3 ? kPrefix[g->kind] : "";
        row.label = QStringLiteral("%1%2 : %3").arg(QLatin1String(prefix)).arg(p.number).arg(row.name);
        // Converted to m² here, because the constructor's conversion has already run.
        row.area = static_cast<double>(p.glassWidth) * p.glassHeight / 1000000.0;
        row.uGlass = g->uGlass;
        m_glass.push_back(row);
    }
}

void UValueCalculation::writeSummary() {
    QStringList unclassified;
    for (const UValueMemberRow& r : m_rows) {
        const QString name = conditionName(r.code);
        if (r.outer()) {
            // Outer rows print O with the member number and their area in mm².
            m_summary += cFormat("\nO%.0f : %s = %.4f", static_cast<double>(r.index), qPrintable(name), r.area);
            continue;
        }
        m_summary += cFormat("\n%c%.0f : %.0f : %s : %.0f : %.4f", r.kind == UValueMemberRow::Mullion ? 'M' : 'T',
                             r.index + 1.0, r.length, qPrintable(name), r.glassExtent, r.area);
        // Each segment appears once per side, so a member is listed only once however many of its
        // rows lack a condition.
        if (r.code == 0 && !unclassified.contains(memberLabel(r))) unclassified << memberLabel(r);
    }
    for (const QString& m : unclassified)
        m_warnings << QStringLiteral("%1 : no joint condition (?), its U-values taken as 0").arg(m);
    // These areas are already in m², unlike the row areas above.
    m_summary += cFormat("\n\nArea of Frame = %.5f", m_frameArea);
    m_summary += cFormat("\n\nArea of Glass = %.5f", m_glassArea);
    m_summary += cFormat("\n\nTotal Area Calculated = %.5f", calculatedArea());
    m_summary += cFormat("\n\nArea of Window = %.5f", m_windowArea);
    for (const QString& w : m_warnings) m_summary += QStringLiteral("\n\n") + w;
}

UValueTable mergeByCondition(const UValueCalculation& calc, const CT9Object& item) {
    UValueTable table;
    std::map<int, std::size_t> byCode;
    for (const UValueMemberRow& r : calc.rows()) {
        // The first row with a given code creates its table line and records that line's place;
        // later rows with the same code add to it. Code 0 also gets a line, but no U-values are
        // looked up for it.
        auto [at, fresh] = byCode.try_emplace(r.code, table.rows.size());
        if (fresh) {
            UValueTableRow row;
            row.type = conditionName(r.code);
            row.codeText = QString::number(r.code);
            if (r.code != 0) {
                // Looked up by condition name; a name with no entry leaves u and uLineage at 0.
                if (const CUValueObject* u = TakeoffServices::GetUVObject(row.type, item)) {
                    row.u = u->frameUValue;
                    row.uLineage = u->linearUValue;
                    row.pictureName = u->pictureName;
                }
            }
            table.rows.push_back(row);
        }
        UValueTableRow& row = table.rows[at->second];
        // Row areas are in mm² and glass extents in mm, so they are converted to m² and m.
        row.area += r.area / 1000000.0;
        row.length += r.glassExtent / 1000.0;
    }
    std::map<QString, std::size_t> byName;
    for (const UValueGlassRow& g : calc.glass()) {
        auto [at, fresh] = byName.try_emplace(g.name, table.rows.size());
        if (fresh) {
            UValueTableRow row;
            row.type = g.name;
            // A glass name's line takes its code text and U from the first pane with that name.
            row.codeText = QString::number(g.paneIndex + 99);
            row.u = g.uGlass;
            row.glass = true;
            table.rows.push_back(row);
        }
        table.rows[at->second].area += g.area;
    }
    for (UValueTableRow& row : table.rows) {
        // Area times U plus length times linear U: 0.5 m² at 1.4 and 2 m at 0.05 give 0.8.
        row.heatLoss = row.area * row.u + row.length * row.uLineage;
        table.areaSum += row.area;
        table.heatLossSum += row.heatLoss;
    }
    // With no area, the U-value stays empty instead of dividing by zero.
    if (table.areaSum != 0.0) table.uValue = table.heatLossSum / table.areaSum;
    return table;
}

}  // namespace qel
