/*
 * Draws and keeps for the run the schematic pictures of item styles: folding doors, horizontal
 * sliders, patio doors and vertical sliders. A public getter looks up the style's row in the style
 * tables and falls back to one shared placeholder when there is none. Otherwise, for every family
 * but the vertical slider, describe parses the row's code into a leaf count, a first opening
 * group, joint member letters, leaf kinds and handing. A drawing function then paints a white RGB
 * image of fixed size from that. Every picture except systemPicturePlaceholder goes through one
 * process-wide cache, keyed by a variant prefix plus the style and guarded by a mutex, so report
 * workers on several threads share it.
 */
#include "takeoff/StylePictures.h"

#include <QFont>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "takeoff/StyleTables.h"

namespace qel {

namespace {

// What a picture shows, worked out from the style code and its row.
struct LeafPicture {
    QString code;
    // At least 1: the code's first digit, or 1 when there is none. drawFrameAndLeaves divides the
    // opening width by it, so it must never be 0.
    int leaves = 0;
    // The code's second digit, or 0 when there is none. Leaves 1..firstGroup fold left and the
    // rest fold right. A value at or above leaves puts every leaf in the left group.
    int firstGroup = 0;
    std::vector<QStringList> joints;  // member letters at joint 0 (left frame) .. leaves (right frame)
    QString kinds;                    // sliding and patio: one letter per leaf (S, F, D, W)
    QChar handing;                    // 'L' or 'R' after a trailing "-"
};

// Returns -1 both past the end of the string and for any character outside 0 to 9, so callers can
// clamp the result with max.
int digitAt(const QString& s, int i) {
    if (s.size() <= i) return -1;
    const QChar c = s.at(i);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

LeafPicture describe(const StyleRow& row) {
    LeafPicture p;
    p.code = row.code();
    p.leaves = std::max(digitAt(p.code, 0), 1);
    p.firstGroup = std::max(digitAt(p.code, 1), 0);
    const int n = p.leaves, m = p.firstGroup;
    const bool split = m > 0 && m < n;  // a double member between two groups
    p.joints.resize(std::size_t(n) + 1);
    p.joints[0] << row.cell(1);
    // Joint j lies between leaf j and leaf j+1 and takes cell j+1. Past the split joint every cell
    // shifts by one, because that joint used two. Example: code "52…" gives five leaves with m =
    // 2, and joints 0..5 get cells 1, 2, (3, 4), 5, 6, 7. A split row therefore reads cells 1..n+2
    // and an unsplit row reads 1..n+1.
    for (int j = 1; j <= n; ++j) {
        if (split && j == m)
            p.joints[std::size_t(j)] << row.cell(m + 1) << row.cell(m + 2);
        else
            p.joints[std::size_t(j)] << row.cell(j + 1 + (split && j > m ? 1 : 0));
    }
    // Leaf kinds: the letters after the leading digits (or after "N-"), up
    // to a "-" that starts the handing.
    QString rest = p.code.mid(1);
    // One more character is dropped when it is a '-' or a second digit. So "3SFS-L" keeps "SFS-L",
    // "3-SFS" becomes "SFS", and the group digit of "52…" is skipped.
    if (rest.startsWith(QLatin1Char('-')) || (!rest.isEmpty() && digitAt(rest, 0) >= 0)) rest = rest.mid(1);
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    // Everything from the first '-' on is cut from the kinds, even when what follows is not a lone
    // L or R; in that case handing stays a null QChar. Example: "SFS-L" gives kinds "SFS" and
    // handing 'L'.
    if (dash >= 0) {
        const QString hand = rest.mid(dash + 1);
        if (hand == QLatin1String("L") || hand == QLatin1String("R")) p.handing = hand.at(0);
        rest = rest.left(dash);
    }
    p.kinds = rest;
    return p;
}

// ---- drawing ----

const QColor kFrame(70, 70, 70);
const QColor kLeafFace(245, 245, 240);
const QColor kGlass(196, 224, 242);
const QColor kInk(20, 20, 20);
const QColor kArrow(200, 40, 30);
const QColor kLetter(10, 60, 140);

// Layout in pixels for the folding and sliding pictures, from top to bottom: the row of member
// letters, the frame band, the arrow line under the frame, then the caption. The vertical slider
// sets its own size.
constexpr int kWidth = 460, kHeight = 240;
constexpr int kLetterTop = 2, kLetterHeight = 18;
constexpr int kFrameTop = 22, kFrameBottom = 188;
constexpr int kArrowMid = 201;
constexpr int kCaptionTop = 214;
constexpr int kFrameLeft = 14, kFrameRight = kWidth - 14;
constexpr int kFrameThickness = 7;

QFont pixelFont(int px, bool bold = false) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Draws a 2-px shaft and a filled head 9 px long and 9 px wide at `to`, and at `from` too when
// bothEnds is set. The length is floored at 1, so an arrow of zero length divides by 1 rather than
// 0.
void drawArrow(QPainter& p, QPointF from, QPointF to, bool bothEnds) {
    p.save();
    p.setPen(QPen(kArrow, 2.0));
    p.setBrush(kArrow);
    p.drawLine(from, to);
    const auto head = [&](QPointF tip, QPointF tail) {
        const QPointF d = tip - tail;
        const double len = std::max(1.0, std::hypot(d.x(), d.y()));
        const QPointF u = d / len, n(-u.y(), u.x());
        QPolygonF tri;
        tri << tip << tip - u * 9.0 + n * 4.5 << tip - u * 9.0 - n * 4.5;
        p.drawPolygon(tri);
    };
    head(to, from);
    if (bothEnds) head(from, to);
    p.restore();
}

void drawCaption(QPainter& p, const QString& text, int width) {
    p.save();
    p.setPen(kInk);
    p.setFont(pixelFont(14, true));
    p.drawText(QRect(0, kCaptionTop, width, kHeight - kCaptionTop), Qt::AlignCenter, text);
    p.restore();
}

// The outer frame and the leaf rectangles inside it; returns the leaves.
std::vector<QRectF> drawFrameAndLeaves(QPainter& p, int leaves, bool midRail) {
    const QRectF outer(kFrameLeft, kFrameTop, kFrameRight - kFrameLeft, kFrameBottom - kFrameTop);
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    p.drawRect(outer);
    const QRectF opening = outer.adjusted(kFrameThickness, kFrameThickness, -kFrameThickness, -kFrameThickness);
    std::vector<QRectF> rects;
    // The leaves share the opening equally. With this frame the opening is 418 px wide, so three
    // leaves are about 139.3 px each.
    const double w = opening.width() / leaves;
    for (int i = 0; i < leaves; ++i) {
        const QRectF leaf(opening.left() + i * w, opening.top(), w, opening.height());
        rects.push_back(leaf);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kLeafFace);
        p.drawRect(leaf.adjusted(1, 0, -1, 0));
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(kGlass);
        const QRectF glass = leaf.adjusted(9, 9, -9, -9);
        // With a mid rail the glass becomes two panes, split at 60% of its height with a 10-px
        // rail between them.
        if (midRail) {
            const double railY = glass.top() + glass.height() * 0.6;
            p.drawRect(QRectF(glass.left(), glass.top(), glass.width(), railY - 5 - glass.top()));
            p.drawRect(QRectF(glass.left(), railY + 5, glass.width(), glass.bottom() - railY - 5));
        } else {
            p.drawRect(glass);
        }
    }
    return rects;
}

// Joint 0 is the left edge of the first leaf, and joint j ≥ 1 is the right edge of leaf j,
// matching the indices of LeafPicture::joints.
double jointX(const std::vector<QRectF>& leaves, int j) {
    return j == 0 ? leaves.front().left() : leaves[std::size_t(j) - 1].right();
}

void drawJointLetters(QPainter& p, const LeafPicture& pic, const std::vector<QRectF>& leaves) {
    p.save();
    p.setFont(pixelFont(12, true));
    p.setPen(kLetter);
    for (int j = 0; j <= pic.leaves; ++j) {
        const QString text = pic.joints[std::size_t(j)].join(QLatin1Char(' '));
        const double x = jointX(leaves, j);
        const double half = 28;
        Qt::Alignment align = Qt::AlignHCenter;
        QRectF box(x - half, kLetterTop, 2 * half, kLetterHeight);
        // Inner joints are centred in a 56-px box. The two end joints are aligned inward instead,
        // with the box starting 8 px outside the joint line, so their text stays inside the image.
        if (j == 0) {
            box = QRectF(x - 8, kLetterTop, 2 * half, kLetterHeight);
            align = Qt::AlignLeft;
        } else if (j == pic.leaves) {
            box = QRectF(x + 8 - 2 * half, kLetterTop, 2 * half, kLetterHeight);
            align = Qt::AlignRight;
        }
        p.drawText(box, align | Qt::AlignVCenter, text);
    }
    p.restore();
}

// Hinges seen from outside: filled on the outer face (H, F), outlined on
// the inner face (R).
void drawHinges(QPainter& p, double x, bool outside) {
    p.save();
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(outside ? QBrush(kInk) : QBrush(Qt::white));
    const double top = kFrameTop + kFrameThickness, bottom = kFrameBottom - kFrameThickness;
    // Three hinges, at 12%, 50% and 88% of the opening's height, each 6 by 14 px and centred on
    // the joint line.
    for (double f : {0.12, 0.5, 0.88}) {
        const double y = top + (bottom - top) * f;
        p.drawRect(QRectF(x - 3, y - 7, 6, 14));
    }
    p.restore();
}

void drawHandle(QPainter& p, const QRectF& leaf, bool nearRight) {
    p.save();
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(QColor(120, 120, 120));
    // The handle sits 7 px inside the leaf edge that carries the lock, and 5% of the leaf's height
    // below its centre.
    const double x = nearRight ? leaf.right() - 7 : leaf.left() + 7;
    const double y = leaf.center().y() + leaf.height() * 0.05;
    p.drawRoundedRect(QRectF(x - 2.5, y - 12, 5, 24), 2, 2);
    p.restore();
}

bool isLeadingMember(const QString& t) {
    return t == QLatin1String("L") || t == QLatin1String("DL") || t == QLatin1String("SL") || t == QLatin1String("ML");
}

QImage drawFoldingDoor(const LeafPicture& pic, bool midRail) {
    QImage img = blank(kWidth, kHeight);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const auto leaves = drawFrameAndLeaves(p, pic.leaves, midRail);

    for (int j = 0; j <= pic.leaves; ++j) {
        const QStringList& letters = pic.joints[std::size_t(j)];
        const double x = jointX(leaves, j);
        if (letters.size() == 1) {
            const QString& t = letters.front();
            // Hinges are drawn only at joints holding a single member; the two letters of a split
            // joint never get hinges.
            if (t == QLatin1String("H") || t == QLatin1String("F")) drawHinges(p, x, true);
            if (t == QLatin1String("R")) drawHinges(p, x, false);
        }
        // A lock or master stile: the handle on the leaf that carries it.
        for (int k = 0; k < letters.size(); ++k) {
            if (!isLeadingMember(letters[k])) continue;
            // At a split joint the first letter belongs to the left leaf and the second to the
            // right leaf. A single letter belongs to the left leaf, except at joint 0 where only a
            // right leaf exists. The checks on j keep the index within leaves.
            const bool leftLeaf = letters.size() == 2 ? k == 0 : j > 0;
            if (leftLeaf && j > 0) drawHandle(p, leaves[std::size_t(j) - 1], true);
            if (!leftLeaf && j < pic.leaves) drawHandle(p, leaves[std::size_t(j)], false);
        }
    }
    drawJointLetters(p, pic, leaves);

    // Each opening group folds towards the jamb it hangs on.
    const int m = pic.firstGroup;
    const auto groupArrow = [&](int first, int last, bool toLeft) {
        const double l = leaves[std::size_t(first) - 1].left() + 8, r = leaves[std::size_t(last) - 1].right() - 8;
        if (toLeft)
            drawArrow(p, QPointF(r, kArrowMid), QPointF(l, kArrowMid), false);
        else
            drawArrow(p, QPointF(l, kArrowMid), QPointF(r, kArrowMid), false);
    };
    // Example: with five leaves and first group 2, leaves 1–2 get an arrow pointing left and
    // leaves 3–5 one pointing right. With first group 0 only the right arrow, over all leaves, is
    // drawn. With first group at or above the leaf count, only the left arrow is drawn.
    if (m > 0) groupArrow(1, std::min(m, pic.leaves), true);
    if (m < pic.leaves) groupArrow(m + 1, pic.leaves, false);
    drawCaption(p, pic.code, kWidth);
    return img;
}

// Sliding leaves slide towards the middle; the middle leaf of an odd count
// to its handing side, either way without one.
void drawSlideArrow(QPainter& p, const QRectF& leaf, int index, int count, QChar handing) {
    const double y = leaf.center().y() + 30, half = std::min(leaf.width() * 0.32, 40.0);
    const double cx = leaf.center().x();
    const QPointF l(cx - half, y), r(cx + half, y);
    // For 3 leaves middle is 2: leaf 1 slides right, leaf 3 slides left, and leaf 2 follows its
    // handing, getting a two-headed arrow when there is none. For 4 leaves middle is 2.5, so no
    // leaf is ever the middle one.
    const double middle = (count + 1) / 2.0;
    if (index < middle)
        drawArrow(p, l, r, false);
    else if (index > middle)
        drawArrow(p, r, l, false);
    else if (handing == QLatin1Char('L'))
        drawArrow(p, r, l, false);
    else if (handing == QLatin1Char('R'))
        drawArrow(p, l, r, false);
    else
        drawArrow(p, l, r, true);
}

QImage drawSliding(const LeafPicture& pic, bool letters) {
    QImage img = blank(kWidth, kHeight);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const auto leaves = drawFrameAndLeaves(p, pic.leaves, false);
    for (int i = 1; i <= pic.leaves; ++i) {
        const QRectF& leaf = leaves[std::size_t(i) - 1];
        // Leaves beyond the end of the kinds string get a null kind, which adds neither arrow nor
        // cross. Only S and F change the drawing; other letters are just printed.
        const QChar kind = i <= pic.kinds.size() ? pic.kinds.at(i - 1) : QChar();
        p.save();
        p.setFont(pixelFont(30, true));
        p.setPen(QColor(90, 120, 150));
        p.drawText(leaf.adjusted(0, -30, 0, -30), Qt::AlignCenter, QString(kind));
        p.restore();
        if (kind == QLatin1Char('F')) {
            // Fixed glass: crossed.
            p.save();
            p.setPen(QPen(QColor(90, 120, 150), 1.0, Qt::DashLine));
            const QRectF g = leaf.adjusted(9, 9, -9, -9);
            p.drawLine(g.topLeft(), g.bottomRight());
            p.drawLine(g.topRight(), g.bottomLeft());
            p.restore();
        } else if (kind == QLatin1Char('S')) {
            drawSlideArrow(p, leaf, i, pic.leaves, pic.handing);
        }
    }
    if (letters) drawJointLetters(p, pic, leaves);
    drawCaption(p, pic.code, kWidth);
    return img;
}

QImage drawVerticalSlider(const StyleRow& row) {
    // 240 by 360 px, taller than wide, because the two sashes stack. It draws straight from the
    // row and does not use describe.
    constexpr int w = 240, h = kHeight + 120;
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(30, 10, w - 60, h - 50);
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    p.drawRect(outer);
    const QRectF opening = outer.adjusted(kFrameThickness, kFrameThickness, -kFrameThickness, -kFrameThickness);
    const double meet = opening.center().y();
    // The two sashes overlap by 8 px about the middle. The bottom sash is painted last, and each
    // arrow points towards the meeting line.
    const QRectF top(opening.left(), opening.top(), opening.width(), meet - opening.top() + 4);
    const QRectF bottom(opening.left(), meet - 4, opening.width(), opening.bottom() - meet + 4);
    for (const QRectF& sash : {top, bottom}) {  // the bottom sash drawn last, in front
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(kLeafFace);
        p.drawRect(sash);
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(kGlass);
        p.drawRect(sash.adjusted(10, 10, -10, -10));
    }
    const double cx = opening.center().x();
    drawArrow(p, QPointF(cx, top.top() + 25), QPointF(cx, top.bottom() - 20), false);
    drawArrow(p, QPointF(cx, bottom.bottom() - 25), QPointF(cx, bottom.top() + 20), false);

    p.setFont(pixelFont(12, true));
    p.setPen(kLetter);
    const auto put = [&](const QString& t, double x, double y, Qt::Alignment a) {
        p.drawText(QRectF(x, y - 10, 26, 20), a | Qt::AlignVCenter, t);
    };
    // Cells 1 and 2 label the left and right sides of the top sash; cells 3 and 4 label those of
    // the bottom sash.
    put(row.cell(1), 2, top.center().y(), Qt::AlignRight);
    put(row.cell(2), w - 28, top.center().y(), Qt::AlignLeft);
    put(row.cell(3), 2, bottom.center().y(), Qt::AlignRight);
    put(row.cell(4), w - 28, bottom.center().y(), Qt::AlignLeft);
    p.setPen(kInk);
    p.setFont(pixelFont(14, true));
    p.drawText(QRectF(0, h - 36, w, 30), Qt::AlignCenter, row.code());
    return img;
}

// A grey crossed box in the frame area with no caption, shared by every getter whose style is
// missing from its table.
QImage drawPlaceholder() {
    QImage img = blank(kWidth, kHeight);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(kFrameLeft, kFrameTop, kFrameRight - kFrameLeft, kFrameBottom - kFrameTop);
    p.setPen(QPen(QColor(170, 170, 170), 3.0));
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(r);
    p.setPen(QPen(QColor(200, 200, 200), 1.5));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    return img;
}

// Pictures are drawn on first use and kept for the run. Reports draw them
// on workers, and two works may overlap (one started while another waits):
// the lock is held only to look up and to insert, never while drawing.
struct PictureCache {
    std::mutex mutex;
    QHash<QString, QImage> pictures;
};

// A function-local static is built once, on first call, and its initialization is thread-safe, so
// all threads get the same cache.
PictureCache& cache() {
    static PictureCache c;
    return c;
}

template <class Draw>
QImage cached(const QString& key, Draw draw) {
    PictureCache& c = cache();
    {
        const std::lock_guard lock(c.mutex);
        const auto it = c.pictures.constFind(key);
        if (it != c.pictures.constEnd()) return *it;
    }
    // Drawing happens outside the lock, so two threads that miss the same key may both draw. Only
    // the first insert is kept.
    QImage drawn = draw();
    const std::lock_guard lock(c.mutex);
    // Another thread may have drawn it meanwhile: the first one kept wins,
    // so every caller is handed the same picture.
    const auto it = c.pictures.constFind(key);
    if (it != c.pictures.constEnd()) return *it;
    return *c.pictures.insert(key, std::move(drawn));
}

}  // namespace

// This key has no ':', so it can never equal a style key, which always carries a prefix ending in
// ':'.
QImage StylePlaceholderBMP() { return cached(QStringLiteral("placeholder"), drawPlaceholder); }

// Not cached: every call draws a new image. A category picture is a 32-px square with a thin box
// crossed through its centre. Otherwise the image is 250 by 180 px with a thicker box and a "No
// picture" line under it.
QImage systemPicturePlaceholder(bool category) {
    const int side = category ? 32 : 250;
    QImage p(side, category ? 32 : 180, QImage::Format_RGB32);
    p.fill(QColor(0xF4, 0xF4, 0xF4));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x7A, 0x86, 0x94), category ? 1 : 2));
    const QRectF r = QRectF(p.rect()).adjusted(category ? 4 : 40, category ? 4 : 30, category ? -4 : -40,
                                               category ? -4 : -30);
    g.drawRect(r);
    g.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    g.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    if (!category) {
        g.setPen(QColor(0x70, 0x78, 0x80));
        g.drawText(QRectF(0, r.bottom() + 4, side, 24), Qt::AlignCenter, QStringLiteral("No picture"));
    }
    return p;
}

