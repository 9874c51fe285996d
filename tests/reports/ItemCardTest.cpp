#include <QTextBlock>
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
