/*
 * Builds the design library's text side and the creator's grid edits on a CT9Object. It gives
 * entry texts, sections and twelve-entry pages for the browsers, proposed six-character codes and
 * checks of typed values. It toggles mullion and transom segments on clicks and draws a design as
 * lines, and both the picture files and the fallback images are rendered from that drawing.
 * Segments live in flat vectors addressed by vIndex and hIndex, so every edit and count goes
 * through those two layouts. saveToLibrary stores the entry before writing its picture, so a
 * failed write still leaves the entry in place.
 */
#include "design/Library.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

#include "data/PictureFile.h"
#include "design/DesignGrid.h"
#include "platform/PictureUtils.h"

namespace qel {

namespace {

constexpr int kPageSize = 12;
constexpr int kMaxCount = 70;

// Vertical segments sit in rows of m entries, one per mullion line c from 1 to m, for rows r from
// 0 to the transom count; with m = 3, r = 1, c = 2 the index is 3 + 1 = 4.
std::size_t vIndex(int m, int r, int c) { return static_cast<std::size_t>(r * m + (c - 1)); }
// Horizontal segments sit in rows of m + 1 entries, one per column c from 0 to m, for transom
// lines r from 1; with m = 3, r = 2, c = 0 the index is 4.
std::size_t hIndex(int m, int r, int c) { return static_cast<std::size_t>((r - 1) * (m + 1) + c); }

SegmentRecord& vSeg(CT9Object& d, int r, int c) { return CT9Object::slot(d.mullionSegments, vIndex(d.mullionCount, r, c)); }
SegmentRecord& hSeg(CT9Object& d, int r, int c) { return CT9Object::slot(d.transomSegments, hIndex(d.mullionCount, r, c)); }

bool anyVent(const CT9Object& d) {
    for (int i = 0; i < d.paneCount; ++i)
        if (CT9Object::at(d.panes, static_cast<std::size_t>(i)).kind == 1) return true;
    return false;
}

// Bounds are inclusive, so a point on a border shared by two panes goes to the lower index; -1
// means the point is in no pane.
int paneAtPoint(const CT9Object& d, QPoint at) {
    for (int i = 0; i < d.paneCount; ++i) {
        const PaneRecord& p = CT9Object::at(d.panes, static_cast<std::size_t>(i));
        if (at.x() >= p.x1 && at.x() <= p.x2 && at.y() >= p.y1 && at.y() <= p.y2) return i;
    }
    return -1;
}

}  // namespace

QString libraryEntryText(const QString& key, const CLibraryObject& entry) {
    return key + QStringLiteral(" - ") + entry.description;
}

std::map<int, QStringList> librarySections(const CLibraryDoc& library) {
    std::map<int, QStringList> out;
    // Creates the keys 0 to 8 up front so each section appears in the result even with no entries.
    for (int s = 0; s <= 8; ++s) out[s];
    library.designs.forEachRecord([&](const QString& key, const CLibraryObject& e) {
        if (key.isEmpty()) return;
        bool ok = false;
        const int s = key.left(2).toInt(&ok);
        // A key counts only when its first character is '0' and its first two read as a number up
        // to 8: "03012A" goes to section 3, while "10012A" or "0X012A" are left out.
        if (!ok || key.left(1) != QLatin1String("0") || s > 8) return;
        out[s] << libraryEntryText(key, e);
    });
    for (auto& [s, texts] : out) texts.sort();
    return out;
}

QStringList libraryTexts(const CLibraryDoc& library) {
    QStringList out;
    library.designs.forEachRecord(
        [&](const QString& key, const CLibraryObject& e) { out << libraryEntryText(key, e); });
    return out;
}

// Rounds up: 25 entries give (25 + 11) / 12 = 3 pages.
int libraryPageCount(int entries) { return entries <= 0 ? 0 : (entries + kPageSize - 1) / kPageSize; }

QStringList libraryPage(const QStringList& texts, int page) {
    if (page < 1) return {};
    // Page 1 covers texts 0 to 11; the last page may be short, and a page past the end gives an
    // empty list through QList::mid.
    return texts.mid((page - 1) * kPageSize, kPageSize);
}

// Zero-pads to two and three digits: 2 sections give "03", 5 panes give "005".
QString proposedSection(int mullionSections) { return QString::asprintf("%.2d", mullionSections + 1); }
QString proposedNumber(int panes) { return QString::asprintf("%.3d", panes); }

QString firstFreeType(const CLibraryDoc& library, const QString& section, const QString& number) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        // Section, number and letter make the six characters librarySaveProblem asks for, as in
        // "03005A".
        const QString code = section + number + QLatin1Char(c);
        if (!library.designs.get(code)) return QString(QLatin1Char(c));
    }
    return {};
}

