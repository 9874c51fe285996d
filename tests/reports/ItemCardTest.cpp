#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtEndian>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>

#include "ReportTestUtil.h"
#include "reports/ItemCard.h"
#include "reports/QEL2022Doc.h"
#include "takeoff/StylePictures.h"

using namespace qel;
using namespace qel::test;

TEST(ItemCardTest, GeometryOfEachForm) {
    struct Case {
        const char* name;
        CardStyle style;
        QSize picture;
        int width;
    };
    const QSize source(600, 300);
    const Case cases[] = {
        {"design picture", CardStyle::salesDesign(), {100, 50}, 300},
        {"style picture", CardStyle::salesStyle(), {300, 150}, 1050},
        {"detail style picture", CardStyle::detailStyle(), {300, 150}, 1020},
    };
    for (const Case& c : cases) {
        const CardGeometry g = cardGeometry(source, c.style);
        EXPECT_EQ(g.picture, c.picture) << c.name;
        EXPECT_EQ(g.width, c.width) << c.name;
        EXPECT_EQ(g.textWidth(), c.width - c.picture.width()) << c.name;
    }
}

TEST(ItemCardTest, LinesCutAndAMissingPictureTakesThePlaceholdersSize) {
    const ItemCard card = makeItemCard(QImage(), {QString(50, QLatin1Char('x')), QStringLiteral("short")},
                                       CardStyle::salesDesign());
    EXPECT_EQ(card.lines, (QStringList{QString(39, QLatin1Char('x')), QStringLiteral("short")}));
    EXPECT_EQ(card.picture.size(), StylePlaceholderBMP().size());
    EXPECT_GT(card.geometry().width, 0);

    // Not a bare name, or a file that is not there: the placeholder.
    QTemporaryDir dir;
    EXPECT_EQ(designPicture(dir.path(), QStringLiteral("../x")).size(), StylePlaceholderBMP().size());
    EXPECT_EQ(designPicture(dir.path(), QStringLiteral("none")).size(), StylePlaceholderBMP().size());
    EXPECT_TRUE(designPicture(dir.path(), QString()).isNull());
    ASSERT_TRUE(solidImage(30, 20, Qt::red).save(dir.filePath(QStringLiteral("W1.bmp")), "BMP"));
    EXPECT_EQ(designPicture(dir.path(), QStringLiteral("W1")).size(), QSize(30, 20));
}

TEST(ItemCardTest, ACardInARowKeepsItsLinesAsTextInItsOwnFont) {
    CQEL2022Doc doc;
    QString error;
    ASSERT_TRUE(doc.loadRtf(reportFixture(QStringLiteral("rows.rtf")), &error)) << error.toStdString();
    const ItemCard card = makeItemCard(solidImage(120, 60, Qt::blue),
                                       {QStringLiteral("1200 * 900"), QStringLiteral("Casement 70")},
                                       CardStyle::salesDesign());
    ASSERT_TRUE(doc.CopyLineAndReplace(QStringLiteral("MaterialEnd"), card,
                                       {QStringLiteral("W1"), QStringLiteral("2"), QStringLiteral("10.00")}));
    doc.setWholeFont(QStringLiteral("Courier"), 20);
    const QString text = doc.text().toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("1200 * 900")));
    EXPECT_TRUE(text.contains(QStringLiteral("Casement 70")));
    EXPECT_TRUE(text.contains(QStringLiteral(" W1")));
    QTextTable* t = tablesOf(doc.text()).at(0);
    EXPECT_EQ(cellText(t, 1, 1), QStringLiteral("2"));
    bool sawCardLine = false;
    for (QTextBlock b = doc.text().begin(); b.isValid(); b = b.next())
        if (b.text().split(QChar::LineSeparator).contains(QLatin1String("Casement 70"))) {
            const QTextCharFormat f = b.begin().fragment().charFormat();
            EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Verdana"));
            // Its own size, or down to three quarters of it where the cell is narrow.
            EXPECT_GE(f.fontPointSize(), 9.0 * 0.75);
            EXPECT_LE(f.fontPointSize(), 9.0);
            sawCardLine = true;
        } else if (b.text() == QLatin1String("2")) {
            EXPECT_EQ(b.begin().fragment().charFormat().fontFamilies().toStringList().value(0),
                      QStringLiteral("Courier"));
        }
    EXPECT_TRUE(sawCardLine);
}

