#include "reports/ItemCard.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>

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

namespace {

constexpr qsizetype kBmpHeaders = 54;  // file header and BITMAPINFOHEADER

// An uncompressed 24-bit BMP (what the design editor writes for every
// item), read straight into the image a row at a time; null for any other
// file. Qt's reader converts pixel by pixel through its device, several
// times slower, and a report reads a picture per item. No buffer of the
// whole file: a large one per picture costs the system more than the rest.
// A file cut short (a copy that stopped) has its missing rows white, the
// same at every read (Qt's reader leaves them as the memory was).
struct PlainBmp {
    qint64 offset = 0, width = 0, height = 0;  // height < 0: top-down
    qint64 rows = 0, stride = 0;
    qint64 whole = 0;  // the rows the file holds whole
    int dpmX = 0, dpmY = 0;
};

// The headers of such a file; none for any other file.
std::optional<PlainBmp> plainBmpHeader(QFile& file) {
    const QByteArray header = file.read(kBmpHeaders);
    if (header.size() < kBmpHeaders || !header.startsWith("BM")) return {};
    const auto* data = reinterpret_cast<const uchar*>(header.constData());
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(data + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(data + at); };
    const auto i32 = [&](int at) { return qFromLittleEndian<qint32>(data + at); };
    PlainBmp b;
    b.offset = u32(10);
    b.width = i32(18);
    b.height = i32(22);
    if (u32(14) != 40 || u16(26) != 1 || u16(28) != 24 || u32(30) != 0) return {};
    // The sizes Qt's own reader takes; anything larger is left to it to refuse.
    if (b.width <= 0 || b.height == 0 || b.width > 32767 || std::abs(b.height) > 32767) return {};
    if (b.offset < kBmpHeaders) return {};
    b.rows = std::abs(b.height);
    b.stride = (b.width * 3 + 3) & ~qint64(3);
    b.whole = b.offset >= file.size() ? 0 : std::min(b.rows, (file.size() - b.offset) / b.stride);
    b.dpmX = i32(38);
    b.dpmY = i32(42);
    return b;
}

QImage plainBmp(QFile& file) {
    const std::optional<PlainBmp> b = plainBmpHeader(file);
    if (!b) return {};
    const qint64 rows = b->rows, stride = b->stride, whole = b->whole, width = b->width, height = b->height;
    QImage image(int(width), int(rows), QImage::Format_RGB32);
    if (image.isNull()) return {};
    // Not one row: no picture, as Qt has it.
    if (whole == 0) return {};
    if (whole < rows) image.fill(Qt::white);
    if (!file.seek(b->offset)) return {};
    // One byte to spare behind the row: each pixel's blue, green and red
    // are read as one little-endian word with the next byte, which the
    // alpha then covers.
    QByteArray row(stride + 1, '\0');
    for (qint64 y = 0; y < whole; ++y) {
        if (file.read(row.data(), stride) != stride) return {};
        // Bottom-up unless the height is negative.
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(int(height > 0 ? rows - 1 - y : y)));
        const auto* src = reinterpret_cast<const uchar*>(row.constData());
        for (qint64 x = 0; x < width; ++x, src += 3) dst[x] = 0xff000000u | (qFromLittleEndian<quint32>(src) & 0xffffffu);
    }
    if (b->dpmX > 0) image.setDotsPerMeterX(b->dpmX);
    if (b->dpmY > 0) image.setDotsPerMeterY(b->dpmY);
    return image;
}

// Whether the file is an uncompressed BMP of another kind whose pixels
// are cut short: Qt's reader would leave the missing ones as the memory was.
bool cutShortBmp(QFile& file) {
    const QByteArray header = file.read(kBmpHeaders);
    if (header.size() < kBmpHeaders || !header.startsWith("BM")) return false;
    const auto* data = reinterpret_cast<const uchar*>(header.constData());
    const qint64 offset = qFromLittleEndian<quint32>(data + 10);
    const qint64 width = qFromLittleEndian<qint32>(data + 18), height = qFromLittleEndian<qint32>(data + 22);
    const qint64 depth = qFromLittleEndian<quint16>(data + 28);
    if (qFromLittleEndian<quint32>(data + 14) < 40 || qFromLittleEndian<quint32>(data + 30) != 0 || width <= 0)
        return false;
    const qint64 stride = (width * depth + 31) / 32 * 4;
    return offset + stride * std::abs(height) > file.size();
}

}  // namespace

QSize pictureFileSize(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    if (const std::optional<PlainBmp> b = plainBmpHeader(file))
        return b->whole > 0 ? QSize(int(b->width), int(b->rows)) : QSize();
    // What readPictureFile refuses has no size either.
    if (!file.seek(0) || cutShortBmp(file) || !file.seek(0)) return {};
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return reader.size();
}

QImage readPictureFile(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    QImage image = plainBmp(file);
    if (!image.isNull() || !file.seek(0)) return image;
    // Refused as unreadable: a picture that would print whatever memory held.
    if (cutShortBmp(file) || !file.seek(0)) return {};
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QImage designPicture(const QString& folder, const QString& name) {
    if (name.isEmpty()) return {};
    const QString path = pictureFile(folder, name);
    const QImage image = readPictureFile(path);
    return image.isNull() ? StylePlaceholderBMP() : image;
}

QImage ItemPictures::kept(const QString& name, const std::function<QImage()>& make) {
    for (auto it = m_recent.begin(); it != m_recent.end(); ++it)
        if (it->first == name) {
            std::rotate(it, it + 1, m_recent.end());
            return m_recent.back().second;
        }
    if (int(m_recent.size()) == kKept) m_recent.erase(m_recent.begin());
    m_recent.emplace_back(name, make());
    return m_recent.back().second;
}

QImage ItemPictures::file(const QString& name) {
    return kept(name, [&] { return loadItemPicture(m_folder, name); });
}

QImage ItemPictures::design(const QString& name) {
    if (name.isEmpty()) return {};
    const QImage image = file(name);
    return image.isNull() ? StylePlaceholderBMP() : image;
}

QImage stylePicture(ItemFamily family, const QString& style, int midRail) {
    // Stored styles carry their family's prefix ("FD:", "SG:", "P:").
    const qsizetype colon = style.indexOf(QLatin1Char(':'));
    return familyStylePicture(family, colon < 0 ? style : style.mid(colon + 1), false, midRail == 1);
}

QImage loadItemPicture(const QString& folder, const QString& name) { return readPictureFile(pictureFile(folder, name)); }

QSize itemPictureSize(const QString& folder, const QString& name) {
    const QSize size = pictureFileSize(pictureFile(folder, name));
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
