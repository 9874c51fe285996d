// The new-order dialog in its two modes, and the values a new order gets.
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "data/CompanyDoc.h"
#include "data/OrderObject.h"
#include "data/ui/NewOrderDlg.h"
#include "support/DialogScript.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::child;
using test::comboOf;

void addCustomer(CCompanyDoc& doc, const char* name, const char* address, const char* tel) {
    auto c = std::make_unique<CCustomerObject>();
    c->name = QString::fromLatin1(name);
    c->address = QString::fromLatin1(address);
    c->telephone = QString::fromLatin1(tel);
    doc.addCustomer(std::move(c));
}

class NewOrder : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    CCompanyDoc company;
    test::FakeClock clock{QDateTime(QDate(2026, 3, 12), QTime(9, 30))};
};

// With the default locale set to German, the date still reads "12-Mar-2026", so the date text uses
// English month abbreviations whatever the locale is.
TEST_F(NewOrder, NumberAndEnglishDateAreReadOnly) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::optional<NewOrderValues> got;
    // The lambda plays the user's part on the dialog that askNewOrder shows. Its return value from
    // pressOk or pressCancel decides how that dialog ends.
    test::ModalScript modal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("New Order Dialog"));
        QLineEdit* number = child<QLineEdit>(d, "orderNumberEdit");
        QLineEdit* date = child<QLineEdit>(d, "dateEdit");
        // askNewOrder was given 41 and the dialog shows 42, so the number offered is one above the
        // value passed in.
        EXPECT_EQ(number->text(), QStringLiteral("42"));
        EXPECT_EQ(date->text(), QStringLiteral("12-Mar-2026"));
        EXPECT_TRUE(number->isReadOnly());
        EXPECT_TRUE(date->isReadOnly());
        QStringList statuses;
        for (int i = 0; i < comboOf(d, "statusCombo")->count(); ++i) statuses << comboOf(d, "statusCombo")->itemText(i);
        EXPECT_EQ(statuses, (QStringList{"Quotation", "Order", "Quotation - Switch", "Order - Switch"}));
        // No status is preselected, so an untouched combo leaves got->status empty, as checked
        // below.
        EXPECT_EQ(comboOf(d, "statusCombo")->currentIndex(), -1);
        comboOf(d, "customerNameCombo")->setEditText(QStringLiteral("Walk-in"));
        // The widget holds a plain "\n", yet the returned address has "\r\n". Line ends are
        // converted when the values are read out.
        child<QPlainTextEdit>(d, "addressEdit")->setPlainText(QStringLiteral("Flat 2\nHigh St"));
        child<QLineEdit>(d, "referenceEdit")->setText(QStringLiteral("Kitchen"));
        child<QLineEdit>(d, "supplierNoteEdit")->setText(QStringLiteral("Rush"));
        return test::pressOk(d);
    });
    got = askNewOrder(company, 41);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->orderNumber, QStringLiteral("42"));
    EXPECT_EQ(got->orderDate, QStringLiteral("12-Mar-2026"));
    EXPECT_EQ(got->customerName, QStringLiteral("Walk-in"));
    EXPECT_EQ(got->customerAddress, QStringLiteral("Flat 2\r\nHigh St"));
    EXPECT_TRUE(got->status.isEmpty());

    // No status chosen: a quotation, with no design items yet.
    COrderObject order;
    // The status is cleared and the counter is set to 5 so that fillNewOrder's own work shows: an
    // empty status becomes "Quotation", and the design-item counter goes back to 0.
    order.status.clear();
    order.designItems.counter = 5;
    fillNewOrder(*got, order);
    EXPECT_EQ(order.status, QStringLiteral("Quotation"));
    EXPECT_EQ(order.orderDate, QStringLiteral("12-Mar-2026"));
    EXPECT_EQ(order.orderReference, QStringLiteral("Kitchen"));
    EXPECT_EQ(order.supplierNote, QStringLiteral("Rush"));
    EXPECT_EQ(order.designItems.counter, 0);
    // A status that was actually chosen is copied unchanged rather than replaced by the
    // "Quotation" default.
    got->status = QStringLiteral("Order");
    fillNewOrder(*got, order);
    EXPECT_EQ(order.status, QStringLiteral("Order"));
}

TEST_F(NewOrder, CancelGivesNothing) {
    // Text is typed but Cancel is pressed, so askNewOrder must still return an empty optional.
    test::ModalScript modal([](QDialog& d) {
        comboOf(d, "customerNameCombo")->setEditText(QStringLiteral("Someone"));
        return test::pressCancel(d);
    });
    EXPECT_FALSE(askNewOrder(company, 7));
}

