/*
 * Shows and collects the texts of an order. askNewOrder opens it in New mode on fresh values for
 * the next order number; editOrderTexts opens it in Editing mode on an existing order and writes
 * the accepted result back with storeEditedOrder. The dialog keeps the given values in m_given,
 * and values() overlays only the editable fields, so the order number and date pass through
 * unchanged. Choosing a customer from the drop-down fills the address and telephone from the
 * company document.
 */
#include "data/ui/NewOrderDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/CompanyDoc.h"
#include "data/OrderObject.h"
#include "platform/Services.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/StoredTextEdit.h"
#include "platform/ui/WidgetServices.h"

namespace qel {
namespace {

// Read-only fields also take no focus, so Tab skips them.
QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& text, bool readOnly = false) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    if (readOnly) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

}  // namespace

CNewOrderDlg::CNewOrderDlg(const CCompanyDoc& company, const NewOrderValues& v, Mode mode, QWidget* parent)
    : QDialog(parent), m_company(company), m_given(v) {
    // A new order is dated today, in English whatever the locale.
    if (mode == Mode::New) m_given.orderDate = orderDateText(platform::now().date());
    setWindowTitle(QStringLiteral("New Order Dialog"));
    setObjectName(QStringLiteral("CNewOrderDlg"));

    m_customer = new QComboBox(this);
    m_customer->setObjectName(QStringLiteral("customerNameCombo"));
    m_customer->setEditable(true);
    // NoInsert keeps a typed new name out of the list; values() still returns it through
    // currentText().
    m_customer->setInsertPolicy(QComboBox::NoInsert);
    m_customer->setMaxVisibleItems(20);
    m_customer->addItems(customerNames(company));
    // With no item selected, the given name is shown as typed even when no listed customer has it.
    m_customer->setCurrentIndex(-1);
    m_customer->setEditText(v.customerName);
    connect(m_customer, &QComboBox::activated, this, &CNewOrderDlg::customerChosen);

    m_address = new StoredTextEdit(4, this);
    m_address->setObjectName(QStringLiteral("addressEdit"));
    m_address->setStoredText(v.customerAddress);
    m_telephone = lineEdit(this, "telephoneEdit", v.telephone);
    m_reference = lineEdit(this, "referenceEdit", v.orderReference);

    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("statusCombo"));
    m_status->addItems(orderStatusEntries());
    // A status that is not among the entries gives index -1, meaning no entry chosen, and the
    // placeholder shows instead.
    m_status->setCurrentIndex(m_status->findText(v.status, Qt::MatchExactly));
    // With no entry chosen the order keeps its status (a new order is a
    // quotation); the drop-down says which.
    m_status->setPlaceholderText(v.status.isEmpty() ? kQuotationStatus : v.status);

    m_customerNote = lineEdit(this, "customerNoteEdit", v.customerNote);
    m_supplierNote = lineEdit(this, "supplierNoteEdit", v.supplierNote);
    m_number = lineEdit(this, "orderNumberEdit", v.orderNumber, true);
    m_date = lineEdit(this, "dateEdit", m_given.orderDate, true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Customer &Name"), m_customer);
    form->addRow(QStringLiteral("Customer &Address"), m_address);
    form->addRow(QStringLiteral("&Tel No"), m_telephone);
    form->addRow(QStringLiteral("Order &Reference"), m_reference);
    form->addRow(QStringLiteral("Order &Status"), m_status);
    form->addRow(QStringLiteral("&Customer Note"), m_customerNote);
    form->addRow(QStringLiteral("Su&pplier Note"), m_supplierNote);
    auto* idRow = new QGridLayout;
    idRow->addWidget(m_number, 0, 0);
    idRow->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 1);
    idRow->addWidget(m_date, 0, 2);
    idRow->setColumnStretch(0, 1);
    idRow->setColumnStretch(2, 1);
    form->addRow(QStringLiteral("Order No."), idRow);

    auto* box = okCancel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(box);
    // A fixed width of 460 with the height the layout asks for.
    resize(460, sizeHint().height());
}

void CNewOrderDlg::customerChosen(int index) {
    // A negative index is ignored; when no customer has the name, the address and telephone stay
    // as typed.
    if (index < 0) return;
    // Same-named customers fill the first one's data, as look-ups do.
    if (const CCustomerObject* c = firstCustomerNamed(m_company, m_customer->itemText(index))) {
        m_address->setStoredText(c->address);
        m_telephone->setText(c->telephone);
    }
}

NewOrderValues CNewOrderDlg::values() const {
    // Starting from m_given carries the order number, date and any other given values through
    // unchanged.
    NewOrderValues v = m_given;
    v.customerName = m_customer->currentText();
    v.customerAddress = m_address->storedText();
    v.telephone = m_telephone->text();
    v.orderReference = m_reference->text();
    // The status is replaced only when an entry was chosen, so an untouched drop-down keeps the
    // given status.
    if (m_status->currentIndex() >= 0) v.status = m_status->currentText();
    v.customerNote = m_customerNote->text();
    v.supplierNote = m_supplierNote->text();
    return v;
}

std::optional<NewOrderValues> askNewOrder(const CCompanyDoc& company, long long lastOrderNumber, QWidget* parent) {
    CNewOrderDlg dlg(company, newOrderValues(lastOrderNumber, platform::now().date()), CNewOrderDlg::Mode::New,
                     parent);
    // Cancel returns no values.
    if (platform::runModal(dlg) != QDialog::Accepted) return std::nullopt;
    return dlg.values();
}

bool editOrderTexts(const CCompanyDoc& company, COrderObject& order, const QString& orderNumber, QWidget* parent) {
    CNewOrderDlg dlg(company, orderValuesOf(order, orderNumber), CNewOrderDlg::Mode::Editing, parent);
    // On cancel the order is left unchanged and false is returned.
    if (platform::runModal(dlg) != QDialog::Accepted) return false;
    storeEditedOrder(dlg.values(), order);
    return true;
}

}  // namespace qel
