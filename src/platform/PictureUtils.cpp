/*
 * Builds device-independent bitmaps from a QImage. The picture is converted to 1, 8, 16, 24 or 32
 * bits per pixel, then laid out as a 40-byte info header, a colour table and bottom-up scan lines
 * padded to four bytes. WriteDIB puts a 14-byte file header in front and writes the file
 * atomically. Other compressions, null pictures and oversized pictures give an empty array.
 */
#include "platform/PictureUtils.h"

#include <QFileDevice>
#include <QtEndian>

#include <algorithm>
#include <limits>

#include "platform/AtomicFile.h"

namespace qel {

namespace {

constexpr int kInfoHeaderSize = 40;
constexpr int kFileHeaderSize = 14;

// Mono formats map to 1 bit and 8-bit formats to 8. Depths of 16 and 24 are kept, and every other
// depth becomes 32.
int bitsOf(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return 1;
        case QImage::Format_Indexed8:
        case QImage::Format_Grayscale8:
        case QImage::Format_Alpha8:
            return 8;
        default:
            break;
    }
    if (image.depth() == 16 || image.depth() == 24) return image.depth();
    return 32;
}

// A 256-entry grey ramp in which entry i is (i, i, i), so grey 8-bit pixel values become their own
// indices.
QList<QRgb> greyTable() {
    QList<QRgb> t;
    t.reserve(256);
    for (int i = 0; i < 256; ++i) t.push_back(qRgb(i, i, i));
    return t;
}

// The picture in the one format whose bytes are copied per scan line, and
// its colour table for 8 bits or fewer.
QImage pixelsFor(const QImage& image, int bits, const QList<QRgb>* palette) {
    switch (bits) {
        case 1:
            // A given palette is cut to the entries that the bit count can index: 2 entries for 1
            // bit.
            if (palette && !palette->isEmpty()) return image.convertToFormat(QImage::Format_Mono, palette->mid(0, 2));
            return image.convertToFormat(QImage::Format_Mono);
        case 8:
            if (palette && !palette->isEmpty())
                return image.convertToFormat(QImage::Format_Indexed8, palette->mid(0, 256));
            if (image.format() == QImage::Format_Indexed8) return image;
            if (image.format() == QImage::Format_Grayscale8)
                return image.convertToFormat(QImage::Format_Indexed8, greyTable());
            return image.convertToFormat(QImage::Format_Indexed8);
        case 16:
            return image.convertToFormat(QImage::Format_RGB555);
        case 24:
            return image.convertToFormat(QImage::Format_RGB888);
        default:
            return image.convertToFormat(QImage::Format_RGB32);
    }
}

void putU16(char* p, std::uint16_t v) { qToLittleEndian(v, p); }
void putU32(char* p, std::uint32_t v) { qToLittleEndian(v, p); }

QByteArray makeDib(const QImage& source, int bits, std::uint32_t compression, const QList<QRgb>* palette) {
    if (source.isNull() || compression != kDibRgb) return {};
    const QImage image = pixelsFor(source, bits, palette);
    if (image.isNull()) return {};
    const std::int64_t width = image.width();
    const std::int64_t height = image.height();
    // Each scan line is padded to a multiple of four bytes. For width 10 at 24 bits: 240 bits,
    // (240+31)/32 = 8 words, which is a stride of 32 bytes.
    const std::int64_t stride = ((bits * width + 31) / 32) * 4;
    const std::int64_t imageSize = stride * height;
    // Only 8 bits or fewer carry a colour table, with 2^bits four-byte entries: 2 entries for 1
    // bit, 256 for 8 bits.
    const int entries = bits <= 8 ? (1 << bits) : 0;
    const std::int64_t total = kInfoHeaderSize + 4LL * entries + imageSize;
    // The limit leaves room for the 14-byte file header, so the whole file size still fits a
    // signed 32-bit value.
    if (total > std::numeric_limits<std::int32_t>::max() - kFileHeaderSize) return {};

    // The array is zero-filled, so header fields and table bytes not written below stay 0.
    QByteArray dib(static_cast<qsizetype>(total), '\0');
    char* p = dib.data();
    putU32(p + 0, kInfoHeaderSize);
    putU32(p + 4, static_cast<std::uint32_t>(width));
    putU32(p + 8, static_cast<std::uint32_t>(height));
    putU16(p + 12, 1);
    putU16(p + 14, static_cast<std::uint16_t>(bits));
    putU32(p + 16, compression);
    putU32(p + 20, static_cast<std::uint32_t>(imageSize));
    // Resolution, colours used and important colours stay 0.

    char* table = p + kInfoHeaderSize;
    const QList<QRgb> colours = image.colorTable();
    // If the table is shorter than the entry count, the remaining entries stay zero. Entries are
    // stored as blue, green, red.
    for (int i = 0; i < entries && i < colours.size(); ++i) {
        table[4 * i + 0] = static_cast<char>(qBlue(colours[i]));
        table[4 * i + 1] = static_cast<char>(qGreen(colours[i]));
        table[4 * i + 2] = static_cast<char>(qRed(colours[i]));
    }

    char* pixels = table + 4 * entries;
    for (std::int64_t y = 0; y < height; ++y) {
        // Bottom-up: the first scan line of the block is the picture's last.
        const uchar* in = image.constScanLine(static_cast<int>(height - 1 - y));
        char* out = pixels + y * stride;
        switch (bits) {
            case 1:
                // At 1 bit a line takes (width+7)/8 bytes, so width 10 copies 2 bytes; the rest of
                // the stride stays zero.
                std::copy_n(in, (width + 7) / 8, out);
                break;
            case 8:
                std::copy_n(in, width, out);
                break;
            case 16:
                for (std::int64_t x = 0; x < width; ++x)
                    putU16(out + 2 * x, reinterpret_cast<const quint16*>(in)[x]);
                break;
            case 24:
                for (std::int64_t x = 0; x < width; ++x) {
                    // RGB888 holds red, green, blue, but the block wants blue, green, red, so the
                    // first and third bytes are swapped.
                    out[3 * x + 0] = static_cast<char>(in[3 * x + 2]);
                    out[3 * x + 1] = static_cast<char>(in[3 * x + 1]);
                    out[3 * x + 2] = static_cast<char>(in[3 * x + 0]);
                }
                break;
            default:
                for (std::int64_t x = 0; x < width; ++x) {
                    const QRgb c = reinterpret_cast<const QRgb*>(in)[x];
                    out[4 * x + 0] = static_cast<char>(qBlue(c));
                    out[4 * x + 1] = static_cast<char>(qGreen(c));
                    out[4 * x + 2] = static_cast<char>(qRed(c));
                    out[4 * x + 3] = 0;  // as a screen bitmap: no alpha
                }
                break;
        }
    }
    return dib;
}

}  // namespace

