/*
 * Builds and edits the frozen design of a window item: a grid of mullion and transom segments, the
 * member sections walked from it, the cut-length records, and the panes with their opening and
 * glass sizes. freezeDesign drives the main path: it reads values from the item and system, scales
 * the frame into the drawing area, walks sections on a fractional grid, makes cut lengths, then
 * derives panes, sets fills and sides, and optionally converts transoms to Z transoms. The moves
 * (one member, equal spacing, one third) shift section positions and drawn lines in place, then
 * refreshAfterMove rebuilds records, outer pieces and pane sides. Sizes are millimetres, drawn
 * coordinates are drawing pixels, and each conversion truncates toward zero. Panes link to records
 * only through record numbers stored on their sides, so AssociateSideOnFrozenBoundWindowArray has
 * to run again after records change.
 */
#include "design/DesignGrid.h"
#include "design/Doors.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "data/WinSystemObject.h"
#include "design/PaneGlass.h"

namespace qel {

namespace {

// Cap on the panes one derivation yields and on the sections one walk appends; later ones are
// dropped.
constexpr int kMaxRecords = 900;

// Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2; every mm and pixel conversion here goes
// through it.
std::int32_t trunc32(double v) { return static_cast<std::int32_t>(v); }

std::size_t vIndex(int m, int r, int c) { return static_cast<std::size_t>(r * m + (c - 1)); }
std::size_t hIndex(int m, int r, int c) { return static_cast<std::size_t>((r - 1) * (m + 1) + c); }

// Looks only at the first count panes, bounded by the vector; a zero or negative count gives
// false.
bool anyVent(const std::vector<PaneRecord>& panes, std::int32_t count) {
    for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < panes.size(); ++i)
        if (panes[static_cast<std::size_t>(i)].kind == 1) return true;
    return false;
}

// The segments of a grid on a frame: integer cells for a new design,
// fractional cells (each coordinate truncated) for a frozen one.
struct Grid {
    // m mullion lines and t transom lines split the frame into m + 1 columns and t + 1 rows.
    int m = 0, t = 0;
    RectRecord frame;
    std::vector<SegmentRecord> vertical, horizontal;

