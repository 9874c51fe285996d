// Customer types and balance rules: the list-and-fields dialogs of the
// system file, through their widgets and through the commands.
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include "data/MaterialDoc.h"
#include "data/ReportParameters.h"
#include "data/SystemDoc.h"
#include "data/ui/BalanceRuleDlg.h"
#include "data/ui/CustTypeReportParamDlg.h"
#include "data/ui/DataCommands.h"
#include "data/ui/DataWorkspaceFixture.h"
#include "support/DialogScript.h"
#include "support/Shots.h"

namespace qel {

// These PrintTo overloads sit in namespace qel so that googletest finds them by argument-dependent
// lookup. A failing comparison then prints the row's texts joined by '|' instead of raw bytes.
void PrintTo(const CustomerTypeRow& r, std::ostream* os) {
    *os << QStringList{r.customerType, r.setupSurcharge, r.lengthAdjustment, r.pieceAdjustment, r.labourAdjustment,
                       r.glassAdjustment}
               .join(QLatin1Char('|'))
               .toStdString();
}
// Balance rules print the texts from balanceRuleTexts, joined the same way.
void PrintTo(const BalanceRuleRow& r, std::ostream* os) {
    *os << balanceRuleTexts(r).join(QLatin1Char('|')).toStdString();
}

namespace {

using test::child;
using test::comboOf;
using test::DataCommands;

// The ASSERT aborts only this helper, not the calling test, so a missing button gives a failure
// here and the test carries on.
void click(QWidget& d, const char* name) {
    QPushButton* b = child<QPushButton>(d, name);
    ASSERT_NE(b, nullptr);
    b->click();
}

// A row of -1 clears the selection. Otherwise the row is made current and clicked is emitted by
// hand, because setting the current index does not emit clicked, and the dialogs fill their fields
// from that click.
void selectRow(QWidget& d, const char* list, int row) {
    QTreeView* v = child<QTreeView>(d, list);
    if (row < 0) {
        v->clearSelection();
        return;
    }
    v->selectionModel()->setCurrentIndex(v->model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit v->clicked(v->model()->index(row, 0));
}

// Reads the display text of one column for every row of the view's model.
QStringList listColumn(QWidget& d, const char* list, int col) {
    QTreeView* v = child<QTreeView>(d, list);
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r) out << v->model()->index(r, col).data().toString();
    return out;
}

// All four adjustments get the same value; the defaults are a "NO" surcharge and "+000".
CustomerTypeRow type(const char* name, const char* surcharge = "NO", const char* adj = "+000") {
    const QString a = QString::fromLatin1(adj);
    return {QString::fromLatin1(name), QString::fromLatin1(surcharge), a, a, a, a};
}

// ---- customer types -----------------------------------------------------------

TEST(CustomerTypes, OpenWithNoAndZeroAndEveryAdjustment) {
    // Although the dialog opens with a row, the fields start empty, with "NO" and "+000", until a
    // row is clicked.
    CCustTypeReportParamDlg dlg({type("Trade", "YES", "-010")});
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Customer Type Report Parameters"));
    EXPECT_TRUE(child<QLineEdit>(dlg, "customerTypeEdit")->text().isEmpty());
    EXPECT_EQ(comboOf(dlg, "setupSurchargeCombo")->currentText(), QStringLiteral("NO"));
    const QStringList all = adjustmentEntries();
    // 201 entries run from "-100" to "+100", and every adjustment combo must offer exactly this
    // list.
    ASSERT_EQ(all.size(), 201);
    for (const char* name : {"lengthAdjCombo", "pieceAdjCombo", "labourAdjCombo", "glassAdjCombo"}) {
        QComboBox* c = comboOf(dlg, name);
        EXPECT_EQ(c->currentText(), QStringLiteral("+000")) << name;
        QStringList entries;
        for (int i = 0; i < c->count(); ++i) entries << c->itemText(i);
        EXPECT_EQ(entries, all) << name;
    }
    EXPECT_EQ(all.front(), QStringLiteral("-100"));
    EXPECT_EQ(all.back(), QStringLiteral("+100"));
    // A clicked row fills the fields.
    selectRow(dlg, "customerTypeList", 0);
    EXPECT_EQ(child<QLineEdit>(dlg, "customerTypeEdit")->text(), QStringLiteral("Trade"));
    EXPECT_EQ(comboOf(dlg, "setupSurchargeCombo")->currentText(), QStringLiteral("YES"));
    EXPECT_EQ(comboOf(dlg, "glassAdjCombo")->currentText(), QStringLiteral("-010"));
    test::saveShot(dlg, "customer-types.png");
}

TEST(CustomerTypes, AddAndUpdateFollowOneRule) {
    const QString incomplete = QStringLiteral("Fields Incomplete.!!!");
    const QString nothing = QStringLiteral("Nothing to Update.!!!");
    struct Case {
        const char* button;
        int selected;       // -1: none
        const char* typed;  // customer type typed ("" leaves it empty)
        bool noSurcharge;   // the surcharge drop-down shows no selection
        QStringList types;  // the list's types afterwards
        QStringList messages;
        bool kept;  // the typed values stay in the fields
    };
    // Add needs a typed type and a chosen surcharge. Update needs both plus a selected row, and
    // says "Nothing to Update" without one. Update with no row and nothing typed shows no message
    // at all. A successful Update on row 1 replaces "Cash" with "Retail".
    const Case cases[] = {
        {"addButton", -1, "Retail", false, {"Trade", "Cash", "Retail"}, {}, false},
        {"addButton", -1, "", false, {"Trade", "Cash"}, {incomplete}, true},
        {"addButton", -1, "Retail", true, {"Trade", "Cash"}, {incomplete}, true},
        {"updateButton", 1, "Retail", false, {"Trade", "Retail"}, {}, false},
        {"updateButton", 1, "", false, {"Trade", "Cash"}, {incomplete}, true},
        {"updateButton", 1, "Retail", true, {"Trade", "Cash"}, {incomplete}, true},
        {"updateButton", -1, "Retail", false, {"Trade", "Cash"}, {nothing}, true},
        {"updateButton", -1, "", false, {"Trade", "Cash"}, {}, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.button) + " row " + std::to_string(c.selected) + " '" + c.typed + "'";
        // Each case gets a fresh dialog holding Trade (NO, +000) and Cash (YES, +005).
        CCustTypeReportParamDlg dlg({type("Trade"), type("Cash", "YES", "+005")});
        selectRow(dlg, "customerTypeList", c.selected);
        child<QLineEdit>(dlg, "customerTypeEdit")->setText(QString::fromLatin1(c.typed));
        // Index -1 leaves the surcharge combo with no selection, which stands for a missing
        // surcharge.
        comboOf(dlg, "setupSurchargeCombo")->setCurrentIndex(c.noSurcharge ? -1 : 0);  // "YES"
        // "+012" is set in every case. It shows whether the fields were kept after a refusal or
        // reset after success.
        comboOf(dlg, "pieceAdjCombo")->setCurrentText(QStringLiteral("+012"));
        // Messages shown while this object lives are collected in messages.shown, so the test can
        // compare their texts.
        test::ScriptedMessages messages;
        click(dlg, c.button);
        EXPECT_EQ(listColumn(dlg, "customerTypeList", 0), c.types) << what;
        EXPECT_EQ(messages.shown, c.messages) << what;
        // "Fields Incomplete.!!!" marks the fields that are missing, and only those.
        const bool refused = c.messages.contains(incomplete);
        EXPECT_EQ(child<QLineEdit>(dlg, "customerTypeEdit")->property("incomplete").toBool(),
                  refused && QString::fromLatin1(c.typed).isEmpty())
            << what;
        EXPECT_EQ(comboOf(dlg, "setupSurchargeCombo")->property("incomplete").toBool(), refused && c.noSurcharge)
            << what;
        // The piece adjustment always holds a value, so it is never marked.
        EXPECT_FALSE(comboOf(dlg, "pieceAdjCombo")->property("incomplete").toBool()) << what;
        if (c.kept) {
            EXPECT_EQ(child<QLineEdit>(dlg, "customerTypeEdit")->text(), QString::fromLatin1(c.typed)) << what;
            EXPECT_EQ(comboOf(dlg, "pieceAdjCombo")->currentText(), QStringLiteral("+012")) << what;
        } else {
            // Reset as when the dialog opened.
            EXPECT_TRUE(child<QLineEdit>(dlg, "customerTypeEdit")->text().isEmpty()) << what;
            EXPECT_EQ(comboOf(dlg, "setupSurchargeCombo")->currentText(), QStringLiteral("NO")) << what;
            EXPECT_EQ(comboOf(dlg, "pieceAdjCombo")->currentText(), QStringLiteral("+000")) << what;
            // After a success the fields are reset, so the new row is checked in the dialog's rows
            // instead.
            const auto& rows = dlg.rows();
            const auto it = std::find_if(rows.begin(), rows.end(),
                                         [](const CustomerTypeRow& r) { return r.customerType == "Retail"; });
            ASSERT_NE(it, rows.end()) << what;
            // The other combos show what the clicked row had ("+005"), or "+000".
            const QString other = c.selected >= 0 ? QStringLiteral("+005") : QStringLiteral("+000");
            // The piece adjustment is the typed "+012". The other three still hold what the row
            // click put in the combos, for example "+005" from Cash, or "+000" when no row was
            // clicked.
            EXPECT_EQ(*it, (CustomerTypeRow{"Retail", "YES", other, "+012", other, other})) << what;
        }
    }
}

TEST_F(DataCommands, CustomerTypesOkRenumbersAndEscStoresNothing) {
    auto* sys = ws->document<CSystemDoc>(DataFileKind::System);
    ASSERT_NE(sys, nullptr);
    // The four types are stored in order. Removing key "1" drops "A", as the list of B, C, D
    // shows.
    storeCustomerTypes({type("A"), type("B", "YES", "+010"), type("C"), type("D")}, sys->customerTypes);
    sys->customerTypes.map.remove("1");
    sys->customerTypes.counter = 9;  // a gap and a high counter from earlier edits

    bool ok = false;
    // Each run deletes the second listed type, "C", then ends with OK or Esc according to ok.
    test::ModalScript modal([&](QDialog& d) {
        EXPECT_EQ(listColumn(d, "customerTypeList", 0), (QStringList{"B", "C", "D"}));
        selectRow(d, "customerTypeList", 1);
        click(d, "deleteButton");
        return ok ? test::pressOk(d) : test::pressCancel(d);
    });
    // On Esc the system file keeps its three types and its counter of 9.
    runCustomerTypeReportParameters(*ws, nullptr);
    EXPECT_EQ(sys->customerTypes.map.size(), 3u);
    EXPECT_EQ(sys->customerTypes.counter, 9);

    ok = true;
    // On OK the remaining two types are stored under keys "1" and "2", and the counter drops to
    // their count.
    runCustomerTypeReportParameters(*ws, nullptr);
    EXPECT_EQ(sys->customerTypes.counter, 2);
    ASSERT_EQ(sys->customerTypes.map.size(), 2u);
    EXPECT_EQ(sys->customerTypes.map.get("1")->customerType, QStringLiteral("B"));
    // B's "+010" survives the round trip through the dialog and the store.
    EXPECT_EQ(sys->customerTypes.map.get("1")->lengthAdjustment, QStringLiteral("+010"));
    EXPECT_EQ(sys->customerTypes.map.get("2")->customerType, QStringLiteral("D"));
}

// ---- balance rules ----------------------------------------------------------------

void addMaterial(CMaterialDoc& doc, int number, const char* code, const char* category, int accessory) {
    // The material is keyed by its number as text. Only the category and the accessory flag decide
    // whether it is a balance material.
    auto m = std::make_unique<CMaterialObject>();
    m->code = QString::fromLatin1(code);
    m->description = QStringLiteral("Desc ") + m->code;
    m->surchargeCategory = QString::fromLatin1(category);
    m->accessory = static_cast<std::uint16_t>(accessory);
    doc.materials.insert(QString::number(number), std::move(m));
}

TEST(BalanceRules, MaterialsAreBalanceAccessoriesInNumberOrder) {
    CMaterialDoc doc;
    // Only accessories whose category is "balance", in any letter case, qualify. "Balances", an
    // empty category and accessory 0 do not.
    addMaterial(doc, 12, "B12", "Balance", 1);
    addMaterial(doc, 2, "B2", "BALANCE", 1);
    addMaterial(doc, 3, "N3", "balance", 0);  // not an accessory
    addMaterial(doc, 4, "N4", "Balances", 1);
    addMaterial(doc, 5000, "U1", "balance", 1);
    addMaterial(doc, 7, "N7", "", 1);
    const QStringList entries = balanceMaterialEntries(doc);
    // The order follows the material number as a number: 2, 12, 5000. A text sort would put "12"
    // before "2".
    EXPECT_EQ(entries, (QStringList{"B2 - Desc B2", "B12 - Desc B12", "U1 - Desc U1"}));

    // The combo offers them so, the first chosen while the value is empty.
    CBalanceRuleDlg dlg({}, entries);
    QComboBox* c = comboOf(dlg, "materialCombo");
    ASSERT_EQ(c->count(), 3);
    EXPECT_EQ(c->itemText(1), QStringLiteral("B12 - Desc B12"));
    EXPECT_EQ(c->currentIndex(), 0);
}

// Every rule shares material B2, a maximum length of 2000 and a maximum weight of 40. Only the
// name and the two minimums vary.
BalanceRuleRow rule(const char* name, double minLength, double minWeight) {
    return {QString::fromLatin1(name), QStringLiteral("B2 - Desc B2"), minLength, 2000.0, minWeight, 40.0};
}

TEST(BalanceRules, NumbersAreReadInTheCLocaleAndMustBeAboveZero) {
    // Under the German locale "2,5" is refused and "2.5" is accepted, so numbers are read in the C
    // locale. Surrounding spaces, as in " 300 ", are accepted too.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        const char* minLength;
        const char* minWeight;
        bool added;
    };
    // Zero, negative, empty, non-numeric and unit-suffixed minimums are all refused.
    const Case cases[] = {
        {"300", "2.5", true},    {"300", "0", false},  {"0", "2.5", false},  {"300", "-1", false},
        {"300", "2,5", false},   {"300", "", false},   {"abc", "2.5", false}, {"12 mm", "2.5", false},
        {" 300 ", "2.5", true},
    };
    for (const Case& c : cases) {
        CBalanceRuleDlg dlg({rule("Std", 500, 5)}, {QStringLiteral("B2 - Desc B2")});
        comboOf(dlg, "ruleNameCombo")->setEditText(QStringLiteral("Heavy"));
        child<QLineEdit>(dlg, "minLengthEdit")->setText(QString::fromLatin1(c.minLength));
        child<QLineEdit>(dlg, "maxLengthEdit")->setText(QStringLiteral("1500"));
        child<QLineEdit>(dlg, "minWeightEdit")->setText(QString::fromLatin1(c.minWeight));
        child<QLineEdit>(dlg, "maxWeightEdit")->setText(QStringLiteral("9.75"));
        test::ScriptedMessages messages;
        click(dlg, "addButton");
        const std::string what = std::string(c.minLength) + " / " + c.minWeight;
        EXPECT_EQ(dlg.rows().size(), c.added ? 2u : 1u) << what;
        EXPECT_EQ(messages.shown, c.added ? QStringList() : QStringList{QStringLiteral("Fields Incomplete.!!!")})
            << what;
        // A refusal marks the fields that hold no number above 0.
        const auto missing = [](const char* t) { return !(readFieldNumber(QString::fromLatin1(t)).value_or(0.0) > 0); };
        EXPECT_EQ(child<QLineEdit>(dlg, "minLengthEdit")->property("incomplete").toBool(),
                  !c.added && missing(c.minLength))
            << what;
        EXPECT_EQ(child<QLineEdit>(dlg, "minWeightEdit")->property("incomplete").toBool(),
                  !c.added && missing(c.minWeight))
            << what;
        EXPECT_FALSE(child<QLineEdit>(dlg, "maxLengthEdit")->property("incomplete").toBool()) << what;
        EXPECT_FALSE(comboOf(dlg, "ruleNameCombo")->property("incomplete").toBool()) << what;
        if (c.added) {
            EXPECT_EQ(dlg.rows().back(), (BalanceRuleRow{"Heavy", "B2 - Desc B2", 300.0, 1500.0, 2.5, 9.75})) << what;
            // Column 4 shows the minimum weight with two decimals, so 2.5 appears as "2.50".
            EXPECT_EQ(listColumn(dlg, "balanceRuleList", 4).back(), QStringLiteral("2.50")) << what;
        } else {
            // A refused Add leaves the typed text in place for correction.
            EXPECT_EQ(child<QLineEdit>(dlg, "minWeightEdit")->text(), QString::fromLatin1(c.minWeight)) << what;
        }
    }
    // There is no fixture here to reset the locale, so it is set back to C by hand.
    QLocale::setDefault(QLocale::c());
}

// Update applies the same above-zero rule as Add, so the selected row keeps its old minimum
// weight.
TEST(BalanceRules, UpdateKeepsARowThatAddWouldRefuseOut) {
    CBalanceRuleDlg dlg({rule("Std", 500, 5)}, {QStringLiteral("B2 - Desc B2")});
    selectRow(dlg, "balanceRuleList", 0);
    EXPECT_EQ(comboOf(dlg, "ruleNameCombo")->currentText(), QStringLiteral("Std"));
    child<QLineEdit>(dlg, "minWeightEdit")->setText(QStringLiteral("0"));
    test::ScriptedMessages messages;
    click(dlg, "updateButton");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Fields Incomplete.!!!")});
    EXPECT_EQ(dlg.rows().front().minWeight, 5.0);
    child<QLineEdit>(dlg, "minWeightEdit")->setText(QStringLiteral("6"));
    click(dlg, "updateButton");
    EXPECT_EQ(dlg.rows().front().minWeight, 6.0);
    EXPECT_EQ(child<QLineEdit>(dlg, "minWeightEdit")->text(), QStringLiteral("0"));  // emptied
}

// Numbers stand right-aligned under right-aligned headings; texts stay left.
TEST(RowLists, NumbersAreRightAligned) {
    // Checks that the cell and its column heading share a horizontal alignment, and returns
    // whether that alignment is right.
    const auto aligned = [](QDialog& d, const char* list, int column) {
        auto* view = child<QTreeView>(d, list);
        const QAbstractItemModel* m = view->model();
        const auto cell = m->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        const auto head = m->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(cell & Qt::AlignHorizontal_Mask, head & Qt::AlignHorizontal_Mask) << list << " " << column;
        return (cell & Qt::AlignRight) != 0;
    };
    CCustTypeReportParamDlg types({type("Trade", "YES", "-010")});
    EXPECT_FALSE(aligned(types, "customerTypeList", 0));
    EXPECT_FALSE(aligned(types, "customerTypeList", 1));
    // Columns 2 to 5 of both lists hold numbers; columns 0 and 1 hold texts.
    for (int c = 2; c < 6; ++c) EXPECT_TRUE(aligned(types, "customerTypeList", c)) << c;
    CBalanceRuleDlg rules({rule("Std", 500, 5)}, {QStringLiteral("B2 - Desc B2")});
    EXPECT_FALSE(aligned(rules, "balanceRuleList", 0));
    EXPECT_FALSE(aligned(rules, "balanceRuleList", 1));
    for (int c = 2; c < 6; ++c) EXPECT_TRUE(aligned(rules, "balanceRuleList", c)) << c;
}

TEST_F(DataCommands, BalanceRulesKeepTheirExactValues) {
    auto* sys = ws->document<CSystemDoc>(DataFileKind::System);
    auto* mat = ws->document<CMaterialDoc>(DataFileKind::Material);
    ASSERT_TRUE(sys && mat);
    addMaterial(*mat, 2, "B2", "Balance", 1);
    // 1.005 and 2.675 have more than two decimals. The list shows "1.00", but the field and the
    // store must keep the full values.
    storeBalanceRules({rule("Std", 1.005, 2.675), rule("Light", 100, 1)}, sys->balanceRules);
    // After OK the stored rule's reservedText is empty, so stored rules are built from the
    // dialog's rows alone.
    sys->balanceRules.map.get("1")->reservedText = QStringLiteral("old");

    bool ok = true;
    test::ModalScript modal([&](QDialog& d) {
        EXPECT_EQ(listColumn(d, "balanceRuleList", 2).front(), QStringLiteral("1.00"));
        QStringList names;
        for (int i = 0; i < comboOf(d, "ruleNameCombo")->count(); ++i) names << comboOf(d, "ruleNameCombo")->itemText(i);
        EXPECT_EQ(names, (QStringList{"Std", "Light"}));
        // Clicking the row and updating it unchanged loses nothing either.
        selectRow(d, "balanceRuleList", 0);
        EXPECT_EQ(child<QLineEdit>(d, "minLengthEdit")->text(), QStringLiteral("1.005"));
        test::saveShot(d, "balance-rules.png");
        // Updating from the fields keeps 1.005, because the field holds the full value rather than
        // the two-decimal list text.
        click(d, "updateButton");
        return ok ? test::pressOk(d) : test::pressCancel(d);
    });
    runBalanceRulesDatabase(*ws, nullptr);
    ASSERT_EQ(sys->balanceRules.map.size(), 2u);
    const CBalanceRuleObject* r = sys->balanceRules.map.get("1");
    EXPECT_EQ(r->minLength, 1.005);
    EXPECT_EQ(r->minWeight, 2.675);
    EXPECT_EQ(r->balanceMaterial, QStringLiteral("B2 - Desc B2"));
    EXPECT_TRUE(r->reservedText.isEmpty());
    // Two rules are stored, so the counter matches that count.
    EXPECT_EQ(sys->balanceRules.counter, 2);

    // Esc stores nothing.
    ok = false;
    // A change made outside the dialog must survive the Esc run unchanged.
    sys->balanceRules.map.get("2")->minLength = 7.125;
    runBalanceRulesDatabase(*ws, nullptr);
    EXPECT_EQ(sys->balanceRules.map.get("2")->minLength, 7.125);
}

}  // namespace
}  // namespace qel
