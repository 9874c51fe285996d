/*
 * Places Georgian bars across a design item, then turns their positions into offsets inside each
 * pane's glass. UpdateGeorgian either spaces the bars evenly over the whole frame or, with a
 * reference pane, walks that pane's row and column through placeBars so that bars can land on
 * mullions and transoms. It then calls CalcGgianOnIndWndGlass for the per-pane positions. Bar
 * arrays, row and column member data and per-pane positions are stored on the item. applyGeorgian
 * and ResetGeorgian clear them before recomputing, so values from an earlier, larger count do not
 * linger.
 */
#include "design/Georgian.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "data/WinSystemObject.h"
#include "design/DesignGrid.h"

namespace qel {

namespace {

bool isVent(const PaneRecord& p) { return p.kind == 1; }

QString format0(const char* pattern, double value) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return QString::fromLatin1(buffer);
}

const CLengthObject* recordNumbered(const CT9Object& item, std::int32_t number) {
    const CLengthObject* found = nullptr;
    // Non-positive member numbers never match, so through thicknessOf a missing member reads as
    // thickness 0.
    if (number <= 0) return nullptr;
    item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& r) {
        // The first record with the number wins; later duplicates are ignored.
        if (!found && r.number == number) found = &r;
    });
    return found;
}

double thicknessOf(const CT9Object& item, std::int32_t number) {
    const CLengthObject* r = recordNumbered(item, number);
    return r ? r->thickness : 0.0;
}

// The glass inset of one side of a pane; width or height allowances.
double glassInset(const PaneRecord& p, const DesignValues& v, bool width) {
    // Every vent starts from its vent allowance less the overlap. Fills 2 and 3 on a vent add the
    // RC vent allowance less rcVent on top.
    const double vent = (width ? v.ventWidthAllowance : v.ventHeightAllowance) - v.ventOverlap;
    if (isVent(p)) {
        double e = vent;
        if (p.fill == 2 || p.fill == 3) e += (width ? v.rcVentWidthAllowance : v.rcVentHeightAllowance) - v.rcVent;
        return e;
    }
    // For fixed panes, fill 5 uses the RC fixed allowance and fill 9 the insert allowance, which
    // is the same for width and height. Fills 4 and 8 use the vent allowance, and any other fill
    // has no inset.
    switch (p.fill) {
    case 5: return (width ? v.rcFixedWidthAllowance : v.rcFixedHeightAllowance) - v.rcFixed;
    case 9: return v.rcInsertAllowance - v.rcInsert;
    case 4:
    case 8: return vent;
    default: return 0.0;
    }
}

struct Member {
    std::int32_t position = 0;
    double thickness = 0.0;
};

// The distinct positions of the sections, ascending, with the thickness of
// the first section at each.
std::vector<Member> distinctSections(const std::vector<SectionRecord>& sections) {
    std::vector<Member> out;
    const std::size_t n = sectionCount(sections);
    for (std::size_t i = 0; i < n; ++i) {
        const SectionRecord& s = sections[i];
        // Only the first section at a position is kept, so its thickness stands for every section
        // at that position.
        if (std::none_of(out.begin(), out.end(), [&](const Member& m) { return m.position == s.position; }))
            out.push_back({s.position, static_cast<double>(s.thickness)});
    }
    std::stable_sort(out.begin(), out.end(), [](const Member& a, const Member& b) { return a.position < b.position; });
    return out;
}

// The panes of the reference row (or column), with what the bars need.
struct Line {
    std::vector<double> memberAfter, offset, inset, glass;
    double start = 0.0;
};

