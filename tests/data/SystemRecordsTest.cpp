/*
 * Checks the stored form of the six system record types against fixed expectations. The gate
 * tables go to expectGates, which writes a filled record at each gate version and at one above,
 * then compares what reads back. The layout tests either walk the bytes of a current file by a
 * type signature or patch those bytes at computed offsets. The other tests cover U-value
 * replacement on read, copies that take their picture file with them, and constructor defaults.
 * The byte tests keep texts empty or fixed, because a text's length moves every later offset.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "SystemTestSupport.h"
#include "data/DoorSystemObject.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/PatioSystemObject.h"
#include "data/SecGlzSystemObject.h"
#include "data/VerSldrSystemObject.h"
#include "data/WinSystemObject.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::counted;
using test::expectGates;
using test::GateRow;
// A field listed under an Absent row must read back as the default record's value from any file at
// that version or older.
constexpr auto Absent = GateRow::Absent;
// A field listed under an AsInt row must read back truncated toward zero from any file at that
// version or older, since expectFieldsAtVersion applies std::trunc to the full value.
constexpr auto AsInt = GateRow::AsInt;

// Dump labels of one leaf member block. For type "R" this gives R.overlap through
// R.totalWidthThickness, then R.lengthMaterialsCounter, R.lengthMaterials, R.pieceMaterialsCounter
// and R.pieceMaterials, ten labels in all.
QStringList leafBlock(const QString& type) {
    QStringList out;
    for (const char* f : {"overlap", "glassInsert", "railInsert", "midRailInsert", "bottomRailInsert",
                          "totalWidthThickness"})
        out << type + "." + f;
    return out + counted(type + ".lengthMaterials") + counted(type + ".pieceMaterials");
}

// Labels of a frame's three thickness fields. For example, thicknesses("outer") gives
// outerTopWidthThickness, outerBottomWidthThickness and outerHeightThickness.
QStringList thicknesses(const QString& block) {
    return {block + "TopWidthThickness", block + "BottomWidthThickness", block + "HeightThickness"};
}

// A field may appear in several rows, and at a given version every row whose gate is at or above
// that version applies, with Absent winning over AsInt. For example, rcVentOverlap must read as
// the default at version 25, truncated from 26 through 32, and whole from 33.
TEST(SystemRecordGates, WindowAndShopfront) {
    expectGates<CSystemObject>(
        {
            {48, Absent, {"defaultFlag"}},
            {5, Absent, {"category1", "category2", "mullionMitreInsert", "transomMitreInsert"}},
            {28, Absent, {"pictureName"}},
            {37, Absent,
             {"outerCategory", "outerCategoryPicture", "ventCategory", "ventCategoryPicture", "transomCategory",
              "transomCategoryPicture", "mullionCategory", "mullionCategoryPicture"}},
            {31, AsInt, {"ventOverlap", "rcOverlap"}},
            {64, Absent, counted("dummyVentPerBox")},
            {20, Absent, {"rcDefaultSelection"}},
            {25, Absent,
             QStringList{"rcVentLabour", "rcVentOverlap", "rcVentWidthThickness", "rcVentHeightThickness",
                         "rcVentReservedInt"} +
                 counted("rcVentWidthMaterials") + counted("rcVentPerBoxMaterials") +
                 counted("rcVentHeightMaterials")},
            {32, AsInt,
             {"rcVentOverlap", "mullionMitreInsert", "mullionDummyInsert", "transomMitreInsert", "transomDummyInsert"}},
            {79, Absent,
             QStringList{"rcZTransomLabour", "rcZTransomOverlap", "rcZTransomTopWidthThickness",
                         "rcZTransomHeightThickness", "rcZTransomReservedInt", "zTransomBeadLabour",
                         "zTransomBeadInsertHeight", "zTransomBeadInsertWidth", "zTransomBeadWidthThickness",
                         "zTransomBeadHeightThickness", "zTransomLabour", "zTransomTotalThickness",
                         "zTransomMitreInsert", "zTransomDummyInsert", "zTransomAdjustment",
                         "zTransomGlassInsertHeight", "zTransomGlassInsertWidth", "allowZTransom"} +
                 counted("rcZTransomTopWidth") + counted("rcZTransomPerBox") + counted("rcZTransomHeight") +
                 counted("zTransomBeadWidth") + counted("zTransomBeadPerBox") + counted("zTransomBeadHeight") +
                 counted("zTransomInLengthMaterials") + counted("zTransomInPieceMaterials")},
            {80, Absent, QStringList{"rcZTransomBottomWidthThickness"} + counted("rcZTransomBottomWidth")},
            {81, Absent, {"rcZTransomInsert"}},
            {15, Absent, {"pivotTransferHingeThickness"}},
            {82, Absent,
             QStringList{"zTransomBeadNormalTransomWidthThickness"} + counted("zTransomBeadNormalTransomWidth")},
            {33, AsInt, {"mullionTotalThickness", "transomTotalThickness"}},
            {14, Absent, {"mullionDummyInsert", "transomDummyInsert"}},
            {36, Absent,
             QStringList{"spTransomLabour", "spTransomTotalThickness", "spTransomMitreInsert",
                         "spTransomDummyInsert", "spTransomAdjustment"} +
                 counted("spTransomInLengthMaterials") + counted("spTransomInPieceMaterials")},
            {6, Absent, {"glassAdjustmentAboveTransom"}},
            {75, Absent, counted("sideOfDoor")},
            {11, Absent, {"ventGlassInsertHeight", "ventGlassInsertWidth", "rcGlassInsertHeight", "rcGlassInsertWidth"}},
            {65, Absent, {"allowDummyTransomMullion"}},
            {67, Absent, {"lipWidth", "lipHeight"}},
            {24, Absent, {"systemReference"}},
            {2, Absent, counted("reportRows")},
        },
        "window system");
}

// Every door gate is Absent, so at or below its gate each listed field, including the three
// counted lists, must read back as the door's default.
TEST(SystemRecordGates, Door) {
    expectGates<CDoorSystemObject>(
        {
            {48, Absent, {"defaultFlag"}},
            {29, Absent, {"midRailAdjustment"}},
            {7, Absent,
             {"singleDoorLabour", "singleDoorMidRailLabour", "doubleDoorLabour", "doubleDoorMidRailLabour",
              "defaultDoorGlass"}},
            {8, Absent, {"topOverlap", "bottomOverlap", "leftOverlap", "rightOverlap"}},
            {23, Absent, {"lowThresholdBottomOverlap"}},
            {9, Absent, {"lockStrikeStileOverlap"}},
            {10, Absent, {"glassInsertWidth", "glassInsertHeight"}},
            {22, Absent, {"categories"}},
            {26, Absent, {"doorType"}},
            {47, Absent, {"opening"}},
            {54, Absent, {"pictureName"}},
            {3, Absent, counted("reportRows")},
            {13, Absent, counted("piecesPerGlass")},
            {38, Absent, counted("lowThresholds")},
        },
        "door system");
}

// Every folding door gate is Absent. A version-78 file lacks opening, threshold and roller, so
// those fields keep the defaults Open Out, Normal and Standard.
TEST(SystemRecordGates, FoldingDoor) {
    expectGates<CFoldingDoorSystemObject>(
        {
            {48, Absent, {"defaultFlag"}},
            {78, Absent, {"opening", "threshold", "roller"}},
            {41, Absent, {"glassInsert"}},
            {42, Absent, {"reservedText3"}},
            {44, Absent, {"outerLabour", "panelLabour", "slLabour", "dlLabour", "mlLabour", "panelGlass"}},
            {45, Absent, {"lLabour", "eLabour", "cillLabour"}},
            {83, Absent, {"styleLengthRuleCategory"}},
            {49, Absent, {"outerCutting"}},
            {51, Absent, {"pictureName"}},
            {46, Absent, {"heightCutTopAdjustment", "heightCutBottomAdjustment"}},
            {43, Absent, counted("styleRules")},
            {77, Absent, counted("styleLengthRules")},
            {76, Absent, {"stylePictures", "styleAvailability"}},
        },
        "folding door system");
}

// Gates shared by the horizontal slider and the patio system. Returning a fresh vector lets the
// patio test append its own rows without changing the slider's table.
std::vector<GateRow> slidingRows() {
    return {
        {58, Absent, {"glassRule"}},
        {66, Absent, leafBlock("R")},
        {59, AsInt, thicknesses("outer")},
        {60, Absent, {"lengthRules", "ventQuestions", "outerQuestions"}},
        {62, Absent, {"stylePictures"}},
        {68, Absent, {"styleAvailability"}},
    };
}

// The patio is checked against the slider's rows plus two of its own: the panel block, absent up
// to 70, and the length adjustment, absent up to 85.
TEST(SystemRecordGates, HorizontalSliderAndPatio) {
    expectGates<CSecGlzSystemObject>(slidingRows(), "horizontal slider system");
    auto patio = slidingRows();
    patio.push_back({70, Absent, QStringList{"panelTotalWidthThickness"} + counted("panelLengthMaterials") +
                                     counted("panelPieceMaterials")});
    patio.push_back({85, Absent, {"lengthAdjustment"}});
    expectGates<CPatioSystemObject>(patio, "patio system");
}

// At gate 59 all nine frame thicknesses (outer, top vent and bottom vent) are stored as ints, so
// they read back truncated.
TEST(SystemRecordGates, VerticalSlider) {
    expectGates<CVerSldrSystemObject>(
        {
            {72, Absent,
             {"topVentAccessoryWeight", "topVentBalanceAdjustment", "bottomVentAccessoryWeight",
              "bottomVentBalanceAdjustment", "balanceRule"}},
            {58, Absent, {"glassRule"}},
            {59, AsInt, thicknesses("outer") + thicknesses("topVent") + thicknesses("bottomVent")},
            {61, Absent, {"lengthRules", "ventQuestions", "outerQuestions"}},
            {63, Absent, {"woPictureName"}},
        },
        "vertical slider system");
}

// ------------------------------------------------------------ stored layout

// Walks bytes by a type signature: H u16, i i32, d f64, s text, m list or
// text map (empty). Returns the numbers and texts met; fails unless the
// signature uses every byte.
struct Walked {
    // Every H, i and d value read, widened to double, in signature order.
    std::vector<double> numbers;
    // Every s value read, in signature order.
    std::vector<QString> texts;
};
// Reads one field with ArchiveReader for each signature letter. An 'm' must hold a zero count,
// because the records are written with empty lists. Any other character reads nothing. Failures
// are EXPECT checks, so a mismatch is reported and the walk carries on.
Walked walk(const std::string& bytes, const std::string& signature, const char* what) {
    Walked out;
    ArchiveReader r(bytes);
    for (char c : signature) {
        switch (c) {
        case 'H': out.numbers.push_back(r.readU16()); break;
        case 'i': out.numbers.push_back(r.readI32()); break;
        case 'd': out.numbers.push_back(r.readF64()); break;
        case 's': out.texts.push_back(r.readStr()); break;
        case 'm': EXPECT_EQ(r.readCount(), 0u) << "at byte " << r.position(); break;
        default: break;  // spaces group the fields
        }
    }
    // If the signature is too short, or one of its widths too narrow, bytes are left over, and the
    // remaining count shows how far off it is.
    EXPECT_TRUE(r.atEnd()) << what << ": " << r.remaining() << " bytes after the signature";
    return out;
}

// Every field gets its own value, the lists stay empty: the walk then shows
// each field's width, and no field written twice.
template <class R>
void expectLayout(const std::string& signature, const char* what) {
    // Argument 0 yields a filled record whose lists stay empty, so each 'm' in the signature meets
    // a zero count.
    R rec = test::filledRecord<R>(0);
    // The window system's U-value map is cleared as well, so its 'm' also reads zero.
    if constexpr (std::is_same_v<R, CSystemObject>) rec.uValues.map.clear();
    const Walked w = walk(test::writeAtVersion(rec, kSystemFileVersion), signature, what);
    // Each field holds its own value, so a field that is written twice, or read across the wrong
    // boundary, repeats a value and shrinks the set below the number of values read.
    EXPECT_EQ(std::set<double>(w.numbers.begin(), w.numbers.end()).size(), w.numbers.size()) << what;
    // The same distinctness check for texts; QSet reports its size as qsizetype, hence the cast.
    EXPECT_EQ(QSet<QString>(w.texts.begin(), w.texts.end()).size(), static_cast<qsizetype>(w.texts.size())) << what;
}

// Each letter is one stored field, in write order. The spaces group the fields for the reader and
// are skipped by walk.
TEST(SystemRecordLayout, FieldWidthsInStoreOrder) {
    expectLayout<CSystemObject>(
        "HHHH sss ss s ssssssss"
        " d s ii iii mmm  dd s d ii iii mmm im  dd ii i iii mmm  dd ii i iii mmm  ddd iiii iiii mmmm"
        " d i i ii iii mmm  d iiii iii mmm  d iiii iii mmm  d iiii iii i i m mmm"
        " d ddd ii mm  d ddd ii mm  ddddd ii mm  ddddd ii mm  d ii mm  d i iii iiii mmmm"
        " dd dddd dd i i dd  i m s s mmm ii mm i m i m",
        "window system");
    // In the door signature, the iiii after the eighteen doubles are the four labour values, which
    // DoorLabourIsStoredInFourBytes checks by offset.
    expectLayout<CDoorSystemObject>(
        "H s s H ddddddddddddddddd d iiii s iiii i i ii s s s s"
        " iii iii mmm iii iii mmm ii ii mm iii iii mmm m s m ii mm i m i m i m i m",
        "door system");
    // One leaf member block: six doubles, two ints and two empty lists, taking the kLeafBlockSize
    // bytes.
    const std::string leaf = " dddddd ii mm";
    std::string fd = "H s s sss dd ddd ss d s ddddd ddd s s s s dd iii iiii mmmm";
    // A folding door stores eleven leaf blocks, one for each member type listed in
    // EachMemberBlockLandsOnItsOwnMemberType.
    for (int k = 0; k < 11; ++k) fd += leaf;
    fd += " ddddd iii mmm dddd iii mmm ii mm i m i m i m i m m m";
    expectLayout<CFoldingDoorSystemObject>(fd, "folding door system");
    // The horizontal slider and the patio share this head with six leaf blocks. The patio's tail
    // then adds its panel's "d ii mm" and a second s for the length adjustment.
    std::string head = "H s s dd ddd ss d s ddddddd s s s s dd ddd iiii mmmm";
    for (int k = 0; k < 6; ++k) head += leaf;
    head += " ddddd iii mmm dddd iii mmm";
    expectLayout<CSecGlzSystemObject>(head + " ii mm i m i m s m m m m i m", "horizontal slider system");
    expectLayout<CPatioSystemObject>(head + " d ii mm ii mm i m i m s s m m m m i m", "patio system");
    expectLayout<CVerSldrSystemObject>(
        "H s s dddd dddd dd dd s ss d ddd s s s s dd ddd iiii mmmm ddd iiii mmmm ddd iiii mmmm dddd iii mmm"
        " ii mm i m i m s m m s i m",
        "vertical slider system");
}

// Reads the 8 bytes at offset at as a double through memcpy, which needs no alignment and uses
// host byte order; at + 8 must not pass the end of b.
double f64At(const std::string& b, std::size_t at) {
    double d;
    std::memcpy(&d, b.data() + at, 8);
    return d;
}
// Reads the 4 bytes at offset at as a signed 32-bit int, the same way as f64At.
std::int32_t i32At(const std::string& b, std::size_t at) {
    std::int32_t i;
    std::memcpy(&i, b.data() + at, 4);
    return i;
}
// Overwrites the 8 bytes at offset at in place, leaving the string's length unchanged.
void putF64(std::string& b, std::size_t at, double d) { std::memcpy(b.data() + at, &d, 8); }

// With every text and every list empty, the first member block starts at
// byte 178 in a folding door system (header 142, outer frame 36) and at 179
// in the two sliders (header 131, outer frame 48); each block takes 60
// bytes and starts with its overlap.
constexpr std::size_t kLeafBlockSize = 60;

// Writes an empty record and stamps overlap 10 + k at the start of the k-th block in store order.
// It then reads the bytes back and checks that memberBlock of the k-th member type returns that
// block. For example, in a folding door, block "E" at index 3 starts at 178 + 3 * 60 = 358 and
// must read overlap 13. Writing the read record must reproduce the patched bytes, and member types
// with no block, such as "X" and "T1", give nullptr.
template <class R>
void expectBlocksByMemberType(std::size_t kFirstLeafBlock, const std::vector<QString>& storeOrder, const char* what) {
    R empty;
    // The folding door's non-empty defaults for opening, threshold and roller would lengthen the
    // header and shift every block away from kFirstLeafBlock.
    if constexpr (std::is_same_v<R, CFoldingDoorSystemObject>) empty.opening = empty.threshold = empty.roller = "";
    std::string bytes = test::writeAtVersion(empty, kSystemFileVersion);
    // Ensures the last block lies inside the written bytes before any patching; on failure, ASSERT
    // returns from the function.
    ASSERT_GT(bytes.size(), kFirstLeafBlock + storeOrder.size() * kLeafBlockSize) << what;
    for (std::size_t k = 0; k < storeOrder.size(); ++k) putF64(bytes, kFirstLeafBlock + k * kLeafBlockSize, 10.0 + k);

    const R read = test::readAtVersion<R>(bytes, kSystemFileVersion);
    for (std::size_t k = 0; k < storeOrder.size(); ++k) {
        const LeafMemberBlock* b = read.memberBlock(storeOrder[k]);
        ASSERT_NE(b, nullptr) << what << " " << storeOrder[k].toStdString();
        EXPECT_EQ(b->overlap, 10.0 + k) << what << " block " << storeOrder[k].toStdString();
    }
    EXPECT_EQ(test::writeAtVersion(read, kSystemFileVersion), bytes) << what;
    EXPECT_EQ(read.memberBlock("X"), nullptr);
    EXPECT_EQ(read.memberBlock("T1"), nullptr);
}

// The store orders differ per type, and the sliders' blocks are not in the order of their member
// type names, so a block read by position into the wrong member type would fail here.
TEST(SystemRecordLayout, EachMemberBlockLandsOnItsOwnMemberType) {
    expectBlocksByMemberType<CFoldingDoorSystemObject>(178, {"H", "F", "R", "E", "L", "MS", "ML", "DS", "DL", "SS", "SL"},
                                                       "folding door");
    expectBlocksByMemberType<CSecGlzSystemObject>(179, {"I", "I2", "L", "R", "MS", "ML"}, "horizontal slider");
    expectBlocksByMemberType<CPatioSystemObject>(179, {"I", "I2", "L", "R", "MS", "ML"}, "patio");
}

// A negative value for the fourth labour value checks that the four values are stored as signed
// 32-bit ints, not as doubles.
TEST(SystemRecordLayout, DoorLabourIsStoredInFourBytes) {
    CDoorSystemObject door;
    door.singleDoorLabour = 45;
    door.singleDoorMidRailLabour = 46;
    door.doubleDoorLabour = 47;
    door.doubleDoorMidRailLabour = -48;
    door.defaultDoorGlass = "G";
    const std::string bytes = test::writeAtVersion(door, kSystemFileVersion);
    // default flag, two empty texts, the anti finger trap flag and 18 doubles
    constexpr std::size_t kLabour = 2 + 1 + 1 + 2 + 18 * 8;
    // kLabour works out to 2 + 1 + 1 + 2 + 144 = 150, so the four labour ints fill bytes 150 to
    // 165.
    EXPECT_EQ(i32At(bytes, kLabour), 45);
    EXPECT_EQ(i32At(bytes, kLabour + 4), 46);
    EXPECT_EQ(i32At(bytes, kLabour + 8), 47);
    EXPECT_EQ(i32At(bytes, kLabour + 12), -48);
    // The door glass text starts at byte 166, which is kLabour + 16.
    EXPECT_EQ(bytes.substr(kLabour + 16, 2), std::string("\x01G", 2));  // the door glass follows
}

// The patio layout is the slider's with the panel block after the beads and
// the length adjustment before the length rules.
TEST(SystemRecordLayout, PatioAddsItsPanelAndLengthAdjustmentInPlace) {
    // Both records hold the same length rules. The patio bytes must therefore equal the slider's
    // bytes with the panel block and the length adjustment text spliced in at the offsets worked
    // out below.
    CSecGlzSystemObject slider;
    slider.lengthRules = "LR";
    CPatioSystemObject patio;
    patio.lengthRules = "LR";
    patio.lengthAdjustment = "LA";
    patio.panel.totalWidthThickness = 77.5;
    const std::string s = test::writeAtVersion(slider, kSystemFileVersion);
    const std::string p = test::writeAtVersion(patio, kSystemFileVersion);
    // after the beads: questions 12, two rule lists 12, length rules 3,
    // four text maps 8, report rows 6
    const std::size_t beadsEnd = s.size() - (12 + 12 + 3 + 8 + 6);
    // The 20-byte panel block as the patio writes it when only totalWidthThickness is set: that
    // double first, then zero bytes for the two ints and two list counts.
    std::string panel(20, '\0');
    putF64(panel, 0, 77.5);
    // The length adjustment follows the questions and the two rule lists, 24 bytes past beadsEnd,
    // right before the length rules.
    const std::size_t rulesAt = beadsEnd + 12 + 12;
    const std::string expected = s.substr(0, beadsEnd) + panel + s.substr(beadsEnd, rulesAt - beadsEnd) +
                                 std::string("\x02LA", 3) + s.substr(rulesAt);
    EXPECT_EQ(p, expected);
    // Confirms the panel's total width thickness is the first field after the beads.
    EXPECT_EQ(f64At(p, beadsEnd), 77.5);
}

// ------------------------------------------------------------ U-values

TEST(WindowSystem, FewerThanTwelveUValuesAreReplacedByTheTwelveConditions) {
    // Counts below twelve must be replaced on read, while 12 and 13 check that a full or longer
    // list is kept as written.
    for (int count : {0, 5, 11, 12, 13}) {
        CSystemObject sys;
        for (int k = 1; k <= count; ++k) {
            auto u = std::make_unique<CUValueObject>();
            u->condition = QStringLiteral("C%1").arg(k);
            u->frameUValue = 1.0 + k;
            sys.uValues.add(std::move(u));
        }
        const auto back = test::readAtVersion<CSystemObject>(test::writeAtVersion(sys, kSystemFileVersion),
                                                             kSystemFileVersion);
        // Each replacement entry is keyed "1" to "12" and takes its joint code from kJointCodes in
        // the same order. Its condition is empty and its frame U-value is zero, so none of the
        // written entries survive.
        if (count < 12) {
            EXPECT_EQ(back.uValues.counter, 12) << count;
            const auto entries = back.uValues.map.inKeyOrder();
            ASSERT_EQ(entries.size(), 12u) << count;
            for (int n = 1; n <= 12; ++n) {
                EXPECT_EQ(entries[n - 1].first, QString::number(n));
                EXPECT_EQ(entries[n - 1].second->jointCode, QString::fromLatin1(kJointCodes[n - 1]));
                EXPECT_TRUE(entries[n - 1].second->condition.isEmpty());
                EXPECT_EQ(entries[n - 1].second->frameUValue, 0.0);
            }
        } else {
            // A kept list keeps its counter and entries; entry 1 was written with frame U-value
            // 1.0 + 1 = 2.0.
            EXPECT_EQ(back.uValues.counter, count);
            ASSERT_EQ(back.uValues.map.size(), static_cast<std::size_t>(count));
            EXPECT_EQ(back.uValues.map.get(count)->condition, QStringLiteral("C%1").arg(count));
            EXPECT_EQ(back.uValues.map.get(1)->frameUValue, 2.0);
        }
    }
}

// ------------------------------------------------------------ copies

template <class R>
void expectIndependentCopyWithPicture(const char* picturePrefix) {
    // The temporary directory is the folder in which the copy constructor looks for and copies
    // picture files.
    QTemporaryDir dir;
    R source = test::filledRecord<R>();
    // pictureNameFor builds the type's prefix, the id and ".bmp", as the next check spells out for
    // id 3.
    source.pictureName = R::pictureNameFor("3");
    EXPECT_EQ(source.pictureName, QLatin1String(picturePrefix) + QStringLiteral("3.bmp"));
    test::writeAll(dir.filePath(source.pictureName), "picture 3");
    // A file already under the target name checks that the copy replaces its contents instead of
    // keeping the old ones.
    test::writeAll(dir.filePath(R::pictureNameFor("9")), "stale");

    // Copying with id "9" renames the picture to that id's name and copies the source file's
    // contents within the folder given, leaving the source file in place.
    R copy(source, "9", dir.path());
    EXPECT_EQ(copy.pictureName, QLatin1String(picturePrefix) + QStringLiteral("9.bmp"));
    EXPECT_EQ(test::readAll(dir.filePath(copy.pictureName)), "picture 3") << picturePrefix;
    EXPECT_EQ(test::readAll(dir.filePath(source.pictureName)), "picture 3");

    // Everything but the picture name is the source's, in lists of its own.
    R same = copy;
    // Setting the source's picture name back makes the rest of the copy's dump comparable with the
    // source's.
    same.pictureName = source.pictureName;
    if constexpr (std::is_same_v<R, CSystemObject>) {
        // A window system's category and U-value pictures are its own too.
        EXPECT_EQ(copy.outerCategoryPicture, "SysOCat9.bmp");
        EXPECT_EQ(copy.mullionCategoryPicture, "SysMCat9.bmp");
        same.outerCategoryPicture = source.outerCategoryPicture;
        same.ventCategoryPicture = source.ventCategoryPicture;
        same.transomCategoryPicture = source.transomCategoryPicture;
        same.mullionCategoryPicture = source.mullionCategoryPicture;
        // The copy's U-value pictures were renamed as well, so each one is reset by key from the
        // source's entry before comparing.
        same.uValues.map.forEachRecord([&](const QString& key, CUValueObject& u) {
            u.pictureName = source.uValues.map.get(key)->pictureName;
        });
    }
    EXPECT_EQ(test::fieldsOf(same), test::fieldsOf(source)) << picturePrefix;
    // Editing a nested list entry, a report row, and removing an attachment rule must leave the
    // source unchanged. If lists were shared, the source would show CHANGED or drop to one
    // attachment rule.
    copy.attachmentRules.map.get(1)->inLength.map.get(1)->code = "CHANGED";
    copy.reportRows.map.get(2)->section = "CHANGED";
    copy.attachmentRules.map.remove("2");
    EXPECT_NE(source.attachmentRules.map.get(1)->inLength.map.get(1)->code, "CHANGED");
    EXPECT_NE(source.reportRows.map.get(2)->section, "CHANGED");
    EXPECT_EQ(source.attachmentRules.map.size(), 2u);

    // A picture name that is not a bare file name is no picture.
    QDir(dir.path()).mkdir("System");
    const QString systemFolder = dir.filePath("System");
    test::writeAll(dir.filePath("outside.bmp"), "outside");
    // These names reach outside the folder, are absolute, or are empty. For each one, the copy
    // must fall back to its own id's name and create no file under it.
    for (const char* bad : {"../outside.bmp", "..\\outside.bmp", "/etc/passwd", "C:\\outside.bmp", "..", ""}) {
        R s = source;
        s.pictureName = bad;
        R c(s, "11", systemFolder);
        EXPECT_EQ(c.pictureName, R::pictureNameFor("11"));
        EXPECT_FALSE(QFile::exists(QDir(systemFolder).filePath(c.pictureName))) << bad;
    }
    // A missing picture file: nothing to copy, the copy is still made.
    R s = source;
    // No file was ever written for picture "4".
    s.pictureName = R::pictureNameFor("4");
    R c(s, "12", dir.path());
    EXPECT_FALSE(QFile::exists(dir.filePath(R::pictureNameFor("12"))));
}

// Each type has its own picture name prefix, and the copy test runs once for each prefix.
TEST(SystemCopies, AreIndependentAndTakeTheirPictureAlong) {
    expectIndependentCopyWithPicture<CSystemObject>("SysPic");
    expectIndependentCopyWithPicture<CDoorSystemObject>("SFDrSysPic");
    expectIndependentCopyWithPicture<CFoldingDoorSystemObject>("FDSysPic");
    expectIndependentCopyWithPicture<CSecGlzSystemObject>("SGSysPic");
    expectIndependentCopyWithPicture<CPatioSystemObject>("PSysPic");
    expectIndependentCopyWithPicture<CVerSldrSystemObject>("VSSysPic");
}

// Constructor defaults that the gate tests also depend on, since absent fields must read back as
// these values.
TEST(SystemRecords, ConstructorDefaults) {
    const CSystemObject win;
    EXPECT_EQ(win.defaultFlag, 1);
    EXPECT_EQ(win.name, "-");
    EXPECT_EQ(win.allowDummyTransomMullion, 1);
    const CDoorSystemObject door;
    EXPECT_EQ(door.doorType, "Both");
    EXPECT_EQ(door.opening, "Open In");
    EXPECT_TRUE(door.categories.isEmpty());
    const CFoldingDoorSystemObject fd;
    EXPECT_EQ(fd.opening, "Open Out");
    EXPECT_EQ(fd.threshold, "Normal");
    EXPECT_EQ(fd.roller, "Standard");
    EXPECT_EQ(CSecGlzSystemObject{}.defaultFlag, 1);
    EXPECT_EQ(CVerSldrSystemObject{}.defaultFlag, 1);
}

}  // namespace
}  // namespace qel