    const SegmentRecord& v(int r, int c) const { return CT9Object::at(vertical, vIndex(m, r, c)); }
    const SegmentRecord& h(int r, int c) const { return CT9Object::at(horizontal, hIndex(m, r, c)); }
    // A present segment means the member runs along that edge of the cell; an absent one merges
    // the cells on both sides.
    bool vPresent(int r, int c) const { return v(r, c).present != 0; }
    bool hPresent(int r, int c) const { return h(r, c).present != 0; }
};

template <class Cell>
void placeSegments(Grid& g, Cell&& cell) {
    const int m = g.m, t = g.t;
    g.vertical.assign(static_cast<std::size_t>(m * (t + 1)), {});
    g.horizontal.assign(static_cast<std::size_t>(t * (m + 1)), {});
    for (int r = 0; r <= t; ++r)
        for (int c = 1; c <= m; ++c) {
            SegmentRecord& s = g.vertical[vIndex(m, r, c)];
            // A vertical segment sits on mullion line c and spans row r, from grid line r down to
            // r + 1.
            s.x1 = s.x2 = cell(c, true);
            s.y1 = cell(r, false);
            s.y2 = cell(r + 1, false);
        }
    for (int r = 1; r <= t; ++r)
        for (int c = 0; c <= m; ++c) {
            SegmentRecord& s = g.horizontal[hIndex(m, r, c)];
            // A horizontal segment sits on transom line r and spans column c, from grid line c to
            // c + 1.
            s.y1 = s.y2 = cell(r, false);
            s.x1 = cell(c, true);
            s.x2 = cell(c + 1, true);
        }
}

// The panes of a grid, as the cells that start one and the lines they reach.
std::vector<PaneRecord> derivePanes(const Grid& g) {
    std::vector<PaneRecord> out;
    const int m = g.m, t = g.t;
    for (int r = 0; r <= t; ++r)
        for (int c = 0; c <= m; ++c) {
            // A cell starts a pane only when its left edge is the frame or a present mullion
            // segment and its top edge is the frame or a present transom segment. With m = 1, t =
            // 0 and that mullion segment absent, cell (0,1) is skipped and one pane covers both
            // columns.
            if (c != 0 && !g.vPresent(r, c)) continue;
            if (r != 0 && !g.hPresent(r, c)) continue;
            PaneRecord p;
            p.c1 = c;
            p.r1 = r;
            // The right edge is the next present mullion segment in the same row, else the frame
            // as column m + 1.
            p.c2 = m + 1;
            for (int c2 = c + 1; c2 <= m; ++c2)
                if (g.vPresent(r, c2)) {
                    p.c2 = c2;
                    break;
                }
            // The bottom edge is the next present transom segment in the same column, else the
            // frame as row t + 1.
            p.r2 = t + 1;
            for (int r2 = r + 1; r2 <= t; ++r2)
                if (g.hPresent(r2, c)) {
                    p.r2 = r2;
                    break;
                }
            out.push_back(p);
            // Stops at kMaxRecords.
            if (out.size() >= static_cast<std::size_t>(kMaxRecords)) return out;
        }
    return out;
}

// Edges at index 0 or at m + 1 / t + 1 take the frame; inner edges take the segment coordinates in
// the pane's first row or column.
void placePane(const Grid& g, PaneRecord& p) {
    p.x1 = p.c1 == 0 ? g.frame.left : g.v(p.r1, p.c1).x1;
    p.x2 = p.c2 == g.m + 1 ? g.frame.right : g.v(p.r1, p.c2).x1;
    p.y1 = p.r1 == 0 ? g.frame.top : g.h(p.r1, p.c1).y1;
    p.y2 = p.r2 == g.t + 1 ? g.frame.bottom : g.h(p.r2, p.c1).y1;
}

// Keeps the item's own segment coordinates and presence; only the frame is supplied.
Grid itemGrid(const CT9Object& item, const RectRecord& frame) {
    Grid g;
    g.m = item.mullionCount;
    g.t = item.transomCount;
    g.frame = frame;
    g.vertical = item.mullionSegments;
    g.horizontal = item.transomSegments;
    return g;
}

// The frozen grid: fractional cells on the frozen frame, the item's flags.
Grid frozenGrid(const CT9Object& item) {
    Grid g;
    g.m = item.mullionCount;
    g.t = item.transomCount;
    g.frame = item.frozenFrameRect;
    // Cell sizes stay fractional and each coordinate is truncated on its own: a 500-pixel frame
    // with m = 2 gives 166.67 per cell and lines at left + 166 and left + 333.
    const double cw = static_cast<double>(item.drawnFrameWidth) / (g.m + 1);
    const double ch = static_cast<double>(item.drawnFrameHeight) / (g.t + 1);
    placeSegments(g, [&](int i, bool x) {
        return x ? trunc32(g.frame.left + cw * i) : trunc32(g.frame.top + ch * i);
    });
    // Only presence is taken from the item; coordinates come from the fractional cells above.
    for (std::size_t i = 0; i < g.vertical.size(); ++i)
        g.vertical[i].present = CT9Object::at(item.mullionSegments, i).present;
    for (std::size_t i = 0; i < g.horizontal.size(); ++i)
        g.horizontal[i].present = CT9Object::at(item.transomSegments, i).present;
    return g;
}

// ---- sections

struct SectionWalk {
    bool mullions = true;  // walking mullion lines, else transom lines
    bool split = false;    // closed where a crossing member passes
};

// Appends one record per run of present segments along each mullion (or transom) line, also
// breaking a run at a crossing when split is set. Numbers run from 1 across all lines of one call.
void walkSections(const Grid& g, const DesignValues& v, SectionWalk w, std::vector<SectionRecord>& out) {
    const int lines = w.mullions ? g.m : g.t;
    const int cells = w.mullions ? g.t : g.m;  // last cell index
    // Millimetre values assume equal spacing: cellMm is one cell along the line, pitchMm the
    // distance between lines.
    const double cellMm = w.mullions ? v.frameHeight() / (g.t + 1) : v.width / (g.m + 1);
    const double pitchMm = w.mullions ? v.width / (g.m + 1) : v.frameHeight() / (g.t + 1);
    const double dimension = w.mullions ? v.mullion : v.transom;
    std::int32_t number = 0;

    for (int line = 1; line <= lines; ++line) {
        // The segment of this line in the given cell.
        const auto present = [&](int cell) {
            return w.mullions ? g.vPresent(cell, line) : g.hPresent(line, cell);
        };
        // A crossing at the boundary before cell: the crossing member present
        // on both sides of this line.
        const auto crossing = [&](int cell) {
            if (!w.split || cell == 0) return false;
            return w.mullions ? (g.hPresent(cell, line - 1) && g.hPresent(cell, line))
                              : (g.vPresent(line - 1, cell) && g.vPresent(line, cell));
        };
        int first = -1;
        // Emits the open run from first to last, if any; past kMaxRecords the run is dropped but
        // first is still reset.
        const auto close = [&](int last) {
            if (first < 0) return;
            if (out.size() >= static_cast<std::size_t>(kMaxRecords)) {
                first = -1;
                return;
            }
            SectionRecord s;
            s.present = 1;
            s.line = line - 1;
            s.first = first;
            s.last = last;
            if (w.mullions) {
                s.x1 = s.x2 = g.v(first, line).x1;
                s.y1 = g.v(first, line).y1;
                s.y2 = g.v(last, line).y2;
            } else {
                s.y1 = s.y2 = g.h(line, first).y1;
                s.x1 = g.h(line, first).x1;
                s.x2 = g.h(line, last).x2;
            }
            s.position = trunc32(pitchMm * line);
            // Frame height 900 with t = 2 gives 300 per cell, so a run over cells 1..2 is 600
            // long.
            s.length = trunc32(cellMm * (last - first + 1));
            s.number = ++number;
            // endType 1 when both ends meet the frame, 2 for one end, 3 for neither; with t = 2,
            // runs 0..2, 1..2 and 1..1 give 1, 2 and 3.
            const int onFrame = (first == 0 ? 1 : 0) + (last == cells ? 1 : 0);
            s.endType = onFrame == 2 ? 1 : onFrame == 1 ? 2 : 3;
            s.thickness = trunc32(dimension);
            out.push_back(s);
            first = -1;
        };
        for (int cell = 0; cell <= cells; ++cell) {
            // A crossing ends the run before this cell; if this cell's segment is present a new
            // run starts here. With t = 2 and a crossing at boundary 1, a full line yields
            // sections 0..0 and 1..2, both endType 2.
            if (crossing(cell)) close(cell - 1);
            if (present(cell)) {
                if (first < 0) first = cell;
            } else {
                close(cell - 1);
            }
        }
        // Closes the run still open at the line's last cell.
        close(cells);
    }
}

// ---- cut-length records

CLengthObject& addRecord(CT9Object& item, const QString& name, std::int32_t kind, std::int32_t& number) {
    // The caller's counter is bumped for the number, and the kind is stored on both the record and
    // its cut; the record is inserted under its name.
    auto rec = std::make_unique<CLengthObject>();
    rec->memberName = name;
    rec->kind = kind;
    rec->number = ++number;
    rec->cut.kind = kind;
    return item.cutLengths.insert(name, std::move(rec));
}

void setDrawn(CLengthObject& rec, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    rec.cut.x1 = x1;
    rec.cut.y1 = y1;
    rec.cut.x2 = x2;
    rec.cut.y2 = y2;
}

// Length and the cut's section length are set together.
void setLength(CLengthObject& rec, std::int32_t length) {
    rec.length = length;
    rec.cut.sectionLength = length;
}

// Pieces are numbered from 1 within a side; any kind other than top, bottom or left is named as a
// right piece.
QString outerName(std::int32_t kind, int n) {
    switch (kind) {
    case CLengthObject::OuterTop: return QStringLiteral("Outer Top %1").arg(n);
    case CLengthObject::OuterBottom: return QStringLiteral("Outer Bottom %1").arg(n);
    case CLengthObject::OuterLeft: return QStringLiteral("Outer Left %1").arg(n);
    default: return QStringLiteral("Outer Right %1").arg(n);
    }
}

// Every outer record of the item, removed.
void removeOuters(CT9Object& item) {
    // Outer kinds are taken as those at or above OuterTop, the same test used wherever outer
    // pieces are picked out.
    for (const QString& key : item.cutLengths.keys()) {
        const CLengthObject* r = item.cutLengths.get(key);
        if (r->kind >= CLengthObject::OuterTop) item.cutLengths.remove(key);
    }
}

// Highest record number, 0 when there are no records.
std::int32_t lastNumber(const CT9Object& item) {
    std::int32_t n = 0;
    item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& r) { n = std::max(n, r.number); });
    return n;
}

