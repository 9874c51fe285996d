/*
 * Carries out the editor's dialog edits on a frozen design: dummy grid bars for one pane, glass
 * rows for panes and door leaves, and typed mullion and transom positions. Glass rows name panes
 * by index, the same decimal text that keys item.glass, and setRowGlass writes back through that
 * key while keeping the row's text in step. Section positions are edited on copies, and only the
 * changed ones are passed to editPosition, whose messages are returned. Dummy bar positions come
 * from the pane's glass size, the design values and the cut-length thickness of the pane's first
 * member.
 */
#include "design/PaneEdits.h"

#include <cmath>

#include "design/DesignGrid.h"
#include "design/DesignOperations.h"
#include "design/Georgian.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

bool isVent(const PaneRecord& p) { return p.kind == 1; }

// Gives the thickness of the first cut-length record with that member number; a number of zero or
// below, or no match, gives 0.
double thicknessOf(const CT9Object& item, std::int32_t number) {
    double t = 0.0;
    bool found = false;
    item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& r) {
        if (!found && number > 0 && r.number == number) {
            t = r.thickness;
            found = true;
        }
    });
    return t;
}

}  // namespace

bool dummyGridAllowed(const PaneRecord& p) {
    // A vent takes a grid at fill 0 or 2, any other pane only at fill 4; hasDummyGrid checks the
    // fills these turn into.
    return isVent(p) ? (p.fill == 0 || p.fill == 2) : p.fill == 4;
}

bool hasDummyGrid(const PaneRecord& p) { return isVent(p) ? (p.fill == 1 || p.fill == 3) : p.fill == 8; }

