/*
 * Draws every icon and picture of the shell with QPainter rather than image files. Small
 * primitives (a page, folder, cylinder, badge, person and window elevation) are combined per
 * command in paintCommand, for report pages in paintPage, for the preview toolbar in paintPreview
 * and for item kinds in itemPicture. Each drawing is laid out on a fixed unit grid, 24 units
 * square or 64 for the about picture, and render scales that grid to the pixel size asked, so one
 * drawing serves every size. Icons hold pixmaps from 16 to 48 pixels, the application icon up to
 * 128; only the background card is drawn in plain pixels.
 */
#include "shell/ui/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>

#include "shell/Commands.h"

namespace qel::shell::ui {
namespace {

// Palette of the pictures.
const QColor kBlue(0x2F, 0x6F, 0xD0);
const QColor kDarkBlue(0x1E, 0x4E, 0x9C);
const QColor kGreen(0x2E, 0x9E, 0x4F);
const QColor kRed(0xD9, 0x41, 0x3A);
const QColor kAmber(0xE3, 0x9B, 0x22);
const QColor kTeal(0x1F, 0x9A, 0xA5);
const QColor kPurple(0x7D, 0x4F, 0xB5);
const QColor kGrey(0x6B, 0x77, 0x85);
const QColor kInk(0x3A, 0x44, 0x50);
const QColor kPaperEdge(0x7A, 0x86, 0x94);
const QColor kFolder(0xF2, 0xC1, 0x4E);
const QColor kFolderEdge(0xB8, 0x86, 0x1E);
const QColor kGlass(0xBF, 0xDD, 0xF5);

// Round joins and caps keep outline corners and line ends rounded at every scale.
QPen edge(const QColor& c, double w = 1.0) {
    QPen p(c, w);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// ---- icon primitives, on a 24 x 24 grid ----------------------------------------

void page(QPainter& p, const QRectF& r, const QColor& band = QColor()) {
    // The folded corner is 30% of the width: a 13-unit page loses a 3.9-unit triangle at its top
    // right, drawn over afterwards as a grey flap.
    const double fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(edge(kPaperEdge));
    p.setBrush(Qt::white);
    p.drawPath(path);
    // The default QColor() is invalid, so a page given no band has none.
    if (band.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(band);
        // The band starts half a unit inside the edge, stops where the fold begins and is 3 units
        // tall.
        p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - fold - 0.5, 3));
    }
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setPen(edge(kPaperEdge));
    p.setBrush(QColor(0xE4, 0xE9, 0xEF));
    p.drawPath(corner);
}

void textLines(QPainter& p, const QRectF& r, int lines) {
    p.setPen(edge(QColor(0xA9, 0xB3, 0xBF), 1.0));
    for (int i = 0; i < lines; ++i) {
        // Lines are 2.5 units apart from r's top, every odd one 2 units shorter; r's height is not
        // used, so the line count alone sets how far down they run, e.g. 3 lines at top, top+2.5
        // and top+5.
        const double y = r.top() + i * 2.5;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right() - (i % 2) * 2, y));
    }
}

void folder(QPainter& p, const QRectF& r, const QColor& fill = kFolder) {
    QPainterPath back;
    // The back shape rises 2 units at its tab, which covers the left 38% and slopes down to 4
    // units by 48%; the front is then drawn from 6 units down, leaving the tab and a strip of the
    // darker back visible.
    back.moveTo(r.left(), r.top() + 2);
    back.lineTo(r.left() + r.width() * 0.38, r.top() + 2);
    back.lineTo(r.left() + r.width() * 0.48, r.top() + 4);
    back.lineTo(r.right(), r.top() + 4);
    back.lineTo(r.right(), r.bottom());
    back.lineTo(r.left(), r.bottom());
    back.closeSubpath();
    p.setPen(edge(kFolderEdge));
    p.setBrush(fill.darker(112));
    p.drawPath(back);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(r.left(), r.top() + 6, r.width(), r.height() - 6), 1, 1);
}

void cylinder(QPainter& p, const QRectF& r, const QColor& c) {
    // The top and bottom caps are ellipses 4 units tall, half of each hanging above and below the
    // straight sides.
    const double cap = 4;
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, c.lighter(125));
    g.setColorAt(0.5, c);
    g.setColorAt(1, c.darker(125));
    QPainterPath body;
    body.moveTo(r.left(), r.top() + cap / 2);
    body.lineTo(r.left(), r.bottom() - cap / 2);
    // A sweep of 180 degrees from 180 runs counter-clockwise through the bottom, closing the body
    // with the front half of the bottom cap.
    body.arcTo(QRectF(r.left(), r.bottom() - cap, r.width(), cap), 180, 180);
    body.lineTo(r.right(), r.top() + cap / 2);
    body.closeSubpath();
    p.setPen(edge(c.darker(150)));
    p.setBrush(g);
    p.drawPath(body);
    p.setBrush(c.lighter(140));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), cap));
    p.setPen(edge(c.darker(130), 0.8));
    p.setBrush(Qt::NoBrush);
    // Two rings at 42% and 70% of the height; drawArc takes sixteenths of a degree, hence the
    // factor 16.
    for (double y : {r.top() + r.height() * 0.42, r.top() + r.height() * 0.70})
        p.drawArc(QRectF(r.left(), y - cap / 2, r.width(), cap), 180 * 16, 180 * 16);
}