// The outer pieces: split at members for "FHLM" (top, bottom) and "FWLT"
// (left, right), else one per side. Materials and thickness come from the
// system when given, else from the first record of the side they replace.
void makeOuters(CT9Object& item, const DesignValues& v, const CSystemObject* system, std::int32_t& number) {
    // With no system, the lowest-numbered existing piece of each outer kind lends its materials
    // and thickness to every new piece of that kind.
    std::map<std::int32_t, const CLengthObject*> first;
    if (!system)
        item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& r) {
            if (r.kind < CLengthObject::OuterTop) return;
            const CLengthObject*& f = first[r.kind];
            if (!f || r.number < f->number) f = &r;
        });
    struct Kept {
        MaterialList materials;
        std::int32_t thickness = 0;
    };
    std::map<std::int32_t, Kept> kept;
    // Values are copied out before removeOuters runs, so nothing later depends on the removed
    // records.
    for (const auto& [kind, r] : first) kept[kind] = {r->materials, r->thickness};
    removeOuters(item);
    const RectRecord& f = item.frozenFrameRect;
    const auto add = [&](std::int32_t kind, int n, std::int32_t length, std::int32_t x1, std::int32_t y1,
                         std::int32_t x2, std::int32_t y2) {
        CLengthObject& r = addRecord(item, outerName(kind, n), kind, number);
        setLength(r, length);
        setDrawn(r, x1, y1, x2, y2);
        const bool horizontal = kind == CLengthObject::OuterTop || kind == CLengthObject::OuterBottom;
        // Top and bottom pieces default to the top outer thickness, left and right to the side
        // outer; kept values replace these when no system is given.
        r.thickness = trunc32(horizontal ? v.topOuter : v.sideOuter);
        if (system) {
            r.materials = horizontal ? system->outer.materials.width : system->outer.materials.height;
        } else if (kept.count(kind)) {
            r.materials = kept[kind].materials;
            r.thickness = kept[kind].thickness;
        }
    };

    const std::size_t mCount = sectionCount(item.mullionSections);
    const std::size_t tCount = sectionCount(item.transomSections);

    for (std::int32_t kind : {CLengthObject::OuterTop, CLengthObject::OuterBottom}) {
        const std::int32_t y = kind == CLengthObject::OuterTop ? f.top : f.bottom;
        // Any cut style other than FHLM makes one full-width piece per horizontal side.
        if (item.cutStyle != QLatin1String("FHLM")) {
            add(kind, 1, trunc32(v.width), f.left, y, f.right, y);
            continue;
        }
        // Mullion sections reaching this side: first cell 0 for the top, last cell equal to the
        // transom count for the bottom, sorted so pieces run left to right.
        std::vector<const SectionRecord*> reach;
        for (std::size_t i = 0; i < mCount; ++i) {
            const SectionRecord& s = item.mullionSections[i];
            const bool reaches = kind == CLengthObject::OuterTop ? s.first == 0 : s.last == item.transomCount;
            if (reaches) reach.push_back(&s);
        }
        std::stable_sort(reach.begin(), reach.end(),
                         [](const SectionRecord* a, const SectionRecord* b) { return a->position < b->position; });
        // Each piece runs from the previous face (first the side outer) to the near face of the
        // next mullion: width 1200, side outer 50, a 60 mullion at 600 gives 600 - 50 - 30 = 520,
        // then 1200 - 50 - 630 = 520.
        double previousEnd = v.sideOuter;
        std::int32_t previousX = f.left;
        int n = 0;
        for (const SectionRecord* s : reach) {
            add(kind, ++n, trunc32(s->position - previousEnd - v.mullion / 2), previousX, y, s->x1, y);
            previousEnd = s->position + v.mullion / 2;
            previousX = s->x1;
        }
        // The last piece reaches the inner face of the right side outer.
        add(kind, ++n, trunc32(v.width - v.sideOuter - previousEnd), previousX, y, f.right, y);
    }

    for (std::int32_t kind : {CLengthObject::OuterLeft, CLengthObject::OuterRight}) {
        const std::int32_t x = kind == CLengthObject::OuterLeft ? f.left : f.right;
        if (item.cutStyle != QLatin1String("FWLT")) {
            add(kind, 1, trunc32(v.frameHeight()), x, f.top, x, f.bottom);
            continue;
        }
        // For FWLT, pieces run from 0 or the previous transom position to the next transom
        // position with no thickness deducted, the last to the frame height; sections are taken in
        // stored order.
        std::int32_t previous = 0;
        std::int32_t previousY = f.top;
        int n = 0;
        for (std::size_t i = 0; i < tCount; ++i) {
            const SectionRecord& s = item.transomSections[i];
            // A transom section touches the left side when its drawn start is within 1 pixel of
            // the frame, the right side when its end is within 3.
            const bool onEdge = kind == CLengthObject::OuterLeft ? std::abs(s.x1 - f.left) <= 1
                                                                 : std::abs(s.x2 - f.right) <= 3;
            if (!onEdge) continue;
            add(kind, ++n, s.position - previous, x, previousY, x, s.y1);
            previous = s.position;
            previousY = s.y1;
        }
        add(kind, ++n, trunc32(v.frameHeight() - previous), x, previousY, x, f.bottom);
    }
}

// Edges count as inside; by widens the rectangle on every side.
bool inGrown(const PaneRecord& p, std::int32_t x, std::int32_t y, int by) {
    return x >= p.x1 - by && x <= p.x2 + by && y >= p.y1 - by && y <= p.y2 + by;
}

// Outer top and bottom pieces take the horizontal-sides value of the pane
// both their ends lie on.
void outerEndTypes(CT9Object& item) {
    // End type is the horizontal-sides value of the first frozen pane holding both drawn ends, or
    // 0 when none does; a top piece over a pane with left and right on the frame gets 1.
    const std::size_t n = frozenPaneCount(item);
    item.cutLengths.forEachRecord([&](const QString&, CLengthObject& r) {
        if (r.kind != CLengthObject::OuterTop && r.kind != CLengthObject::OuterBottom) return;
        r.endType = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const PaneRecord& p = item.frozenPanes[i];
            if (inGrown(p, r.cut.x1, r.cut.y1, 1) && inGrown(p, r.cut.x2, r.cut.y2, 1)) {
                r.endType = p.horizontalSides;
                break;
            }
        }
        r.cut.endType = r.endType;
    });
}

// With keepLength the record keeps its length, but the cut's section length still follows the
// section.
void fillRecordFromSection(CLengthObject& r, const SectionRecord& s, bool keepLength) {
    setDrawn(r, s.x1, s.y1, s.x2, s.y2);
    if (!keepLength) r.length = s.length;
    r.cut.sectionLength = s.length;
    r.endType = s.endType;
    r.cut.endType = s.endType;
    r.cut.sectionNumber = s.number;
    r.position = s.position;
}

}  // namespace

// A same-named record's thickness overrides the section's; thicknessDiffers flags any section that
// then differs from the truncated system member thickness.
void refreshMemberMarks(CT9Object& item, const DesignValues& v) {
    for (bool mullions : {true, false}) {
        auto& sections = mullions ? item.mullionSections : item.transomSections;
        const std::int32_t standard = trunc32(mullions ? v.mullion : v.transom);
        const std::size_t n = sectionCount(sections);
        for (std::size_t i = 0; i < n; ++i) {
            SectionRecord& s = sections[i];
            const QString name = mullions ? mullionRecordName(s.number) : transomRecordName(s.number);
            if (const CLengthObject* r = item.cutLengths.get(name)) s.thickness = r->thickness;
            s.thicknessDiffers = s.thickness != standard ? 1 : 0;
        }
    }
}