namespace {

QImage noisy(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 37 + y, y * 11 + x * 3, (x ^ y) * 5));
    return image;
}

QByteArray bmpBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The same 24-bit picture stored top-down: a negative height, rows in order.
QByteArray topDown(const QByteArray& bottomUp, int width, int height) {
    QByteArray out = bottomUp;
    const int stride = (width * 3 + 3) & ~3, offset = 54;
    for (int y = 0; y < height; ++y)
        out.replace(offset + y * stride, stride, bottomUp.mid(offset + (height - 1 - y) * stride, stride));
    const qint32 negative = -height;
    qToLittleEndian(negative, out.data() + 22);
    return out;
}

}  // namespace

// Item pictures are read past Qt's readers when they are plain 24-bit BMPs:
// the same pixels, size and resolution as Qt gives, and every other file
// (another depth, cut short, not a BMP at all) still read by Qt.
TEST(ItemCardTest, APictureFileReadsAsQtReadsIt) {
    const QImage odd = noisy(579, 7);  // rows padded to four bytes
    const QByteArray plain = bmpBytes(odd);
    QImage indexed = noisy(9, 5).convertToFormat(QImage::Format_Indexed8);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        odd.save(&buffer, "PNG");
    }
    // The picture with its top rows white: what a bottom-up file cut short holds.
    const auto topWhite = [](QImage image, int rows) {
        for (int y = 0; y < rows; ++y) std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), 0xffffffffu);
        return image;
    };
    const qsizetype stride = (579 * 3 + 3) & ~3;
    const QByteArray indexedBytes = bmpBytes(indexed);
    struct Case {
        const char* name;
        QByteArray bytes;
        QImage expected;  // null: as Qt reads the file
        int missingRows = 0;  // rows at the top the file lacks, which Qt leaves unwritten
        bool refused = false;  // unreadable (null): no row at all, or what Qt would fill with whatever memory held
    };
    const Case cases[] = {
        {"24-bit, bottom-up", plain, odd},
        {"24-bit, one pixel", bmpBytes(noisy(1, 1)), noisy(1, 1)},
        {"24-bit, rows without padding", bmpBytes(noisy(8, 3)), noisy(8, 3)},
        {"24-bit, top-down", topDown(plain, 579, 7), odd},
        {"24-bit, its last byte missing", plain.left(plain.size() - 1), topWhite(odd, 1), 1},
        {"24-bit, four rows missing", plain.left(54 + 3 * stride + 100), topWhite(odd, 4), 4},
        {"24-bit, no row at all", plain.left(54), {}, 0, true},
        {"8-bit palette", indexedBytes, {}},
        {"8-bit palette, cut short", indexedBytes.left(indexedBytes.size() - 8), {}, 0, true},
        {"a PNG named .bmp", png, odd},
        {"not a picture", QByteArray("BM not really"), {}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("item.bmp"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        const QImage read = readPictureFile(path);
        // The same at every read.
        EXPECT_TRUE(readPictureFile(path) == read);
        // Its size from the headers agrees: none for a picture refused
        // (a card then makes room for the placeholder it shows).
        if (read.isNull())
            EXPECT_TRUE(pictureFileSize(path).isEmpty()) << pictureFileSize(path).width();
        else
            EXPECT_EQ(pictureFileSize(path), read.size());
        EXPECT_EQ(itemPictureSize(dir.path(), QStringLiteral("item")),
                  read.isNull() ? StylePlaceholderBMP().size() : read.size());
        if (c.refused) {
            EXPECT_TRUE(read.isNull());
            continue;
        }
        QImageReader qt(path);
        qt.setDecideFormatFromContent(true);
        const QImage byQt = qt.read();
        EXPECT_EQ(read.isNull(), byQt.isNull());
        EXPECT_EQ(read.size(), byQt.size());
        EXPECT_EQ(read.dotsPerMeterX(), byQt.dotsPerMeterX());
        // Only the rows Qt wrote: the others hold what its memory held.
        const QImage ours = read.convertToFormat(QImage::Format_RGB32);
        const QImage theirs = byQt.convertToFormat(QImage::Format_RGB32);
        for (int y = c.missingRows; y < theirs.height(); ++y)
            EXPECT_TRUE(std::equal(ours.constScanLine(y), ours.constScanLine(y) + ours.bytesPerLine(),
                                   theirs.constScanLine(y)))
                << "row " << y;
        if (!c.expected.isNull()) {
            EXPECT_TRUE(ours == c.expected);
        }
    }
    EXPECT_TRUE(readPictureFile(dir.filePath(QStringLiteral("missing.bmp"))).isNull());
    EXPECT_TRUE(pictureFileSize(dir.filePath(QStringLiteral("missing.bmp"))).isEmpty());
}

// A run's pictures by name: each as loadItemPicture or designPicture gives
// it, decoded once while it is among the last few asked for, and read
// again once it has gone from them.
TEST(ItemCardTest, ARunsPicturesAreReadOncePerName) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QImage& image) {
        ASSERT_TRUE(image.save(dir.filePath(name + QStringLiteral(".bmp")), "BMP"));
    };
    write(QStringLiteral("A"), noisy(6, 4));
    for (int i = 0; i < 20; ++i) write(QStringLiteral("P%1").arg(i), noisy(3 + i, 2));
    QFile bad(dir.filePath(QStringLiteral("Bad.bmp")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("BM not really");
    bad.close();

    ItemPictures pictures(dir.path());
    struct Case {
        const char* name;
        QString file;
        bool fileNull;    // file(): null
        bool designNull;  // design(): null (else the picture or the placeholder)
    };
    const Case cases[] = {
        {"a picture", QStringLiteral("A"), false, false},
        {"a missing file", QStringLiteral("Missing"), true, false},
        {"an unreadable file", QStringLiteral("Bad"), true, false},
        {"a name that is not bare", QStringLiteral("../A"), true, false},
        {"no name", QString(), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage loaded = loadItemPicture(dir.path(), c.file);
        const QImage file = pictures.file(c.file);
        EXPECT_EQ(file.isNull(), c.fileNull);
        EXPECT_TRUE(file == loaded);
        const QImage design = pictures.design(c.file);
        EXPECT_EQ(design.isNull(), c.designNull);
        EXPECT_TRUE(design == designPicture(dir.path(), c.file));
        if (!c.fileNull) {
            EXPECT_TRUE(design == file);
        }
    }
    // Asked again: the same decoded picture, not a second decode.
    const qint64 first = pictures.file(QStringLiteral("A")).cacheKey();
    EXPECT_EQ(pictures.design(QStringLiteral("A")).cacheKey(), first);
    // Twenty other pictures later it is read again, with the same pixels.
    for (int i = 0; i < 20; ++i) {
        const QImage p = pictures.file(QStringLiteral("P%1").arg(i));
        EXPECT_EQ(p.size(), QSize(3 + i, 2)) << i;
    }
    const QImage again = pictures.file(QStringLiteral("A"));
    EXPECT_NE(again.cacheKey(), first);
    EXPECT_TRUE(again == noisy(6, 4));

    // A picture made from the file (read and scaled) the same way: made once
    // per name while it is among the last few.
    ItemPictures scaled(dir.path());
    int made = 0;
    const auto half = [&](const QString& name) {
        return scaled.kept(name, [&] {
            ++made;
            return loadItemPicture(dir.path(), name).scaled(3, 2);
        });
    };
    EXPECT_EQ(half(QStringLiteral("A")).size(), QSize(3, 2));
    EXPECT_EQ(half(QStringLiteral("A")).cacheKey(), half(QStringLiteral("A")).cacheKey());
    EXPECT_EQ(made, 1);
    for (int i = 0; i < 20; ++i) half(QStringLiteral("P%1").arg(i));
    EXPECT_EQ(made, 21);
    half(QStringLiteral("A"));
    EXPECT_EQ(made, 22);
}

// Card lines are measured once per font and line. Whether lines are wider
// than a room is judged as their whole width judges it, on both sides of the
// bound, whatever was measured before.
TEST(ItemCardTest, KeptLineWidthsJudgeARoomAsTheWholeWidthDoes) {
    const CardStyle style = CardStyle::glassLabel();
    const QStringList lines{QString(), QStringLiteral("Cust : Harbour View Hotel"), QStringLiteral("Size : 1200 X 900")};
    const double whole = CardLineWidths().width(lines, style, style.fontHeight);
    const double smaller = CardLineWidths().width(lines, style, 11.5);
    ASSERT_GT(whole, smaller);
    struct Case {
        const char* name;
        QStringList lines;
        double height;
        double room;
        bool wider;
    };
    const Case cases[] = {
        {"a room as wide as the lines", lines, style.fontHeight, whole, false},
        {"a room a unit narrower", lines, style.fontHeight, whole - 1, true},
        {"a smaller size in the same room", lines, 11.5, smaller, false},
        {"a smaller size a unit narrower", lines, 11.5, smaller - 1, true},
        {"no lines in the room they spare", {}, style.fontHeight, 2, false},
        {"no lines in less", {}, style.fontHeight, 1.5, true},
        {"an empty line in less", {QString()}, style.fontHeight, 1.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing measured before; every line measured before; only the first.
        CardLineWidths none, all, first;
        all.width(c.lines, style, c.height);
        first.width(c.lines.mid(0, 1), style, c.height);
        for (CardLineWidths* widths : {&none, &all, &first}) {
            EXPECT_EQ(widths->wider(c.lines, style, c.height, c.room), c.wider);
            EXPECT_EQ(widths->width(c.lines, style, c.height), CardLineWidths().width(c.lines, style, c.height));
        }
    }
}

// A card laid out with the widths other cards left is laid out as one alone,
// in every way a card gives way to its cell: not at all, its picture smaller,
// its lines at a smaller size, and lines too long even at the smallest.
TEST(ItemCardTest, ACardLaidOutAfterOthersIsLaidOutAsAlone) {
    const CardStyle style = CardStyle::salesDesign();
    const QStringList lines{QStringLiteral("1200W * 900H  -  Qty : 2"), QStringLiteral("System : Casement 70"),
                            QStringLiteral("Ref : Harbour View Hotel Lounge - Colour : Anthracite Grey")};
    const CardGeometry g = cardGeometry(QSize(900, 720), style);
    CardLineWidths shared;
    const double text = shared.width(lines, style, style.fontHeight);
    ASSERT_GT(text, g.textWidth());  // the lines, not the card, decide
    const double least = style.fontHeight * 0.75;
    struct Case {
        const char* name;
        double room;
        bool pictureSmaller;
        bool linesSmaller;
        bool wholeLines;
    };
    const Case cases[] = {
        {"no limit", 0, false, false, true},
        {"room for both", g.picture.width() + 6 + text + 40, false, false, true},
        // The picture gives way down to a quarter of the cell.
        {"the picture gives way", (6 + text) * 4 / 3 + 10, true, false, true},
        {"the lines shrink", (6 + text * 0.9) * 4 / 3, true, true, true},
        {"too narrow for any size", (6 + text * 0.5) * 4 / 3, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CardLayout alone = cardLayout(g, lines, style, c.room);
        const CardLayout after = cardLayout(g, lines, style, c.room, shared);
        EXPECT_EQ(after.picture, alone.picture);
        EXPECT_EQ(after.textWidth, alone.textWidth);
        EXPECT_EQ(after.fontHeight, alone.fontHeight);
        EXPECT_EQ(after.wholeLines, alone.wholeLines);
        EXPECT_EQ(alone.picture.width() < g.picture.width(), c.pictureSmaller);
        EXPECT_EQ(alone.fontHeight < style.fontHeight, c.linesSmaller);
        EXPECT_EQ(alone.wholeLines, c.wholeLines);
        if (!c.linesSmaller) continue;
        // The largest size the lines fit at, or the smallest there is.
        const double room = c.room - 6 - alone.picture.width();
        EXPECT_EQ(alone.textWidth, int(CardLineWidths().width(lines, style, alone.fontHeight)));
        if (c.wholeLines) {
            EXPECT_LE(alone.textWidth, room);
            EXPECT_GT(CardLineWidths().width(lines, style, alone.fontHeight + 0.5), room);
        } else {
            EXPECT_EQ(alone.fontHeight, least);
        }
    }
}
