// The company header picture: drawn from the company texts, written as an
// 8-bit BMP the report frame prints, deleted for an empty name.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "orders/OrderFixture.h"
#include "reports/CompanyHeader.h"
#include "reports/ReportTemplates.h"
#include "support/Seams.h"

namespace qel {
namespace {

const CompanyHeaderTexts kAcme{QStringLiteral("Acme Windows"), QStringLiteral("Unit 4\r\n\r\nTrading Estate\r\nLeeds"),
                               QStringLiteral("01234 567890"), QStringLiteral("office@example.com")};

// Dark pixels inside a rectangle of the picture.
int darkPixels(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 96) ++n;
    return n;
}

TEST(CompanyHeader, DrawsTheNameLeftAndTheAddressRight) {
    const QImage img = drawCompanyHeader(kAcme);
    EXPECT_EQ(img.size(), QSize(1653, 316));
    EXPECT_GT(darkPixels(img, QRect(165, 110, 600, 96)), 1000);  // the name's cell
    EXPECT_GT(darkPixels(img, QRect(1074, 68, 560, 36)), 100);   // "Address : Unit 4"
    EXPECT_GT(darkPixels(img, QRect(1074, 212, 560, 36)), 100);  // "   Email : ..."
    EXPECT_EQ(darkPixels(img, QRect(0, 0, 140, 316)), 0);        // nothing left of the name
    EXPECT_EQ(darkPixels(img, QRect(0, 262, 1653, 54)), 0);      // nor below the address

    // A long address is taken whole: only its first three lines are drawn.
    CompanyHeaderTexts longAddress = kAcme;
    longAddress.address = QString(400, QLatin1Char('x')) + QStringLiteral("\r\nB\r\nC\r\nD");
    EXPECT_EQ(drawCompanyHeader(longAddress).size(), QSize(1653, 316));
}

// An address of fewer than three lines draws no colon for the lines it lacks.
TEST(CompanyHeader, MissingAddressLinesShowNoLoneColon) {
    for (const auto& [address, lines] : {std::pair{"Unit 4\r\nLeeds", 2}, std::pair{"Unit 4", 1},
                                         std::pair{"Unit 4\r\nTrading Estate\r\nLeeds", 3}}) {
        CompanyHeaderTexts texts = kAcme;
        texts.address = QLatin1String(address);
        int colons = 0;
        for (const CompanyHeaderText& t : companyHeaderLayout(texts)) {
            EXPECT_NE(t.text.trimmed(), QStringLiteral(":")) << address;
            if (t.text.trimmed().startsWith(QLatin1Char(':'))) ++colons;
        }
        EXPECT_EQ(colons, lines - 1) << address;
    }
}

// Names of 12 to 45 characters and long address lines: every text inside
// the picture, none over another, the name left of the address block, and
// no ink beyond (the picture's own pixels).
TEST(CompanyHeader, LongNamesAndAddressLinesFitTheirBands) {
    const QString longEmail = QStringLiteral("estimating@harbourviewhomes.co.uk");
    const CompanyHeaderTexts cases[] = {
        kAcme,
        {QStringLiteral("Harbour View Windows"), kAcme.address, kAcme.telephone, QStringLiteral("sales@harbourview.co.uk")},
        {QStringLiteral("Harbour View Homes Ltd"), QStringLiteral("Unit 14, Riverside Industrial Estate\r\nPortwenn"),
         QStringLiteral("01208 880 000 ext. 2214"), longEmail},
        {QStringLiteral("Northern Counties Window & Door Fabricators"), kAcme.address, kAcme.telephone, longEmail},
        {QStringLiteral("HarbourviewWindows&Doors"), kAcme.address, kAcme.telephone, kAcme.email},
    };
    const QRect picture(0, 0, kCompanyHeaderWidth, kCompanyHeaderHeight);
    for (const CompanyHeaderTexts& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const std::vector<CompanyHeaderText> layout = companyHeaderLayout(c);
        ASSERT_TRUE(layout.size() == 6 || layout.size() == 7);  // the name on one line or two
        for (std::size_t i = 0; i < layout.size(); ++i) {
            // An address line left empty has no box.
            EXPECT_TRUE(layout[i].text.isEmpty() || picture.contains(layout[i].box)) << layout[i].text.toStdString();
            for (std::size_t j = i + 1; j < layout.size(); ++j)
                EXPECT_FALSE(layout[i].box.intersects(layout[j].box))
                    << layout[i].text.toStdString() << " / " << layout[j].text.toStdString();
        }
        // The address lines (first five) share one size; the name ends before them.
        for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(layout[i].font.pixelSize(), layout[0].font.pixelSize());
        for (std::size_t i = 5; i < layout.size(); ++i) EXPECT_LT(layout[i].box.right(), 1074);
        // Nothing of a text is lost while it fits at the smallest sizes.
        QString name;
        for (std::size_t i = 5; i < layout.size(); ++i) name += (name.isEmpty() ? "" : " ") + layout[i].text;
        EXPECT_EQ(name, c.name.simplified());
        EXPECT_TRUE(layout[4].text.endsWith(c.email));

        const QImage img = drawCompanyHeader(c);
        EXPECT_EQ(darkPixels(img, QRect(kCompanyHeaderWidth - 8, 0, 8, kCompanyHeaderHeight)), 0);
        EXPECT_EQ(darkPixels(img, QRect(1062, 0, 10, kCompanyHeaderHeight)), 0);  // between name and address
    }
    // The usual name keeps its full size on one line.
    EXPECT_EQ(companyHeaderLayout(kAcme)[5].font.pixelSize(), 96);
}

class CompanyHeaderFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        reports = tmp.filePath(QStringLiteral("Reports"));
        QDir().mkpath(reports);
    }
    void TearDown() override {
        if (locked) test::setFolderWritable(reports, true);
    }
    QTemporaryDir tmp;
    QString reports;
    bool locked = false;
    test::ScriptedMessages messages;
};