Line referenceLine(const CT9Object& item, const DesignValues& v, std::size_t reference, bool row, bool frameOnly) {
    Line line;
    const std::size_t n = frozenPaneCount(item);
    const PaneRecord& ref = item.frozenPanes[reference];
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        // A row holds the panes that share the reference's frame edge: the top-edge panes when the
        // reference touches the top, otherwise the bottom-edge panes. A column uses the left or
        // right edge in the same way.
        const bool inLine = row ? (ref.topSide == 1 ? p.topSide == 1 : p.bottomSide == 1)
                                : (ref.leftSide == 1 ? p.leftSide == 1 : p.rightSide == 1);
        if (!inLine) continue;
        const bool firstOnFrame = row ? p.leftSide == 1 : p.topSide == 1;
        const bool afterOnFrame = row ? p.rightSide == 1 : p.bottomSide == 1;
        line.inset.push_back(frameOnly ? 0.0 : glassInset(p, v, row));
        // The offset is where the pane begins: 0 at the frame edge, otherwise the mullion or
        // transom position found from the pane's drawn x1 or y1.
        line.offset.push_back(firstOnFrame ? 0.0
                              : row        ? FindWindowWidthFromLeft(item, p.x1)
                                           : FindWindowHeightFromTop(item, p.y1));
        // memberAfter is the full thickness of the pane's right or bottom member, and 0 when that
        // side is the frame.
        line.memberAfter.push_back(afterOnFrame ? 0.0 : thicknessOf(item, row ? p.rightMember : p.bottomMember));
        line.glass.push_back(row ? p.glassWidth : p.glassHeight);
        // start is the frame member thickness at the line's first pane, where the first box
        // begins.
        if (firstOnFrame) line.start = thicknessOf(item, row ? p.leftMember : p.topMember);
    }
    return line;
}

// One direction's bars; false when there are fewer bars than members.
// Vertical bars may be none whatever the mullions; horizontal bars may not
// (kept as the program has always checked them).
bool placeBars(Line line, const std::vector<Member>& members, bool frameOnly, double frameSpan, int count,
               bool noneAllowed, double t, std::array<GeorgianBar, CT9Object::kGeorgianBars>& bars, double& box) {
    // line is taken by value, so the frame-only rebuild leaves the caller's row unchanged;
    // keepLine has already stored that row on the item.
    double span = 0.0;
    std::size_t panes = line.glass.size();
    // Frame only: panes become the gaps between distinct members, with zero insets, and each
    // member's thickness and position replace the pane data.
    if (frameOnly) {
        span = frameSpan;
        panes = members.size() + 1;
        line.memberAfter.assign(panes, 0.0);
        line.offset.assign(panes, 0.0);
        line.inset.assign(panes, 0.0);
        for (std::size_t k = 0; k < members.size(); ++k) {
            line.memberAfter[k] = members[k].thickness;
            line.offset[k + 1] = members[k].position;
        }
    } else {
        for (double g : line.glass) span += g;
    }
    const double p = static_cast<double>(panes);
    // The boxes share the span left after the bars that do not sit on members. For example, span
    // 1000, 3 bars, 2 panes and t 20 give (1000 − 2·20)/4 = 240.
    box = (span - (count - p + 1) * t) / (count + 1);
    // There must be at least one bar per member between panes; a count of 0 passes only when
    // noneAllowed.
    if ((!noneAllowed || count != 0) && count < p - 1) return false;
    std::size_t k = 0;
    double half = 0.0, previous = 0.0;
    bool pending = true;
    const int n = std::min(count, CT9Object::kGeorgianBars);
    for (int i = 0; i < n; ++i) {
        // Each bar starts one box after the previous bar's far edge; the first starts one box
        // after the frame member.
        double x = i == 0 ? line.start + box : previous + half + box;
        // The current pane's inset is added once, before the first bar in that pane.
        if (pending && k < line.inset.size()) {
            x += line.inset[k];
            pending = false;
        }
        double mark = 0.0;
        // A bar within three quarters of a box of the next member's offset is taken as that
        // member. Its half width becomes the member's, the current pane's inset is added for the
        // far side, the walk moves on to the next pane, and the bar is marked 1.
        if (k + 1 < panes && std::trunc(std::fabs(x - line.offset[k + 1])) < 0.75 * box) {
            half = line.memberAfter[k] / 2.0;
            x += k < line.inset.size() ? line.inset[k] : 0.0;
            ++k;
            pending = true;
            mark = 1.0;
        } else {
            half = t / 2.0;
        }
        // The stored position is x plus the half width. For example, frame only with start 0, a
        // member 60 thick at 500 and a box of 500: x is 500, half is 30, and 530 is stored.
        previous = x + half;
        bars[static_cast<std::size_t>(i)] = {previous, mark};
    }
    return true;
}