namespace {

// Discards every record, then numbers mullions and transoms from 1 in section order, and the outer
// pieces after them with system materials.
void makeCutLengths(CT9Object& item, const DesignValues& v, const CSystemObject& system) {
    item.cutLengths.clear();
    std::int32_t number = 0;
    for (bool mullions : {true, false}) {
        const auto& sections = mullions ? item.mullionSections : item.transomSections;
        const std::size_t n = sectionCount(sections);
        for (std::size_t i = 0; i < n; ++i) {
            const SectionRecord& s = sections[i];
            CLengthObject& r =
                addRecord(item, mullions ? mullionRecordName(s.number) : transomRecordName(s.number),
                          mullions ? CLengthObject::Mullion : CLengthObject::Transom, number);
            fillRecordFromSection(r, s, false);
            r.thickness = s.thickness;
            r.materials = mullions ? system.mullion.materials.inLength : system.transom.materials.inLength;
        }
    }
    makeOuters(item, v, &system, number);
}

// ---- panes

bool isVent(const PaneRecord& p) { return p.kind == 1; }

// Sets fill codes on the first n panes from the item's flags; again changes when the RC-fixed step
// runs, which changes the result.
void applyFills(std::vector<PaneRecord>& panes, std::size_t n, const CT9Object& item, const DesignValues& v,
                bool again) {
    const auto rcFixed = [&] {
        if (!item.rcFixed) return;
        for (std::size_t i = 0; i < n; ++i)
            if (!isVent(panes[i])) panes[i].fill = 5;
    };
    // When again, fill 5 is set first so the dummy step below can turn it into 4; otherwise it
    // runs last and overrides that step on every non-vent.
    if (again) rcFixed();
    for (std::size_t i = 0; i < n; ++i) {
        PaneRecord& p = panes[i];
        if (item.casementType == 2 && isVent(p)) p.fill = 2;
        if (item.ventRC && isVent(p) && p.fill == 0) p.fill = 2;
    }
    // On non-vents, fill 0 or 5 becomes 4, fill 6 stays, and any other fill becomes 0.
    if (item.dummyVent || (again && item.casementType == 3))
        for (std::size_t i = 0; i < n; ++i) {
            PaneRecord& p = panes[i];
            if (isVent(p)) continue;
            if (p.fill == 0 || p.fill == 5)
                p.fill = 4;
            else if (p.fill != 6)
                p.fill = 0;
        }
    if (!again) rcFixed();

    std::int32_t vents = 0, others = 0;
    for (std::size_t i = 0; i < n; ++i) {
        PaneRecord& p = panes[i];
        // Vents and other panes are numbered separately from 1 in pane order: fixed, vent, fixed
        // give 1, 1, 2.
        p.number = isVent(p) ? ++vents : ++others;
        // A vertical slider marks vents 10 and others 11 and skips the casement rules.
        if (v.verticalSlider) {
            p.ventType = isVent(p) ? 10 : 11;
            continue;
        }
        if (!isVent(p)) continue;
        switch (item.casementType) {
        case 1: p.ventType = (p.ventType == 4 || p.ventType == 5) ? p.ventType : 4; break;
        case 2: p.ventType = (p.ventType == 6 || p.ventType == 7) ? p.ventType : 6; break;
        case 3: p.ventType = 8; break;
        // Other casement types fold the vent type into 0..3, so 6 becomes 2 and 9 becomes 0.
        default: p.ventType = p.ventType == 9 ? 0 : p.ventType % 4; break;
        }
    }
}

// The record of that kind whose drawn line, widened by 2 pixels, holds both
// points.
const CLengthObject* recordAlong(const CT9Object& item, std::int32_t kind, std::int32_t ax, std::int32_t ay,
                                 std::int32_t bx, std::int32_t by) {
    // Takes the first match in forEachRecord order; null when none holds both points.
    const CLengthObject* found = nullptr;
    item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& r) {
        if (found || r.kind != kind) return;
        const std::int32_t x1 = std::min(r.cut.x1, r.cut.x2) - 2, x2 = std::max(r.cut.x1, r.cut.x2) + 2;
        const std::int32_t y1 = std::min(r.cut.y1, r.cut.y2) - 2, y2 = std::max(r.cut.y1, r.cut.y2) + 2;
        const auto holds = [&](std::int32_t x, std::int32_t y) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; };
        if (holds(ax, ay) && holds(bx, by)) found = &r;
    });
    return found;
}

// Compares pane member fields against record numbers, so panes need sides associated first. A
// transom converts when a vent and a fixed pane meet across it.
void convertToZTransom(CT9Object& item, const DesignValues& v, const CSystemObject& system) {
    const std::size_t n = frozenPaneCount(item);
    const std::size_t tCount = sectionCount(item.transomSections);
    for (std::size_t i = 0; i < tCount; ++i) {
        CLengthObject* r = item.cutLengths.get(transomRecordName(item.transomSections[i].number));
        if (!r) continue;
        bool between = false;
        for (std::size_t a = 0; a < n && !between; ++a) {
            const PaneRecord& vent = item.frozenPanes[a];
            if (!isVent(vent)) continue;
            for (std::size_t b = 0; b < n; ++b) {
                PaneRecord& fixed = item.frozenPanes[b];
                if (isVent(fixed)) continue;
                // Vent above and fixed below, or the reverse; the fixed pane gets fill 9 when
                // exactly one of its top and bottom lies on the frame.
                if ((vent.topMember == r->number && fixed.bottomMember == r->number) ||
                    (vent.bottomMember == r->number && fixed.topMember == r->number)) {
                    between = true;
                    if (fixed.verticalSides == 2) fixed.fill = 9;
                }
            }
        }
        if (!between) continue;
        // transom100 makes AssociateSideOnFrozenBoundWindowArray add the special adjustment to
        // vent and dummy glass heights beside this transom.
        r->cut.transom100 = 1;
        r->cut.nonStandardMember = 1;
        r->materials = system.zTransom.materials.inLength;
        r->thickness = trunc32(v.zTransom);
    }
    // Fixed panes with no fill that touch the top or bottom frame also take fill 9.
    for (std::size_t i = 0; i < n; ++i) {
        PaneRecord& p = item.frozenPanes[i];
        if (!isVent(p) && p.fill == 0 && (p.topSide == 1 || p.bottomSide == 1)) p.fill = 9;
    }
}

}  // namespace

// ---------------------------------------------------------------- values and frame

DesignValues DesignValues::read(const CT9Object& item, const CSystemObject& s) {
    DesignValues v;
    // The add-on width is subtracted once per side that has one: width 1500 with 25 add-ons on
    // both sides gives 1450; height loses it only for a top add-on.
    v.width = item.width - static_cast<double>(item.addOnWidth) * ((item.addOnLeft ? 1 : 0) + (item.addOnRight ? 1 : 0));
    v.height = item.height - static_cast<double>(item.addOnWidth) * (item.addOnTop ? 1 : 0);
    v.cill = item.cill;
    v.sideOuter = s.outer.heightThickness;
    v.topOuter = s.outer.widthThickness;
    v.mullion = s.mullion.totalThickness;
    v.transom = s.transom.totalThickness;
    v.ventOverlap = s.vent.overlap;
    v.ventWidthAllowance = s.vent.widthThickness;
    v.ventHeightAllowance = s.vent.heightThickness;
    // Casement type 2 uses the pivot transfer values for both RC vent and RC fixed.
    if (item.casementType == 2) {
        v.rcVent = v.rcFixed = s.pivotTransfer.overlap;
        v.rcVentWidthAllowance = v.rcFixedWidthAllowance = s.pivotTransfer.widthThickness;
        v.rcVentHeightAllowance = v.rcFixedHeightAllowance = s.pivotTransfer.heightThickness;
    } else {
        v.rcVent = s.rcVent.overlap;
        v.rcVentWidthAllowance = s.rcVent.widthThickness;
        v.rcVentHeightAllowance = s.rcVent.heightThickness;
        v.rcFixed = s.rebateChanger.overlap;
        v.rcFixedWidthAllowance = s.rebateChanger.widthThickness;
        v.rcFixedHeightAllowance = s.rebateChanger.heightThickness;
    }
    v.rcInsert = s.rcZTransom.insert;
    v.rcInsertAllowance = s.rcZTransom.heightThickness;
    v.specialTransomAdjustment = s.spTransom.adjustment;
    v.zTransom = s.zTransom.totalThickness;
    v.transom100 = s.spTransom.totalThickness;
    v.verticalSlider = s.category1.contains(QLatin1String("VS"));
    return v;
}