int gridMullionSections(const CT9Object& d) {
    int sections = 0;
    for (int c = 1; c <= d.mullionCount; ++c) {
        bool inRun = false;
        // Walks rows 0 to the transom count down each mullion line and counts each start of a run
        // of present segments: present, present, absent, present gives two sections.
        for (int r = 0; r <= d.transomCount; ++r) {
            const bool present = CT9Object::at(d.mullionSegments, vIndex(d.mullionCount, r, c)).present != 0;
            if (present && !inRun) ++sections;
            inRun = present;
        }
    }
    return sections;
}

QString librarySaveProblem(const QString& code, const QString& description) {
    if (code.size() != 6 || description.trimmed().isEmpty()) return QStringLiteral("Fields Incomplete.!!!");
    return {};
}

QString creatorParamsProblem(const CreatorParams& p) {
    if (p.width <= 0 || p.height <= 0 || p.mullions < 1 || p.mullions > kMaxCount || p.transoms < 1 ||
        p.transoms > kMaxCount)
        return QStringLiteral("Fields Incomplete.!!");
    // The limits compare the grid's segment and pane totals with CT9Object's storage sizes: m = 3,
    // t = 2 needs 9 vertical segments, 8 horizontal ones and 12 panes.
    const long long m = p.mullions, t = p.transoms;
    const long long limit = CT9Object::kMaxSegments;
    if ((t + 1) * m > limit || t * (m + 1) > limit || (m + 1) * (t + 1) > CT9Object::kMaxPanes)
        return QStringLiteral("A design holds at most %1 mullion segments, %1 transom segments and %2 panes: "
                              "please choose fewer mullion or transom lines.")
            .arg(limit)
            .arg(CT9Object::kMaxPanes);
    return {};
}

void newCreatorGrid(CT9Object& d, const CreatorParams& p) {
    d.width = p.width;
    d.height = p.height;
    d.cill = p.cill;
    d.mullionCount = p.mullions;
    d.transomCount = p.transoms;
    // The old panes are dropped before the layout calls; the segment vectors are left to those
    // calls.
    d.panes.clear();
    d.paneCount = 0;
    CalculateWindow(d);
    CalculateBoundWindows(d);
}

QString creatorClick(CT9Object& d, CreatorMode mode, QPoint at) {
    const int pane = paneAtPoint(d, at);
    if (pane < 0) return {};
    if (mode == CreatorMode::Casement) {
        PaneRecord& p = CT9Object::slot(d.panes, static_cast<std::size_t>(pane));
        // Toggles the pane between vent (1) and not a vent (0); any other kind becomes a vent.
        p.kind = p.kind == 1 ? 0 : 1;
        return {};
    }
    // Segment edits are refused while any vent exists; a casement click itself is never refused.
    if (anyVent(d)) return QStringLiteral("Remove all Cashment First.!!");
    const PaneRecord p = CT9Object::at(d.panes, static_cast<std::size_t>(pane));
    const int m = d.mullionCount, t = d.transomCount;
    if (mode == CreatorMode::Mullion) {
        if (m < 1) return {};
        int row = p.r1;
        // The row is the one whose first mullion segment spans the click's y (the last such when
        // several do), else the pane's top row.
        for (int r = 0; r <= t; ++r) {
            const SegmentRecord& s = vSeg(d, r, 1);
            if (at.y() >= s.y1 && at.y() <= s.y2) row = r;
        }
        int line = 1;
        // Picks the mullion line whose x is nearest the click in that row; on a tie the lower line
        // is kept because the comparison is strict.
        for (int c = 2; c <= m; ++c)
            if (std::abs(at.x() - vSeg(d, row, c).x1) < std::abs(at.x() - vSeg(d, row, line).x1)) line = c;
        const bool present = vSeg(d, row, line).present != 0;
        // The clicked segment's state decides the new state for every row the pane covers, r1 up
        // to but not including r2, so a pane over rows 0 and 1 whose clicked segment is absent
        // gets both made present.
        for (int r = p.r1; r < p.r2; ++r) vSeg(d, r, line).present = present ? 0 : 1;
    } else {
        if (t < 1) return {};
        int column = p.c1;
        // The same choice turned sideways: the column from the first transom line's x ranges, the
        // nearest transom line by y, and the toggle over columns c1 to c2 - 1.
        for (int c = 0; c <= m; ++c) {
            const SegmentRecord& s = hSeg(d, 1, c);
            if (at.x() >= s.x1 && at.x() <= s.x2) column = c;
        }
        int line = 1;
        for (int r = 2; r <= t; ++r)
            if (std::abs(at.y() - hSeg(d, r, column).y1) < std::abs(at.y() - hSeg(d, line, column).y1)) line = r;
        const bool present = hSeg(d, line, column).present != 0;
        for (int c = p.c1; c < p.c2; ++c) hSeg(d, line, c).present = present ? 0 : 1;
    }
    // Reached only after a segment toggle; casement clicks and clicks outside any pane return
    // earlier.
    CalculateBoundWindows(d);
    return {};
}

