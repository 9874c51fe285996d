#include <gtest/gtest.h>

#include <functional>

#include "support/AllAtOnce.h"
#include "takeoff/StylePictures.h"
#include "takeoff/StyleTables.h"

namespace qel {
namespace {

// Every style of a family and set has a picture of its own, none of them the
// placeholder; the two sets differ.
TEST(StylePictures, OnePicturePerStyleAndSet) {
    const QImage placeholder = StylePlaceholderBMP();
    ASSERT_FALSE(placeholder.isNull());
    const struct {
        const char* family;
        std::span<const StyleRow> table;
        QImage (*picture)(const QString&, int);
        int sets[2];
    } families[] = {
        {"FD", GetFDStylesArray(), GetFDoorBMP, {1, 0}},
        {"SG", GetSGStylesArray(), GetSecGlzBMP, {1, 0}},
        {"P", GetPStylesArray(), GetPatioBMP, {1, 2}},
    };
    for (const auto& f : families) {
        for (int set : f.sets) {
            std::vector<QImage> seen;
            for (const StyleRow& row : f.table) {
                if (row.empty()) continue;
                SCOPED_TRACE(std::string(f.family) + " " + row.code().toStdString() + " set " + std::to_string(set));
                const QImage img = f.picture(row.code(), set);
                ASSERT_FALSE(img.isNull());
                EXPECT_NE(img, placeholder);
                for (const QImage& other : seen) EXPECT_NE(img, other);
                EXPECT_NE(img, f.picture(row.code(), set == f.sets[0] ? f.sets[1] : f.sets[0]));
                seen.push_back(img);
            }
        }
    }
    // Any nonzero flag is the folding door's first set; only 1 is the
    // slider's and patio's.
    EXPECT_EQ(GetFDoorBMP("404", 7), GetFDoorBMP("404", 1));
    EXPECT_EQ(GetSecGlzBMP("20SS", 7), GetSecGlzBMP("20SS", 0));
    EXPECT_EQ(GetPatioBMP("2-SF", -1), GetPatioBMP("2-SF", 0));
    EXPECT_NE(GetFDoorBMP("404", 0), GetFDoorBMP("440", 0));
}

TEST(StylePictures, UnknownStylesShowThePlaceholder) {
    const QImage placeholder = StylePlaceholderBMP();
    EXPECT_EQ(GetFDoorBMP("999", 1), placeholder);
    EXPECT_EQ(GetFDoorBMP(QString(), 0), placeholder);
    EXPECT_EQ(GetSecGlzBMP("404", 1), placeholder);
    EXPECT_EQ(GetPatioBMP(QString(), 1), placeholder);  // the empty last row is no style
    EXPECT_EQ(GetVerSldrBMP("vs"), placeholder);
    const QImage vs = GetVerSldrBMP("VS");
    ASSERT_FALSE(vs.isNull());
    EXPECT_NE(vs, placeholder);
    // Drawn once, then the same picture.
    EXPECT_EQ(GetVerSldrBMP("VS").cacheKey(), vs.cacheKey());
}

// A family's picture by its family: the sliding families with or without
// the member letters, the folding doors with or without mid rails; the
// design items and the order's lines have no style picture.
TEST(StylePictures, AFamilysPictureIsItsOwnTables) {
    EXPECT_EQ(familyStylePicture(ItemFamily::FoldingDoor, "404", true, true), GetFDoorBMP("404", 1));
    EXPECT_EQ(familyStylePicture(ItemFamily::FoldingDoor, "404", true, false), GetFDoorBMP("404", 0));
    EXPECT_EQ(familyStylePicture(ItemFamily::HorizontalSlider, "20SS", true, false), GetSecGlzBMP("20SS", 1));
    EXPECT_EQ(familyStylePicture(ItemFamily::HorizontalSlider, "20SS", false, true), GetSecGlzBMP("20SS", 0));
    EXPECT_EQ(familyStylePicture(ItemFamily::Patio, "2-SF", true, false), GetPatioBMP("2-SF", 1));
    EXPECT_EQ(familyStylePicture(ItemFamily::VerticalSlider, "VS", true, false), GetVerSldrBMP("VS"));
    for (ItemFamily f : {ItemFamily::Design, ItemFamily::OrderLines})
        EXPECT_EQ(familyStylePicture(f, "404", true, true), StylePlaceholderBMP());
}

// Reports draw the pictures on workers, and two works may overlap: threads
// asking for the same pictures at once are all handed the one picture kept
// for each style and set, the one later callers get too.
TEST(StylePictures, ThreadsAskingAtOnceShareOnePicture) {
    std::vector<std::function<QImage()>> asks;
    const struct {
        std::span<const StyleRow> table;
        QImage (*picture)(const QString&, int);
    } families[] = {{GetFDStylesArray(), GetFDoorBMP}, {GetSGStylesArray(), GetSecGlzBMP}, {GetPStylesArray(), GetPatioBMP}};
    for (const auto& f : families)
        for (const StyleRow& row : f.table)
            for (int set : {0, 1}) asks.push_back([&f, code = row.code(), set] { return f.picture(code, set); });
    asks.push_back([] { return GetVerSldrBMP(QStringLiteral("VS")); });
    asks.push_back(StylePlaceholderBMP);
    constexpr std::size_t kThreads = 4;
    // Each thread starts at a different place in the list, so that they
    // meet both on pictures not drawn yet and on ones just kept.
    const auto seen = test::onThreadsAtOnce(kThreads, [&](std::size_t t) {
        std::vector<qint64> keys(asks.size());
        for (std::size_t k = 0; k < asks.size(); ++k) {
            const std::size_t i = (k + t * asks.size() / kThreads) % asks.size();
            const QImage img = asks[i]();
            keys[i] = img.isNull() ? 0 : img.cacheKey();
        }
        return keys;
    });
    for (std::size_t i = 0; i < asks.size(); ++i) {
        SCOPED_TRACE(i);
        const qint64 kept = asks[i]().cacheKey();
        for (const auto& keys : seen) EXPECT_EQ(keys[i], kept);
    }
}

}  // namespace
}  // namespace qel