// Scales the larger of width and height to the smaller available extent with one scale for both,
// so proportions hold; a non-positive size returns the default geometry. A 1200 x 1000 item gets
// scale 1200 / base, a drawn width of base pixels and a height of five sixths of it.
FrameGeometry computeFrame(double width, double height, double cill) {
    FrameGeometry g;
    const double base = std::min(DrawingArea::kAvailableWidth, DrawingArea::kAvailableHeight);
    const double larger = std::max(width, height);
    if (larger <= 0.0) return g;
    g.scale = larger / base;
    g.drawnWidth = trunc32(width / g.scale);
    g.drawnOverallHeight = trunc32(height / g.scale);
    g.drawnFrameHeight = trunc32((height - cill) / g.scale);
    // Centres the drawn rectangle on the available area shifted by half the margin; the vertical
    // centring uses the overall height, cill included.
    g.frame.left = trunc32((DrawingArea::kAvailableWidth + DrawingArea::kMargin) / 2.0 + DrawingArea::kLeft -
                           g.drawnWidth / 2.0);
    g.frame.top = trunc32((DrawingArea::kAvailableHeight + DrawingArea::kMargin) / 2.0 + DrawingArea::kTop -
                          g.drawnOverallHeight / 2.0);
    g.frame.right = g.frame.left + g.drawnWidth;
    // The frame's bottom stops above the cill.
    g.frame.bottom = g.frame.top + g.drawnFrameHeight;
    // The cill rectangle is 6 pixels wider on each side and runs from the frame bottom to the
    // overall bottom.
    g.cill = {g.frame.left - 6, g.frame.bottom, g.frame.right + 6, g.frame.top + g.drawnOverallHeight};
    return g;
}

// Uses the item's full width and height, not the add-on-reduced values freezeDesign uses. Integer
// cells leave the remainder in the last column: 500 pixels with m = 2 puts lines at left + 166 and
// left + 332, leaving 168.
void CalculateWindow(CT9Object& item) {
    const FrameGeometry f = computeFrame(item.width, item.height, item.cill);
    item.drawnFrameWidth = f.drawnWidth;
    item.drawnOverallHeight = f.drawnOverallHeight;
    item.drawnFrameHeight = f.drawnFrameHeight;
    item.frameRect = f.frame;
    item.cillRect = f.cill;
    Grid g;
    g.m = item.mullionCount;
    g.t = item.transomCount;
    const int cw = f.drawnWidth / (g.m + 1);
    const int ch = f.drawnFrameHeight / (g.t + 1);
    placeSegments(g, [&](int i, bool x) { return x ? f.frame.left + cw * i : f.frame.top + ch * i; });
    item.mullionSegments = std::move(g.vertical);
    item.transomSegments = std::move(g.horizontal);
}

void CalculateBoundWindows(CT9Object& item) {
    // Returns with panes untouched when any current pane is a vent.
    if (anyVent(item.panes, item.paneCount)) return;
    const Grid g = itemGrid(item, item.frameRect);
    std::vector<PaneRecord> panes = derivePanes(g);
    item.panes.clear();
    for (std::size_t i = 0; i < panes.size(); ++i) {
        placePane(g, panes[i]);
        CT9Object::slot(item.panes, i) = panes[i];
    }
    item.paneCount = static_cast<std::int32_t>(panes.size());
}

// ---------------------------------------------------------------- freezing

QString freezeDesign(CT9Object& item, const CSystemObject& system, bool again, const TakeoffServices* services) {
    // The frozen frame comes from the add-on-reduced sizes; the unfrozen frame rectangle is left
    // as it is.
    const DesignValues v = DesignValues::read(item, system);
    const FrameGeometry f = computeFrame(v.width, v.height, v.cill);
    item.drawnFrameWidth = f.drawnWidth;
    item.drawnOverallHeight = f.drawnOverallHeight;
    item.drawnFrameHeight = f.drawnFrameHeight;
    item.frozenFrameRect = f.frame;
    item.frozenCillRect = f.cill;
    const Grid g = frozenGrid(item);

    // Sections: the long members first, the split ones after.
    item.mullionSections.clear();
    item.transomSections.clear();
    // A cut style ending in "LM" keeps mullions whole and splits transoms at them; otherwise
    // transoms stay whole and mullions split.
    const bool longMullions = item.cutStyle.endsWith(QLatin1String("LM"));
    std::vector<SectionRecord> mullions, transoms;
    walkSections(g, v, {true, !longMullions}, mullions);
    walkSections(g, v, {false, longMullions}, transoms);
    for (std::size_t i = 0; i < mullions.size(); ++i) CT9Object::slot(item.mullionSections, i) = mullions[i];
    for (std::size_t i = 0; i < transoms.size(); ++i) CT9Object::slot(item.transomSections, i) = transoms[i];
    item.mullionSectionCount = static_cast<std::int32_t>(mullions.size());
    item.transomSectionCount = static_cast<std::int32_t>(transoms.size());

    // Cut lengths need the sections and must exist before side association looks records up.
    makeCutLengths(item, v, system);

    // Panes: the grid's, copied and placed on the frozen grid.
    CalculateBoundWindows(item);
    const std::size_t n = static_cast<std::size_t>(std::max(item.paneCount, 0));
    applyFills(item.panes, std::min(n, item.panes.size()), item, v, again);
    item.frozenPanes.clear();
    // Millimetre sizes come from cell counts: width 1200 with m = 2 gives 400, so a pane over
    // columns 0..1 (c2 = 2) is 800 wide.
    const double cellW = v.width / (g.m + 1), cellH = v.frameHeight() / (g.t + 1);
    for (std::size_t i = 0; i < n; ++i) {
        PaneRecord p = CT9Object::at(item.panes, i);
        placePane(g, p);
        p.width = trunc32(cellW * (p.c2 - p.c1));
        p.height = trunc32(cellH * (p.r2 - p.r1));
        // Side value 1 means the frame, 2 a member.
        p.leftSide = p.c1 == 0 ? 1 : 2;
        p.rightSide = p.c2 == g.m + 1 ? 1 : 2;
        p.topSide = p.r1 == 0 ? 1 : 2;
        p.bottomSide = p.r2 == g.t + 1 ? 1 : 2;
        const int h = (p.leftSide == 1 ? 1 : 0) + (p.rightSide == 1 ? 1 : 0);
        const int vs = (p.topSide == 1 ? 1 : 0) + (p.bottomSide == 1 ? 1 : 0);
        // horizontalSides counts left and right on the frame (1 both, 2 one, 3 none);
        // verticalSides does the same for top and bottom.
        p.horizontalSides = h == 2 ? 1 : h == 1 ? 2 : 3;
        p.verticalSides = vs == 2 ? 1 : vs == 1 ? 2 : 3;
        CT9Object::slot(item.frozenPanes, i) = p;
    }
    outerEndTypes(item);
    AssociateSideOnFrozenBoundWindowArray(item, v);

    QString message;
    bool zConverted = false;
    if (item.zTransom) {
        // Z transoms need every mullion section to run frame to frame; with no mullions the test
        // passes. Sides are associated again after conversion since thickness and fills change.
        bool allLong = true;
        for (const SectionRecord& s : mullions) allLong = allLong && s.endType == 1;
        if (allLong) {
            convertToZTransom(item, v, system);
            AssociateSideOnFrozenBoundWindowArray(item, v);
            zConverted = true;
        } else {
            message = QStringLiteral(
                "Z Transom does not allow short Mullions.!! \nPlease change the system or remove Z Transom.!! ");
        }
    }
    // Section thickness marks follow the records as they stand after any conversion.
    refreshMemberMarks(item, v);
    InitGlassUpdateObject(item, services);
    if (zConverted) UpdateGlassUpdateObject(item, services);
    item.frozen = 1;
    // The message is empty unless a Z transom was refused; the item is marked frozen either way.
    return message;
}

