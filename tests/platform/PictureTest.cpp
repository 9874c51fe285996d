/*
 * Checks how a picture becomes a BMP-style DIB and how that DIB is written to a file. The DIB is a
 * 40-byte header, an optional colour table of 256 four-byte entries, then pixel rows; the file
 * puts a 14-byte file header in front. Helpers read little-endian header fields at fixed offsets,
 * fill a picture whose pixels encode their own position, and write a DIB to a temporary folder,
 * reading the file back as bytes and as an image. Cases cover the size box, row padding, 8-bit
 * output with and without a palette, refused inputs and failed writes.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "platform/PictureUtils.h"
#include "support/Seams.h"

namespace qel {
namespace {

// Reads four little-endian bytes at offset at; the caller must keep at + 4 within the array.
std::uint32_t u32At(const QByteArray& b, int at) {
    return qFromLittleEndian<std::uint32_t>(reinterpret_cast<const uchar*>(b.constData()) + at);
}
std::uint16_t u16At(const QByteArray& b, int at) {
    return qFromLittleEndian<std::uint16_t>(reinterpret_cast<const uchar*>(b.constData()) + at);
}

// A picture whose every pixel tells where it is.
QImage pattern(int w, int h, QImage::Format format) {
    QImage img(w, h, QImage::Format_RGB32);
    // Red is x, green is y and blue is a mix, each modulo 256. For example, (123, 77) gives 123,
    // 77 and 1092 % 256 = 68.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
    return img.convertToFormat(format);
}

struct Written {
    QByteArray file;
    QImage readBack;
};

Written writeAndRead(const QByteArray& dib) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pic.bmp");
    EXPECT_TRUE(WriteDIB(path, dib));
    // The temporary folder is removed when this returns, so the file is read in full here first.
    return {test::readAll(path), QImage(path)};
}

TEST(Bitmap, ThirtyTwoBitsLimitedToTheBox) {
    const QImage pasted = pattern(600, 400, QImage::Format_RGB32);
    const QByteArray dib = DDBToDIB(pasted, kDibRgb, nullptr, 250, 250);
    // A 600 by 400 picture in a 250 by 250 box gives 40 header bytes plus 250 × 250 pixels of 4
    // bytes, 250040 in all.
    ASSERT_EQ(dib.size(), 40 + 250 * 250 * 4);
    EXPECT_EQ(u32At(dib, 0), 40u);
    EXPECT_EQ(u32At(dib, 4), 250u);
    EXPECT_EQ(u32At(dib, 8), 250u);  // 250 scan lines
    EXPECT_EQ(u16At(dib, 12), 1);
    EXPECT_EQ(u16At(dib, 14), 32);
    EXPECT_EQ(u32At(dib, 16), kDibRgb);
    EXPECT_EQ(u32At(dib, 20), 250u * 250u * 4u);

    const Written w = writeAndRead(dib);
    EXPECT_EQ(w.file.left(2), "BM");
    EXPECT_EQ(u32At(w.file, 2), static_cast<std::uint32_t>(dib.size() + 14));
    EXPECT_EQ(u32At(w.file, 6), 0u);
    // The pixels start after the 14-byte file header and the 40-byte DIB header, at offset 54.
    EXPECT_EQ(u32At(w.file, 10), 54u);
    EXPECT_EQ(w.file.mid(14), dib);
    // The top-left corner of the picture, upright.
    ASSERT_EQ(w.readBack.size(), QSize(250, 250));
    // Below 256 in both directions every pattern pixel is distinct, so matches at these points
    // show the picture was cut to its top-left corner, not scaled.
    for (const QPoint p : {QPoint(0, 0), QPoint(249, 0), QPoint(0, 249), QPoint(123, 77)})
        EXPECT_EQ(w.readBack.pixel(p) & 0xffffff, pasted.pixel(p) & 0xffffff) << p.x() << "," << p.y();
}

TEST(Bitmap, SmallPictureKeepsItsSize) {
    const QByteArray dib = DDBToDIB(pattern(200, 100, QImage::Format_ARGB32), kDibRgb, nullptr, 250, 250);
    EXPECT_EQ(u32At(dib, 4), 200u);
    EXPECT_EQ(u32At(dib, 8), 100u);
}

TEST(Bitmap, ScanLinesArePaddedToFourBytes) {
    // 3 pixels of 24 bits: 9 bytes, padded to 12.
    const QImage pasted = pattern(3, 5, QImage::Format_RGB888);
    const QByteArray dib = DDBToDIB(pasted, kDibRgb, nullptr, 250, 250);
    EXPECT_EQ(u16At(dib, 14), 24);
    EXPECT_EQ(u32At(dib, 20), 12u * 5u);
    const Written w = writeAndRead(dib);
    EXPECT_EQ(u32At(w.file, 10), 54u);
    ASSERT_EQ(w.readBack.size(), QSize(3, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(w.readBack.pixel(x, y) & 0xffffff, pasted.pixel(x, y) & 0xffffff);
}

TEST(Bitmap, EightBitsCarryAFullColourTable) {
    QImage indexed(10, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) indexed.setPixel(x, y, (x + y) % 3);

    // The limited form keeps the picture's 8 bits.
    const QByteArray limited = DDBToDIB(indexed, kDibRgb, nullptr, 250, 250);
    EXPECT_EQ(u16At(limited, 14), 8);
    EXPECT_EQ(limited.size(), 40 + 1024 + 12 * 4);
    // At 8 bits per pixel a row of 10 pixels is 10 bytes, padded to 12, and the table holds 256
    // entries of 4 bytes. The pixels therefore begin at 14 + 40 + 1024 = 1078.
    EXPECT_EQ(u32At(writeAndRead(limited).file, 10), 1078u);

    // The 8-bit form of a 32-bit picture: header and table are 1064 bytes.
    const QImage pasted = indexed.convertToFormat(QImage::Format_RGB32);
    // With no box arguments the 32-bit picture is written with 8 bits; the header and table
    // together are 40 + 1024 bytes.
    const QByteArray eight = DDBToDIB(pasted, kDibRgb, nullptr);
    EXPECT_EQ(u16At(eight, 14), 8);
    EXPECT_EQ(u32At(eight, 20), 12u * 4u);
    EXPECT_EQ(eight.size(), 1064 + 12 * 4);
    const Written w = writeAndRead(eight);
    EXPECT_EQ(u32At(w.file, 10), 1078u);
    ASSERT_EQ(w.readBack.size(), QSize(10, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(w.readBack.pixel(x, y) & 0xffffff, pasted.pixel(x, y) & 0xffffff);

    // With a palette the table is the palette.
    const QList<QRgb> palette{qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 0, 0)};
    const QByteArray withPalette = DDBToDIB(pasted, kDibRgb, &palette);
    // Entries are blue, green, red, 0.
    EXPECT_EQ(u32At(withPalette, 40), 0x000000ffu);      // blue
    // The third entry, 8 bytes into the table, is red, stored as the bytes 0, 0, 255, 0.
    EXPECT_EQ(u32At(withPalette, 40 + 8), 0x00ff0000u);  // red
    EXPECT_EQ(u32At(withPalette, 40 + 12), 0u);          // unused entries
}

TEST(Bitmap, RefusedAndFailedWrites) {
    const QImage pasted = pattern(4, 4, QImage::Format_RGB32);
    EXPECT_TRUE(DDBToDIB(pasted, kDibBitFields, nullptr, 250, 250).isEmpty());
    EXPECT_TRUE(DDBToDIB(pasted, kDibRle8, nullptr).isEmpty());
    EXPECT_TRUE(DDBToDIB(QImage(), kDibRgb, nullptr, 250, 250).isEmpty());
    // A box of zero width gives nothing, as do the bit-fields and RLE8 forms and a null picture.
    EXPECT_TRUE(DDBToDIB(pasted, kDibRgb, nullptr, 0, 250).isEmpty());

    QTemporaryDir dir;
    EXPECT_FALSE(WriteDIB(dir.filePath("none.bmp"), QByteArray()));
    // 20 bytes is shorter than the 40-byte header.
    EXPECT_FALSE(WriteDIB(dir.filePath("short.bmp"), QByteArray(20, '\0')));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.bmp")));
    const QByteArray dib = DDBToDIB(pasted, kDibRgb, nullptr, 250, 250);
    EXPECT_FALSE(WriteDIB(dir.filePath("no/such/folder/pic.bmp"), dib));
    // An existing picture is replaced whole.
    const QString path = dir.filePath("pic.bmp");
    test::writeAll(path, QByteArray(5000, 'x'));
    EXPECT_TRUE(WriteDIB(path, dib));
    // None of the old 5000 bytes remain: the file is exactly the DIB plus its 14-byte header.
    EXPECT_EQ(QFile(path).size(), dib.size() + 14);
}

}  // namespace
}  // namespace qel
