/*
 * Tests the material list model and the material icon cache, both working over a RecordMap of
 * material records. Each listing test fills a map, builds a MaterialTableModel on it with
 * materialListColumns(), and picks rows with showAll, showFirst or showZeroPrice before reading
 * keys, headers and cells. Cells are read from the map at the time of each data() call. The row
 * list is rebuilt by follow() only after the map's change stamp moves. The icon tests write real
 * bitmaps into a temporary folder and check lookup, fallback to the built-in icon, the cache
 * bound, size checks, fitting pictures into 32 by 32, and writing an icon file.
 */
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "data/MaterialIcons.h"
#include "data/MaterialTableModel.h"

namespace qel {
namespace {

// The key becomes the record's decimal string key. The bar length of 6499.6 lets the Bar column
// show rounding to "6500". The picture name MAT<key> ties each record to a file name, and
// addDefaultColours gives every record the colour records that later tests reach by key.
void add(RecordMap<CMaterialObject>& map, int key, const QString& code, const QString& desc, const QString& cat,
         double sp = 5.0) {
    auto m = std::make_unique<CMaterialObject>();
    m->code = code;
    m->description = desc;
    m->surchargeCategory = cat;
    m->displayCategory = cat.toLower();
    m->sellingPrice = sp;
    m->barLength = 6499.6;
    m->pictureName = QStringLiteral("MAT%1").arg(key);
    m->addDefaultColours();
    map.insert(QString::number(key), std::move(m));
}

// Turns Latin-1 literals into the QString vector form that model.keys() returns, so a whole
// listing can be compared in one check.
std::vector<QString> keys(std::initializer_list<const char*> list) {
    std::vector<QString> out;
    for (const char* k : list) out.push_back(QString::fromLatin1(k));
    return out;
}

struct Fixture {
    RecordMap<CMaterialObject> map;
    Fixture() {
        // Inserted out of order: listings follow the numbers, not the map.
        add(map, 12, "K12", "bead", "Glass");
        // This is the only record with a zero selling price, so it alone makes up the first
        // zero-price listing.
        add(map, 2, "K2", "Frame", "Frames", 0.0);
        add(map, 1, "K1", "frame", "Frames");
        add(map, 5000, "U1", "Frame", "Beads");
        add(map, 3, "K3", "Anchor", "Glass");
    }
};

TEST(MaterialListing, RowsInKeyOrderWithCellsMadeOnDemand) {
    Fixture f;
    MaterialTableModel model(f.map, materialListColumns());
    model.showAll();
    // The order is numeric: "12" comes after "3" and "5000" last, where a string order would put
    // "12" before "2".
    EXPECT_EQ(model.keys(), keys({"1", "2", "3", "12", "5000"}));
    ASSERT_EQ(model.columnCount(), 13);
    EXPECT_EQ(model.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Bar"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("1"));
    EXPECT_EQ(model.data(model.index(0, 4), Qt::DisplayRole).toString(), QStringLiteral("6500"));
    EXPECT_EQ(model.data(model.index(0, 7), Qt::DisplayRole).toString(), QStringLiteral("5.00"));
    // An edit in place shows at the next paint; nothing is stored per row.
    f.map.get(1)->sellingPrice = 7.25;
    EXPECT_EQ(model.data(model.index(0, 7), Qt::DisplayRole).toString(), QStringLiteral("7.25"));
}

TEST(MaterialListing, HeaderSortsAreStableCaseSensitiveAndOnlyOnTextColumns) {
    Fixture f;
    MaterialTableModel model(f.map, materialListColumns());
    model.showAll();
    ASSERT_TRUE(model.sortByColumn(2, true));  // description
    // The comparison is case-sensitive, so capitals sort first: "Anchor" < "Frame" < "bead" <
    // "frame". The two "Frame" ties keep their earlier key order, 2 then 5000.
    EXPECT_EQ(model.keys(), keys({"3", "2", "5000", "12", "1"}));  // "Anchor" "Frame" "Frame" "bead" "frame"
    ASSERT_TRUE(model.sortByColumn(2, false));
    // In a descending sort the tie is not reversed: keys 2 and 5000, both "Frame", stay 2 before
    // 5000.
    EXPECT_EQ(model.keys(), keys({"1", "12", "2", "5000", "3"}));  // ties keep their order
    ASSERT_TRUE(model.sortByColumn(8, true));                      // category
    // Starting from the previous order 1,12,2,5000,3, "Beads" (5000) comes first, then "Frames" as
    // 1,2 and "Glass" as 12,3. Each tie keeps its place from the earlier sort.
    EXPECT_EQ(model.keys(), keys({"5000", "1", "2", "12", "3"}));
    // A column that is not text is refused with false, and the row order is left as it was.
    EXPECT_FALSE(model.sortByColumn(3, true));  // "Qty" keeps the order
    EXPECT_EQ(model.keys(), keys({"5000", "1", "2", "12", "3"}));
}

TEST(MaterialListing, SortFirstZeroPriceAndChoices) {
    Fixture f;
    MaterialTableModel model(f.map, materialListColumns());
    // Matching records come first and the rest follow, each group in key order: Glass gives 3,12,
    // then 1,2,5000.
    model.showFirst(MaterialSortField::SurchargeCategory, QStringLiteral("Glass"));
    EXPECT_EQ(model.keys(), keys({"3", "12", "1", "2", "5000"}));
    model.showFirst(MaterialSortField::Code, QStringLiteral("U1"));
    EXPECT_EQ(model.keys(), keys({"5000", "1", "2", "3", "12"}));

    // A colour price of 0.004 is enough to put record 12 into the zero-price listing along with
    // record 2, whose own price is 0.
    f.map.get(12)->colours.map.get(3)->sellingPrice = 0.004;  // a colour without a price
    model.showZeroPrice();
    EXPECT_EQ(model.keys(), keys({"2", "12"}));

    // Each choice list starts with an empty entry. The surcharge list always has "DEFAULT", even
    // though no record uses it, followed by the categories in key order of first appearance:
    // Frames from 1, Glass from 3, Beads from 5000.
    EXPECT_EQ(surchargeCategoryChoices(f.map), QStringList({"", "DEFAULT", "Frames", "Glass", "Beads"}));
    EXPECT_EQ(materialCodeChoices(f.map), QStringList({"", "K1", "K2", "K3", "K12", "U1"}));
}

TEST(MaterialListing, FollowsTheMapsChangeStamp) {
    // follow() rebuilds the listing only when the map's change stamp has moved. An edit in place
    // leaves the stamp alone, while touch() and remove() move it.
    Fixture f;
    MaterialTableModel model(f.map, materialListColumns());
    model.showZeroPrice();
    EXPECT_EQ(model.keys(), keys({"2"}));
    f.map.get(1)->sellingPrice = 0.0;  // in place: the rows stay until told
    model.follow();
    EXPECT_EQ(model.keys(), keys({"2"}));
    f.map.touch();
    model.follow();  // the listing is built again, still zero-price
    EXPECT_EQ(model.keys(), keys({"1", "2"}));
    f.map.remove(QStringLiteral("2"));
    model.follow();
    EXPECT_EQ(model.keys(), keys({"1"}));
}

// ------------------------------------------------------------ icons

void writeIcon(const QString& path, int w, int h) {
    // Because ASSERT_TRUE sits inside a void helper, a failed save ends only this helper; the
    // calling test carries on.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(path, "BMP"));
}

TEST(MaterialIcons, AnyLetterCaseBareNamesOnlyAndTheBuiltInIcon) {
    QTemporaryDir dir;
    writeIcon(dir.filePath("mat1.BMP"), 32, 32);
    writeIcon(dir.filePath("MAT2.bmp"), 40, 20);
    // The second argument bounds the cache at two pictures, which cachedCount() checks further
    // down.
    MaterialIconCache cache(dir.path(), 2);
    CMaterialObject m;
    m.code = QStringLiteral("K1");
    m.pictureName = QStringLiteral("MAT1");
    // The file on disk is "mat1.BMP", so name and extension are matched in any letter case.
    EXPECT_EQ(cache.icon(m).pixelColor(5, 5), QColor(Qt::red));
    m.pictureName = QStringLiteral("-");
    EXPECT_EQ(cache.icon(m), builtinMaterialIcon());
    m.pictureName = QStringLiteral("MAT9");  // missing
    EXPECT_EQ(cache.icon(m), builtinMaterialIcon());
    // A name that reaches outside the folder finds no file and falls back to the built-in icon.
    m.pictureName = QStringLiteral("../MAT1");
    EXPECT_TRUE(cache.existingFile(m).isEmpty());
    EXPECT_EQ(cache.icon(m), builtinMaterialIcon());
    // Bounded: only the last two pictures are kept.
    EXPECT_EQ(cache.cachedCount(), 2u);

    CMaterialObject wrong;
    wrong.code = QStringLiteral("K2");
    wrong.pictureName = QStringLiteral("MAT2");
    CMaterialObject right;
    right.pictureName = QStringLiteral("MAT1");
    // Only pictures whose file is not 32 by 32 are reported. "right" is 32 by 32, and m, whose
    // name reaches outside the folder, has no file, so only "wrong" at 40 by 20 is listed.
    const auto sizes = cache.checkSizes({&right, &wrong, &m});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].code, QStringLiteral("K2"));
    EXPECT_EQ(sizes[0].width, 40);
    EXPECT_EQ(sizes[0].height, 20);
    EXPECT_EQ(cache.icon(wrong).size(), QSize(32, 32));  // shown at row size
}

TEST(MaterialIcons, PastedPicturesFitWithAFractionalFactor) {
    // The longer side is scaled to 32 and the other side by the same fraction, then rounded. For
    // example, 63x20 gives 20*32/63 = 10.16, so 10; 33x64 gives 33*0.5 = 16.5, so 17. Small
    // pictures are scaled up, so 1x1 becomes 32x32.
    const std::vector<std::pair<QSize, QSize>> cases = {
        {{16, 16}, {32, 32}}, {{63, 20}, {32, 10}}, {{200, 100}, {32, 16}}, {{33, 64}, {17, 32}}, {{1, 1}, {32, 32}}};
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(testing::Message() << in.width() << "x" << in.height());
        EXPECT_EQ(fittedIconSize(in), out);
        QImage pic(in, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        const QImage icon = fitMaterialIcon(pic);
        EXPECT_EQ(icon.size(), QSize(32, 32));
        // The scaled picture sits at the top-left of a 32x32 icon, so its last pixel lands at the
        // fitted size minus one.
        EXPECT_EQ(icon.pixelColor(out.width() - 1, out.height() - 1), QColor(Qt::blue));
        // When the fitted height is less than 32, the area below the picture is white.
        if (out.height() < 32) {
            EXPECT_EQ(icon.pixelColor(0, 31), QColor(Qt::white));
        }
    }
}

TEST(MaterialIcons, WrittenAsA32By32Bitmap) {
    QTemporaryDir dir;
    const QString path = dir.filePath("MAT7.bmp");
    // The built-in icon is written as a file, and reading it back proves the bitmap keeps the 32
    // by 32 size.
    ASSERT_TRUE(writeMaterialIcon(path, builtinMaterialIcon()));
    QImage back(path);
    EXPECT_EQ(back.size(), QSize(32, 32));
}

}  // namespace
}  // namespace qel