void clearGeorgianValues(CT9Object& item) {
    item.georgianVerticalBars.fill({});
    item.georgianHorizontalBars.fill({});
    item.rowMemberThickness.fill(0);
    item.columnMemberThickness.fill(0);
    item.rowLeftOffset.fill(0);
    item.columnTopOffset.fill(0);
    item.rowGlassInset.fill(0);
    item.columnGlassInset.fill(0);
    item.paneVerticalPositions.clear();
    item.paneHorizontalPositions.clear();
}

void keepLine(const Line& line, std::array<double, CT9Object::kGeorgianBars>& member,
              std::array<double, CT9Object::kGeorgianBars>& offset, std::array<double, CT9Object::kGeorgianBars>& inset) {
    // Copies no more panes than the line holds and the item's arrays can take.
    for (std::size_t i = 0; i < line.glass.size() && i < member.size(); ++i) {
        member[i] = line.memberAfter[i];
        offset[i] = line.offset[i];
        inset[i] = line.inset[i];
    }
}

}  // namespace

std::int32_t FindWindowWidthFromLeft(const CT9Object& item, int x) {
    std::int32_t found = 0;
    const std::size_t n = sectionCount(item.mullionSections);
    for (std::size_t i = 0; i < n; ++i)
        if (item.mullionSections[i].x1 == x) found = item.mullionSections[i].position;
    return found;
}

std::int32_t FindWindowHeightFromTop(const CT9Object& item, int y) {
    std::int32_t found = 0;
    const std::size_t n = sectionCount(item.transomSections);
    for (std::size_t i = 0; i < n; ++i)
        if (item.transomSections[i].y1 == y) found = item.transomSections[i].position;
    return found;
}

QString georgianPaneName(const PaneRecord& pane) {
    return (isVent(pane) ? QStringLiteral("VG%1") : QStringLiteral("FG%1")).arg(pane.number);
}

QStringList georgianReferenceChoices(const CT9Object& item) {
    QStringList out;
    for (std::size_t i = 0; i < frozenPaneCount(item); ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        // Passes panes on the top frame edge that also touch the left or right frame edge.
        if (p.topSide == 1 && (p.leftSide == 1 || p.rightSide == 1) && (p.topSide == 1 || p.bottomSide == 1))
            out << georgianPaneName(p);
    }
    return out;
}

