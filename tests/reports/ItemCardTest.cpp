#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtEndian>
#include <QTextTable>

#include <gtest/gtest.h>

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
    struct Case {
        const char* name;
        QByteArray bytes;
        QImage expected;  // null: as Qt reads the file
    };
    const Case cases[] = {
        {"24-bit, bottom-up", plain, odd},
        {"24-bit, one pixel", bmpBytes(noisy(1, 1)), noisy(1, 1)},
        {"24-bit, rows without padding", bmpBytes(noisy(8, 3)), noisy(8, 3)},
        {"24-bit, top-down", topDown(plain, 579, 7), odd},
        {"24-bit, its last byte missing", plain.left(plain.size() - 1), {}},
        {"8-bit palette", bmpBytes(indexed), {}},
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
        QImageReader qt(path);
        qt.setDecideFormatFromContent(true);
        const QImage byQt = qt.read();
        const QImage read = readItemPicture(path);
        EXPECT_EQ(read.isNull(), byQt.isNull());
        EXPECT_EQ(read.size(), byQt.size());
        EXPECT_EQ(read.dotsPerMeterX(), byQt.dotsPerMeterX());
        EXPECT_TRUE(read.convertToFormat(QImage::Format_RGB32) == byQt.convertToFormat(QImage::Format_RGB32));
        if (!c.expected.isNull()) {
            EXPECT_TRUE(read.convertToFormat(QImage::Format_RGB32) == c.expected);
        }
    }
    EXPECT_TRUE(readItemPicture(dir.filePath(QStringLiteral("missing.bmp"))).isNull());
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
}
