/*
 * Tests the additional-material and external-material rules and the dialogs built on them. Free
 * functions turn a MaterialList of order lines into rows and back, and a flag chooses where each
 * row's number is stored. The dialogs are driven through their named child widgets. ManualTimers
 * holds back the picker's deferred fill until fireAll. ScriptedMessages records message texts in
 * place of showing boxes. ModalScript runs a lambda inside a dialog that the edit functions open
 * modally. The cancel cases show that edits reach the lists only when the dialog is accepted.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeView>

#include "data/OrderObject.h"
#include "data/T9Object.h"
#include "design/ExtraMaterials.h"
#include "design/ui/CompleteMaterialList.h"
#include "design/ui/MaterialDialogs.h"
#include "support/DialogScript.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::child;

// Stores each material under the next key "1", "2", …, and returns it so a test can set more
// fields, as the thickness in the order-mode test.
struct Database {
    RecordMap<CMaterialObject> map;
    int next = 0;
    CMaterialObject& add(const QString& code, int inPieces = 0, double barLength = 0,
                         const QString& category = QStringLiteral("Profile")) {
        auto m = std::make_unique<CMaterialObject>();
        m->code = code;
        m->description = QStringLiteral("Desc ") + code;
        m->materialInPieces = static_cast<std::uint16_t>(inPieces);
        m->barLength = barLength;
        m->surchargeCategory = category;
        m->pictureName = QStringLiteral("-");
        return map.insert(QString::number(++next), std::move(m));
    }
};

// Inserts an order line and raises the counter to at least the key's number, as if the list had
// been saved with that key.
void line(MaterialList& list, const QString& key, const QString& code, int thickness, int quantity, int em = 0) {
    auto m = std::make_unique<COrderMaterialObject>();
    m->code = code;
    m->thickness = thickness;
    m->quantity = quantity;
    m->emFlag = em;
    list.map.insert(key, std::move(m));
    list.counter = std::max(list.counter, key.toInt());
}

// One sorted "key=code/thickness/quantity/emFlag" text per line, so comparisons do not depend on
// the map's iteration order.
QStringList keysAndCodes(const MaterialList& list) {
    QStringList out;
    list.map.forEachRecord([&](const QString& k, const COrderMaterialObject& m) {
        out << k + QLatin1Char('=') + m.code + QLatin1Char('/') + QString::number(m.thickness) + QLatin1Char('/') +
                   QString::number(m.quantity) + QLatin1Char('/') + QString::number(m.emFlag);
    });
    out.sort();
    return out;
}

// selectRow alone does not emit clicked, so the signal is sent by hand after selecting the row
// whose material has the code.
void selectPickerRow(CAddAdditionalMaterialDlg& dlg, const QString& code) {
    QTableView* view = dlg.picker()->view();
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (dlg.picker()->model().materialAt(r)->code == code) {
            view->selectRow(r);
            emit view->clicked(view->model()->index(r, 0));
            return;
        }
    // Records a failure but lets the test go on.
    ADD_FAILURE() << "no row " << code.toStdString();
}

// ---- core

TEST(ExtraMaterials, RowsReadInKeyOrderAndStoredFromOne) {
    MaterialList list;
    line(list, QStringLiteral("7"), QStringLiteral("C"), 300, 0, 1);
    line(list, QStringLiteral("2"), QStringLiteral("A"), 100, 0, 0);
    line(list, QStringLiteral("10"), QStringLiteral("D"), 400, 0, 1);
    // Rows come in numeric key order 2, 7, 10 rather than text order "10", "2", "7", so A is
    // first, and D from key 10 is last with its thickness 400 as number.
    const auto rows = additionalRows(list, true);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].code, QStringLiteral("A"));
    EXPECT_EQ(rows[2].number, 400);

    // Storing renumbers from "1" and sets counter to the row count. With true, false the number
    // goes to thickness, quantity becomes 0 and the flag is dropped. With false, true the number
    // goes to quantity, thickness becomes 0 and each row's flag returns.
    storeAdditionalRows(list, rows, true, false);
    EXPECT_EQ(list.counter, 3);
    EXPECT_EQ(keysAndCodes(list), (QStringList{"1=A/100/0/0", "2=C/300/0/0", "3=D/400/0/0"}));
    storeAdditionalRows(list, rows, false, true);
    EXPECT_EQ(keysAndCodes(list), (QStringList{"1=A/0/100/0", "2=C/0/300/1", "3=D/0/400/1"}));

    // The order's in-length list: the length in the quantity, the thickness
    // beside it, both read back as they were.
    MaterialList order;
    line(order, QStringLiteral("1"), QStringLiteral("P"), 70, 2400, 1);
    // With the third argument true the number is read from the quantity (2400) and the thickness
    // travels alongside.
    const auto orderRows = additionalRows(order, true, true);
    ASSERT_EQ(orderRows.size(), 1u);
    EXPECT_EQ(orderRows[0].number, 2400);
    EXPECT_EQ(orderRows[0].thickness, 70);
    storeAdditionalRows(order, orderRows, true, true);
    EXPECT_EQ(keysAndCodes(order), (QStringList{"1=P/70/2400/1"}));

    struct Case {
        int qty, length;
        bool allowed;
    } cases[] = {{1, 1, true}, {0, 1200, false}, {3, 0, false}, {-1, 5, false}, {3, 1200, true}};
    // An in-length transfer needs both a positive quantity and a positive length; any zero or
    // negative value is refused.
    for (const Case& c : cases) EXPECT_EQ(inLengthTransferAllowed(c.qty, c.length), c.allowed) << c.qty << c.length;
    EXPECT_FALSE(inPieceTransferAllowed(0));
    EXPECT_TRUE(inPieceTransferAllowed(1));
}

TEST(ExtraMaterials, ExternalRules) {
    // Fields in order: code, description, category, quantity, unit, price, matching the texts
    // checked below.
    const ExternalRow good{QStringLiteral("S1"), QStringLiteral("Skip"), QStringLiteral("Hire"), 2,
                           QStringLiteral("No"), 45.5};
    struct Case {
        void (*change)(ExternalRow&);
        bool common;
        const char* says;  // empty: accepted
    } cases[] = {
        {[](ExternalRow&) {}, false, ""},
        {[](ExternalRow& r) { r.category.clear(); }, false, ""},
        {[](ExternalRow& r) { r.category.clear(); }, true, "Category"},
        {[](ExternalRow& r) { r.code = QStringLiteral("  "); }, false, "Code"},
        {[](ExternalRow& r) { r.description.clear(); }, false, "Description"},
        {[](ExternalRow& r) { r.quantity = 0; }, false, "Qty"},
        {[](ExternalRow& r) { r.unit.clear(); }, false, "Unit"},
        {[](ExternalRow& r) { r.price = 0; }, true, "Price"},
    };
    // Each case starts from a fresh copy of the good row, so only one field is wrong at a time.
    for (const Case& c : cases) {
        ExternalRow r = good;
        c.change(r);
        const QString problem = externalRowProblem(r, c.common);
        if (*c.says == 0)
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(QLatin1String(c.says))) << c.says << " " << problem.toStdString();
    }
    // Quantity shows as an integer and price with two decimals: 45.5 becomes "45.50".
    EXPECT_EQ(externalRowTexts(good), (QStringList{"S1", "Skip", "Hire", "2", "No", "45.50"}));

    std::vector<ExternalRow> rows(4, good);
    rows[0].category = QStringLiteral("B");
    rows[1].category = QStringLiteral("A");
    rows[2].category = QString();
    rows[3].category = QStringLiteral("A");
    rows[3].code = QStringLiteral("S2");
    // DEFAULT comes first, then categories in first-met order; the empty category of the third row
    // is not listed.
    EXPECT_EQ(externalCategories(rows), (QStringList{"DEFAULT", "B", "A"}));
    const auto sorted = externalRowsCategoryFirst(rows, QStringLiteral("A"));
    QStringList order;
    for (const auto& r : sorted) order << r.code + r.category;
    // Rows of category A come first in their own order (S1A, S2A), then the rest as they stood: B,
    // then the uncategorised row.
    EXPECT_EQ(order, (QStringList{"S1A", "S2A", "S1B", "S1"}));

    MaterialList stored;
    storeExternalRows(stored, rows);
    EXPECT_EQ(externalRows(stored), rows);
    // Keys run from "1", so the fourth row sits under "4", its unit "No" kept in textValue.
    EXPECT_EQ(stored.map.get(QStringLiteral("4"))->textValue, QStringLiteral("No"));
}

// ---- the additional material dialog

TEST(AdditionalMaterialDlg, RefusedInputsAddNothing) {
    test::ManualTimers timers;
    Database db;
    // LEN is a length material with a 6500 bar; PCE, with materialInPieces 1, is a piece material.
    db.add(QStringLiteral("LEN"), 0, 6500);
    db.add(QStringLiteral("PCE"), 1);
    MaterialList lengths, pieces;
    CAddAdditionalMaterialDlg dlg(db.map, lengths, pieces, true);
    // The picker is filled by a timer, so rows only exist after this.
    timers.fireAll();
    struct Case {
        const char* code;
        int qty, length;
        const char* button;
        int lengthRows, pieceRows;
    } cases[] = {
        {"LEN", 1, 0, "inLengthButton", 0, 0},
        {"LEN", 0, 1200, "inLengthButton", 0, 0},
        {"PCE", 1, 1200, "inLengthButton", 0, 0},  // a piece material, silently
        {"LEN", 0, 0, "inPiecesButton", 0, 0},
        {"LEN", 1, 0, "inPiecesButton", 0, 0},  // a length material refused as pieces
    };
    test::ScriptedMessages messages;
    for (const Case& c : cases) {
        selectPickerRow(dlg, QString::fromLatin1(c.code));
        child<QSpinBox>(dlg, "lengthQty")->setValue(c.qty);
        // Both quantity boxes get the same value, so whichever button a case presses sees it.
        child<QSpinBox>(dlg, "pieceQty")->setValue(c.qty);
        child<QSpinBox>(dlg, "lengthEdit")->setValue(c.length);
        child<QPushButton>(dlg, c.button)->click();
        EXPECT_EQ(dlg.lengthList()->model().rowCount(), c.lengthRows) << c.code << c.qty << c.length;
        EXPECT_EQ(dlg.pieceList()->model().rowCount(), c.pieceRows) << c.code << c.qty << c.length;
    }
    // Every refusal above is silent: no message is shown.
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The order's in-length list keeps each length in the line's quantity and
// the material's cut thickness beside it.
TEST(AdditionalMaterialDlg, OrderModeTransfersAndRebuildsOnOk) {
    test::ManualTimers timers;
    Database db;
    // The thickness 70 is what each in-length line takes on when transferred in order mode.
    db.add(QStringLiteral("LEN"), 0, 6500).thickness = 70.0;
    db.add(QStringLiteral("PCE"), 1);
    COrderObject order;
    line(order.additionalInLength, QStringLiteral("4"), QStringLiteral("OLD"), 70, 2400, 1);
    CAddAdditionalMaterialDlg dlg(db.map, order.additionalInLength, order.additionalInPiece, true);
    EXPECT_FALSE(child<QCheckBox>(dlg, "extraMaterial")->isHidden());
    ASSERT_EQ(dlg.lengthList()->model().rowCount(), 1);
    // In order mode the existing line's number is its quantity, 2400.
    EXPECT_EQ(dlg.lengthList()->model().rows()[0].number, 2400.0);
    EXPECT_EQ(dlg.picker()->model().rowCount(), 0);  // filled by timer 50
    timers.fireAll();
    EXPECT_EQ(dlg.picker()->model().rowCount(), 2);

    // A click puts the bar length into "Length:".
    selectPickerRow(dlg, QStringLiteral("LEN"));
    EXPECT_EQ(child<QSpinBox>(dlg, "lengthEdit")->value(), 6500);
    child<QSpinBox>(dlg, "lengthQty")->setValue(3);
    child<QSpinBox>(dlg, "lengthEdit")->setValue(1200);
    child<QCheckBox>(dlg, "extraMaterial")->setChecked(true);
    // Quantity 3 adds three rows of 1200 (one row became four), with the extra-material box
    // checked.
    child<QPushButton>(dlg, "inLengthButton")->click();
    EXPECT_EQ(dlg.lengthList()->model().rowCount(), 4);
    // After a transfer the quantity resets to 1 and the length to 0.
    EXPECT_EQ(child<QSpinBox>(dlg, "lengthQty")->value(), 1);
    EXPECT_EQ(child<QSpinBox>(dlg, "lengthEdit")->value(), 0);

    selectPickerRow(dlg, QStringLiteral("PCE"));
    child<QSpinBox>(dlg, "pieceQty")->setValue(5);
    child<QPushButton>(dlg, "inPiecesButton")->click();
    EXPECT_EQ(dlg.pieceList()->model().rowCount(), 1);

    // "<< Remove" takes every selected row: the old line goes.
    QTableView* lengths = child<QTableView>(dlg, "inLengthList");
    lengths->selectRow(0);
    child<QPushButton>(dlg, "removeLengthButton")->click();
    EXPECT_EQ(dlg.lengthList()->model().rowCount(), 3);

    // Accepting rebuilds both lists from key "1". The three LEN lines carry thickness 70, length
    // 1200 and flag 1 from the checked box. The old key "4" line is gone, and the counter is 3.
    dlg.accept();
    EXPECT_EQ(order.additionalInLength.counter, 3);
    EXPECT_EQ(keysAndCodes(order.additionalInLength),
              (QStringList{"1=LEN/70/1200/1", "2=LEN/70/1200/1", "3=LEN/70/1200/1"}));
    EXPECT_EQ(keysAndCodes(order.additionalInPiece), (QStringList{"1=PCE/0/5/0"}));
}

TEST(AdditionalMaterialDlg, DesignModeStoresNoFlagAndCancelKeepsAll) {
    test::ManualTimers timers;
    Database db;
    db.add(QStringLiteral("LEN"), 0, 6500);
    CT9Object item;
    line(item.inLengthMaterials, QStringLiteral("1"), QStringLiteral("OLD"), 500, 0, 1);
    {
        CAddAdditionalMaterialDlg dlg(db.map, item.inLengthMaterials, item.inPieceMaterials, false);
        timers.fireAll();
        // The last constructor argument false hides the extra-material box, which order mode
        // showed.
        EXPECT_TRUE(child<QCheckBox>(dlg, "extraMaterial")->isHidden());
        selectPickerRow(dlg, QStringLiteral("LEN"));
        child<QPushButton>(dlg, "inLengthButton")->click();
        // Cancelling returns Rejected and leaves the item's list exactly as it was, flag 1
        // included.
        EXPECT_EQ(test::pressCancel(dlg), int(QDialog::Rejected));
    }
    EXPECT_EQ(keysAndCodes(item.inLengthMaterials), (QStringList{"1=OLD/500/0/1"}));

    // Runs inside the dialog that editItemAdditionalMaterials opens; pressing OK makes that call
    // return true.
    test::ModalScript script([&](QDialog& d) {
        auto& dlg = dynamic_cast<CAddAdditionalMaterialDlg&>(d);
        timers.fireAll();
        selectPickerRow(dlg, QStringLiteral("LEN"));
        child<QPushButton>(dlg, "inLengthButton")->click();
        return test::pressOk(dlg);
    });
    EXPECT_TRUE(editItemAdditionalMaterials(item, db.map, nullptr));
    // After OK the old line's flag is cleared, and LEN is stored with the bar length the click put
    // into "Length:" (6500) as thickness.
    EXPECT_EQ(keysAndCodes(item.inLengthMaterials), (QStringList{"1=OLD/500/0/0", "2=LEN/6500/0/0"}));
}

TEST(AdditionalMaterialDlg, RestrictedToAReportUntilSort) {
    test::ManualTimers timers;
    Database db;
    db.add(QStringLiteral("A"));
    db.add(QStringLiteral("B"));
    // A and B are length materials and C a piece material; only B has a cut entry and the piece
    // map is empty.
    db.add(QStringLiteral("C"), 1);
    CuttingMap cuts;
    auto cut = std::make_unique<CCuttingObject>();
    cut->cuts = {1000};
    cuts.insert(QStringLiteral("B"), std::move(cut));
    PieceMap pieces;
    COrderObject order;
    // Starting at -1 makes the checks fail if the script never ran.
    int rows = -1, afterSort = -1;
    test::ModalScript script([&](QDialog& d) {
        auto& dlg = dynamic_cast<CAddAdditionalMaterialDlg&>(d);
        timers.fireAll();
        rows = dlg.picker()->model().rowCount();
        child<QPushButton>(dlg, "sortButton")->click();
        afterSort = dlg.picker()->model().rowCount();
        return test::pressCancel(dlg);
    });
    // Until sort is pressed the picker holds only the one report material, B; after sorting it
    // holds all three. Cancelling makes the edit call return false.
    EXPECT_FALSE(editOrderAdditionalMaterials(order, db.map, nullptr, &cuts, &pieces));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(afterSort, 3);
}

// ---- the external material dialog

struct External {
    // The order holds one row with an empty category; the common list holds two rows, in
    // categories Hire and Stock.
    COrderObject order;
    MaterialList common;
    External() {
        storeExternalRows(order.externalMaterials,
                          {{QStringLiteral("S1"), QStringLiteral("Skip"), QString(), 1, QStringLiteral("No"), 80}});
        storeExternalRows(common, {{QStringLiteral("C1"), QStringLiteral("Crane"), QStringLiteral("Hire"), 1,
                                    QStringLiteral("Day"), 300},
                                   {QStringLiteral("C2"), QStringLiteral("Sealant"), QStringLiteral("Stock"), 4,
                                    QStringLiteral("No"), 6.5}});
    }
};

void type(QDialog& d, const ExternalRow& r) {
    child<QLineEdit>(d, "codeEdit")->setText(r.code);
    child<QLineEdit>(d, "descriptionEdit")->setText(r.description);
    child<QLineEdit>(d, "categoryEdit")->setText(r.category);
    child<QSpinBox>(d, "qtyEdit")->setValue(r.quantity);
    child<QLineEdit>(d, "unitEdit")->setText(r.unit);
    child<QDoubleSpinBox>(d, "priceEdit")->setValue(r.price);
}

// Sets the current index and emits clicked, since setting the index alone does not emit it.
void clickRow(QTreeView* view, int row) {
    view->setCurrentIndex(view->model()->index(row, 0));
    emit view->clicked(view->model()->index(row, 0));
}

TEST(ExternalMaterialDlg, AddUpdateDeleteAndOk) {
    test::ScriptedMessages messages;
    External e;
    CExternalMaterialDlg dlg(e.order.externalMaterials, e.common);
    // The edits start with S1 and "No", the same values they return to after a successful add.
    EXPECT_EQ(child<QLineEdit>(dlg, "codeEdit")->text(), QStringLiteral("S1"));
    EXPECT_EQ(child<QLineEdit>(dlg, "unitEdit")->text(), QStringLiteral("No"));
    // DEFAULT plus the two common categories, Hire and Stock.
    EXPECT_EQ(child<QComboBox>(dlg, "sortCategoryCombo")->count(), 3);
    QTreeView* orderList = child<QTreeView>(dlg, "orderList");
    QTreeView* commonList = child<QTreeView>(dlg, "commonList");

    // Price 0 cannot be added, and the message says why.
    type(dlg, {QStringLiteral("S9"), QStringLiteral("Scaffold"), QString(), 2, QStringLiteral("No"), 0});
    // Price 0 is refused: the list keeps one row and one message names the price.
    child<QPushButton>(dlg, "addButton")->click();
    EXPECT_EQ(orderList->model()->rowCount(), 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.last().contains(QLatin1String("Price")));
    child<QDoubleSpinBox>(dlg, "priceEdit")->setValue(150);
    child<QPushButton>(dlg, "addButton")->click();
    EXPECT_EQ(orderList->model()->rowCount(), 2);
    EXPECT_EQ(child<QLineEdit>(dlg, "codeEdit")->text(), QStringLiteral("S1"));  // back to the defaults

    // The common list needs a category.
    type(dlg, {QStringLiteral("C3"), QStringLiteral("Foam"), QString(), 1, QStringLiteral("No"), 3});
    // The common list refuses a row without a category, which the order list accepts.
    child<QPushButton>(dlg, "addCommonButton")->click();
    EXPECT_EQ(commonList->model()->rowCount(), 2);
    EXPECT_TRUE(messages.shown.last().contains(QLatin1String("Category")));

    // Update without a selected row.
    orderList->clearSelection();
    type(dlg, {QStringLiteral("S5"), QStringLiteral("Van"), QString(), 1, QStringLiteral("No"), 20});
    child<QPushButton>(dlg, "updateButton")->click();
    // With no row selected, update only reports that there is nothing to change.
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Nothing to Update.!!!"));

    // A click copies the row; update changes it.
    clickRow(commonList, 1);
    EXPECT_EQ(child<QLineEdit>(dlg, "descriptionEdit")->text(), QStringLiteral("Sealant"));
    child<QSpinBox>(dlg, "qtyEdit")->setValue(9);
    child<QPushButton>(dlg, "updateCommonButton")->click();
    // Column 3 is the quantity, now 9.
    EXPECT_EQ(commonList->model()->index(1, 3).data().toString(), QStringLiteral("9"));

    clickRow(orderList, 0);
    // Deleting the clicked first row removes S1, leaving Scaffold.
    child<QPushButton>(dlg, "deleteButton")->click();
    EXPECT_EQ(orderList->model()->rowCount(), 1);

    // Accept writes the order rows back from key "1", so the counter is 1, and stores the changed
    // common list too.
    dlg.accept();
    const auto orderRows = externalRows(e.order.externalMaterials);
    ASSERT_EQ(orderRows.size(), 1u);
    EXPECT_EQ(orderRows[0].description, QStringLiteral("Scaffold"));
    EXPECT_EQ(e.order.externalMaterials.counter, 1);
    EXPECT_EQ(externalRows(e.common)[1].quantity, 9);
}

TEST(ExternalMaterialDlg, SortKeepsEditsAndCancelKeepsAll) {
    test::ScriptedMessages messages;
    External e;
    // A copy of the common list to compare against after cancelling.
    const MaterialList before = e.common;
    test::ModalScript script([&](QDialog& d) {
        type(d, {QStringLiteral("C3"), QStringLiteral("Foam"), QStringLiteral("Stock"), 1, QStringLiteral("No"), 3});
        child<QPushButton>(d, "addCommonButton")->click();
        test::choose(d, "sortCategoryCombo", QStringLiteral("Stock"));
        child<QPushButton>(d, "sortButton")->click();
        QAbstractItemModel* m = child<QTreeView>(d, "commonList")->model();
        EXPECT_EQ(m->rowCount(), 3);
        QStringList codes;
        for (int r = 0; r < m->rowCount(); ++r) codes << m->index(r, 0).data().toString();
        // Sorting by Stock puts C2 and the new C3 first, in list order, then C1.
        EXPECT_EQ(codes, (QStringList{"C2", "C3", "C1"}));
        return test::pressCancel(dynamic_cast<QDialog&>(d));
    });
    // Cancel returns false, and the common list is unchanged despite the added row.
    EXPECT_FALSE(editExternalMaterials(e.order, e.common, nullptr));
    EXPECT_EQ(externalRows(e.common), externalRows(before));
}

}  // namespace
}  // namespace qel