GeorgianOutcome UpdateGeorgian(CT9Object& item, const DesignValues& v, const CSystemObject& system) {
    GeorgianOutcome out;
    const int n = item.georgianVerticalCount, h = item.georgianHorizontalCount;
    const double t = item.georgianThickness;
    const bool frameOnly = item.georgianFrameOnly != 0;
    const std::vector<Member> mullions = distinctSections(item.mullionSections);
    const std::vector<Member> transoms = distinctSections(item.transomSections);
    double boxW = 0.0, boxH = 0.0;
    const std::size_t panes = frozenPaneCount(item);
    // Without a reference or any panes, the bars split the whole frame evenly. Width 1000, one
    // bar, t 20 and side outer 50 give a box of trunc((1000−20−100)/2) = 440, with the bar at
    // 440+50+10 = 500.
    if (item.georgianReferencePane.isEmpty() || panes == 0) {
        boxW = std::trunc((v.width - n * t - 2 * v.sideOuter) / (n + 1));
        boxH = std::trunc((v.height - h * t - 2 * v.topOuter) / (h + 1));
        const double half = std::trunc(t / 2);
        for (int k = 0; k < std::min(n, CT9Object::kGeorgianBars); ++k)
            item.georgianVerticalBars[static_cast<std::size_t>(k)] = {(k + 1) * boxW + v.sideOuter + half + k * t, 0.0};
        for (int k = 0; k < std::min(h, CT9Object::kGeorgianBars); ++k)
            item.georgianHorizontalBars[static_cast<std::size_t>(k)] = {(k + 1) * boxH + v.topOuter + half + k * t, 0.0};
    } else {
        std::size_t reference = 0;
        // A reference name that matches no pane leaves pane 0 as the reference.
        for (std::size_t i = 0; i < panes; ++i)
            if (georgianPaneName(item.frozenPanes[i]) == item.georgianReferencePane) {
                reference = i;
                break;
            }
        const Line row = referenceLine(item, v, reference, true, frameOnly);
        const Line column = referenceLine(item, v, reference, false, frameOnly);
        keepLine(row, item.rowMemberThickness, item.rowLeftOffset, item.rowGlassInset);
        keepLine(column, item.columnMemberThickness, item.columnTopOffset, item.columnGlassInset);
        // The width span is the frame width less both outer sides and one mullion width per
        // distinct mullion position; the height span also takes off the cill.
        const double spanW = v.width - 2 * v.sideOuter - v.mullion * static_cast<double>(mullions.size());
        if (!placeBars(row, mullions, frameOnly, spanW, n, true, t, item.georgianVerticalBars, boxW)) {
            // On failure the bars are switched off and only the error is returned. The row and
            // column data kept above stay on the item, and if the horizontal check fails, the
            // vertical bars already placed stay too.
            item.georgianOn = 0;
            out.error = QStringLiteral("Error : Georgian bars less than Mullions.!!!");
            return out;
        }
        const double spanH = v.height - 2 * v.topOuter - v.cill - v.transom * static_cast<double>(transoms.size());
        if (!placeBars(column, transoms, frameOnly, spanH, h, false, t, item.georgianHorizontalBars, boxH)) {
            item.georgianOn = 0;
            out.error = QStringLiteral("Error : Georgian bars less than Transome's.!!!");
            return out;
        }
    }
    // The messages are the rounded box sizes, then the bar positions, then the per-pane listing.
    out.messages << format0("fGlassSizeW = %.0f", boxW) + format0(", fGlassSizeH = %.0f", boxH);
    QString positions = QStringLiteral("Mullion = ");
    for (int k = 0; k < std::min(n, CT9Object::kGeorgianBars); ++k)
        positions += format0("    %.0f", item.georgianVerticalBars[static_cast<std::size_t>(k)].position);
    positions += QStringLiteral("\n\nTransome = ");
    for (int k = 0; k < std::min(h, CT9Object::kGeorgianBars); ++k)
        positions += format0("    %.0f", item.georgianHorizontalBars[static_cast<std::size_t>(k)].position);
    out.messages << positions;
    out.messages << CalcGgianOnIndWndGlass(item, v, system);
    return out;
}