QByteArray DDBToDIB(const QImage& bitmap, std::uint32_t compression, const QList<QRgb>* palette, int maxWidth,
                    int maxHeight) {
    // A null picture or a limit below 1 gives an empty array. Otherwise the top-left part, up to
    // maxWidth by maxHeight, is used, and it is copied only when it is smaller than the picture.
    if (bitmap.isNull() || maxWidth < 1 || maxHeight < 1) return {};
    const int w = std::min(bitmap.width(), maxWidth);
    const int h = std::min(bitmap.height(), maxHeight);
    const QImage part = (w == bitmap.width() && h == bitmap.height()) ? bitmap : bitmap.copy(0, 0, w, h);
    return makeDib(part, bitsOf(bitmap), compression, palette);
}

QByteArray DDBToDIB(const QImage& bitmap, std::uint32_t compression, const QList<QRgb>* palette) {
    // Without limits, the whole picture is always made 8-bit indexed.
    return makeDib(bitmap, 8, compression, palette);
}

bool WriteDIB(const QString& path, const QByteArray& dib) {
    if (dib.size() < kInfoHeaderSize) return false;
    const auto* p = reinterpret_cast<const uchar*>(dib.constData());
    const std::uint32_t headerSize = qFromLittleEndian<std::uint32_t>(p);
    const std::uint16_t bits = qFromLittleEndian<std::uint16_t>(p + 14);
    // The block is refused when its stated header size is below 40 or larger than the block
    // itself.
    if (headerSize < static_cast<std::uint32_t>(kInfoHeaderSize) || headerSize > static_cast<std::uint32_t>(dib.size()))
        return false;
    const std::int64_t entries = bits <= 8 ? (std::int64_t{1} << bits) : 0;
    const std::int64_t fileSize = std::int64_t{dib.size()} + kFileHeaderSize;
    if (fileSize > std::numeric_limits<std::uint32_t>::max()) return false;

    char header[kFileHeaderSize] = {'B', 'M'};
    putU32(header + 2, static_cast<std::uint32_t>(fileSize));
    putU16(header + 6, 0);
    putU16(header + 8, 0);
    // The pixel offset covers the file header, the info header and the colour table: for a 40-byte
    // header at 8 bits, 14 + 40 + 1024 = 1078.
    putU32(header + 10, static_cast<std::uint32_t>(kFileHeaderSize + headerSize + 4 * entries));

    return writeFileAtomically(path, [&](QFileDevice& file, QString*) {
        return file.write(header, kFileHeaderSize) == kFileHeaderSize && file.write(dib) == dib.size();
    });
}

}  // namespace qel