// Two of the three customers share the name "Jones", which tests which one a name look-up resolves
// to.
TEST_F(NewOrder, ASharedNameFillsTheFirstCustomerInMapOrder) {
    addCustomer(company, "Jones", "1 First St", "111");
    addCustomer(company, "Patel", "9 Elm Rd", "999");
    addCustomer(company, "Jones", "2 Second St", "222");
    // The first of the two in the map's own order, which look-ups follow.
    const CCustomerObject* first = nullptr;
    // Walk the keys in the map's own order and record the first Jones. That is the customer the
    // dialog is expected to fill, whichever Jones entry is picked.
    for (const QString& key : company.customers.map.keys()) {
        const CCustomerObject* c = company.customers.map.get(key);
        if (!first && c->name == QLatin1String("Jones")) first = c;
    }
    ASSERT_NE(first, nullptr);

    // The dialog is built directly rather than run modally, so the test can drive its combo and
    // read its fields between steps.
    CNewOrderDlg dlg(company, newOrderValues(0, QDate(2026, 3, 12)), CNewOrderDlg::Mode::New);
    QComboBox* names = comboOf(dlg, "customerNameCombo");
    // One entry per customer, duplicates included, so "Jones" appears twice.
    ASSERT_EQ(names->count(), 3);
    QList<int> jones;
    for (int i = 0; i < names->count(); ++i)
        if (names->itemText(i) == QLatin1String("Jones")) jones << i;
    ASSERT_EQ(jones.size(), 2);  // listed twice
    names->setCurrentIndex(jones.back());
    // Setting the index alone does not emit activated, so the signal is emitted by hand as a user
    // pick would emit it.
    emit names->activated(jones.back());
    // Picking the second Jones entry still shows the first Jones's details, so the fields are
    // filled by name, not by row.
    EXPECT_EQ(child<QPlainTextEdit>(dlg, "addressEdit")->toPlainText(), first->address);
    EXPECT_EQ(child<QLineEdit>(dlg, "telephoneEdit")->text(), first->telephone);
    // A name held by only one customer fills that customer's own telephone.
    test::choose(dlg, "customerNameCombo", QStringLiteral("Patel"));
    EXPECT_EQ(child<QLineEdit>(dlg, "telephoneEdit")->text(), QStringLiteral("999"));
}

// "Order - Archive" is not one of the four combo entries, yet an edit that leaves the combo alone
// must keep it.
TEST_F(NewOrder, EditingModeKeepsAStatusThatIsNoEntry) {
    COrderObject order;
    order.customerName = QStringLiteral("Jones");
    order.customerAddress = QStringLiteral("1 First St\r\nTown");
    order.orderDate = QStringLiteral("01-Feb-2024");
    order.status = QStringLiteral("Order - Archive");
    // pick stays null on the first run, so the status combo is untouched. The second run chooses
    // "Order".
    const char* pick = nullptr;
    test::ModalScript modal([&](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "orderNumberEdit")->text(), QStringLiteral("17"));
        // In editing mode the order's own date is shown, not the fixed clock's date.
        EXPECT_EQ(child<QLineEdit>(d, "dateEdit")->text(), QStringLiteral("01-Feb-2024"));  // not today
        // The stored "\r\n" is shown as "\n" in the widget and is written back as "\r\n" after OK.
        EXPECT_EQ(child<QPlainTextEdit>(d, "addressEdit")->toPlainText(), QStringLiteral("1 First St\nTown"));
        child<QLineEdit>(d, "customerNoteEdit")->setText(QStringLiteral("Measured"));
        if (pick) test::choose(d, "statusCombo", QString::fromLatin1(pick));
        return test::pressOk(d);
    });
    // editOrderTexts returns true on OK and writes the dialog's texts into order.
    ASSERT_TRUE(editOrderTexts(company, order, QStringLiteral("17")));
    EXPECT_EQ(order.status, QStringLiteral("Order - Archive"));
    EXPECT_EQ(order.customerNote, QStringLiteral("Measured"));
    EXPECT_EQ(order.customerAddress, QStringLiteral("1 First St\r\nTown"));
    EXPECT_EQ(order.orderDate, QStringLiteral("01-Feb-2024"));

    pick = "Order";
    ASSERT_TRUE(editOrderTexts(company, order, QStringLiteral("17")));
    EXPECT_EQ(order.status, QStringLiteral("Order"));
}

}  // namespace
}  // namespace qel