void letters(QPainter& p, const QRectF& r, const QString& text, const QColor& c, double px) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // The pixel size is in grid units and is scaled with everything else by render's transform, so
    // 9 units becomes 6 pixels in a 16-pixel icon.
    f.setPixelSize(qRound(px));
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

enum class Badge { Plus, Cross, Up, Down, Right, Check };

void badge(QPainter& p, QPointF centre, const QColor& c, Badge kind) {
    // A badge is a 4.6-unit disc with a white rim that parts it from what lies under it; its mark
    // spans 2.2 units either side of the centre.
    const double r = 4.6;
    p.setPen(edge(Qt::white, 1.2));
    p.setBrush(c);
    p.drawEllipse(centre, r, r);
    p.setPen(edge(Qt::white, 1.6));
    const double a = 2.2;
    switch (kind) {
        case Badge::Plus:
            p.drawLine(centre + QPointF(-a, 0), centre + QPointF(a, 0));
            p.drawLine(centre + QPointF(0, -a), centre + QPointF(0, a));
            break;
        case Badge::Cross:
            p.drawLine(centre + QPointF(-a * 0.8, -a * 0.8), centre + QPointF(a * 0.8, a * 0.8));
            p.drawLine(centre + QPointF(-a * 0.8, a * 0.8), centre + QPointF(a * 0.8, -a * 0.8));
            break;
        case Badge::Up:
        case Badge::Down: {
            // s flips the arrow: for Up s is -1, so the shaft runs from 2.2 below the centre to
            // 2.2 above and both head lines end at the upper point, y growing downwards.
            const double s = kind == Badge::Up ? -1 : 1;
            p.drawLine(centre + QPointF(0, -a * s), centre + QPointF(0, a * s));
            p.drawLine(centre + QPointF(-a * 0.9, 0.1 * s), centre + QPointF(0, a * s));
            p.drawLine(centre + QPointF(a * 0.9, 0.1 * s), centre + QPointF(0, a * s));
            break;
        }
        case Badge::Right:
            p.drawLine(centre + QPointF(-a, 0), centre + QPointF(a, 0));
            p.drawLine(centre + QPointF(0.1, -a * 0.9), centre + QPointF(a, 0));
            p.drawLine(centre + QPointF(0.1, a * 0.9), centre + QPointF(a, 0));
            break;
        case Badge::Check:
            p.drawLine(centre + QPointF(-a, 0), centre + QPointF(-0.5, a * 0.8));
            p.drawLine(centre + QPointF(-0.5, a * 0.8), centre + QPointF(a, -a * 0.8));
            break;
    }
}

void person(QPainter& p, QPointF at, double scale, const QColor& c) {
    p.setPen(edge(c.darker(140), 0.8));
    p.setBrush(c);
    // The head sits 6 scaled units above at, the shoulders start 6 below it, and the curve's
    // control points 1.5 above at round them into a bust.
    p.drawEllipse(at + QPointF(0, -6 * scale), 3 * scale, 3 * scale);
    QPainterPath body;
    body.moveTo(at + QPointF(-5.5 * scale, 6 * scale));
    body.cubicTo(at + QPointF(-5.5 * scale, -1.5 * scale), at + QPointF(5.5 * scale, -1.5 * scale),
                 at + QPointF(5.5 * scale, 6 * scale));
    body.closeSubpath();
    p.drawPath(body);
}

// A window elevation: frame, glass and the opening marks of a side-hung vent.
void windowGlyph(QPainter& p, const QRectF& r, double frame, bool vent) {
    // Stroke width follows the frame with a floor: a frame of 2 gives 2/6, raised to 0.8.
    p.setPen(edge(kInk, std::max(0.8, frame / 6)));
    p.setBrush(QColor(0xF8, 0xFA, 0xFC));
    p.drawRect(r);
    const QRectF inner = r.adjusted(frame, frame, -frame, -frame);
    const double midX = inner.center().x();
    // Two panes side by side with a mullion as wide as the frame: r (3,4,18,16) and frame 2 give
    // inner (5,6,14,12), midX 12, left (5,6,6,12) and right (13,6,6,12).
    const QRectF left(inner.left(), inner.top(), midX - inner.left() - frame / 2, inner.height());
    const QRectF right(midX + frame / 2, inner.top(), inner.right() - midX - frame / 2, inner.height());
    for (const QRectF& pane : {left, right}) {
        QLinearGradient g(pane.topLeft(), pane.bottomRight());
        g.setColorAt(0, kGlass.lighter(108));
        g.setColorAt(1, QColor(0x8F, 0xC0, 0xE8));
        p.setBrush(g);
        p.drawRect(pane);
    }
    if (vent) {
        // Hinged at the left: the lines meet at the hinge side.
        QPen dash = edge(kInk, std::max(0.6, frame / 8));
        dash.setStyle(Qt::DashLine);
        p.setPen(dash);
        p.setBrush(Qt::NoBrush);
        // Only the right pane gets marks: lines from its right-hand corners meet at the middle of
        // its left edge.
        p.drawLine(right.topRight(), QPointF(right.left(), right.center().y()));
        p.drawLine(right.bottomRight(), QPointF(right.left(), right.center().y()));
    }
}

