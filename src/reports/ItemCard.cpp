#include "reports/ItemCard.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "data/PictureFile.h"
#include "data/T9Object.h"
#include "design/DesignGrid.h"
#include "takeoff/StylePictures.h"

namespace qel {

CardStyle CardStyle::salesDesign() { return {}; }

CardStyle CardStyle::salesStyle() {
    CardStyle s;
    s.divisor = 2;
    s.widthFactor = 1.75;
    return s;
}

CardStyle CardStyle::detailStyle() {
    CardStyle s = salesStyle();
    s.widthFactor = 1.7;
    return s;
}

CardStyle CardStyle::glassLabel() {
    CardStyle s;
    s.divisor = 5;
    s.fixedWidth = 320;
    s.fontHeight = 15;
    s.lineSpacing = 15;
    s.cut = 0;
    return s;
}

CardStyle CardStyle::individualGlass() {
    CardStyle s;
    s.fontHeight = 13;
    s.lineSpacing = 13;
    s.cut = 0;
    return s;
}

CardStyle CardStyle::uValueCondition() {
    CardStyle s;
    s.divisor = 2;
    s.widthFactor = 1.0;
    s.fontWeight = 600;
    s.cut = 0;
    return s;
}

CardStyle CardStyle::uValueItem() {
    CardStyle s;
    s.cut = 0;
    return s;
}

CardGeometry cardGeometry(QSize source, const CardStyle& style) {
    if (source.isEmpty()) source = StylePlaceholderBMP().size();
    const double divisor = style.divisor > 0 ? style.divisor : 1.0;
    CardGeometry g;
    g.picture = QSize(std::max(1, int(std::lround(source.width() / divisor))),
                      std::max(1, int(std::lround(source.height() / divisor))));
    g.width = std::max(g.picture.width(), style.fixedWidth > 0 ? style.fixedWidth
                                                              : int(std::lround(source.width() * style.widthFactor)));
    return g;
}

ItemCard makeItemCard(const QImage& picture, const QStringList& lines, const CardStyle& style) {
    ItemCard card;
    card.picture = picture.isNull() ? StylePlaceholderBMP() : picture;
    card.style = style;
    card.lines.reserve(lines.size());
    for (const QString& line : lines) card.lines.push_back(style.cut > 0 ? line.left(style.cut) : line);
    return card;
}

QImage designPicture(const QString& folder, const QString& name) {
    if (name.isEmpty()) return {};
    const QString path = pictureFile(folder, name);
    QImage image;
    if (!path.isEmpty()) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        image = reader.read();
    }
    return image.isNull() ? StylePlaceholderBMP() : image;
}

QImage ItemPictures::design(const QString& name) {
    for (auto it = m_recent.begin(); it != m_recent.end(); ++it)
        if (it->first == name) {
            std::rotate(it, it + 1, m_recent.end());
            return m_recent.back().second;
        }
    if (int(m_recent.size()) == kKept) m_recent.erase(m_recent.begin());
    m_recent.emplace_back(name, designPicture(m_folder, name));
    return m_recent.back().second;
}

QImage stylePicture(ItemFamily family, const QString& style, int midRail) {
    // Stored styles carry their family's prefix ("FD:", "SG:", "P:").
    const qsizetype colon = style.indexOf(QLatin1Char(':'));
    return familyStylePicture(family, colon < 0 ? style : style.mid(colon + 1), false, midRail == 1);
}

QImage loadItemPicture(const QString& folder, const QString& name) {
    const QString path = pictureFile(folder, name);
    QImage img;
    if (path.isEmpty() || !img.load(path)) return {};
    return img;
}

QSize itemPictureSize(const QString& folder, const QString& name) {
    const QString path = pictureFile(folder, name);
    const QSize size = path.isEmpty() ? QSize() : QImageReader(path).size();
    return size.isEmpty() ? StylePlaceholderBMP().size() : size;
}

QString descriptionPart(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1String(" - "));
    return at < 0 ? text : text.mid(at + 3);
}

ItemGlassTexts itemGlassTexts(const CT9Object& item) {
    ItemGlassTexts t;
    const std::size_t n = frozenPaneCount(item);
    for (std::size_t i = 0; i < n; ++i) {
        const CGlassUpdateObject* g = item.glass.get(QString::number(i));
        if (!g) continue;
        if (g->kind == CGlassUpdateObject::FixedGlass && t.fixedGlass.isEmpty()) t.fixedGlass = descriptionPart(g->glass);
        if (g->kind == CGlassUpdateObject::VentGlass && t.ventGlass.isEmpty()) t.ventGlass = descriptionPart(g->glass);
        if (g->kind == CGlassUpdateObject::DoorGlass && t.doorGlass.isEmpty())
            t.doorGlass = descriptionPart(g->leafGlass[CGlassUpdateObject::LT]);
    }
    if (t.fixedGlass.isEmpty()) t.fixedGlass = descriptionPart(item.defaultFixedGlass);
    if (t.ventGlass.isEmpty()) t.ventGlass = descriptionPart(item.defaultVentGlass);
    if (item.cill > 1) t.cill = descriptionPart(item.cillMaterial);
    return t;
}

}  // namespace qel