QImage GetFDoorBMP(const QString& style, int set) {
    const auto row = GetFDCutArray(style);
    if (!row) return StylePlaceholderBMP();
    // Any nonzero set means mid rails. The key prefix FD1 or FD2 keeps the two variants of one
    // style apart in the cache.
    const bool midRail = set != 0;
    return cached(QStringLiteral("FD%1:").arg(midRail ? 1 : 2) + style,
                  [&] { return drawFoldingDoor(describe(*row), midRail); });
}

QImage GetSecGlzBMP(const QString& style, int set) {
    const auto row = GetSGCutArray(style);
    if (!row) return StylePlaceholderBMP();
    // Only set 1 shows member letters; any other value draws the picture without them.
    const bool letters = set == 1;
    return cached(QStringLiteral("SG%1:").arg(letters ? 1 : 2) + style,
                  [&] { return drawSliding(describe(*row), letters); });
}

QImage GetPatioBMP(const QString& style, int set) {
    const auto row = GetPCutArray(style);
    if (!row) return StylePlaceholderBMP();
    const bool letters = set == 1;
    return cached(QStringLiteral("P%1:").arg(letters ? 1 : 2) + style,
                  [&] { return drawSliding(describe(*row), letters); });
}

QImage GetVerSldrBMP(const QString& style) {
    const auto row = GetVSCutArray(style);
    if (!row) return StylePlaceholderBMP();
    return cached(QStringLiteral("VS:") + style, [&] { return drawVerticalSlider(*row); });
}

// Design and order-line items have no style picture and always get the placeholder.
QImage familyStylePicture(ItemFamily family, const QString& style, bool memberLetters, bool midRails) {
    switch (family) {
        case ItemFamily::FoldingDoor: return GetFDoorBMP(style, midRails ? 1 : 0);
        case ItemFamily::HorizontalSlider: return GetSecGlzBMP(style, memberLetters ? 1 : 0);
        case ItemFamily::Patio: return GetPatioBMP(style, memberLetters ? 1 : 0);
        case ItemFamily::VerticalSlider: return GetVerSldrBMP(style);
        case ItemFamily::Design:
        case ItemFamily::OrderLines: break;
    }
    return StylePlaceholderBMP();
}

}  // namespace qel
