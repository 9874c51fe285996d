/*
 * Turns the bytes a \pict group collected into a QImage and the size it is shown at. PNG and JPEG
 * go straight to Qt's decoder. A packed bitmap gets a BMP file header put in front, so Qt's BMP
 * reader can take it. A device-dependent bitmap is unpacked here into 32-bit pixels. Metafile
 * kinds give no image, and decodePicture then returns false.
 */
#include "reports/RtfPictures.h"

#include <QCryptographicHash>

#include <algorithm>

namespace qel::rtf {
namespace {

// Width × height above this refuses a \wbitmap before any QImage is allocated.
constexpr qint64 kMaxBitmapPixels = 50'000'000;    // a device-dependent bitmap, unpacked
// Largest shown width or height, in pixels at 96 per inch; decodePicture clamps both to 1..this.
constexpr double kMaxShownSize = 3000;             // 1/96 inch

// Reads four bytes little-endian at the given offset. The caller must have checked that they lie
// inside the array; le16 below has the same rule.
quint32 le32(const QByteArray& d, qsizetype at) {
    const auto* u = reinterpret_cast<const uchar*>(d.constData()) + at;
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

quint16 le16(const QByteArray& d, qsizetype at) {
    const auto* u = reinterpret_cast<const uchar*>(d.constData()) + at;
    return quint16(u[0] | (u[1] << 8));
}

void putLe32(QByteArray& d, quint32 v) {
    for (int i = 0; i < 4; ++i) d.append(char((v >> (8 * i)) & 0xFF));
}

// A packed device-independent bitmap as RTF stores it: a BMP file without
// its 14-byte file header.
QImage imageFromDib(const QByteArray& dib) {
    // Sixteen bytes cover the header-size field and the bit-count field of both header forms.
    if (dib.size() < 16) return {};
    const quint32 headerSize = le32(dib, 0);
    if (headerSize < 12 || headerSize > quint32(dib.size())) return {};
    quint32 bitCount = 0, compression = 0, colorsUsed = 0, entrySize = 4;
    if (headerSize == 12) {
        bitCount = le16(dib, 10);
        entrySize = 3;
    } else {
        if (headerSize < 16) return {};
        bitCount = le16(dib, 14);
        compression = le32(dib, 16);
        if (headerSize >= 36) colorsUsed = le32(dib, 32);
    }
    // Pixel data follows the file header, the info header, three 4-byte colour masks (bitfields
    // compression with a 40-byte header) and the palette. Example: 8 bits, 40-byte header, no
    // colour count: 14 + 40 + 256 × 4 = 1078.
    const quint64 entries = colorsUsed ? colorsUsed : (bitCount <= 8 ? (1u << bitCount) : 0);
    const quint64 masks = (compression == 3 && headerSize == 40) ? 12 : 0;
    const quint64 offset = 14 + quint64(headerSize) + masks + entries * entrySize;
    if (offset > 14 + quint64(dib.size())) return {};
    QByteArray bmp;
    bmp.reserve(dib.size() + 14);
    // "BM", the total size, four reserved zero bytes and the pixel offset make the 14-byte file
    // header.
    bmp.append("BM", 2);
    putLe32(bmp, quint32(14 + dib.size()));
    putLe32(bmp, 0);
    putLe32(bmp, quint32(offset));
    bmp.append(dib);
    return QImage::fromData(bmp, "BMP");
}

// A device-dependent bitmap (\wbitmap): raw rows, top row first.
QImage imageFromDdb(const PictState& p) {
    const int w = p.picw, h = p.pich;
    if (w <= 0 || h <= 0 || qint64(w) * h > kMaxBitmapPixels || p.planes != 1) return {};
    const int bpp = p.bpp;
    if (bpp != 1 && bpp != 24 && bpp != 32) return {};
    // Without \wbmwidthbytes, rows fill whole 16-bit words. Example: 10 pixels take (10 + 15) / 16
    // × 2 = 2 bytes at 1 bit, and (240 + 15) / 16 × 2 = 30 bytes at 24 bits.
    qint64 stride = p.widthBytes > 0 ? p.widthBytes : ((qint64(w) * bpp + 15) / 16) * 2;
    // The stride must hold one row's bits, and the data must hold h rows.
    if (stride * 8 < qint64(w) * bpp || stride * h > p.data.size()) return {};
    QImage img(w, h, QImage::Format_RGB32);
    if (img.isNull()) return {};
    const auto* src = reinterpret_cast<const uchar*>(p.data.constData());
    for (int y = 0; y < h; ++y) {
        const uchar* row = src + stride * y;
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (bpp == 1) {
                // The most significant bit is the leftmost pixel; a set bit is white, a clear bit
                // black.
                const bool set = row[x / 8] & (0x80 >> (x % 8));
                out[x] = set ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else {
                const uchar* px = row + x * (bpp / 8);
                // Bytes are stored blue, green, red; the fourth byte of a 32-bit pixel is not
                // read.
                out[x] = qRgb(px[2], px[1], px[0]);
            }
        }
    }
    return img;
}

}  // namespace

bool decodePicture(const PictState& p, Picture& pic) {
    QImage image;
    switch (p.kind) {
    case PictState::Png:
    case PictState::Jpeg: image = QImage::fromData(p.data); break;
    case PictState::Dib: image = imageFromDib(p.data); break;
    case PictState::Ddb: image = imageFromDdb(p); break;
    case PictState::None:
    case PictState::Other: break;  // metafiles are not drawn
    }
    if (image.isNull()) return false;
    // Named by the SHA-1 of the raw bytes, so equal pictures share one name and insert adds its
    // resource to the document once.
    pic.name = QStringLiteral("qelpic:") +
               QString::fromLatin1(QCryptographicHash::hash(p.data, QCryptographicHash::Sha1).toHex());
    // Goal sizes are in twips, 15 to a pixel at 96 per inch. Example: \picwgoal2880 gives 192, and
    // \picscalex50 then gives 96. Scales above 1000 percent count as 1000, and scales of zero or
    // below are ignored.
    double w = p.goalw > 0 ? p.goalw / 15.0 : image.width();
    double h = p.goalh > 0 ? p.goalh / 15.0 : image.height();
    if (p.scalex > 0) w = w * std::min(p.scalex, 1000) / 100.0;
    if (p.scaley > 0) h = h * std::min(p.scaley, 1000) / 100.0;
    pic.width = std::clamp(w, 1.0, kMaxShownSize);
    pic.height = std::clamp(h, 1.0, kMaxShownSize);
    pic.image = std::move(image);
    return true;
}

}  // namespace qel::rtf
