/*
 * Exercises the table of six system families: their order, codes, captions and column counts, and
 * lookup by exact code. It also checks how each labour kind writes a price list into its record's
 * fields and reads it back, and the window family's row texts and default toggle. The last checks
 * cover the picture names repaired in working copies and in new records, and key allocation.
 * Labour writes are measured by comparing every serialized leaf of a filled record before and
 * after, so any stray write shows up in the count.
 */
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

#include "data/RecordFiller.h"
#include "data/SystemDoc.h"
#include "platform/JsonArchive.h"
#include "support/RecordLeaves.h"
#include "systems/SystemFamilies.h"

namespace qel::systems {
namespace {

using test::changedLeaves;
using test::Leaves;
using test::leavesOf;

// Creates the family's new record under key "1" and walks its serialize pass with RecordFiller, so
// the leaf comparison starts from a populated record rather than defaults.
std::unique_ptr<CObject> filled(const SystemFamily& f) {
    auto rec = f.makeNew(QStringLiteral("1"));
    test::RecordFiller filler(1, 1, 3000);
    rec->serialize(filler);
    return rec;
}

// code picks the family, kind is its labour kind number, prices is how many values it reads back,
// and fieldsWritten is how many leaves one setLabour call changes.
struct KindCase {
    const char* code;
    int kind;
    int prices;
    int fieldsWritten;  // the window's fixed-glass bead price goes to two fields
};

class LabourKinds : public ::testing::TestWithParam<KindCase> {};

// Each kind writes exactly its prices, in the dialog's order, into its own
// fields and nothing else.
TEST_P(LabourKinds, WritesExactlyItsFields) {
    // Prices 100, 110, 120, … are offered; each kind must write only its first c.prices of them
    // and read them back in the same order.
    const KindCase c = GetParam();
    const SystemFamily* f = familyByCode(QString::fromLatin1(c.code));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->labourKind(), c.kind);
    EXPECT_EQ(labourLabels(c.kind).size(), c.prices);

    auto rec = filled(*f);
    const Leaves before = leavesOf(*rec);
    std::vector<double> prices;
    // kMaxLabourPrices values are offered, so a kind that reads past its own count would change
    // leaves outside its fields.
    for (int i = 0; i < kMaxLabourPrices; ++i) prices.push_back(100 + 10 * i);
    f->setLabour(*rec, prices);
    const Leaves after = leavesOf(*rec);

