/*
 * Draws the picture cards of report items: a shrunk picture in the top-left corner with lines of
 * Verdana text beside it, on white. It also gathers the glass and cill descriptions such a card
 * shows from a design item, and loads an item's picture from a folder. The card is sized from the
 * picture and the text, so the style's width and height act only as minimums.
 */
#include "reports/DrawnCard.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "data/PictureFile.h"
#include "data/T9Object.h"
#include "design/DesignGrid.h"

namespace qel {

QImage drawCardImage(const QImage& picture, const QStringList& lines, const DrawnCardStyle& style) {
    // A shrink of zero or less counts as 1, so the divisions below never divide by zero or grow
    // the picture through a negative factor.
    const double shrink = style.shrink > 0 ? style.shrink : 1.0;
    QImage small;
    if (!picture.isNull()) {
        // Each side keeps at least one pixel: a 3 by 2 picture at shrink 4 gives 0.75 and 0.5,
        // which truncate to 0 and are raised to 1 by 1.
        const int w = std::max(1, static_cast<int>(picture.width() / shrink));
        const int h = std::max(1, static_cast<int>(picture.height() / shrink));
        small = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(style.pixelSize);
    font.setBold(style.bold);
    const QFontMetrics metrics(font);
    // With textX at -1 and no picture, the lines start at x 0.
    const int x = style.textX >= 0 ? style.textX : small.width();
    int textWidth = 0;
    for (const QString& l : lines) textWidth = std::max(textWidth, metrics.horizontalAdvance(l));
    // Four pixels are kept clear right of the widest line.
    const int needWidth = x + textWidth + 4;
    // The last line's font may be taller than the pitch; with 3 lines, a lineHeight of 12 and a
    // font height of 15, the text needs 36 + 3 = 39 pixels.
    const int needHeight = std::max<int>(small.height(), static_cast<int>(lines.size()) * style.lineHeight +
                                                             std::max(0, metrics.height() - style.lineHeight));
    QImage card(std::max(style.width, needWidth), std::max(style.height, needHeight), QImage::Format_RGB32);
    card.fill(Qt::white);
    QPainter p(&card);
    if (!small.isNull()) p.drawImage(0, 0, small);
    p.setFont(font);
    p.setPen(Qt::black);
    // Each line gets a box one font height tall at k times lineHeight, running to the card's right
    // edge, and is never wrapped.
    for (int k = 0; k < lines.size(); ++k)
        p.drawText(QRect(x, k * style.lineHeight, card.width() - x, metrics.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, lines[k]);
    return card;
}

QString descriptionPart(const QString& text) {
    const int at = text.indexOf(QLatin1String(" - "));
    return at < 0 ? text : text.mid(at + 3);
}

ItemGlassTexts itemGlassTexts(const CT9Object& item) {
    ItemGlassTexts t;
    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i) {
        // Panes are looked up by their index as a string; a pane with no glass entry is skipped.
        const CGlassUpdateObject* g = item.glass.get(QString::number(i));
        if (!g) continue;
        // Only the first pane of each kind counts; later panes of the same kind are ignored.
        if (g->kind == CGlassUpdateObject::FixedGlass && t.fixedGlass.isEmpty()) t.fixedGlass = descriptionPart(g->glass);
        if (g->kind == CGlassUpdateObject::VentGlass && t.ventGlass.isEmpty()) t.ventGlass = descriptionPart(g->glass);
        if (g->kind == CGlassUpdateObject::DoorGlass && t.doorGlass.isEmpty())
            t.doorGlass = descriptionPart(g->leafGlass[CGlassUpdateObject::LT]);
    }
    // The defaults fill in only what no pane gave; door glass has no default and can stay empty.
    if (t.fixedGlass.isEmpty()) t.fixedGlass = descriptionPart(item.defaultFixedGlass);
    if (t.ventGlass.isEmpty()) t.ventGlass = descriptionPart(item.defaultVentGlass);
    if (item.cill > 1) t.cill = descriptionPart(item.cillMaterial);
    return t;
}

QImage loadItemPicture(const QString& folder, const QString& name) {
    // A name that isBareFileName rejects gives a null image, and the folder is never searched.
    if (!isBareFileName(name)) return {};
    const QString path = fileInFolder(folder, name + QStringLiteral(".bmp"));
    QImage img;
    // Both a file that is not found (an empty path) and one that will not load give a null image.
    if (path.isEmpty() || !img.load(path)) return {};
    return img;
}

}  // namespace qel
