/*
 * Tests shopfront member materials. Shopfront builds a frozen grid with two mullions and one
 * transom, gives the first mullion two material lines and a thickness of 61, and fills a material
 * map with a composite kit, its two profiles and a piece material. The free functions list
 * members, replace a member's materials and carry the new thickness into the sections.
 * CShopFrontMaterialDlg performs the same updates through a member list, a picker and a required
 * list. ManualTimers lets the tests fire the dialog's timers by hand before inspecting it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

#include "DesignFixture.h"
#include "design/DesignGrid.h"
#include "design/DesignOperations.h"
#include "design/ShopfrontMaterials.h"
#include "design/ui/CompleteMaterialList.h"
#include "design/ui/ShopFrontMaterialDlg.h"
#include "support/DialogScript.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::child;

struct Shopfront {
    CSystemObject system = test::oddSystem();
    std::unique_ptr<CT9Object> item;
    RecordMap<CMaterialObject> materials;
    DesignValues values;

    Shopfront() {
        item = test::gridItem({.width = 2000, .mullions = 2, .transoms = 1});
        // Pane 1 is made a vent before freezing, so frozen pane 1 is a vent that can carry the
        // dummy grid set later.
        item->panes[1].kind = 1;
        freezeDesign(*item, system);
        values = DesignValues::read(*item, system);
        CLengthObject* m1 = item->cutLengths.get(mullionRecordName(1));
        // Two lines, MA at 30 and MB at 31, stored in the member's material records.
        storeAdditionalRows(m1->materials,
                            {{QStringLiteral("MA"), QStringLiteral("Mullion A"), {}, {}, 30, 0},
                             {QStringLiteral("MB"), QStringLiteral("Mullion B"), {}, {}, 31, 0}},
                            true, false);
        // 61 is 30 + 31, the sum of the two lines.
        m1->thickness = 61;
        // Key "1" is the composite; transferring it brings P7 (17) and P9 (19) into the required
        // list, as the composite test shows.
        material("1", "KPMX9", "Kit,P7,P9", 0, 0);
        material("2", "P7", "Profile 7", 17, 0);
        material("3", "P9", "Profile 9", 19, 0);
        material("4", "H1", "Handle", 0, 1);
    }
    // A nonzero piece count marks a material taken in pieces rather than in lengths.
    void material(const char* key, const char* code, const char* desc, double thickness, int pieces) {
        auto m = std::make_unique<CMaterialObject>();
        m->code = QString::fromLatin1(code);
        m->description = QString::fromLatin1(desc);
        m->thickness = thickness;
        m->materialInPieces = static_cast<std::uint16_t>(pieces);
        materials.insert(QString::fromLatin1(key), std::move(m));
    }
    // Looks the record up on each call, so it reflects the record after an update has replaced its
    // materials.
    CLengthObject& m1() { return *item->cutLengths.get(mullionRecordName(1)); }
};

// Finds a member row by the name in column 1; it returns -1 when the name is absent.
int rowOf(QTreeView* view, const QString& name) {
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, 1).data().toString() == name) return r;
    return -1;
}

TEST(ShopfrontMaterials, RowsAndUpdate) {
    Shopfront s;
    const auto members = membersInNumberOrder(*s.item);
    ASSERT_GE(members.size(), 3u);
    // Members come strictly in ascending number order.
    for (std::size_t i = 1; i < members.size(); ++i) EXPECT_LT(members[i - 1]->number, members[i]->number);
    // Columns 3 and 4 of a member's row hold its thickness and its material codes, joined by ", ".
    EXPECT_EQ(memberRowTexts(s.m1(), 1).mid(3, 2), (QStringList{"61", "MA, MB"}));

    // Gives pane 1 a dummy grid, so the test can show that a thickness change clears it.
    s.item->frozenPanes[1].fill = 1;
    s.item->frozenPanes[1].dummyMullionCount = 2;
    s.item->frozenPanes[1].dummyMullionFromFrame[0] = 500;
    // Replacing the lines with MB alone at 31 returns false when the member is not a 100 mm
    // transom; one line remains.
    EXPECT_FALSE(updateMemberMaterials(s.m1(), {{QStringLiteral("MB"), {}, {}, {}, 31, 0}}, 31));
    EXPECT_EQ(s.m1().materials.counter, 1);
    // Mullion 1's section takes the new 31 and is flagged as differing, and the dummy grid on the
    // pane beside it is removed.
    afterMemberMaterials(*s.item, s.values, true);
    EXPECT_EQ(s.item->mullionSections[0].thickness, 31);
    EXPECT_EQ(s.item->mullionSections[0].thicknessDiffers, 1);  // drawn highlighted
    EXPECT_EQ(s.item->frozenPanes[1].fill, 0);
    EXPECT_EQ(s.item->frozenPanes[1].dummyMullionCount, 0);
    EXPECT_EQ(s.item->frozenPanes[1].dummyMullionFromFrame[0], 0);

    // With transom100 set, the update returns true even with no lines; the dialog warns on that
    // case.
    s.m1().cut.transom100 = 1;
    EXPECT_TRUE(updateMemberMaterials(s.m1(), {}, 0));
}

// Opened on mullion 1, the dialog preselects it: removing MA leaves 31, and Update writes MB back
// under key "1".
TEST(ShopFrontMaterialDlg, RemoveOneOfTwoAndUpdate) {
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    Shopfront s;
    CShopFrontMaterialDlg dlg(*s.item, s.materials, mullionRecordName(1));
    timers.fireAll();
    // Preselected: the member's lines fill the required list.
    EXPECT_EQ(dlg.required()->model().rowCount(), 2);
    EXPECT_EQ(child<QLineEdit>(dlg, "totalThickness")->text(), QStringLiteral("61"));
    // Composites first.
    EXPECT_EQ(dlg.picker()->model().materialAt(0)->code, QStringLiteral("KPMX9"));

    child<QTableView>(dlg, "requiredList")->selectRow(0);
    child<QPushButton>(dlg, "removeButton")->click();
    EXPECT_EQ(dlg.total(), 31);
    child<QPushButton>(dlg, "updateButton")->click();
    EXPECT_TRUE(dlg.updated());
    ASSERT_EQ(s.m1().materials.map.size(), 1u);
    EXPECT_EQ(s.m1().materials.map.get(QStringLiteral("1"))->code, QStringLiteral("MB"));
    EXPECT_EQ(s.m1().thickness, 31);
    // After a successful update the required list is emptied and the member list's codes column
    // shows the new line.
    EXPECT_EQ(dlg.required()->model().rowCount(), 0);
    QTreeView* members = child<QTreeView>(dlg, "memberList");
    EXPECT_EQ(members->model()->index(rowOf(members, mullionRecordName(1)), 4).data().toString(), QStringLiteral("MB"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Opened without a member, Update first refuses; then a composite is transferred to transom 1.
TEST(ShopFrontMaterialDlg, CompositeTransferRemoveAllAndWarnings) {
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    Shopfront s;
    CShopFrontMaterialDlg dlg(*s.item, s.materials);
    timers.fireAll();
    child<QPushButton>(dlg, "updateButton")->click();
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Select Item to Update.!!!"));
    EXPECT_FALSE(dlg.updated());

    QTreeView* members = child<QTreeView>(dlg, "memberList");
    const QString t1 = transomRecordName(1);
    members->setCurrentIndex(members->model()->index(rowOf(members, t1), 0));
    child<QPushButton>(dlg, "selectButton")->click();
    // The composite brings its two profiles, each with its thickness.
    dlg.picker()->view()->selectRow(0);
    child<QPushButton>(dlg, "inLengthButton")->click();
    EXPECT_EQ(dlg.required()->model().rowCount(), 3);
    // The transom's own 67 plus the profiles' 17 and 19 gives the 103 stored by the update.
    EXPECT_EQ(dlg.total(), 67 + 17 + 19);

    // A 100 mm transom warns after the update.
    s.item->cutLengths.get(t1)->cut.transom100 = 1;
    child<QPushButton>(dlg, "updateButton")->click();
    EXPECT_EQ(s.item->cutLengths.get(t1)->thickness, 103);
    EXPECT_TRUE(messages.shown.last().startsWith(QStringLiteral("WARNING : You have updated a 100mm Transome!!!")));

    members->setCurrentIndex(members->model()->index(rowOf(members, mullionRecordName(1)), 0));
    // Remove All acts on the current member straight away, clearing its materials and zeroing its
    // thickness without Update.
    child<QPushButton>(dlg, "removeAllButton")->click();
    EXPECT_EQ(s.m1().materials.map.size(), 0u);
    EXPECT_EQ(s.m1().thickness, 0);
}

TEST(ShopfrontMaterials, DoubleClickNearAPaneSideFindsItsMember) {
    Shopfront s;
    const PaneRecord& p = s.item->frozenPanes[0];
    const int midY = (p.y1 + p.y2) / 2;
    // Points 3 inside the right side and 2 inside the left side find the adjoining members; the
    // pane centre finds none.
    EXPECT_EQ(memberNear(*s.item, p.x2 - 3, midY), s.m1().number);  // the first mullion
    EXPECT_EQ(memberNear(*s.item, p.x1 + 2, midY), p.leftMember);
    EXPECT_FALSE(memberNear(*s.item, (p.x1 + p.x2) / 2, midY).has_value());
}

}  // namespace
}  // namespace qel
