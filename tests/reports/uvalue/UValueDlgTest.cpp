/*
 * Tests the U-value dialog, built over the two-pane item with plain inputs, by setting its line
 * edits, selecting rows in its tables and clicking its buttons, each widget found by object name.
 * The item's conditions are shown one per frame row and its panes one per glass row. A frame
 * update writes to the item's condition records at once and still holds after Cancel, while member
 * rows change only on "updateAll". "calculate" is checked against a sum worked by hand from the
 * five-decimal cells. Bad input shows a message and changes no cell. The design editor's "uValue"
 * button is driven through a ModalScript.
 */
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "data/SystemDoc.h"
#include "design/DesignFixture.h"
#include "design/ui/T9Dlg.h"
#include "platform/CLocale.h"
#include "reports/uvalue/UValueItems.h"
#include "reports/uvalue/ui/UValueDlg.h"
#include "support/DialogScript.h"
#include "support/Seams.h"

namespace qel::test {
namespace {

// Reads the display text of one cell, so every check compares the formatted strings the user sees
// rather than the stored numbers.
QString cellText(const QStandardItemModel* m, int row, int column) {
    return m->data(m->index(row, column)).toString();
}

// A fatal assertion here returns from this helper only, so a missing view ends the selection
// attempt and the calling test carries on.
void selectRows(CUValueDlg& dlg, const char* list, std::initializer_list<int> rows) {
    auto* view = child<QTableView>(dlg, list);
    ASSERT_NE(view, nullptr);
    // Clearing first keeps a selection from an earlier call from adding to this one.
    view->clearSelection();
    // Row indexes are model rows, and each is selected through column 1 with the Rows flag, so the
    // whole row is selected even though column 0 is hidden.
    for (int r : rows)
        view->selectionModel()->select(view->model()->index(r, 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void type(CUValueDlg& dlg, const char* name, const QString& text) {
    auto* e = child<QLineEdit>(dlg, name);
    ASSERT_NE(e, nullptr);
    // setText puts the whole string in at once, and the dialog reads it only when a button is
    // pressed.
    e->setText(text);
}

void press(CUValueDlg& dlg, const char* name) {
    auto* b = child<QPushButton>(dlg, name);
    ASSERT_NE(b, nullptr);
    // click() emits the clicked signal synchronously, so the button's effect can be checked right
    // after this call returns.
    b->click();
}

// The item of twoPaneItem with values for its three conditions.
UValueItem valuedItem() {
    // twoPaneItem gives all twelve conditions zero values, and this sets three of them to distinct
    // values so each column can be traced back to its condition, while the other nine stay at
    // zero.
    UValueItem u = twoPaneItem();
    u.item.uValues.map.forEachRecord([](const QString&, CUValueObject& v) {
        if (v.jointCode == QLatin1String("OF")) v.frameUValue = 1.6, v.linearUValue = 0.05;
        if (v.jointCode == QLatin1String("OV")) v.frameUValue = 1.8, v.linearUValue = 0.06;
        if (v.jointCode == QLatin1String("FMV")) v.frameUValue = 2.0, v.linearUValue = 0.07;
    });
    return u;
}

// The frame list has three rows because the two panes and the mullion use only the OF, OV and FMV
// conditions.
TEST(UValueDlg, ListsFilledFromTheItem) {
    UValueItem u = valuedItem();
    CUValueDlg dlg(u.item, plainInputs(u.item));
    const UValueCalculation& c = dlg.calculation();
    // Members: every row; frame: one row per condition in first-seen order.
    ASSERT_EQ(dlg.memberModel()->rowCount(), static_cast<int>(c.rows().size()));
    ASSERT_EQ(dlg.frameModel()->rowCount(), 3);
    EXPECT_EQ(cellText(dlg.frameModel(), 0, 1), QStringLiteral("FMV"));
    EXPECT_EQ(cellText(dlg.frameModel(), 1, 1), QStringLiteral("OF"));
    EXPECT_EQ(cellText(dlg.frameModel(), 2, 1), QStringLiteral("OV"));
    // Column 0 holds the code of the condition, which is 4 for FMV, and the member rows use the
    // same code below.
    EXPECT_EQ(cellText(dlg.frameModel(), 0, 0), QStringLiteral("4"));
    // The expected FMV cells sum the member rows of code 4, converting mm² to m² by dividing by
    // 1e6 and mm to m by dividing by 1000, and the sums are then formatted to five decimals like
    // the cells.
    double fmvArea = 0, fmvLength = 0;
    for (const UValueMemberRow& r : c.rows())
        if (r.code == 4) fmvArea += r.area / 1e6, fmvLength += r.glassExtent / 1000;
    EXPECT_EQ(cellText(dlg.frameModel(), 0, 2), cFormat("%.5f", fmvArea));
    EXPECT_EQ(cellText(dlg.frameModel(), 0, 3), cFormat("%.5f", fmvLength));
    // Column 4 holds the linear value and column 5 the frame U-value, so FMV shows 0.07 and 2.0.
    EXPECT_EQ(cellText(dlg.frameModel(), 0, 4), QStringLiteral("0.07000"));
    EXPECT_EQ(cellText(dlg.frameModel(), 0, 5), QStringLiteral("2.00000"));
    ASSERT_EQ(dlg.glassModel()->rowCount(), 2);
    EXPECT_EQ(cellText(dlg.glassModel(), 1, 0), QStringLiteral("1"));
    EXPECT_EQ(cellText(dlg.glassModel(), 1, 1), QStringLiteral("VG2 : 4-16-4 - Clear Unit"));
    // This is the vent pane's glass, 400 × 1080 mm, which makes 432000 mm² or 0.432 m².
    EXPECT_EQ(cellText(dlg.glassModel(), 1, 2), QStringLiteral("0.43200"));
    EXPECT_EQ(cellText(dlg.glassModel(), 1, 3), QStringLiteral("1.40000"));
    // Hidden id columns, whole rows, several at once.
    auto* view = child<QTableView>(dlg, "uValueList");
    EXPECT_TRUE(view->isColumnHidden(0));
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(view->columnWidth(1), 50);
    EXPECT_EQ(child<QTableView>(dlg, "glassList")->columnWidth(1), 192);
    // The total area is the item's 1000 × 1200 mm, which is 1.2 m².
    EXPECT_EQ(child<QLineEdit>(dlg, "totalArea")->text(), QStringLiteral("1.2"));
    EXPECT_TRUE(child<QLineEdit>(dlg, "calculatedArea")->isReadOnly());
}

TEST(UValueDlg, FrameUpdateChangesTheSelectedEntriesOnly) {
    UValueItem u = valuedItem();
    CUValueDlg dlg(u.item, plainInputs(u.item));
    // "frameLineage" feeds the linear value and "frameUFactor" the frame value, so each pair
    // checked below is (frame, linear), that is (1.25, 0.09).
    type(dlg, "frameLineage", QStringLiteral("0.09"));
    type(dlg, "frameUFactor", QStringLiteral("1.25"));
    selectRows(dlg, "frameList", {0, 2});  // FMV and OV
    press(dlg, "frameUpd");
    // The item is read after Cancel, so these checks show that Cancel leaves the frame update in
    // the item's records.
    pressCancel(dlg);
    std::map<QString, std::pair<double, double>> after;
    u.item.uValues.map.forEachRecord([&](const QString&, const CUValueObject& v) {
        after[v.jointCode] = {v.frameUValue, v.linearUValue};
    });
    EXPECT_EQ(after[QStringLiteral("FMV")], std::make_pair(1.25, 0.09));
    EXPECT_EQ(after[QStringLiteral("OV")], std::make_pair(1.25, 0.09));
    EXPECT_EQ(after[QStringLiteral("OF")], std::make_pair(1.6, 0.05));
    // VMV is in the item but has no frame row, so it keeps the zeros set by twoPaneItem.
    EXPECT_EQ(after[QStringLiteral("VMV")], std::make_pair(0.0, 0.0));
    EXPECT_EQ(cellText(dlg.frameModel(), 2, 4), QStringLiteral("0.09000"));
    EXPECT_EQ(cellText(dlg.frameModel(), 2, 5), QStringLiteral("1.25000"));
    EXPECT_EQ(cellText(dlg.frameModel(), 1, 5), QStringLiteral("1.60000"));
    // The member rows wait for "Update All".
    for (int r = 0; r < dlg.memberModel()->rowCount(); ++r)
        if (cellText(dlg.memberModel(), r, 1) == QLatin1String("OV")) {
            // Before "updateAll" the OV member rows still show OV's old frame value of 1.8.
            EXPECT_EQ(cellText(dlg.memberModel(), r, 5), QStringLiteral("1.80000"));
        }
    press(dlg, "updateAll");
    for (int r = 0; r < dlg.memberModel()->rowCount(); ++r) {
        const QString type = cellText(dlg.memberModel(), r, 1);
        // After "updateAll" every member row takes its condition's current frame value, which is
        // 1.25 for FMV and OV and the unchanged 1.6 for OF.
        const QString frame = type == QLatin1String("OF") ? QStringLiteral("1.60000") : QStringLiteral("1.25000");
        EXPECT_EQ(cellText(dlg.memberModel(), r, 5), frame) << type.toStdString();
    }
}

TEST(UValueDlg, RowButtonsAndCalculateAgainstAHandSum) {
    UValueItem u = valuedItem();
    CUValueDlg dlg(u.item, plainInputs(u.item));
    type(dlg, "memberLineage", QStringLiteral("0.5"));
    type(dlg, "memberUFactor", QStringLiteral("3"));
    selectRows(dlg, "uValueList", {0});
    press(dlg, "uValueUpd");
    type(dlg, "glassUFactor", QStringLiteral("2.5"));
    selectRows(dlg, "glassList", {1});
    press(dlg, "glassUpd");
    EXPECT_EQ(cellText(dlg.memberModel(), 0, 4), QStringLiteral("0.50000"));
    EXPECT_EQ(cellText(dlg.memberModel(), 0, 5), QStringLiteral("3.00000"));
    EXPECT_EQ(cellText(dlg.glassModel(), 1, 3), QStringLiteral("2.50000"));
    EXPECT_EQ(cellText(dlg.glassModel(), 0, 3), QStringLiteral("1.20000"));

    // By hand from the rows as shown (five decimals each).
    const UValueCalculation& c = dlg.calculation();
    // Rounding each value through its five-decimal text makes the hand sum use the same area and
    // length the dialog shows in its cells.
    const auto shown = [](double v) { return readNumber(cFormat("%.5f", v)); };
    double frame = 0;
    for (std::size_t i = 0; i < c.rows().size(); ++i) {
        const UValueMemberRow& r = c.rows()[i];
        // Code 4 is FMV (2.0 and 0.07) and code 2 is OV (1.8 and 0.06), and any other code takes
        // OF's 1.6 and 0.05, as set by valuedItem.
        double uf = r.code == 4 ? 2.0 : r.code == 2 ? 1.8 : 1.6, ul = r.code == 4 ? 0.07 : r.code == 2 ? 0.06 : 0.05;
        // Row 0 uses the values of the member-row update, 3 and 0.5, instead of its condition's
        // values.
        if (i == 0) uf = 3, ul = 0.5;
        frame += shown(r.area / 1e6) * uf + shown(r.glassExtent / 1000) * ul;
    }
    // Pane 0's glass is 420 × 1100 mm, which is 0.462 m² at U 1.2, and pane 1's is 0.432 m² at the
    // edited 2.5, so the glass total is 0.5544 + 1.08 = 1.6344.
    const double glass = 0.462 * 1.2 + 0.432 * 2.5;
    press(dlg, "calculate");
    EXPECT_NEAR(child<QLineEdit>(dlg, "frameTotal")->text().toDouble(), frame, 1e-9);
    EXPECT_NEAR(child<QLineEdit>(dlg, "glassTotal")->text().toDouble(), glass, 1e-9);
    // The result divides the total by the calculated area and not by the "totalArea" field.
    EXPECT_NEAR(child<QLineEdit>(dlg, "result")->text().toDouble(), (frame + glass) / c.calculatedArea(), 1e-9);
}

TEST(UValueDlg, BadNumbersAndZeroAreaChangeNothing) {
    ScriptedMessages messages;
    UValueItem u = valuedItem();
    CUValueDlg dlg(u.item, plainInputs(u.item));
    // A comma is not taken as a decimal point, so this text is rejected as a number.
    type(dlg, "frameUFactor", QStringLiteral("1,5"));
    selectRows(dlg, "frameList", {0});
    press(dlg, "frameUpd");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Please enter a number.")});
    EXPECT_EQ(cellText(dlg.frameModel(), 0, 5), QStringLiteral("2.00000"));

    // An item of zero width and height has no area, so pressing calculate leaves the result empty.
    UValueItem empty(0, 0);
    CUValueDlg none(empty.item, plainInputs(empty.item));
    press(none, "calculate");
    EXPECT_EQ(child<QLineEdit>(none, "result")->text(), QString());
}

TEST(UValueDlg, TheEditorsButtonOpensItWithTheSummaryFirst) {
    ScriptedMessages messages;
    CSystemDoc systems;
    systems.windowSystems.map.insert(QStringLiteral("1"), std::make_unique<CSystemObject>(oddSystem()));
    std::unique_ptr<CT9Object> item = gridItem({.width = 2000, .mullions = 1, .transoms = 0});
    item->systemName = QStringLiteral("Odd");
    DesignEditorContext context;
    context.systems = &systems;
    CT9Dlg editor(*item, context);
    // Messages shown while the editor prepares are cleared, so the count below holds only what the
    // button shows.
    ASSERT_TRUE(editor.prepare());
    messages.shown.clear();

    QString summary;
    int memberRows = 0;
    // The script answers each modal dialog in turn, so it rejects any dialog that is not the
    // U-value dialog and presses OK on the U-value dialog after reading its summary and member row
    // count.
    ModalScript script([&](QDialog& d) {
        auto* dlg = dynamic_cast<CUValueDlg*>(&d);
        if (!dlg) return int(QDialog::Rejected);
        summary = dlg->summary();
        memberRows = dlg->memberModel()->rowCount();
        return pressOk(d);
    });
    auto* button = child<QPushButton>(editor, "uValue");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    ASSERT_EQ(messages.shown.size(), 1);
    // The one message shown is the summary the dialog itself holds.
    EXPECT_EQ(messages.shown[0], summary);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("\nM1 : ")));
    EXPECT_TRUE(summary.contains(QStringLiteral("\n\nArea of Window = ")));
    // The one-mullion grid gives more than two member rows.
    EXPECT_GT(memberRows, 2);
}

}  // namespace
}  // namespace qel::test