// Draws the command's picture; false for a command that has none.
bool paintCommand(QPainter& p, int id) {
    // Each case draws on the 24-unit grid; the returned flag tells commandIcon whether the id has
    // a picture at all.
    switch (id) {
        case ID_APP_ABOUT: {
            QRadialGradient g(QPointF(9, 8), 12);
            g.setColorAt(0, kBlue.lighter(130));
            g.setColorAt(1, kDarkBlue);
            p.setPen(edge(kDarkBlue.darker(120)));
            p.setBrush(g);
            p.drawEllipse(QRectF(2, 2, 20, 20));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(10.6, 5.6, 2.8, 2.8));
            p.drawRoundedRect(QRectF(10.7, 10, 2.6, 8.5), 1, 1);
            break;
        }
        case ID_COMPANYINFORMATION: {
            p.setPen(edge(kInk));
            p.setBrush(QColor(0x9F, 0xB4, 0xCC));
            p.drawRect(QRectF(4, 5, 11, 16));
            p.setBrush(QColor(0xC5, 0xD3, 0xE3));
            p.drawRect(QRectF(15, 10, 6, 11));
            p.setPen(Qt::NoPen);
            p.setBrush(kGlass.lighter(110));
            // A four-by-three grid of 2-unit windows at a 3.2-unit pitch on the tall block.
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 3; ++col) p.drawRect(QRectF(5.5 + col * 3.2, 7 + row * 3.2, 2, 2));
            p.setBrush(kInk);
            p.drawRect(QRectF(8.5, 17.5, 2.5, 3.5));
            p.setPen(edge(kInk, 0.8));
            p.drawLine(QPointF(2, 21), QPointF(22, 21));
            break;
        }
        case ID_MATERIALDATABASE:
            cylinder(p, QRectF(4, 3, 16, 18), kAmber);
            letters(p, QRectF(4, 7, 16, 14), QStringLiteral("M"), Qt::white, 9);
            break;
        case ID_SYSTEMDATABASE:
            cylinder(p, QRectF(4, 3, 16, 18), kTeal);
            letters(p, QRectF(4, 7, 16, 14), QStringLiteral("S"), Qt::white, 9);
            break;
        case ID_CUSTOMERDATABASE:
            person(p, QPointF(15, 12), 0.95, QColor(0x8F, 0xA8, 0xC8));
            person(p, QPointF(9, 14), 1.05, kBlue);
            break;
        case ID_LIBRARY_RULESDATABASE: {
            p.setPen(edge(kGreen.darker(150)));
            p.setBrush(kGreen);
            p.drawRoundedRect(QRectF(5, 3, 14, 18), 1.5, 1.5);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(17, 5, 2, 15));
            p.setPen(edge(Qt::white, 1.2));
            for (double y : {8.0, 11.0, 14.0}) p.drawLine(QPointF(8, y), QPointF(15, y));
            break;
        }
        case ID_LIBRARY_LENGTHRULESDATABASE: {
            // save and restore keep the translation and the -30 degree turn about the centre
            // (12,12) from reaching later drawing.
            p.save();
            p.translate(12, 12);
            p.rotate(-30);
            p.setPen(edge(kFolderEdge));
            p.setBrush(kFolder);
            p.drawRect(QRectF(-10.5, -3.5, 21, 7));
            p.setPen(edge(kInk, 0.8));
            // Nine ticks 2.25 units apart from -9 to 9, all starting on the rule's top edge; even
            // ticks run to -0.3 (3.2 long), odd ones to -1.8 (1.7 long).
            for (int i = 0; i <= 8; ++i) {
                const double x = -9 + i * 2.25;
                p.drawLine(QPointF(x, -3.5), QPointF(x, i % 2 ? -1.8 : -0.3));
            }
            p.restore();
            break;
        }
        case ID_LIBRARY_GLASSRULESDATABASE: {
            p.setPen(edge(kInk));
            p.setBrush(QColor(0xF3, 0xF5, 0xF8));
            p.drawRect(QRectF(3, 3, 18, 18));
            QLinearGradient g(QPointF(5, 5), QPointF(19, 19));
            g.setColorAt(0, kGlass.lighter(110));
            g.setColorAt(1, QColor(0x7F, 0xB6, 0xE3));
            p.setBrush(g);
            p.drawRect(QRectF(5.5, 5.5, 13, 13));
            p.setPen(edge(QColor(255, 255, 255, 220), 1.4));
            p.drawLine(QPointF(8, 14), QPointF(14, 8));
            p.drawLine(QPointF(10.5, 16), QPointF(16, 10.5));
            break;
        }
        case ID_LIBRARY_REPORTPARAMETERS: {
            p.setPen(edge(kGrey, 1.4));
            for (double y : {6.0, 12.0, 18.0}) p.drawLine(QPointF(3, y), QPointF(21, y));
            p.setPen(edge(kDarkBlue));
            p.setBrush(kBlue);
            p.drawRoundedRect(QRectF(13, 3.5, 4, 5), 1, 1);
            p.drawRoundedRect(QRectF(6, 9.5, 4, 5), 1, 1);
            p.drawRoundedRect(QRectF(15, 15.5, 4, 5), 1, 1);
            break;
        }
        case ID_LIBRARY_VIEWLIBRARY: {
            // Four spine colours for three standing books and a fourth leaning one; the odd book
            // starts 1 unit lower and is 1 unit shorter, so all three stand on y = 20.
            const QColor spines[] = {kBlue, kRed, kGreen, kAmber};
            const double xs[] = {3.5, 7.5, 11.5};
            for (int i = 0; i < 3; ++i) {
                p.setPen(edge(spines[i].darker(150)));
                p.setBrush(spines[i]);
                p.drawRect(QRectF(xs[i], 4 + i % 2, 3.6, 16 - i % 2));
            }
            // The leaning book is turned -16 degrees about its foot at (17.5, 20) and drawn
            // upwards from there, so it rests on the same shelf line.
            p.save();
            p.translate(17.5, 20);
            p.rotate(-16);
            p.setBrush(spines[3]);
            p.setPen(edge(spines[3].darker(150)));
            p.drawRect(QRectF(-1.8, -15.5, 3.6, 15.5));
            p.restore();
            p.setPen(edge(kInk, 1.2));
            p.drawLine(QPointF(2, 20.5), QPointF(22, 20.5));
            break;
        }
        case ID_ORDERS_ADDNEWWORKORDER:
            // Adding and deleting share the page and text lines and differ only in the badge's
            // colour and mark.
            page(p, QRectF(4, 2, 13, 18), kBlue);
            textLines(p, QRectF(6.5, 9, 7, 8), 3);
            badge(p, QPointF(17, 17), kGreen, Badge::Plus);
            break;
        case ID_ORDERS_DELETEWORKORDER:
            page(p, QRectF(4, 2, 13, 18), kBlue);
            textLines(p, QRectF(6.5, 9, 7, 8), 3);
            badge(p, QPointF(17, 17), kRed, Badge::Cross);
            break;
        case ID_ORDERS_LOADWORKORDER:
            page(p, QRectF(8, 2, 11, 14), kBlue);
            folder(p, QRectF(2, 8, 18, 13));
            badge(p, QPointF(18, 17), kBlue, Badge::Up);
            break;
        case ID_ORDERS_VIEWWORKORDER: {
            page(p, QRectF(3, 2, 13, 18), kBlue);
            textLines(p, QRectF(5.5, 9, 7, 8), 3);
            p.setPen(edge(kInk, 2.2));
            p.drawLine(QPointF(17.5, 17.5), QPointF(21.5, 21.5));
            p.setPen(edge(kInk, 1.4));
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawEllipse(QPointF(14.5, 14.5), 4.2, 4.2);
            break;
        }
        case ID_ORDERS_BACKUPFOLDERS:
            folder(p, QRectF(2, 4, 18, 15));
            badge(p, QPointF(17.5, 17), kGreen, Badge::Down);
            break;
        case ID_ORDERS_OPENBACKUPFOLDERPATH:
            folder(p, QRectF(2, 4, 18, 15));
            badge(p, QPointF(17.5, 17), kRed, Badge::Cross);
            break;
        case ID_ORDERS_ARCHIVESELECTEDORDERS:
        // Archiving and copying back share the box; the badge chosen by id shows the direction,
        // down into it or up out of it.
        case ID_ORDERS_COPYORDERFROMARCHIVE: {
            const QColor box(0xB0, 0x84, 0x5A);
            p.setPen(edge(box.darker(150)));
            p.setBrush(box);
            p.drawRect(QRectF(4, 9, 16, 12));
            p.setBrush(box.lighter(118));
            p.drawRect(QRectF(3, 5, 18, 4.5));
            p.setBrush(box.darker(140));
            p.drawRoundedRect(QRectF(9, 12, 6, 2), 1, 1);
            if (id == ID_ORDERS_ARCHIVESELECTEDORDERS)
                badge(p, QPointF(18, 17.5), kAmber.darker(110), Badge::Down);
            else
                badge(p, QPointF(18, 17.5), kBlue, Badge::Up);
            break;
        }
        case ID_ORDERS_SWITCHORDERFOLDER: {
            // A yellow folder at the top left and a blue one at the bottom right, joined by two
            // curved arrows, each with its head drawn as two short lines.
            folder(p, QRectF(1.5, 2, 11, 9));
            folder(p, QRectF(11.5, 13, 11, 9), QColor(0x9C, 0xC7, 0xF0));
            p.setPen(edge(kDarkBlue, 1.4));
            p.setBrush(Qt::NoBrush);
            QPainterPath a;
            a.moveTo(15, 4);
            a.cubicTo(19, 4, 20, 7, 20, 11);
            p.drawPath(a);
            p.drawLine(QPointF(20, 11), QPointF(18, 9));
            p.drawLine(QPointF(20, 11), QPointF(21.8, 8.8));
            QPainterPath b;
            b.moveTo(9, 20);
            b.cubicTo(5, 20, 4, 17, 4, 13);
            p.drawPath(b);
            p.drawLine(QPointF(4, 13), QPointF(2.2, 15.2));
            p.drawLine(QPointF(4, 13), QPointF(6, 15));
            break;
        }
        case ID_ORDERS_SELECTDIFFERENTORDERFOLDER:
            folder(p, QRectF(2, 4, 18, 15), QColor(0x9C, 0xC7, 0xF0));
            badge(p, QPointF(17.5, 17), kBlue, Badge::Check);
            break;
        case ID_TOOLS_CALCULATOR: {
            p.setPen(edge(kInk));
            p.setBrush(QColor(0x5A, 0x66, 0x73));
            p.drawRoundedRect(QRectF(5, 2, 14, 20), 2, 2);
            p.setBrush(QColor(0xCF, 0xE8, 0xC8));
            p.drawRect(QRectF(7, 4, 10, 4));
            p.setPen(Qt::NoPen);
            // A three-by-three key grid at a 3.6-unit pitch; only the bottom-right key is filled
            // amber.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    p.setBrush(c == 2 && r == 2 ? kAmber : QColor(0xE6, 0xEA, 0xEE));
                    p.drawRect(QRectF(7 + c * 3.6, 10 + r * 3.6, 2.6, 2.6));
                }
            break;
        }
        case ID_TOOLS_EXCELREPORT:
            folder(p, QRectF(2, 4, 18, 15), QColor(0x8C, 0xD1, 0x9F));
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen.darker(110));
            p.drawRoundedRect(QRectF(11, 12, 10, 9), 1.5, 1.5);
            letters(p, QRectF(11, 12, 10, 9), QStringLiteral("X"), Qt::white, 7.5);
            break;
        default:
            // An id without a picture returns false before anything is drawn.
            return false;
    }
    return true;
}