void AssociateSideOnFrozenBoundWindowArray(CT9Object& item, const DesignValues& v) {
    // For each frozen pane, finds the record on each side, stores its number, deducts thickness
    // for the opening, then sizes glass and any door.
    const std::size_t n = frozenPaneCount(item);
    const auto outerPiece = [&](std::int32_t kind, bool split) -> const CLengthObject* {
        return split ? nullptr : item.cutLengths.get(outerName(kind, 1));
    };
    const bool fwlt = item.cutStyle == QLatin1String("FWLT");
    const bool fhlm = item.cutStyle == QLatin1String("FHLM");
    for (std::size_t i = 0; i < n; ++i) {
        PaneRecord& p = item.frozenPanes[i];
        struct Side {
            std::int32_t onFrame;
            std::int32_t outerKind, memberKind;
            std::int32_t ax, ay, bx, by;
            bool split;
            std::int32_t* member;
        };
        // Each side is probed at two points 2 pixels in from its corners; recordAlong's 2-pixel
        // widening lets the piece on that side hold both.
        const Side sides[4] = {
            {p.leftSide, CLengthObject::OuterLeft, CLengthObject::Mullion, p.x1, p.y1 + 2, p.x1, p.y2 - 2, fwlt,
             &p.leftMember},
            {p.rightSide, CLengthObject::OuterRight, CLengthObject::Mullion, p.x2, p.y1 + 2, p.x2, p.y2 - 2, fwlt,
             &p.rightMember},
            {p.topSide, CLengthObject::OuterTop, CLengthObject::Transom, p.x1 + 2, p.y1, p.x2 - 2, p.y1, fhlm,
             &p.topMember},
            {p.bottomSide, CLengthObject::OuterBottom, CLengthObject::Transom, p.x1 + 2, p.y2, p.x2 - 2, p.y2, fhlm,
             &p.bottomMember},
        };
        double take[4] = {0, 0, 0, 0};
        const CLengthObject* records[4] = {};
        for (int s = 0; s < 4; ++s) {
            const Side& side = sides[s];
            const bool frame = side.onFrame == 1;
            const CLengthObject* along =
                recordAlong(item, frame ? side.outerKind : side.memberKind, side.ax, side.ay, side.bx, side.by);
            *side.member = along ? along->number : 0;
            records[s] = along;
            // Frame sides deduct the full outer thickness, member sides half, the other half
            // belonging to the pane across; an unsplit frame side measures the first piece of its
            // kind.
            const CLengthObject* measured = frame ? (side.split ? along : outerPiece(side.outerKind, false)) : along;
            if (measured) take[s] = frame ? measured->thickness : measured->thickness / 2.0;
        }
        // Pane 600 with the left on a 50 frame and a 60 mullion on the right gives 600 - 50 - 30 =
        // 520.
        p.openingWidth = trunc32(p.width - take[0] - take[1]);
        p.openingHeight = trunc32(p.height - take[2] - take[3]);

        double gw = p.openingWidth, gh = p.openingHeight;
        const bool dummyCasement = !isVent(p) && (p.fill == 4 || p.fill == 8);
        if (isVent(p) || dummyCasement) {
            // Vents and dummy casements (fill 4 or 8) grow by the truncated vent overlap on each
            // side less the allowance.
            gw += 2.0 * trunc32(v.ventOverlap) - 2.0 * v.ventWidthAllowance;
            gh += 2.0 * trunc32(v.ventOverlap) - 2.0 * v.ventHeightAllowance;
            for (int s : {2, 3})
                if (records[s] && records[s]->cut.transom100) gh += trunc32(v.specialTransomAdjustment);
        }
        // Rebate-changer vents, fixed fill 5 and fixed inserts on top or bottom frame each add
        // their own allowance on top of the opening.
        if (isVent(p) && (p.fill == 2 || p.fill == 3)) {
            gw += 2.0 * v.rcVent - 2.0 * v.rcVentWidthAllowance;
            gh += 2.0 * v.rcVent - 2.0 * v.rcVentHeightAllowance;
        }
        if (!isVent(p) && p.fill == 5) {
            gw += 2.0 * v.rcFixed - 2.0 * v.rcFixedWidthAllowance;
            gh += 2.0 * v.rcFixed - 2.0 * v.rcFixedHeightAllowance;
        }
        if (!isVent(p) && p.fill == 9) {
            if (p.topSide == 1) gh += v.rcInsert - v.rcInsertAllowance;
            if (p.bottomSide == 1) gh += v.rcInsert - v.rcInsertAllowance;
        }
        p.glassWidth = trunc32(gw);
        p.glassHeight = trunc32(gh);
        if (!isVent(p) && p.fill == 6) {
            // A door pane (fill 6) sizes the first door whose number text equals the pane number,
            // adding its overlaps to the glass size.
            for (const QString& key : item.doors.map.keys()) {
                CDoorOrderObject* door = item.doors.map.get(key);
                if (door->doorNumber != QString::number(p.number)) continue;
                door->width = door->leftOverlap + p.glassWidth + door->rightOverlap;
                door->height = p.glassHeight + door->topOverlap + door->bottomOverlap;
                // Its bars follow the new size.
                UpdateHVBarForDoor(item, *door, p);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- moves

namespace {

// Vents lose their dummy bars: fill 1 becomes 0, 3 becomes 2, and counts and bar arrays are
// cleared.
void dropDummyGrids(CT9Object& item) {
    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i) {
        PaneRecord& p = item.frozenPanes[i];
        if (!isVent(p)) continue;
        if (p.fill == 1) p.fill = 0;
        if (p.fill == 3) p.fill = 2;
        p.dummyMullionCount = p.dummyTransomCount = 0;
        p.dummyMullionFromFrame.fill(0);
        p.dummyTransomFromFrame.fill(0);
        p.dummyMullionInSash.fill(0);
        p.dummyTransomInSash.fill(0);
    }
}

// Records of mullions and transoms from their sections, then the outer
// pieces, sides and glass sizes.
void refreshAfterMove(CT9Object& item, const DesignValues& v, QString& messages) {
    for (bool mullions : {true, false}) {
        const auto& sections = mullions ? item.mullionSections : item.transomSections;
        const std::size_t n = sectionCount(sections);
        for (std::size_t i = 0; i < n; ++i) {
            const SectionRecord& s = sections[i];
            CLengthObject* r =
                item.cutLengths.get(mullions ? mullionRecordName(s.number) : transomRecordName(s.number));
            // When a section's record is not found, the message is added and the refresh stops
            // before outer pieces and sides.
            if (!r) {
                messages += mullions ? QStringLiteral("Mullion Error in Length Object.!!!")
                                     : QStringLiteral("Transom Error in Length Object.!!!");
                return;
            }
            // Mullion records with a fixed-length mark keep their length; transom records always
            // take the section's.
            fillRecordFromSection(*r, s, mullions && r->cut.fixedLengthMark != 0);
        }
    }
    if (item.cutStyle == QLatin1String("FHLM") || item.cutStyle == QLatin1String("FWLT")) {
        std::int32_t number = lastNumber(item);
        // The split pieces keep the numbers from the first outer piece on;
        // thickness and materials stay those of the pieces they replace.
        std::int32_t firstOuter = number + 1;
        item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& r) {
            if (r.kind >= CLengthObject::OuterTop) firstOuter = std::min(firstOuter, r.number);
        });
        // With member records 1..6 and outer pieces 7..10, number becomes 6 and the new pieces are
        // numbered from 7.
        number = firstOuter - 1;
        makeOuters(item, v, nullptr, number);
    }
    outerEndTypes(item);
    AssociateSideOnFrozenBoundWindowArray(item, v);
}

// One move; the records, outer pieces and pane sizes are refreshed after
// it unless the caller moves more members first.
void moveMember(CT9Object& item, const DesignValues& v, bool mullion, std::size_t index, std::int32_t p,
                QString& messages, bool refresh = true) {
    auto& own = mullion ? item.mullionSections : item.transomSections;
    auto& other = mullion ? item.transomSections : item.mullionSections;
    if (index >= sectionCount(own)) return;
    SectionRecord& s = own[index];
    const std::int32_t q = s.position;
    // d is the move in millimetres: 600 to 650 gives 50.
    const std::int32_t d = p - q;
    s.position = p;
    const RectRecord& f = item.frozenFrameRect;
    std::int32_t oldLine, newLine, lo, hi;
    if (mullion) {
        oldLine = s.x1;
        // Millimetres to pixels: width 1200, drawn width 400 and p = 650 put the line at left +
        // 216.
        newLine = v.width > 0 ? trunc32(f.left + item.drawnFrameWidth * static_cast<double>(p) / v.width) : s.x1;
        s.x1 = s.x2 = newLine;
        lo = std::min(s.y1, s.y2);
        hi = std::max(s.y1, s.y2);
    } else {
        oldLine = s.y1;
        newLine = v.frameHeight() > 0
                      ? trunc32(f.top + item.drawnFrameHeight * static_cast<double>(p) / v.frameHeight())
                      : s.y1;
        s.y1 = s.y2 = newLine;
        lo = std::min(s.x1, s.x2);
        hi = std::max(s.x1, s.x2);
    }

    const std::size_t on = sectionCount(other);
    for (std::size_t i = 0; i < on; ++i) {
        SectionRecord& o = other[i];
        // Crossing sections within the moved section's span follow it: a start on the old line
        // shortens by d, an end lengthens.
        const std::int32_t across = mullion ? o.y1 : o.x1;
        if (across < lo || across > hi) continue;
        std::int32_t& start = mullion ? o.x1 : o.y1;
        std::int32_t& end = mullion ? o.x2 : o.y2;
        if (start == oldLine) {
            start = newLine;
            o.length -= d;
        } else if (end == oldLine) {
            end = newLine;
            o.length += d;
        }
    }

    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i) {
        PaneRecord& pane = item.frozenPanes[i];
        const std::int32_t a = mullion ? pane.y1 : pane.x1;
        const std::int32_t b = mullion ? pane.y2 : pane.x2;
        // Panes must lie within the span, with 2 pixels of slack before and 4 after; the edge on
        // the old line moves and the size changes by d.
        if (a < lo - 2 || b > hi + 4) continue;
        std::int32_t& first = mullion ? pane.x1 : pane.y1;
        std::int32_t& last = mullion ? pane.x2 : pane.y2;
        std::int32_t& size = mullion ? pane.width : pane.height;
        if (first == oldLine) {
            first = newLine;
            size -= d;
        } else if (last == oldLine) {
            last = newLine;
            size += d;
        }
    }
    dropDummyGrids(item);
    if (refresh) refreshAfterMove(item, v, messages);
}

// Fill 7 marks brickwork, which blocks the spacing moves.
bool hasBrickwork(const CT9Object& item) {
    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i)
        if (item.frozenPanes[i].fill == 7) return true;
    return false;
}

