/*
 * Tests material lookups made through TakeoffServices. A code search returns the first match in
 * the material map's key order, and its index follows removals, additions, clears and in-place
 * code edits. Misses give a null pointer, zero or empty text, and a services object with no
 * sources answers every lookup that way. Coloured lookups resolve a base code and a colour to a
 * variant code, price, description, bar length and picture path, falling back to base values.
 * Further tests cover splitting glass text, the first-answer helper, and reloading or saving
 * customer materials after the main material file is replaced.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "support/Seams.h"
#include "takeoff/TakeoffFixture.h"

namespace qel {
namespace {

using test::TakeoffFixture;

// Keys "1" and "3" share nothing but the code; "3" sits in bucket 0 and so
// comes first in the map's order although it was stored second.
TEST(MaterialLookup, FirstMatchFollowsTheMapOrder) {
    TakeoffFixture f;
    CMaterialObject& stored1 = f.add("1", "DUP", "stored first");
    CMaterialObject& stored2 = f.add("3", "DUP", "stored second");
    // The fixture's map orders keys by hash bucket, so "3" is listed before "1".
    ASSERT_EQ(f.materials.materials.keys(), (std::vector<QString>{"3", "1"}));

    EXPECT_EQ(f.services.GetMaterialObject("DUP"), &stored2);
    // GetItemDesc pairs a found flag with the description of the first match in map order.
    EXPECT_EQ(f.services.GetItemDesc("DUP"), std::pair(true, QStringLiteral("stored second")));

    // Every writer that changes the map keeps the index in step.
    f.materials.materials.remove("3");
    // After removing "3", the index must fall back to the entry under "1" rather than keep a
    // dangling hit.
    EXPECT_EQ(f.services.GetMaterialObject("DUP"), &stored1);
    CMaterialObject& again = f.add("11", "DUP");  // "11" hashes to bucket 0 as well
    ASSERT_EQ(f.materials.materials.keys().front(), QStringLiteral("11"));
    EXPECT_EQ(f.services.GetMaterialObject("DUP"), &again);
    // Clearing the map leaves nothing to find.
    f.materials.materials.clear();
    EXPECT_EQ(f.services.GetMaterialObject("DUP"), nullptr);
}

TEST(MaterialLookup, CodeEditedInPlace) {
    TakeoffFixture f;
    CMaterialObject& a = f.add("1", "OLD");
    EXPECT_EQ(f.services.GetMaterialObject("OLD"), &a);
    // The code is changed on the stored object without telling the map.
    a.code = "NEW";
    // A hit that no longer holds its code is never returned...
    EXPECT_EQ(f.services.GetMaterialObject("OLD"), nullptr);
    EXPECT_EQ(f.services.GetMaterialObject("NEW"), &a);
    // ...and the editor's touch() makes a renamed code visible at once.
    CMaterialObject& b = f.add("2", "OTHER");
    EXPECT_EQ(f.services.GetMaterialObject("OTHER"), &b);
    // Here touch() is called after the rename, so the new code is findable straight away.
    b.code = "LATE";
    f.materials.materials.touch();
    EXPECT_EQ(f.services.GetMaterialObject("LATE"), &b);
}

TEST(MaterialLookup, MissesAndEmptySources) {
    TakeoffFixture f;
    CMaterialObject& glass = f.add("1", "G4", "4mm float");
    glass.weightPerMetre = 10.5;
    glass.displayCategory = "Glazing";
    glass.surchargeCategory = "Glass";
    glass.uValueGlass = 1.2;

    // Codes match case-sensitively, so "g4" misses "G4".
    EXPECT_EQ(f.services.GetMaterialObject("g4"), nullptr);  // case counts
    EXPECT_EQ(f.services.GetMaterialWeight("G4"), 10.5);
    EXPECT_EQ(f.services.GetMaterialWeight("NONE"), 0.0);
    // A miss returns false together with the looked-up code as its description.
    EXPECT_EQ(f.services.GetItemDesc("NONE"), std::pair(false, QStringLiteral("NONE")));
    EXPECT_EQ(f.services.GetMaterialDisplayCategory("G4"), "Glazing");
    EXPECT_EQ(f.services.GetMaterialDisplayCategory("NONE"), "");
    // Glass category and U-value take the full "code - description" text and read the fields of
    // the part before " - ".
    EXPECT_EQ(f.services.GetGlassCategory("G4 - 4mm float"), "Glass");
    EXPECT_EQ(f.services.GetGlassCategory("G5 - other"), "");
    EXPECT_EQ(f.services.GetGlassUG("G4 - 4mm float"), 1.2);
    EXPECT_EQ(f.services.GetGlassUG("G5 - other"), 0.0);

    // A default-constructed services object has no material source, so lookups give null and
    // reload reports false.
    TakeoffServices none;
    EXPECT_EQ(none.GetMaterialObject("G4"), nullptr);
    EXPECT_FALSE(none.GetColouredMaterial("G4", "White").material);
    EXPECT_FALSE(none.ReloadCustomerMatData());
    none.SaveCustomerMatData();
}

TEST(GlassText, CodeAndDescription) {
    const QString forty = QString(40, QLatin1Char('d'));
    // The description after " - " is cut to 32 characters, so 40 'd's become 32.
    EXPECT_EQ(GetGlassCodeDesc("SB4 - " + forty), std::pair(QStringLiteral("SB4"), QString(32, QLatin1Char('d'))));
    // Only the first " - " splits the text, so the rest stays in the description.
    EXPECT_EQ(GetGlassCodeDesc("A - B - C"), std::pair(QStringLiteral("A"), QStringLiteral("B - C")));
    // Text without a separator is all code, with an empty description.
    EXPECT_EQ(GetGlassCodeDesc("PLAIN"), std::pair(QStringLiteral("PLAIN"), QString()));
}

TEST(ColouredMaterial, VariantBaseOrNothing) {
    TakeoffFixture f;
    CMaterialObject& m = f.addProfile("1", "P70");
    m.barLength = 6500.9;
    m.weightPerMetre = 1.25;
    m.pictureName = "MAT1";
    m.unit = "Bar";
    m.materialCategory = "Outer";
    m.displayCategory = "Frames";

    const ColouredMaterial brown = f.services.GetColouredMaterial("P70", "Brown");
    EXPECT_EQ(brown.resolvedCode, "P70-B");
    EXPECT_EQ(brown.sellingPrice, 12.5);
    EXPECT_EQ(brown.description, "Desc of P70 Brown");
    // The stored bar length 6500.9 comes back as the whole number 6500.
    EXPECT_EQ(brown.barLength, 6500);
    EXPECT_EQ(brown.pieceFlag, 0);
    EXPECT_EQ(brown.weightPerMetre, 1.25);
    // The picture path is the material folder joined with the picture name plus ".bmp".
    EXPECT_EQ(brown.picturePath, QDir(f.services.sources().materialFolder).filePath("MAT1.bmp"));
    EXPECT_EQ(brown.materialCategory, "Outer");
    EXPECT_EQ(brown.displayCategory, "Frames");

    const ColouredMaterial base = f.services.GetColouredMaterial("P70", "");
    EXPECT_EQ(base.resolvedCode, "P70");
    EXPECT_EQ(base.sellingPrice, 10.0);
    EXPECT_EQ(base.description, "Desc of P70");

    // A colour the material does not come in: no code, no price, but the
    // base values are there.
    const ColouredMaterial green = f.services.GetColouredMaterial("P70", "Green");
    EXPECT_FALSE(green.resolved());
    EXPECT_EQ(green.material, &m);
    EXPECT_EQ(green.sellingPrice, 0.0);
    EXPECT_EQ(green.barLength, 6500);
    // Without a matching variant, the code falls back to the base code; an unknown material
    // returns its own code.
    EXPECT_EQ(f.services.GetColouredMaterialCode("P70", "Green"), "P70");
    EXPECT_EQ(f.services.GetColouredMaterialCode("P70", "Brown"), "P70-B");
    EXPECT_EQ(f.services.GetColouredMaterialCode("NONE", "Brown"), "NONE");

    EXPECT_FALSE(f.services.GetColouredMaterial("NONE", "Brown").material);
}

TEST(ColouredMaterial, MaterialWithoutColourVariants) {
    TakeoffFixture f;
    CMaterialObject& m = f.add("1", "BARE");
    m.overrideCuttingOrder = 1;
    // A picture name of "-" yields an empty picture path.
    m.pictureName = "-";
    for (const QString& colour : {QString(), QStringLiteral("White")}) {
        const ColouredMaterial r = f.services.GetColouredMaterial("BARE", colour);
        EXPECT_EQ(r.material, &m);
        EXPECT_FALSE(r.resolved()) << colour.toStdString();
        EXPECT_EQ(r.pieceFlag, 1);  // the override flag
        EXPECT_TRUE(r.picturePath.isEmpty());
    }
    EXPECT_EQ(f.services.GetColouredMaterialCode("BARE", "White"), "BARE");
    EXPECT_EQ(f.services.GetColouredMaterialDesc("BARE", "White", false), "Desc of BARE");

    m.overrideCuttingOrder = 0;
    m.barLength = 0.0;
    EXPECT_EQ(f.services.GetColouredMaterial("BARE", "").pieceFlag, 1);  // no bar (below 1.0)
}

TEST(ColouredMaterial, Descriptions) {
    TakeoffFixture f;
    f.addProfile("1", "P70");
    EXPECT_EQ(f.services.GetColouredMaterialDesc("P70", "Brown", false), "Desc of P70 Brown");
    EXPECT_EQ(f.services.GetColouredMaterialDesc("P70", "Green", false), "Desc of P70");
    EXPECT_EQ(f.services.GetColouredMaterialDesc("P70 - anything", "Brown", true), "Desc of P70 Brown");
    // With the split flag set, " - anything" is dropped before lookup; without it the whole text
    // misses and gives empty.
    EXPECT_EQ(f.services.GetColouredMaterialDesc("P70 - anything", "Brown", false), "");
    EXPECT_EQ(f.services.GetColouredMaterialDesc("NONE", "Brown", false), "");
}

TEST(Answers, FirstAnswerOrNotRequired) {
    // Each row maps a comma list to its first entry, or "Not Required" when that entry is empty.
    const std::pair<const char*, const char*> rows[] = {
        {",YES", "Not Required"},  // a leading comma: no first answer
        {"YES,NO", "YES"},
        {"YES", "YES"},
        {"", "Not Required"},
        {"A,,B", "A"},
    };
    for (const auto& [list, first] : rows) EXPECT_EQ(firstAnswerOrNotRequired(list), first) << list;
}

// QELMat.dat replaced by a maker file while QELMatCu.dat holds three user
// materials: start-up gives them back, pictures too, and look-ups see them.
TEST(CustomerMaterials, ReloadAfterAReplacedMaterialFile) {
    TakeoffFixture f;
    const TakeoffSources& s = f.services.sources();
    ASSERT_TRUE(QDir().mkpath(s.materialFolder) && QDir().mkpath(s.custMatFolder));
    f.add("1", "MAKER");
    EXPECT_EQ(f.services.GetMaterialObject("USER5001"), nullptr);  // index built before the merge
    // The customer counter 5003 is above the main file's counter, which is what lets the reload
    // run.
    f.customerMaterials.nextUserNumber = 5003;
    for (int n = 5000; n < 5003; ++n) {
        auto m = std::make_unique<CMaterialObject>();
        m->code = QStringLiteral("USER%1").arg(n);
        m->pictureName = QStringLiteral("MAT%1").arg(n);
        // Pictures are written only to the customer folder; the reload must copy them into the
        // material folder.
        test::writeAll(QDir(s.custMatFolder).filePath(m->pictureName + ".bmp"), "BM");
        f.customerMaterials.materials.insert(QString::number(n), std::move(m));
    }

    EXPECT_TRUE(f.services.ReloadCustomerMatData());
    EXPECT_EQ(f.materials.nextUserNumber, 5003);
    ASSERT_NE(f.services.GetMaterialObject("USER5001"), nullptr);
    // The merged material is the very object stored under key "5001" in the main map.
    EXPECT_EQ(f.services.GetMaterialObject("USER5001"), f.materials.materials.get("5001"));
    EXPECT_TRUE(QFile::exists(QDir(s.materialFolder).filePath("MAT5002.bmp")));
    // Once both counters are 5003, a second reload does nothing and reports false.
    EXPECT_FALSE(f.services.ReloadCustomerMatData());  // counters equal now

    // Closing the material list mirrors them back.
    f.customerMaterials.materials.clear();
    f.customerMaterials.nextUserNumber = 5000;
    // Saving copies the three user materials and the counter 5003 back into the emptied customer
    // set.
    f.services.SaveCustomerMatData();
    EXPECT_EQ(f.customerMaterials.nextUserNumber, 5003);
    EXPECT_EQ(f.customerMaterials.materials.size(), 3u);
}

}  // namespace
}  // namespace qel