QColor tintColour(IconTint tint) {
    switch (tint) {
        case IconTint::Blue: return kBlue;
        case IconTint::Green: return kGreen;
        case IconTint::Amber: return kAmber;
        case IconTint::Teal: return kTeal;
        case IconTint::Purple: return kPurple;
        case IconTint::Red: return kRed;
    }
    // Reached only for a value outside the listed tints, which then draws grey.
    return kGrey;
}

// A report's page: its letters on a band of its colour.
void paintPage(QPainter& p, const PageIcon& icon) {
    // letters is a byte string read as Latin-1; pageIcon has already refused a null or empty one.
    const QString text = QString::fromLatin1(icon.letters);
    page(p, QRectF(3.5, 1.5, 17, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(tintColour(icon.tint));
    p.drawRoundedRect(QRectF(5.5, 9, 13, 9), 1.5, 1.5);
    // One letter is drawn at 8 units, two or more at 7 so they fit the 13-unit band.
    letters(p, QRectF(5.5, 9, 13, 9), text, Qt::white, text.size() > 1 ? 7 : 8);
    p.setPen(edge(QColor(0xA9, 0xB3, 0xBF), 1.0));
    p.drawLine(QPointF(6, 5), QPointF(13, 5));
    p.drawLine(QPointF(6, 20), QPointF(17, 20));
}

// A magnifying glass with a plus or a minus; an arrow of page turning; a
// printer with its sheet; a page with arrows to its edges; a cross.
void paintPreview(QPainter& p, PreviewPicture kind) {
    switch (kind) {
        case PreviewPicture::ZoomIn:
        case PreviewPicture::ZoomOut: {
            p.setPen(edge(kInk, 2.4));
            p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
            p.setPen(edge(kInk, 1.6));
            p.setBrush(kGlass.lighter(110));
            p.drawEllipse(QPointF(10, 10), 7, 7);
            p.setPen(edge(kDarkBlue, 1.8));
            p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
            if (kind == PreviewPicture::ZoomIn) p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
            break;
        }
        case PreviewPicture::PreviousPage:
        case PreviewPicture::NextPage: {
            // s mirrors the arrow about x = 12: for NextPage the tail is at x 4 and the tip at 21,
            // for PreviousPage the tail is at 20 and the tip at 3.
            const double s = kind == PreviewPicture::NextPage ? 1 : -1;
            QPainterPath arrow;
            arrow.moveTo(12 - 8 * s, 9);
            arrow.lineTo(12 + 1 * s, 9);
            arrow.lineTo(12 + 1 * s, 4);
            arrow.lineTo(12 + 9 * s, 12);
            arrow.lineTo(12 + 1 * s, 20);
            arrow.lineTo(12 + 1 * s, 15);
            arrow.lineTo(12 - 8 * s, 15);
            arrow.closeSubpath();
            p.setPen(edge(kDarkBlue));
            p.setBrush(kBlue);
            p.drawPath(arrow);
            break;
        }
        case PreviewPicture::FitWidth:
            page(p, QRectF(4.5, 2.5, 15, 19));
            p.setPen(edge(kDarkBlue, 1.6));
            p.drawLine(QPointF(7, 13), QPointF(17, 13));
            // Each end gets a head pointing outwards: at x 7, d is +2.5, so the head's lines run
            // right from the point and it points left, towards the page edge.
            for (const double x : {7.0, 17.0}) {
                const double d = x < 12 ? 2.5 : -2.5;
                p.drawLine(QPointF(x, 13), QPointF(x + d, 10.5));
                p.drawLine(QPointF(x, 13), QPointF(x + d, 15.5));
            }
            break;
        case PreviewPicture::Print:
            p.setPen(edge(kPaperEdge));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7, 2.5, 10, 8));
            p.setPen(edge(kInk));
            p.setBrush(QColor(0x8A, 0x95, 0xA3));
            p.drawRoundedRect(QRectF(2.5, 9, 19, 9), 2, 2);
            p.setPen(edge(kPaperEdge));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7, 14.5, 10, 7));
            textLines(p, QRectF(8.5, 17, 7, 4), 2);
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawEllipse(QPointF(18.5, 11.5), 1, 1);
            break;
        case PreviewPicture::Close:
            p.setPen(edge(kRed.darker(110), 2.6));
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(6, 18), QPointF(18, 6));
            break;
    }
}