    // On failure the names of the changed leaves are printed, joined by spaces.
    EXPECT_EQ(changedLeaves(before, after).size(), c.fieldsWritten) << changedLeaves(before, after).join(' ').toStdString();
    const std::vector<double> read = f->labour(*rec);
    ASSERT_EQ(static_cast<int>(read.size()), c.prices);
    for (int i = 0; i < c.prices; ++i) EXPECT_EQ(read[static_cast<std::size_t>(i)], 100 + 10 * i) << i;
}

// Families SF, D, FD, SG, VS and P map to labour kinds 1 to 6. Only SF writes one more field than
// it has prices (11 prices, 12 fields).
INSTANTIATE_TEST_SUITE_P(Families, LabourKinds,
                         ::testing::Values(KindCase{"SF", 1, 11, 12}, KindCase{"D", 2, 4, 4},
                                           KindCase{"FD", 3, 8, 8}, KindCase{"SG", 4, 7, 7},
                                           KindCase{"VS", 5, 3, 3}, KindCase{"P", 6, 7, 7}));

// The seventh price (7) goes to both the fixed-glass bead and the z-transom bead; every other
// price goes to one field.
TEST(SystemFamilies, WindowLabourOrderAndBeadPrices) {
    const SystemFamily& f = *familyByCode(QStringLiteral("SF"));
    CSystemObject s;
    f.setLabour(s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(s.outer.labour, 1);
    EXPECT_EQ(s.vent.labour, 2);
    EXPECT_EQ(s.vent.dummyLabour, 3);
    EXPECT_EQ(s.rebateChanger.labour, 4);
    EXPECT_EQ(s.pivotTransfer.labour, 5);
    EXPECT_EQ(s.ventBead.labour, 6);
    EXPECT_EQ(s.fixedGlassBead.labour, 7);
    EXPECT_EQ(s.zTransomBead.labour, 7);
    EXPECT_EQ(s.mullion.labour, 8);
    EXPECT_EQ(s.transom.labour, 9);
    EXPECT_EQ(s.cill.labour, 10);
    EXPECT_EQ(s.rcZTransom.labour, 11);
    // The dialog starts from the fixed-glass bead price.
    s.zTransomBead.labour = 99;
    // Reading back takes index 6 from the fixed-glass bead, so changing the z-transom bead to 99
    // is not seen.
    EXPECT_EQ(f.labour(s)[6], 7);
}

// The window family shows 7 columns and the others 4. Lookup needs the exact code: "sf" and "SLRC"
// find nothing.
TEST(SystemFamilies, TableOrderCaptionsAndColumns) {
    const auto& all = systemFamilies();
    ASSERT_EQ(all.size(), 6u);
    const char* const codes[] = {"SF", "D", "FD", "SG", "VS", "P"};
    const char* const captions[] = {"Window / Shopfront System", "Door System", "Folding Door System",
                                    "Horizontal Slider System", "Vertical Slider System", "Patio System"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_STREQ(all[i]->code(), codes[i]);
        EXPECT_STREQ(all[i]->tabCaption(), captions[i]);
        EXPECT_EQ(all[i]->columns().size(), i == 0 ? 7u : 4u);
    }
    EXPECT_EQ(familyByCode(QStringLiteral("SLRC")), nullptr);
    EXPECT_EQ(familyByCode(QStringLiteral("sf")), nullptr);
}

// The row reads: key, default flag as Y/N, name, category1, fix type text, casement type text,
// notes. Fix type 1 shows "Timber Fix" and 0 shows "Direct Fix"; casement type 1 shows "Tilt &
// Turn" and 4 shows nothing.
TEST(SystemFamilies, RowsOfWindowSystems) {
    const SystemFamily& f = *familyByCode(QStringLiteral("SF"));
    CSystemObject s;
    s.name = QStringLiteral("Casement 70");
    s.notes = QStringLiteral("n");
    s.category1 = QStringLiteral("C70");
    s.fixType = 1;
    s.casementType = 1;
    EXPECT_EQ(f.rowTexts(QStringLiteral("4"), s),
              (QStringList{"4", "Y", "Casement 70", "C70", "Timber Fix", "Tilt & Turn", "n"}));
    s.defaultFlag = 0;
    s.fixType = 0;
    s.casementType = 4;
    EXPECT_EQ(f.rowTexts(QStringLiteral("4"), s),
              (QStringList{"4", "N", "Casement 70", "C70", "Direct Fix", "", "n"}));
    // A flag other than 1 toggles to 1.
    s.defaultFlag = 7;
    // Toggling sets 1 from any other value and 0 from 1: 7 becomes 1, then 0.
    f.toggleDefault(s);
    EXPECT_EQ(s.defaultFlag, 1);
    f.toggleDefault(s);
    EXPECT_EQ(s.defaultFlag, 0);
}

// Viewing fixes picture names that are missing or belong to another family.
TEST(SystemFamilies, WorkingCopyPictureNames) {
    // A folding door without a picture gets "FDSysPic" followed by the key and ".bmp" in the copy
    // only.
    const SystemFamily& fd = *familyByCode(QStringLiteral("FD"));
    CFoldingDoorSystemObject folding;
    folding.name = QStringLiteral("F1");
    auto copy = fd.workingCopy(folding, QStringLiteral("3"));
    EXPECT_EQ(static_cast<CFoldingDoorSystemObject&>(*copy).pictureName, "FDSysPic3.bmp");
    EXPECT_EQ(folding.pictureName, "");  // the stored record waits for OK

    const SystemFamily& door = *familyByCode(QStringLiteral("D"));
    CDoorSystemObject d;
    // A door picture named outside the "SFDrSysPic" pattern is replaced in the copy, while a name
    // already in that pattern is kept, even with a different key.
    d.pictureName = QStringLiteral("Other.bmp");
    EXPECT_EQ(static_cast<CDoorSystemObject&>(*door.workingCopy(d, QStringLiteral("2"))).pictureName,
              "SFDrSysPic2.bmp");
    d.pictureName = QStringLiteral("SFDrSysPicOld.bmp");
    EXPECT_EQ(static_cast<CDoorSystemObject&>(*door.workingCopy(d, QStringLiteral("2"))).pictureName,
              "SFDrSysPicOld.bmp");

    // Empty window category pictures get "SysOCat", "SysTCat" or "SysMCat" followed by the key; a
    // category picture already set is kept.
    const SystemFamily& window = *familyByCode(QStringLiteral("SF"));
    CSystemObject w;
    w.ventCategoryPicture = QStringLiteral("Kept.bmp");
    auto viewed = window.workingCopy(w, QStringLiteral("5"));
    auto& wc = static_cast<CSystemObject&>(*viewed);
    EXPECT_EQ(wc.outerCategoryPicture, "SysOCat5.bmp");
    EXPECT_EQ(wc.ventCategoryPicture, "Kept.bmp");
    EXPECT_EQ(wc.transomCategoryPicture, "SysTCat5.bmp");
    EXPECT_EQ(wc.mullionCategoryPicture, "SysMCat5.bmp");

    // A new window record takes its picture name, system reference and category pictures from the
    // key it is made under.
    auto made = window.makeNew(QStringLiteral("9"));
    auto& fresh = static_cast<CSystemObject&>(*made);
    EXPECT_EQ(fresh.pictureName, "SysPic9.bmp");
    EXPECT_EQ(fresh.systemReference, "9");
    EXPECT_EQ(fresh.mullionCategoryPicture, "SysMCat9.bmp");
}

// With the counter at 2 and "3" taken, the next key skips to "4", and storing under "4" moves the
// counter there.
TEST(SystemFamilies, NextKeyNeverTakesATakenKey) {
    CSystemDoc doc;
    const SystemFamily& f = *familyByCode(QStringLiteral("P"));
    doc.patioSystems.counter = 2;
    doc.patioSystems.map.insert(QStringLiteral("3"), std::make_unique<CPatioSystemObject>());
    EXPECT_EQ(f.nextKey(doc), "4");
    f.store(doc, QStringLiteral("4"), f.makeNew(QStringLiteral("4")));
    EXPECT_EQ(doc.patioSystems.counter, 4);
    EXPECT_EQ(f.inKeyOrder(doc).size(), 2u);
}

}  // namespace
}  // namespace qel::systems