QString CalcGgianOnIndWndGlass(CT9Object& item, const DesignValues& v, const CSystemObject& system) {
    const std::size_t panes = frozenPaneCount(item);
    item.paneVerticalPositions.assign(panes, {});
    item.paneHorizontalPositions.assign(panes, {});
    const int n = std::min(item.georgianVerticalCount, CT9Object::kGeorgianBars);
    const int h = std::min(item.georgianHorizontalCount, CT9Object::kGeorgianBars);
    QString text;
    for (std::size_t i = 0; i < panes; ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        // Panes are listed by their index, not by their own number.
        text += QStringLiteral("\nWindow %1:").arg(i);
        // Vents and fills 4 and 8 use the vent glass insert, fills 5 and 9 the RC insert, and
        // every other fill the fixed insert.
        const CSystemObject::GlassInsert& insert = isVent(p) || p.fill == 4 || p.fill == 8 ? system.ventGlassInsert
                                                   : p.fill == 5 || p.fill == 9            ? system.rcGlassInsert
                                                                                           : system.fixedGlassInsert;
        for (bool across : {true, false}) {
            const bool onFrame = across ? p.leftSide == 1 : p.topSide == 1;
            const double start = onFrame ? 0.0
                                 : across ? FindWindowWidthFromLeft(item, p.x1)
                                          : FindWindowHeightFromTop(item, p.y1);
            const double first = thicknessOf(item, across ? p.leftMember : p.topMember);
            // A frame member counts in full; a mullion or transom counts by half.
            double d = onFrame ? first : first / 2.0;
            const double limit = start + (across ? p.width : p.height);
            // d runs from the pane's start to where its positions are measured. For example, on
            // the frame with a left member of 60, inset 0 and insert width 10, d is 50, so a bar
            // at 500 is written as 450.
            d += glassInset(p, v, across) - (across ? insert.width : insert.height);
            text += across ? QStringLiteral("\nWFL = ") : QStringLiteral("\nDFT = ");
            const auto& bars = across ? item.georgianVerticalBars : item.georgianHorizontalBars;
            auto& positions = across ? item.paneVerticalPositions[i] : item.paneHorizontalPositions[i];
            std::size_t next = 0;
            for (int k = 0; k < (across ? n : h); ++k) {
                const double at = bars[static_cast<std::size_t>(k)].position;
                // Bars not more than 5 inside the pane's edges are skipped, as are bars once the
                // pane's position slots are full.
                if (!(start + 5 < at && at < limit - 5) || next >= positions.size()) continue;
                positions[next++] = at - start - d;
                text += format0(" %.0f ", at - start - d);
            }
        }
    }
    return text;
}

GeorgianOutcome ResetGeorgian(CT9Object& item, const DesignValues& v, const CSystemObject& system, bool remove) {
    clearGeorgianValues(item);
    // With remove the bars go off and an empty outcome returns. Bars that are already off only
    // have their values cleared.
    if (remove) {
        item.georgianOn = 0;
        return {};
    }
    if (!item.georgianOn) return {};
    return UpdateGeorgian(item, v, system);
}

QString georgianSettingsProblem(const GeorgianSettings& s) {
    // The checks run in order and the first that fails is shown.
    if (!s.frameOnly && s.reference.isEmpty()) return QStringLiteral("Frame Only or According To Window required.!!!");
    if (s.thickness < 4) return QStringLiteral("Georgian Thickness Incorrect.!!!");
    return {};
}

GeorgianSettings georgianSettingsOf(const CT9Object& item) {
    GeorgianSettings s;
    // The item stores bar counts, while the dialog works in boxes, one more than the bars.
    s.widthBoxes = item.georgianVerticalCount + 1;
    s.heightBoxes = item.georgianHorizontalCount + 1;
    s.thickness = item.georgianThickness;
    s.frameOnly = item.georgianFrameOnly != 0;
    s.reference = item.georgianReferencePane;
    return s;
}

GeorgianOutcome applyGeorgian(CT9Object& item, const DesignValues& v, const CSystemObject& system,
                              const GeorgianSettings& s) {
    item.georgianOn = 1;
    // Boxes are clamped to 1–16, so 0 to 15 bars are stored in each direction.
    item.georgianVerticalCount = std::clamp(s.widthBoxes, 1, 16) - 1;
    item.georgianHorizontalCount = std::clamp(s.heightBoxes, 1, 16) - 1;
    item.georgianThickness = s.thickness;
    item.georgianFrameOnly = s.frameOnly ? 1 : 0;
    item.georgianReferencePane = s.reference;
    // Cleared before computing, because UpdateGeorgian writes only as many bars as the new counts.
    clearGeorgianValues(item);
    return UpdateGeorgian(item, v, system);
}

}  // namespace qel