// The pixmap starts transparent so only what is drawn shows; scaling by size/unit makes the unit
// grid fill it, e.g. 16/24 shrinks a 24-unit drawing to 16 pixels. The painter ends when it goes
// out of scope at the return.
QPixmap render(int size, const std::function<void(QPainter&)>& paint, double unit) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / unit, size / unit);
    paint(p);
    return pm;
}

}  // namespace

QIcon commandIcon(int commandId) {
    // drawn is set by the lambda while render runs, once per size.
    bool drawn = false;
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        const QPixmap pm = render(
            size, [commandId, &drawn](QPainter& p) { drawn = paintCommand(p, commandId); }, 24);
        // paintCommand's answer depends only on the id, so a false at the first size, 16, ends the
        // loop with an empty icon before any pixmap is added.
        if (!drawn) return {};
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon previewIcon(PreviewPicture kind) {
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(render(
            size, [kind](QPainter& p) { paintPreview(p, kind); }, 24));
    return icon;
}

QIcon pageIcon(const PageIcon& page) {
    // A null or empty string gives an empty icon, so such a report shows no page icon.
    if (!page.letters || !*page.letters) return {};
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(render(
            size, [&page](QPainter& p) { paintPage(p, page); }, 24));
    return icon;
}

// Unlike the icons, one pixmap at the size asked, drawn on the 24-unit grid.
QPixmap itemPicture(ItemPicture kind, int size) {
    return render(
        size,
        [kind](QPainter& p) {
            auto pane = [&p](const QRectF& r) {
                QLinearGradient g(r.topLeft(), r.bottomRight());
                g.setColorAt(0, kGlass.lighter(108));
                g.setColorAt(1, QColor(0x8F, 0xC0, 0xE8));
                p.setPen(edge(kInk, 0.8));
                p.setBrush(g);
                p.drawRect(r);
            };
            auto outer = [&p](const QRectF& r) {
                p.setPen(edge(kInk, 1.2));
                p.setBrush(QColor(0xF8, 0xFA, 0xFC));
                p.drawRect(r);
            };
            switch (kind) {
                case ItemPicture::Window:
                    windowGlyph(p, QRectF(3, 4, 18, 16), 2.0, true);
                    break;
                case ItemPicture::Door: {
                    outer(QRectF(6, 2, 12, 20));
                    pane(QRectF(8, 4, 8, 8));
                    p.setBrush(kFolderEdge);
                    p.setPen(Qt::NoPen);
                    p.drawRect(QRectF(8, 13.5, 8, 6.5));
                    p.setBrush(kInk);
                    p.drawEllipse(QPointF(14.5, 12.8), 0.9, 0.9);
                    break;
                }
                case ItemPicture::FoldingDoor: {
                    outer(QRectF(2, 3, 20, 18));
                    for (int i = 0; i < 4; ++i) pane(QRectF(3.5 + i * 4.3, 4.5, 3.6, 15));
                    p.setPen(edge(kInk, 0.8));
                    for (int i = 0; i < 3; ++i)
                        p.drawLine(QPointF(7.5 + i * 4.3, 20.5), QPointF(7.5 + i * 4.3 + 0.6, 22));
                    break;
                }
                case ItemPicture::VerticalSlider:
                    outer(QRectF(6, 2, 12, 20));
                    pane(QRectF(7.5, 3.5, 9, 8));
                    pane(QRectF(7.5, 12.5, 9, 8));
                    p.setPen(edge(kRed, 1.2));
                    p.drawLine(QPointF(20.5, 8), QPointF(20.5, 16));
                    p.drawLine(QPointF(19, 9.5), QPointF(20.5, 8));
                    p.drawLine(QPointF(22, 9.5), QPointF(20.5, 8));
                    break;
                case ItemPicture::HorizontalSlider:
                case ItemPicture::Patio: {
                    const bool patio = kind == ItemPicture::Patio;
                    // A patio fills the full 20-unit square, a horizontal slider a 20 by 14 band;
                    // both get two 9-unit panes, the second starting 8 units after the first, and
                    // an arrow to the right across the middle.
                    const QRectF r = patio ? QRectF(2, 2, 20, 20) : QRectF(2, 5, 20, 14);
                    outer(r);
                    pane(QRectF(r.left() + 1.5, r.top() + 1.5, 9, r.height() - 3));
                    pane(QRectF(r.left() + 9.5, r.top() + 1.5, 9, r.height() - 3));
                    p.setPen(edge(kRed, 1.2));
                    const double y = r.center().y();
                    p.drawLine(QPointF(8, y), QPointF(16, y));
                    p.drawLine(QPointF(14.5, y - 1.5), QPointF(16, y));
                    p.drawLine(QPointF(14.5, y + 1.5), QPointF(16, y));
                    break;
                }
            }
        },
        24);
}

QIcon applicationIcon() {
    QIcon icon;
    // The application icon uses the about picture at six sizes, including 64 and 128 beyond the
    // command icons' largest.
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(aboutPicture(size));
    return icon;
}

QPixmap aboutPicture(int size) {
    return render(
        size,
        [](QPainter& p) {
            QLinearGradient bg(QPointF(0, 0), QPointF(0, 64));
            bg.setColorAt(0, kBlue.lighter(115));
            bg.setColorAt(1, kDarkBlue);
            p.setPen(Qt::NoPen);
            p.setBrush(bg);
            // On the 64-unit grid: a 60-unit rounded square with radius 12 behind a window
            // elevation with a 4-unit frame and a vent.
            p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
            windowGlyph(p, QRectF(14, 12, 36, 40), 4, true);
        },
        64);
}

QPixmap backgroundPicture() {
    // A fixed 680 by 380 pixel picture drawn directly, without render's unit grid.
    const QSize size(680, 380);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Card with a soft shadow.
    const QRectF card(10, 8, size.width() - 22, size.height() - 22);
    // Six rounded rectangles of alpha 10, offset (2,3) and growing by i, overlap most near the
    // card, so the shadow darkens inwards: the innermost area is covered six times.
    for (int i = 6; i > 0; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 10));
        p.drawRoundedRect(card.translated(2, 3).adjusted(-i, -i, i, i), 14 + i, 14 + i);
    }
    QLinearGradient face(card.topLeft(), card.bottomLeft());
    face.setColorAt(0, QColor(0xFD, 0xFE, 0xFF));
    face.setColorAt(1, QColor(0xE9, 0xEE, 0xF4));
    p.setBrush(face);
    p.setPen(edge(QColor(0x9A, 0xA8, 0xB8)));
    p.drawRoundedRect(card, 14, 14);

    // Accent band on the left with the elevation of a window.
    const QRectF bandRect(card.left(), card.top(), 250, card.height());
    QLinearGradient blue(bandRect.topLeft(), bandRect.bottomRight());
    blue.setColorAt(0, kBlue.lighter(112));
    blue.setColorAt(1, kDarkBlue.darker(115));
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, 14, 14);
    p.save();
    // Clipping to the card's rounded outline makes the band's left corners follow the card's
    // radius; restore removes the clip before the window is drawn.
    p.setClipPath(cardPath);
    p.fillRect(bandRect, blue);
    p.restore();

    // Window: outer frame, transom, two lower panes with one vent, top light.
    const QRectF frame(bandRect.left() + 45, bandRect.top() + 50, 160, 250);
    p.setPen(edge(QColor(0x1B, 0x2A, 0x3A), 2));
    p.setBrush(QColor(0xF7, 0xF9, 0xFB));
    p.drawRect(frame);
    const double f = 10;
    const QRectF inner = frame.adjusted(f, f, -f, -f);
    // With a frame of 10, the transom lies 60 below the inner top; the top light ends 5 above it
    // and the lower panes start 5 below, split at midX by a gap of 10.
    const double transomY = inner.top() + 60;
    const double midX = inner.center().x();
    auto glass = [&p](const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(0xD8, 0xEC, 0xFB));
        g.setColorAt(1, QColor(0x86, 0xB9, 0xE6));
        p.setPen(edge(QColor(0x1B, 0x2A, 0x3A), 1.2));
        p.setBrush(g);
        p.drawRect(r);
        p.setPen(edge(QColor(255, 255, 255, 170), 3));
        p.drawLine(QPointF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.45),
                   QPointF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.15));
        p.setPen(edge(QColor(255, 255, 255, 120), 2));
        p.drawLine(QPointF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.60),
                   QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.22));
    };
    const QRectF top(inner.left(), inner.top(), inner.width(), transomY - inner.top() - f / 2);
    const QRectF left(inner.left(), transomY + f / 2, midX - inner.left() - f / 2, inner.bottom() - transomY - f / 2);
    const QRectF right(midX + f / 2, transomY + f / 2, inner.right() - midX - f / 2, inner.bottom() - transomY - f / 2);
    glass(top);
    glass(left);
    glass(right);
    // Opening marks: top-hung top light and a side-hung vent.
    QPen dash = edge(QColor(0x1B, 0x2A, 0x3A), 1.2);
    dash.setStyle(Qt::DashLine);
    p.setPen(dash);
    // The top light's marks meet at its top centre, the vent's at the middle of its left edge, as
    // in windowGlyph.
    p.drawLine(top.bottomLeft(), QPointF(top.center().x(), top.top()));
    p.drawLine(top.bottomRight(), QPointF(top.center().x(), top.top()));
    p.drawLine(right.topRight(), QPointF(right.left(), right.center().y()));
    p.drawLine(right.bottomRight(), QPointF(right.left(), right.center().y()));
    // Handle.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4A, 0x55, 0x60));
    // The handle is 4 wide, 24 tall, centred on the vent's height and 3 inside its right edge.
    p.drawRoundedRect(QRectF(right.right() - 7, right.center().y() - 12, 4, 24), 2, 2);
    // Dimension line under the frame.
    p.setPen(edge(QColor(255, 255, 255, 200), 1));
    // The dimension line runs 16 below the frame across its full width, with end ticks 5 up and 5
    // down.
    const double dy = frame.bottom() + 16;
    p.drawLine(QPointF(frame.left(), dy), QPointF(frame.right(), dy));
    p.drawLine(QPointF(frame.left(), dy - 5), QPointF(frame.left(), dy + 5));
    p.drawLine(QPointF(frame.right(), dy - 5), QPointF(frame.right(), dy + 5));

    // Words.
    const double x = bandRect.right() + 34;
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    p.setPen(kDarkBlue);
    p.drawText(QPointF(x, card.top() + 112), QStringLiteral("QEL2022"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(17);
    p.setFont(sub);
    p.setPen(kInk);
    p.drawText(QPointF(x + 2, card.top() + 146), QStringLiteral("Estimating, ordering and production"));
    p.setPen(edge(kBlue, 2));
    p.drawLine(QPointF(x + 2, card.top() + 166), QPointF(card.right() - 36, card.top() + 166));
    QFont list(QStringLiteral("DejaVu Sans"));
    list.setPixelSize(14);
    p.setFont(list);
    p.setPen(QColor(0x4F, 0x5B, 0x68));
    const char* families[] = {"Windows and shopfronts", "Doors and folding doors", "Horizontal and vertical sliders",
                              "Patio doors"};
    // Bullet lines are 24 pixels apart from 196 below the card top; each dot is centred 5 above
    // its baseline and the text starts 18 pixels in.
    double y = card.top() + 196;
    for (const char* fam : families) {
        p.setBrush(kBlue);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x + 7, y - 5), 3, 3);
        p.setPen(QColor(0x4F, 0x5B, 0x68));
        p.drawText(QPointF(x + 18, y), QString::fromLatin1(fam));
        y += 24;
    }
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(kGrey);
    // The version line sits 24 pixels above the card's bottom in the smallest font.
    p.drawText(QPointF(x + 2, card.bottom() - 24), QStringLiteral("Version %1").arg(QLatin1String(kVersionDate)));
    return pm;
}

}  // namespace qel::shell::ui