const QString kRemoveBrickwork = QStringLiteral("Please remove the Brickwork before proceeding");

// The centre of the member on a grid line (0 and last the frame's edges) at
// a cell along it: the position of the section on that line that spans the
// cell, or else the one that spans the other cell given.
std::optional<std::int32_t> centreOn(const std::vector<SectionRecord>& members, int gridLine, int lastLine,
                                     std::int32_t length, int cell, int otherCell) {
    // Frame edges give 0 and the full length; an inner line gives the position of the section on
    // that line spanning the cell, or else the other cell, or nothing.
    if (gridLine <= 0) return 0;
    if (gridLine >= lastLine) return length;
    const std::size_t n = sectionCount(members);
    for (int wanted : {cell, otherCell})
        for (std::size_t i = 0; i < n; ++i) {
            const SectionRecord& s = members[i];
            if (s.line == gridLine - 1 && s.first <= wanted && wanted <= s.last) return s.position;
        }
    return std::nullopt;
}

// After members are spaced, every size across them is taken from their
// positions, not shifted from the truncated cells, so that the panes and
// the crossing members add up to the frame.
void sizesFromPositions(CT9Object& item, const DesignValues& v, bool mullions) {
    const auto& members = mullions ? item.mullionSections : item.transomSections;
    auto& crossing = mullions ? item.transomSections : item.mullionSections;
    const int lastLine = (mullions ? item.mullionCount : item.transomCount) + 1;
    const std::int32_t length = trunc32(mullions ? v.width : v.frameHeight());
    const auto between = [&](int from, int to, int cell, int otherCell) -> std::optional<std::int32_t> {
        const auto a = centreOn(members, from, lastLine, length, cell, otherCell);
        const auto b = centreOn(members, to, lastLine, length, cell, otherCell);
        if (!a || !b) return std::nullopt;
        return *b - *a;
    };
    // A crossing section on line L lies between the cells L and L + 1.
    const std::size_t cn = sectionCount(crossing);
    for (std::size_t i = 0; i < cn; ++i) {
        SectionRecord& c = crossing[i];
        // A crossing section over cells first..last is bounded by grid lines first and last + 1;
        // cells c.line and c.line + 1 are the ones beside it.
        if (const auto size = between(c.first, c.last + 1, c.line, c.line + 1)) c.length = *size;
    }
    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i) {
        PaneRecord& p = item.frozenPanes[i];
        // A pane's width spans grid lines c1 to c2 in its first row; its height spans r1 to r2 in
        // its first column.
        const auto size = mullions ? between(p.c1, p.c2, p.r1, p.r1) : between(p.r1, p.r2, p.c1, p.c1);
        if (size) (mullions ? p.width : p.height) = *size;
    }
}

QString equalMembers(CT9Object& item, const DesignValues& v, bool mullions) {
    if (hasBrickwork(item)) return kRemoveBrickwork;
    const auto& sections = mullions ? item.mullionSections : item.transomSections;
    const std::size_t count = sectionCount(sections);
    // Distinct positions only, at most 900, sorted so the k-th smallest takes the k-th new
    // position.
    std::vector<std::int32_t> old;
    for (std::size_t i = 0; i < count; ++i)
        if (std::find(old.begin(), old.end(), sections[i].position) == old.end() && old.size() < 900)
            old.push_back(sections[i].position);
    if (old.empty()) return {};
    std::sort(old.begin(), old.end());
    const double length = mullions ? v.width : v.frameHeight();
    // A single member goes to the middle; more are spaced by equalPositions.
    const std::vector<std::int32_t> fresh =
        old.size() == 1 ? std::vector<std::int32_t>{trunc32(length / 2)}
                        : equalPositions(length, mullions ? v.sideOuter : v.topOuter,
                                         mullions ? v.mullion : v.transom, old.size());
    // Which sections stand on each old position, decided before any moves.
    std::vector<std::vector<std::size_t>> on(old.size());
    for (std::size_t i = 0; i < count; ++i)
        on[static_cast<std::size_t>(std::find(old.begin(), old.end(), sections[i].position) - old.begin())]
            .push_back(i);
    QString messages;
    for (std::size_t k = 0; k < old.size(); ++k)
        for (std::size_t i : on[k]) moveMember(item, v, mullions, i, fresh[k], messages, false);
    sizesFromPositions(item, v, mullions);
    refreshAfterMove(item, v, messages);
    return messages;
}

}  // namespace

