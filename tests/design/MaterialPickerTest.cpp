/*
 * Tests how materials are chosen, ordered and moved by the picker. It covers the key lists for all
 * materials, for composites first and for a cutting report, and the category drop-down. It also
 * covers MaterialTableModel's category-first sort and transfers into in-length and in-piece lists.
 * KPMX composites, whose descriptions list component codes after the first comma, are covered as
 * well. The last two tests cover the icon cache reading a picture folder and the
 * CCompleteMaterialList widget, which combines the picker table, the category combo and the target
 * lists.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "data/MaterialIcons.h"
#include "data/MaterialTableModel.h"
#include "design/MaterialPicker.h"
#include "design/ui/CompleteMaterialList.h"
#include "support/DialogScript.h"
#include "support/Seams.h"

namespace qel {
namespace {

// Keys run "1", "2", … in insertion order; with no description given it becomes "Desc " plus the
// code.
struct Materials {
    RecordMap<CMaterialObject> map;
    int next = 0;

    CMaterialObject& add(const QString& code, const QString& description = QString(), int inPieces = 0,
                         const QString& category = QString()) {
        auto m = std::make_unique<CMaterialObject>();
        m->code = code;
        m->description = description.isEmpty() ? QStringLiteral("Desc ") + code : description;
        m->materialInPieces = static_cast<std::uint16_t>(inPieces);
        m->surchargeCategory = category;
        return map.insert(QString::number(++next), std::move(m));
    }
};

// Maps material keys back to codes so orders can be compared as readable lists.
QStringList codes(const RecordMap<CMaterialObject>& map, const std::vector<QString>& keys) {
    QStringList out;
    for (const QString& k : keys) out << map.get(k)->code;
    return out;
}

TEST(MaterialPicker, EmptyDatabase) {
    RecordMap<CMaterialObject> map;
    EXPECT_TRUE(pickerKeysAll(map).empty());
    // Even an empty database offers the DEFAULT category.
    EXPECT_EQ(pickerCategories(map, {}), QStringList{QStringLiteral("DEFAULT")});
}

TEST(MaterialPicker, FillsAndCategories) {
    Materials m;
    m.add(QStringLiteral("P1"), {}, 0, QStringLiteral("Profile"));
    m.add(QStringLiteral("KPMX1"), QStringLiteral("Kit,A1,B2"));
    m.add(QStringLiteral("H1"), {}, 1, QStringLiteral("profile"));
    m.add(QStringLiteral("H2"), {}, 1, QStringLiteral("Handle"));
    m.add(QStringLiteral("P2"), {}, 0, QStringLiteral("Handle"));
    EXPECT_EQ(codes(m.map, pickerKeysAll(m.map)), (QStringList{"P1", "KPMX1", "H1", "H2", "P2"}));
    // KPMX1 moves ahead; the others keep key order.
    EXPECT_EQ(codes(m.map, pickerKeysCompositesFirst(m.map)), (QStringList{"KPMX1", "P1", "H1", "H2", "P2"}));
    // First met, one per text in any letter case.
    EXPECT_EQ(pickerCategories(m.map, pickerKeysAll(m.map)), (QStringList{"DEFAULT", "Profile", "", "Handle"}));

    // A report's materials: cut lengths in the cut map's order, then pieces
    // in key order; the drop-down from those rows only.
    CuttingMap cuts;
    // NOPE has no material and is dropped from the report list.
    for (const char* code : {"P2", "NOPE", "P1"}) {
        auto c = std::make_unique<CCuttingObject>();
        c->cuts = {1000};
        cuts.insert(QString::fromLatin1(code), std::move(c));
    }
    PieceMap pieces;
    pieces.insert(QStringLiteral("H2"), std::make_unique<CAddMatPcObject>());
    const auto report = pickerKeysForReport(m.map, cuts, pieces);
    QStringList cutOrder;
    // The expected order is read from the cut map itself, so the test does not depend on how
    // CuttingMap orders its keys.
    cuts.forEachRecord([&](const QString& k, const CCuttingObject&) {
        if (k != QLatin1String("NOPE")) cutOrder << k;
    });
    EXPECT_EQ(codes(m.map, report), cutOrder + QStringList{"H2"});
    EXPECT_EQ(pickerCategories(m.map, report).size(), 3);  // DEFAULT, the two of P1, P2 and H2
}

TEST(MaterialPicker, SortPutsTheCategoryFirstInKeyOrder) {
    Materials m;
    m.add(QStringLiteral("A"), {}, 0, QStringLiteral("Glass"));
    m.add(QStringLiteral("B"), {}, 0, QStringLiteral("Bead"));
    m.add(QStringLiteral("C"), {}, 0, QStringLiteral("Glass"));
    m.add(QStringLiteral("D"), {}, 0, QStringLiteral("glass"));
    MaterialTableModel model(m.map, completeMaterialColumns({}));
    // The match is case-sensitive: D in "glass" stays behind B. DEFAULT below brings back plain
    // key order.
    model.showFirst(MaterialSortField::SurchargeCategory, QStringLiteral("Glass"));
    EXPECT_EQ(codes(m.map, model.keys()), (QStringList{"A", "C", "B", "D"}));
    model.showFirst(MaterialSortField::SurchargeCategory, QStringLiteral("DEFAULT"));
    EXPECT_EQ(codes(m.map, model.keys()), (QStringList{"A", "B", "C", "D"}));
}

TEST(MaterialPicker, TransferKindsAndComposites) {
    Materials m;
    m.add(QStringLiteral("LEN"));
    m.add(QStringLiteral("PCE"), {}, 1);
    m.add(QStringLiteral("a1"), {}, 1);
    m.add(QStringLiteral("B2"), {}, 1);
    m.add(QStringLiteral("KPMX-OK"), QStringLiteral(" Kit of two , A1 , B2 "), 1);
    m.add(QStringLiteral("KPMX-MIX"), QStringLiteral("Kit,MISSING,LEN,B2"), 1);
    m.add(QStringLiteral("KPMX-NONE"), QStringLiteral("Just a text"), 1);
    MaterialTableModel model(m.map, completeMaterialColumns({}));
    model.showKeys(pickerKeysAll(m.map));
    // Row of the material with this code, or -1 if it is not shown.
    const auto row = [&](const char* code) {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.materialAt(r)->code == QLatin1String(code)) return r;
        return -1;
    };
    struct Case {
        const char* code;
        bool inLength;
        QStringList added;
        int wrongKind;
    } cases[] = {
        {"LEN", true, {"LEN"}, 0},
        {"LEN", false, {}, 0},
        {"PCE", true, {}, 0},
        {"PCE", false, {"PCE"}, 0},
        {"KPMX-OK", false, {"a1", "B2"}, 0},
        {"KPMX-OK", true, {}, 0},  // the composite itself is a piece material
        {"KPMX-MIX", false, {"B2"}, 1},
        {"KPMX-NONE", false, {}, 0},
    };
    for (const Case& c : cases) {
        const PickerTransfer t = transferFromPicker(model, row(c.code), c.inLength);
        QStringList added;
        for (const CMaterialObject* x : t.materials) added << x->code;
        EXPECT_EQ(added, c.added) << c.code << c.inLength;
        EXPECT_EQ(t.wrongKindComponents, c.wrongKind) << c.code;
    }
    // No row selected (-1) transfers nothing.
    EXPECT_TRUE(transferFromPicker(model, -1, true).materials.empty());

    // With both options eight columns result; the wide description column is 230 wide, and column
    // 6 shows PCE's (key "2") in-pieces value as "1".
    const MaterialColumns cols = completeMaterialColumns({.wideDescription = true, .barLength = true});
    ASSERT_EQ(cols.size(), 8u);
    EXPECT_EQ(cols[2].width, 230);
    EXPECT_EQ(cols[7].title, QStringLiteral("InLenDef"));
    EXPECT_EQ(cols[6].text(QString(), *m.map.get(QStringLiteral("2"))), QStringLiteral("1"));
}

TEST(MaterialPicker, IconsFromTheFolder) {
    QTemporaryDir dir;
    QImage small(32, 32, QImage::Format_RGB32);
    small.fill(Qt::white);
    small.setPixelColor(0, 0, Qt::black);
    ASSERT_TRUE(small.save(dir.filePath(QStringLiteral("Icon.BMP")), "BMP"));
    QImage large(64, 48, QImage::Format_RGB32);
    large.fill(Qt::red);
    ASSERT_TRUE(large.save(dir.filePath(QStringLiteral("big.bmp")), "BMP"));
    ASSERT_TRUE(small.save(dir.filePath(QStringLiteral("secret.bmp")), "BMP"));
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    // The cache starts on an empty subfolder and is moved to the picture folder before the
    // lookups.
    MaterialIconCache icons(dir.filePath(QStringLiteral("sub")));

    struct Case {
        const char* picture;
        bool icon;
    } cases[] = {{"icon", true}, {"BIG", true}, {"missing", false}, {"../secret", false}, {"", false}};
    icons.setFolder(dir.path());
    for (const Case& c : cases) {
        CMaterialObject m;
        m.pictureName = QString::fromLatin1(c.picture);
        const QImage img = pickerIcon(icons, m);
        EXPECT_EQ(!img.isNull(), c.icon) << c.picture;
        if (img.isNull()) continue;
        // The 64 by 48 picture comes back scaled to 32 by 32.
        EXPECT_EQ(img.size(), QSize(32, 32)) << c.picture;
    }
    CMaterialObject m;
    m.pictureName = QStringLiteral("icon");
    const QImage img = pickerIcon(icons, m);
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);  // black shows through
    // White stays fully opaque.
    EXPECT_EQ(qAlpha(img.pixel(1, 1)), 255);
}

TEST(CompleteMaterialListTest, FillSortTransferRemove) {
    test::ScriptedMessages messages;
    Materials m;
    m.add(QStringLiteral("A"), {}, 0, QStringLiteral("Glass"));
    m.add(QStringLiteral("B"), {}, 1, QStringLiteral("Bead"));
    m.add(QStringLiteral("C"), {}, 0, QStringLiteral("Glass"));
    m.add(QStringLiteral("KPMX9"), QStringLiteral("Kit,A,B"), 1, QStringLiteral("Kit"));
    CCompleteMaterialList picker(m.map, {});
    // A length target labelled Thk with no extra columns, and a Qty target with one extra Colour
    // column.
    MaterialTargetList lengths(QStringLiteral("Thk"), {}, false);
    MaterialTargetList every(QStringLiteral("Qty"), {QStringLiteral("Colour")}, true);
    picker.fillAll();
    QTableView* view = test::child<QTableView>(picker, "materialList");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->rowCount(), 4);
    EXPECT_TRUE(view->isColumnHidden(3));  // "BMP"
    // DEFAULT, Glass, Bead and Kit.
    EXPECT_EQ(test::comboOf(picker, "categoryCombo")->count(), 4);

    // Nothing selected: nothing moves.
    EXPECT_EQ(picker.transfer(lengths, true, 5), 0);
    test::choose(picker, "categoryCombo", QStringLiteral("Bead"));
    test::child<QPushButton>(picker, "sortButton")->click();
    // After sorting by Bead the rows are B, A, C, KPMX9, which the row numbers below rely on.
    EXPECT_EQ(picker.model().materialAt(0)->code, QStringLiteral("B"));

    view->selectRow(0);  // B, a piece material
    // A piece material is refused by the length target.
    EXPECT_EQ(picker.transfer(lengths, true, 5), 0);
    EXPECT_EQ(picker.transfer(every, false, 2, {QStringLiteral("White")}), 1);
    view->selectRow(3);  // KPMX9: A is a length material
    // KPMX9 moves only B, because A is a length material, and one message reports the bad
    // composite.
    EXPECT_EQ(picker.transfer(every, false, 3), 1);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Error in KPMX material.!!!")});
    view->selectRow(1);  // A
    picker.transfer(lengths, true, 51);
    picker.transfer(lengths, true, 53);
    // Two transfers of A give two rows, 51 and 53.
    EXPECT_EQ(lengths.model().total(), 104);
    EXPECT_EQ(every.model().rows()[0].extras, QStringList{QStringLiteral("White")});
    // The extra value given at transfer appears in column 5.
    EXPECT_EQ(every.model().data(every.model().index(0, 5), Qt::DisplayRole).toString(), QStringLiteral("White"));

    lengths.view()->selectAll();
    lengths.removeSelected();  // the first selected only
    EXPECT_EQ(lengths.model().total(), 53);
    every.view()->selectAll();
    // This list, built with true as its last argument, loses every selected row, where the length
    // list lost one.
    every.removeSelected();
    EXPECT_EQ(every.model().rowCount(), 0);
}

}  // namespace
}  // namespace qel
