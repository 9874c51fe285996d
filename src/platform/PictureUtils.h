#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>

namespace qel {

// Device-independent bitmaps: a 40-byte info header, a colour table of
// 2^bits four-byte entries for 8 bits or fewer, then bottom-up scan lines
// padded to four bytes. This is what a BMP file holds after its 14-byte
// file header, and what the pictures of the data folders are written as.

// Compression values of the info header. Only uncompressed pictures are
// made; bit-field and run-length forms are refused.
constexpr std::uint32_t kDibRgb = 0;
constexpr std::uint32_t kDibRle8 = 1;
constexpr std::uint32_t kDibRle4 = 2;
constexpr std::uint32_t kDibBitFields = 3;

// A picture (usually pasted) as a DIB in its own bits per pixel (1, 8, 16,
// 24 or 32; other depths are taken as 32), cut to at most maxWidth x
// maxHeight from its top-left corner. For 8 bits or fewer the colour table
// is the palette when one is given, else the picture's own. Empty when
// the picture is empty, the compression is not kDibRgb, or a limit is
// below 1.
QByteArray DDBToDIB(const QImage& bitmap, std::uint32_t compression, const QList<QRgb>* palette, int maxWidth,
                    int maxHeight);
// The same always at 8 bits per pixel with a 256-entry colour table (the
// palette when given, else one chosen for the picture), at full size.
QByteArray DDBToDIB(const QImage& bitmap, std::uint32_t compression, const QList<QRgb>* palette);

// Writes a DIB as a BMP file (file header, then the block), replacing the
// file as one step. False for an empty or malformed block or a file that
// cannot be written.
bool WriteDIB(const QString& path, const QByteArray& dib);

}  // namespace qel