void applyDummyGrid(CT9Object& item, const DesignValues& v, std::size_t index, int mullions, int transoms) {
    PaneRecord& p = item.frozenPanes[index];
    if (!dummyGridAllowed(p)) return;
    // rc marks a vent starting at fill 2; its bars take the extra rc allowances below.
    const bool rc = isVent(p) && p.fill == 2;
    // 0 becomes 1, 2 becomes 3 and 4 becomes 8, the fills hasDummyGrid recognises.
    p.fill = p.fill == 0 ? 1 : p.fill == 2 ? 3 : 8;
    p.dummyMullionCount = std::clamp(mullions, 0, PaneRecord::kMaxDummyBars);
    p.dummyTransomCount = std::clamp(transoms, 0, PaneRecord::kMaxDummyBars);
    // All slots are cleared first so bars from an earlier, larger count do not stay behind.
    p.dummyMullionFromFrame.fill(0);
    p.dummyMullionInSash.fill(0);
    p.dummyTransomFromFrame.fill(0);
    p.dummyTransomInSash.fill(0);
    // Bars across the width are set out with the height allowances, and
    // the other way round.
    for (bool across : {true, false}) {
        const int count = across ? p.dummyMullionCount : p.dummyTransomCount;
        const double glass = across ? p.glassWidth : p.glassHeight;
        const double member = across ? v.mullion : v.transom;
        const bool onFrame = across ? p.leftSide == 1 : p.topSide == 1;
        const double first = thicknessOf(item, across ? p.leftMember : p.topMember);
        // On a frame side the full first-member thickness is added; on a shared member only half
        // of it.
        const double s = onFrame ? first : first / 2.0;
        // Off the frame, positions count from the window's left or top edge rather than from the
        // pane.
        const double x0 = onFrame ? 0.0 : across ? FindWindowWidthFromLeft(item, p.x1) : FindWindowHeightFromTop(item, p.y1);
        const double allowance = across ? v.ventHeightAllowance : v.ventWidthAllowance;
        double e = allowance - v.ventOverlap;
        if (rc) e += (across ? v.rcVentHeightAllowance : v.rcVentWidthAllowance) - v.rcVent;
        // The bars split the glass into count + 1 equal gaps: glass 1000, bar 20 and two bars give
        // box = (1000 - 40) / 3 = 320.
        const double box = (glass - count * member) / (count + 1);
        auto& fromFrame = across ? p.dummyMullionFromFrame : p.dummyTransomFromFrame;
        auto& inSash = across ? p.dummyMullionInSash : p.dummyTransomInSash;
        for (int k = 0; k < count; ++k) {
            // Each bar's centre: with those numbers 320 + 10 = 330 and 640 + 10 + 20 = 670,
            // equally placed from both edges; a count of 0 writes nothing.
            const double bar = (k + 1) * box + member / 2 + k * member;
            // Positions are truncated toward zero; the frame figure adds all the offsets, the sash
            // figure only the allowance.
            fromFrame[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(std::trunc(e + s + bar + x0));
            inSash[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(std::trunc(allowance + bar));
        }
    }
}

std::vector<int> doorLeafParts(std::int32_t doorType) {
    using G = CGlassUpdateObject;
    // Door types 5 to 8, 9 to 12 and 13 to 16 give two, two and four leaf parts; every other type
    // gives LT alone.
    if (doorType >= 5 && doorType <= 8) return {G::LT, G::LB};
    if (doorType >= 9 && doorType <= 12) return {G::LT, G::RT};
    if (doorType >= 13 && doorType <= 16) return {G::LT, G::LB, G::RT, G::RB};
    return {G::LT};
}

namespace {

// Indexed by the leaf value a row carries.
const char* const kLeafNames[4] = {"LT", "LB", "RT", "RB"};

QString rowText(const CT9Object& item, const GlassRow& row, int running) {
    const PaneRecord& p = item.frozenPanes[row.pane];
    const CGlassUpdateObject* g = item.glass.get(QString::number(row.pane));
    // Pane rows show the pane's index plus one, a prefix by glass kind (1 VG, 2 DC, otherwise FG),
    // the pane number and the glass; a missing glass entry reads as kind 0 with no glass.
    if (row.leaf < 0) {
        const int kind = g ? g->kind : 0;
        const char* prefix = kind == 1 ? "VG" : kind == 2 ? "DC" : "FG";
        return QStringLiteral("%1.  %2%3 : %4")
            .arg(row.pane + 1)
            .arg(QLatin1String(prefix))
            .arg(p.number)
            .arg(g ? g->glass : QString());
    }
    return QStringLiteral("%1.  %2.  Dr%3 %4 : %5")
        .arg(row.pane + 1)
        .arg(running)
        .arg(p.number)
        .arg(QLatin1String(kLeafNames[row.leaf]))
        .arg(g ? g->leafGlass[static_cast<std::size_t>(row.leaf)] : QString());
}

}  // namespace

std::vector<GlassRow> glassRows(const CT9Object& item, bool door) {
    std::vector<GlassRow> rows;
    const std::size_t n = frozenPaneCount(item);
    int running = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Glass entries are keyed by the pane index as decimal text; panes with no entry get no
        // row.
        const CGlassUpdateObject* g = item.glass.get(QString::number(i));
        if (!g) continue;
        const bool doorGlass = g->kind == CGlassUpdateObject::DoorGlass;
        if (doorGlass != door) continue;
        if (!door) {
            GlassRow r{i, -1, {}};
            r.text = rowText(item, r, 0);
            rows.push_back(std::move(r));
            continue;
        }
        for (int leaf : doorLeafParts(item.frozenPanes[i].doorType)) {
            GlassRow r{i, leaf, {}};
            // The running number continues over all door panes: door types 5 and 13 number their
            // rows 1 to 2 and 3 to 6.
            r.text = rowText(item, r, ++running);
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

void setRowGlass(CT9Object& item, GlassRow& row, const QString& glass, const TakeoffServices* services) {
    CGlassUpdateObject* g = item.glass.get(QString::number(row.pane));
    // No entry for the pane, or an empty glass, leaves everything unchanged.
    if (!g || glass.isEmpty()) return;
    // Without services the category is empty and the U value 0; the U value is per pane even when
    // only one leaf changes.
    const QString category = services ? services->GetGlassCategory(glass) : QString();
    if (row.leaf < 0) {
        g->glass = glass;
        g->category = category;
    } else {
        g->leafGlass[static_cast<std::size_t>(row.leaf)] = glass;
        g->leafCategory[static_cast<std::size_t>(row.leaf)] = category;
    }
    g->uGlass = services ? services->GetGlassUG(glass) : 0.0;
    // Marked as set by hand so the editor's refresh keeps it.
    g->setByHand = 1;
    const qsizetype at = row.text.indexOf(QLatin1String(" : "));
    // Replaces what follows " : " in the row's text, or appends " : " and the glass when the text
    // has none.
    row.text = (at < 0 ? row.text : row.text.left(at)) + QStringLiteral(" : ") + glass;
}

QStringList sectionRowTexts(const std::vector<SectionRecord>& sections, bool mullions) {
    QStringList out;
    // Rows follow sectionCount, which may stop short of the vector's size.
    const std::size_t n = sectionCount(sections);
    for (std::size_t i = 0; i < n; ++i)
        out << QStringLiteral("%1 %2 : %3")
                   .arg(mullions ? QStringLiteral("Mullion") : QStringLiteral("Transome"))
                   .arg(sections[i].number)
                   .arg(sections[i].position);
    return out;
}

QString sectionValueProblem(const CT9Object& item, int value, bool mullions) {
    const int limit = mullions ? item.width : item.height;
    // The position must lie strictly inside: for a width of 2000, 1 to 1999.
    if (value <= 0 || value >= limit)
        return QStringLiteral("The position must be more than 0 and less than the %1 (%2).")
            .arg(mullions ? QStringLiteral("width") : QStringLiteral("height"))
            .arg(limit);
    return {};
}

void mirrorMullion(const CT9Object& item, std::vector<SectionRecord>& copy, std::size_t row, int value) {
    const std::size_t n = sectionCount(copy);
    if (row >= n) return;
    copy[row].position = value;
    // For four sections, row 0 at 500 in a width of 2000 puts row 3 at 1500; the middle row of an
    // odd count ends at width - value, the second assignment.
    copy[n - row - 1].position = item.width - value;
}

QString applySectionCopies(CT9Object& item, const DesignValues& v, const std::vector<SectionRecord>& mullions,
                           const std::vector<SectionRecord>& transoms) {
    // Each move goes through the editor's own position check, so a value
    // out of order with its neighbours is refused with its reason.
    QStringList messages;
    for (bool m : {true, false}) {
        const auto& copy = m ? mullions : transoms;
        // sections refers to the item's own vectors, so each comparison sees positions as earlier
        // moves left them.
        const auto& sections = m ? item.mullionSections : item.transomSections;
        // Only rows present in both the copy and the item are compared.
        const std::size_t n = std::min(sectionCount(copy), sectionCount(sections));
        for (std::size_t i = 0; i < n; ++i) {
            if (copy[i].position == sections[i].position) continue;
            const QString row = (m ? QStringLiteral("M%1 from Left") : QStringLiteral("T%1 Drop")).arg(sections[i].number);
            // The row label and the value are handed over as text; a non-empty answer is a message
            // kept for the result.
            const QString said = editPosition(item, v, row, QString::number(copy[i].position));
            if (!said.isEmpty()) messages << said;
        }
    }
    // An empty result means no move gave a message.
    return messages.join(QLatin1Char('\n'));
}

}  // namespace qel
