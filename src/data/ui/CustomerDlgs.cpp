/*
 * Dialogs for the company document's customers and company details. CCustDBDlg edits one
 * customer's texts and refuses OK until the required ones are filled. CViewCustomerDlg lists every
 * customer of a CCompanyDoc and changes that document directly. Add and View open a CCustDBDlg and
 * copy its fields into a customer object. Delete removes a customer by its number. After each
 * change the whole list is rebuilt from the document. CCompanyInfoDlg edits the company's five
 * texts and hands them back through info(), leaving the caller to store them.
 */
#include "data/ui/CustomerDlgs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "data/CompanyDoc.h"
#include "platform/Services.h"
#include "platform/TextUtils.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/RowListEditor.h"
#include "platform/ui/StoredTextEdit.h"
#include "platform/ui/WidgetServices.h"

namespace qel {
namespace {

QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& text) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// StoredTextEdit converts between the stored form of a multi-line text and what the editor shows.
// Both setStoredText here and storedText in fields() go through that conversion.
StoredTextEdit* textEdit(QWidget* parent, const char* name, const QString& stored, int lines) {
    auto* e = new StoredTextEdit(lines, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setStoredText(stored);
    return e;
}

}  // namespace

// ---- CCustDBDlg --------------------------------------------------------------

CCustDBDlg::CCustDBDlg(const CustomerFields& f, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Customer Database Dialog."));
    setObjectName(QStringLiteral("CCustDBDlg"));
    m_name = lineEdit(this, "nameEdit", f.name);
    m_address = textEdit(this, "addressEdit", f.address, 4);
    m_telephone = lineEdit(this, "telephoneEdit", f.telephone);
    m_notes = textEdit(this, "notesEdit", f.notes, 3);
    m_reference = lineEdit(this, "referenceEdit", f.reference);
    // The reference number can't be edited and is skipped by Tab. onAdd proposes it, and for an
    // existing customer it is the number that customer is stored under.
    m_reference->setReadOnly(true);
    m_reference->setFocusPolicy(Qt::NoFocus);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Customer &Name"), m_name);
    form->addRow(QStringLiteral("&Address"), m_address);
    form->addRow(QStringLiteral("&Tel No"), m_telephone);
    form->addRow(QStringLiteral("N&otes for Customer"), m_notes);
    form->addRow(QStringLiteral("Customer Ref. No."), m_reference);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
    // The dialog is 440 pixels wide, and the layout decides the height.
    resize(440, sizeHint().height());
}

CustomerFields CCustDBDlg::fields() const {
    return {m_name->text(), m_address->storedText(), m_telephone->text(), m_notes->storedText(), m_reference->text()};
}

// OK closes the dialog only when customerProblem finds nothing.
void CCustDBDlg::accept() {
    const CustomerFields f = fields();
    const QString problem = customerProblem(f);
    if (!problem.isEmpty()) {
        // Only the four required fields can be marked, and only when they are empty. The notes are
        // never marked. The dialog stays open after the warning, so the user can fill the fields
        // and press OK again.
        markIncomplete({{m_name, f.name.isEmpty()},
                        {m_address, f.address.isEmpty()},
                        {m_telephone, f.telephone.isEmpty()},
                        {m_reference, f.reference.isEmpty()}});
        platform::messageBox(problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    QDialog::accept();
}

// ---- CViewCustomerDlg --------------------------------------------------------

CViewCustomerDlg::CViewCustomerDlg(CCompanyDoc& company, QWidget* parent) : QDialog(parent), m_company(company) {
    setWindowTitle(QStringLiteral("View Customer Dialog"));
    setObjectName(QStringLiteral("CViewCustomerDlg"));

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("customerList"));
    // Each row's five cells are its reference number and four texts.
    m_model = new RowListModel<Row>(
        {QStringLiteral("Ref No."), QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Tel No."),
         QStringLiteral("Notes")},
        [](const Row& r) { return QStringList{r.number, r.name, r.address, r.telephone, r.notes}; }, this);
    m_list->setModel(m_model);
    // Only one row can be selected, so selectedNumber always reads the first selected row.
    rowList(m_list, QAbstractItemView::SingleSelection);
    m_list->header()->resizeSection(0, 60);
    m_list->header()->resizeSection(1, 160);
    m_list->header()->resizeSection(2, 260);
    m_list->header()->resizeSection(3, 110);

    // Makes a push button with an object name and connects its clicked signal to one of this
    // dialog's member functions.
    auto button = [this](const char* name, const QString& text, void (CViewCustomerDlg::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton* view = button("viewButton", QStringLiteral("&View"), &CViewCustomerDlg::onView);
    QPushButton* add = button("addButton", QStringLiteral("&Add"), &CViewCustomerDlg::onAdd);
    QPushButton* del = button("deleteButton", QStringLiteral("&Delete"), &CViewCustomerDlg::onDelete);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    // Close accepts the dialog, and runCustomerDatabase saves the company file when it does.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // View is the default button, so Enter opens the selected customer.
    view->setDefault(true);
    view->setAutoDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(view);
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(760, 420);
    refill();
}

// Builds all the rows again in the map's key order. Line breaks are replaced only in the copies
// shown in the list, so the stored address and notes keep them.
void CViewCustomerDlg::refill() {
    std::vector<Row> rows;
    rows.reserve(m_company.customers.map.size());
    for (const auto& [key, c] : m_company.customers.map.inKeyOrder()) {
        // Addresses and notes are listed on one line.
        QString address = c->address;
        QString notes = c->notes;
        ReplaceNewLine(address);
        ReplaceNewLine(notes);
        rows.push_back({key, c->name, address, c->telephone, notes});
    }
    m_model->setRows(std::move(rows));
}

QString CViewCustomerDlg::selectedNumber() const {
    // Returns an empty string when nothing is selected. The callers treat that as "do nothing".
    const QModelIndexList sel = m_list->selectionModel()->selectedRows();
    if (sel.isEmpty()) return {};
    return m_model->rows()[static_cast<std::size_t>(sel.front().row())].number;
}

void CViewCustomerDlg::onAdd() {
    CustomerFields f;
    // The proposed reference is one more than the company's customer counter, so a counter of 41
    // proposes "42".
    f.reference = QString::number(static_cast<long long>(m_company.customers.counter) + 1);
    CCustDBDlg dlg(f, this);
    // If the dialog is cancelled, no customer is created.
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    auto c = std::make_unique<CCustomerObject>();
    storeCustomerFields(dlg.fields(), *c);
    m_company.addCustomer(std::move(c));
    refill();
}

void CViewCustomerDlg::onView() {
    const QString number = selectedNumber();
    // A selected number that no longer finds a customer in the map ends the command without
    // opening the dialog.
    CCustomerObject* c = number.isEmpty() ? nullptr : m_company.customers.map.get(number);
    if (!c) return;
    CCustDBDlg dlg(customerFieldsOf(*c, number), this);
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    // The edited texts are written straight into the customer object held by the document.
    storeCustomerFields(dlg.fields(), *c);
    refill();
}

void CViewCustomerDlg::onDelete() {
    const QString number = selectedNumber();
    if (number.isEmpty()) return;
    if (!platform::askYesNo(QStringLiteral("Are you sure ?"))) return;
    // deleteCustomer takes the key as an int, so the selected number string is converted with
    // toInt.
    m_company.deleteCustomer(number.toInt());
    platform::messageBox(QStringLiteral("Deleted.!!"), platform::MsgButtons::Ok, platform::MsgIcon::Information);
    refill();
}

// ---- CCompanyInfoDlg -----------------------------------------------------------

CCompanyInfoDlg::CCompanyInfoDlg(const CompanyInfo& info, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Company Information"));
    setObjectName(QStringLiteral("CCompanyInfoDlg"));
    m_name = lineEdit(this, "companyNameEdit", info.name);
    m_address = textEdit(this, "addressEdit", info.address, 4);
    m_telephone = lineEdit(this, "telephoneEdit", info.telephone);
    m_fax = lineEdit(this, "faxEdit", info.fax);
    m_email = lineEdit(this, "emailEdit", info.email);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Company &Name"), m_name);
    form->addRow(QStringLiteral("&Address"), m_address);
    form->addRow(QStringLiteral("&Tel No."), m_telephone);
    form->addRow(QStringLiteral("&Fax No."), m_fax);
    form->addRow(QStringLiteral("&Email -"), m_email);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
    // Like the customer dialog, this is 440 pixels wide with the height taken from the layout.
    resize(440, sizeHint().height());
}

// The address comes back through storedText, in its stored form.
CompanyInfo CCompanyInfoDlg::info() const {
    return {m_name->text(), m_address->storedText(), m_telephone->text(), m_fax->text(), m_email->text()};
}

}  // namespace qel