QColor creatorColour(const QString& name) {
    if (name == QLatin1String("RED")) return Qt::red;
    if (name == QLatin1String("BLUE")) return Qt::blue;
    if (name == QLatin1String("GREEN")) return QColor(0, 128, 0);
    // Any other name, "WHITE" included, draws in black.
    return Qt::black;
}

DesignDrawing drawLibraryDesign(const CT9Object& d, const QColor& colour, bool guides) {
    DesignDrawing out;
    const auto line = [&](int x1, int y1, int x2, int y2, Qt::PenStyle style = Qt::SolidLine) {
        DrawPrimitive p;
        p.from = {x1, y1};
        p.to = {x2, y2};
        // Dotted guides are always light grey whatever colour is asked for; solid and dashed lines
        // take the given colour.
        p.colour = style == Qt::DotLine ? QColor(Qt::lightGray) : colour;
        p.style = style;
        out.items.push_back(p);
    };
    const auto rect = [&](const RectRecord& r) {
        line(r.left, r.top, r.right, r.top);
        line(r.right, r.top, r.right, r.bottom);
        line(r.right, r.bottom, r.left, r.bottom);
        line(r.left, r.bottom, r.left, r.top);
    };
    rect(d.frameRect);
    // The cill outline is drawn only when a cill is set and its rectangle has a positive height.
    if (d.cill > 0 && d.cillRect.bottom > d.cillRect.top) rect(d.cillRect);
    // Both segment vectors are walked whole, not limited by the mullion or transom counts.
    for (const auto* segments : {&d.mullionSegments, &d.transomSegments})
        for (const SegmentRecord& s : *segments) {
            if (s.present)
                line(s.x1, s.y1, s.x2, s.y2);
            else if (guides)
                line(s.x1, s.y1, s.x2, s.y2, Qt::DotLine);
        }
    for (int i = 0; i < d.paneCount; ++i) {
        const PaneRecord& p = CT9Object::at(d.panes, static_cast<std::size_t>(i));
        if (p.kind != 1) continue;
        // A vent: its sash and the opening lines.
        line(p.x1 + 4, p.y1 + 4, p.x2 - 4, p.y1 + 4);
        line(p.x2 - 4, p.y1 + 4, p.x2 - 4, p.y2 - 4);
        line(p.x2 - 4, p.y2 - 4, p.x1 + 4, p.y2 - 4);
        line(p.x1 + 4, p.y2 - 4, p.x1 + 4, p.y1 + 4);
        // The two dashed lines run from the sash's left corners to the middle of its right edge: a
        // pane from (0,0) to (100,60) gets a sash from (4,4) to (96,56) and lines meeting at
        // (96,30).
        line(p.x1 + 4, p.y1 + 4, p.x2 - 4, (p.y1 + p.y2) / 2, Qt::DashLine);
        line(p.x1 + 4, p.y2 - 4, p.x2 - 4, (p.y1 + p.y2) / 2, Qt::DashLine);
    }
    return out;
}

QImage libraryPicture(const CLibraryObject& entry, const QString& libraryFolder) {
    const QString path = pictureFile(libraryFolder, entry.pictureName);
    QImage image;
    if (!path.isEmpty() && QFile::exists(path)) image.load(path);
    // With no path, no file or a failed load, the entry's design is drawn in black without guides.
    if (image.isNull()) image = renderDrawing(drawLibraryDesign(entry.design));
    return image;
}

bool saveToLibrary(CLibraryDoc& library, const CT9Object& design, const QString& code, const QString& description,
                   const QString& libraryFolder, const QColor& colour) {
    auto entry = std::make_unique<CLibraryObject>();
    entry->design = design;
    // The stored copy is unfrozen; the caller's design keeps its own frozen flag.
    entry->design.frozen = 0;
    entry->pictureName = QStringLiteral("LIB") + code;
    entry->description = description;
    // The counter goes up on every save, whether it replaces an entry or adds one.
    ++library.designCounter;
    // The key is the code's first six characters, while the picture name uses the whole code.
    const QString key = code.left(6);
    // Removing first makes the insert replace an entry already under that key.
    library.designs.remove(key);
    library.designs.insert(key, std::move(entry));
    return writeLibraryPicture(design, QStringLiteral("LIB") + code, libraryFolder, colour);
}

bool writeLibraryPicture(const CT9Object& design, const QString& pictureName, const QString& libraryFolder,
                         const QColor& colour) {
    const QString path = pictureFile(libraryFolder, pictureName);
    // An empty path from pictureFile returns false before anything is drawn.
    if (path.isEmpty()) return false;
    // Converted to RGB888 before DDBToDIB packs it with kDibRgb for WriteDIB.
    const QImage image = renderDrawing(drawLibraryDesign(design, colour)).convertToFormat(QImage::Format_RGB888);
    const QByteArray dib = DDBToDIB(image, kDibRgb, nullptr, image.width(), image.height());
    return WriteDIB(path, dib);
}

}  // namespace qel