void moveMullion(CT9Object& item, const DesignValues& v, std::size_t section, std::int32_t position,
                 QString& messages) {
    moveMember(item, v, true, section, position, messages);
}

void moveTransom(CT9Object& item, const DesignValues& v, std::size_t section, std::int32_t position,
                 QString& messages) {
    moveMember(item, v, false, section, position, messages);
}

// Spaces n members so the clear gaps between outers and members are equal. Length 1000, outer 50,
// member 60, n = 2 gives available 780, base 260, positions 340 and 660.
std::vector<std::int32_t> equalPositions(double length, double outer, double member, std::size_t n) {
    std::vector<std::int32_t> out;
    if (n == 0) return out;
    const auto count = static_cast<std::int32_t>(n);
    const std::int32_t available = trunc32(length - 2 * outer - trunc32(count * member));
    const std::int32_t base = available / (count + 1);
    const double fraction = static_cast<double>(available % (count + 1)) / (count + 1);
    std::int32_t previousShare = 0;
    for (std::int32_t k = 1; k <= count; ++k) {
        std::int32_t pos = k == 1 ? trunc32(member / 2 + outer + base) : out.back() + trunc32(base + member);
        // The remainder is spread as whole pixels when the rounded running share rises: length
        // 1002 gives remainder 2, fraction 2/3, so positions 341 and 661, leaving gaps 261, 260,
        // 261.
        const auto share = static_cast<std::int32_t>(std::floor(k * fraction + 0.5));
        if (share - previousShare >= 1) ++pos;
        previousShare = share;
        out.push_back(pos);
    }
    return out;
}

QString equalMullions(CT9Object& item, const DesignValues& v) { return equalMembers(item, v, true); }
QString equalTransoms(CT9Object& item, const DesignValues& v) { return equalMembers(item, v, false); }

QString oneThirdTransom(CT9Object& item, const DesignValues& v) {
    if (hasBrickwork(item)) return kRemoveBrickwork;
    const std::size_t count = sectionCount(item.transomSections);
    // Every transom section must share the first one's position, else nothing moves.
    for (std::size_t i = 1; i < count; ++i)
        if (item.transomSections[i].position != item.transomSections[0].position)
            return QStringLiteral("More than one Transome in a section detected. \nPlease move Transome manually.!!");
    // Height 1300, top outer 50, cill 100, transom 60: (1300 - 100 - 100 - 60) / 3 + 50 + 30 =
    // 426.67, truncated to 426.
    const std::int32_t p =
        trunc32((v.height - 2 * v.topOuter - v.cill - v.transom) / 3 + v.topOuter + v.transom / 2);
    QString messages;
    for (std::size_t i = 0; i < count; ++i) moveMember(item, v, false, i, p, messages, false);
    // With no transom sections nothing moves and nothing is refreshed.
    if (count == 0) return messages;
    sizesFromPositions(item, v, false);
    refreshAfterMove(item, v, messages);
    return messages;
}

// ---------------------------------------------------------------- member codes

PaneClass paneClass(const PaneRecord& p) {
    // Vents with fill 0 or 1 are V, with 2 or 3 VRC; fixed fill 4 or 8 counts as V, 0 or 6 as F, 5
    // or 9 as FRC.
    if (p.kind == 1) {
        if (p.fill == 0 || p.fill == 1) return PaneClass::V;
        if (p.fill == 2 || p.fill == 3) return PaneClass::VRC;
        return PaneClass::None;
    }
    switch (p.fill) {
    case 0:
    case 6: return PaneClass::F;
    case 4:
    case 8: return PaneClass::V;
    case 5:
    case 9: return PaneClass::FRC;
    default: return PaneClass::None;
    }
}

const std::vector<QString>& jointCodes() {
    // Code k from memberCode corresponds to entry k - 1 here: 1 is OF, 12 is FMRC.
    static const std::vector<QString> codes = {
        QStringLiteral("OF"),    QStringLiteral("OV"),      QStringLiteral("FMF"),     QStringLiteral("FMV"),
        QStringLiteral("VMV"),   QStringLiteral("ORC"),     QStringLiteral("OVRC"),    QStringLiteral("FMVRC"),
        QStringLiteral("VMFRC"), QStringLiteral("FRCMFRC"), QStringLiteral("VRCMVRC"), QStringLiteral("FMRC")};
    return codes;
}

std::int32_t memberCode(PaneClass a, PaneClass b, bool outer) {
    using P = PaneClass;
    // Outer pieces use only the pane class on their one side.
    if (outer) {
        switch (a) {
        case P::F: return 1;
        case P::V: return 2;
        case P::FRC: return 6;
        case P::VRC: return 7;
        default: return 0;
        }
    }
    // Pairs match in either order; any pair not listed gives 0.
    const auto is = [&](P x, P y) { return (a == x && b == y) || (a == y && b == x); };
    if (is(P::F, P::F)) return 3;
    if (is(P::F, P::V)) return 4;
    if (is(P::V, P::V)) return 5;
    if (is(P::F, P::VRC)) return 8;
    if (is(P::V, P::FRC)) return 9;
    if (is(P::FRC, P::FRC)) return 10;
    if (is(P::VRC, P::VRC)) return 11;
    if (is(P::F, P::FRC)) return 12;
    return 0;
}

std::vector<MemberCode> MakeCutArray(const CT9Object& item) {
    std::vector<const CLengthObject*> records;
    // Records are ordered by number before codes are made.
    item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& r) { records.push_back(&r); });
    std::stable_sort(records.begin(), records.end(),
                     [](const CLengthObject* a, const CLengthObject* b) { return a->number < b->number; });
    const std::size_t n = frozenPaneCount(item);
    std::vector<MemberCode> out;
    for (const CLengthObject* r : records) {
        // The first pane on each side of the piece.
        PaneClass before = PaneClass::None, after = PaneClass::None;
        bool foundBefore = false, foundAfter = false;
        for (std::size_t i = 0; i < n; ++i) {
            const PaneRecord& p = item.frozenPanes[i];
            // A pane with the piece on its right or bottom is before it, one with it on its left
            // or top after; else-if keeps one pane from filling both in one pass.
            if (!foundBefore && (p.rightMember == r->number || p.bottomMember == r->number)) {
                before = paneClass(p);
                foundBefore = true;
            } else if (!foundAfter && (p.leftMember == r->number || p.topMember == r->number)) {
                after = paneClass(p);
                foundAfter = true;
            }
        }
        const bool outer = r->kind >= CLengthObject::OuterTop;
        // An outer piece takes the class of whichever pane was found, before preferred.
        const PaneClass only = foundBefore ? before : after;
        out.push_back({r->memberName, r->length, outer ? memberCode(only, PaneClass::None, true)
                                                       : memberCode(before, after, false)});
    }
    return out;
}

// ---------------------------------------------------------------- small helpers

std::size_t frozenPaneCount(const CT9Object& item) {
    // A negative pane count gives 0.
    return std::min(item.frozenPanes.size(), static_cast<std::size_t>(std::max(item.paneCount, 0)));
}

std::size_t sectionCount(const std::vector<SectionRecord>& sections) {
    std::size_t n = 0;
    while (n < sections.size() && sections[n].present) ++n;
    return n;
}

QString mullionRecordName(std::int32_t number) { return QStringLiteral("Mullion - M%1").arg(number); }
QString transomRecordName(std::int32_t number) { return QStringLiteral("Transome - T%1").arg(number); }

}  // namespace qel