TEST_F(CompanyHeaderFile, WrittenAsAnEightBitBitmapTheReportsPrint) {
    EXPECT_EQ(updateCompanyHeader(reports, kAcme), CompanyHeaderResult::Written);
    const QByteArray bmp = test::readAll(reports + QStringLiteral("/company.bmp"));
    ASSERT_GT(bmp.size(), 1078);
    const auto* p = reinterpret_cast<const uchar*>(bmp.constData());
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(p + 10), 1078u);  // pixel data after 256 colours
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(p + 18), 1653);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(p + 22), 316);
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(p + 28), 8);
    EXPECT_EQ(bmp.size(), 1078 + 1656 * 316);  // rows padded to four bytes

    const QImage printed = loadHeaderPicture(reports);
    ASSERT_FALSE(printed.isNull());
    EXPECT_GT(darkPixels(printed, QRect(165, 110, 600, 96)), 1000);
}

TEST_F(CompanyHeaderFile, ReplacesAHeaderOfAnotherLetterCase) {
    test::writeAll(reports + QStringLiteral("/Company.bmp"), "old header");
    EXPECT_EQ(updateCompanyHeader(reports, kAcme), CompanyHeaderResult::Written);
    EXPECT_EQ(QDir(reports).entryList(QDir::Files), QStringList{QStringLiteral("Company.bmp")});
    EXPECT_NE(test::readAll(reports + QStringLiteral("/Company.bmp")), QByteArray("old header"));
}

TEST_F(CompanyHeaderFile, EmptyNameDeletesThePicture) {
    ASSERT_EQ(updateCompanyHeader(reports, kAcme), CompanyHeaderResult::Written);
    CompanyHeaderTexts none = kAcme;
    none.name.clear();
    EXPECT_EQ(updateCompanyHeader(reports, none), CompanyHeaderResult::Deleted);
    EXPECT_TRUE(QDir(reports).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(CompanyHeaderFile, ReadOnlyReportsFolderGivesTheMessage) {
    test::writeAll(reports + QStringLiteral("/company.bmp"), "old header");
    if (!test::setFolderWritable(reports, false)) GTEST_SKIP() << "no way to make a folder unwritable here";
    locked = true;
    EXPECT_EQ(updateCompanyHeader(reports, kAcme), CompanyHeaderResult::Failed);
    EXPECT_EQ(messages.shown,
              QStringList{QStringLiteral("Error writing file.. Company header file will be incorrect!!")});
    EXPECT_EQ(test::readAll(reports + QStringLiteral("/company.bmp")), QByteArray("old header"));
}

}  // namespace
}  // namespace qel
