/*
 * Shows the orders of one order document in a sortable, filterable table and runs the action that
 * the dialog's mode allows on the selected rows. The constructor builds the widgets, shows the
 * buttons that suit the mode and fills the list. initializeReport rebuilds m_rows from the listed
 * document, and showRows copies m_rows into the model one row per entry. Every action resolves
 * selected table rows back to m_rows by row index, so the model must always be refilled from
 * m_rows whenever m_rows changes. Actions that change the document request a save and reload the
 * list.
 */
#include "orders/ui/LoadOrderDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "orders/ui/OrderListTable.h"
#include "platform/Services.h"

namespace qel::orders {
namespace {

using platform::messageBox;

// Header text and width of each of the nine columns. showRows fills cells in this same order, so
// index 0 is the order key and index 6 is the item count.
constexpr ListColumn kColumns[] = {{"Order#", 62},      {"Customer Name", 150}, {"Order Ref", 130},
                               {"Order Date", 100}, {"Order Status", 125},  {"Ov. Colour", 75},
                               {"Items#", 58},      {"Customer note", 265}, {"Report note", 265}};

}  // namespace

CLoadOrderDlg::CLoadOrderDlg(OrderManagement& orders, ListMode mode, OtherOrderFile* second, QWidget* parent)
    : QDialog(parent), m_orders(orders), m_mode(mode), m_second(second) {
    setObjectName(QStringLiteral("CLoadOrderDlg"));
    switch (mode) {
        case ListMode::Load:
            setWindowTitle(QStringLiteral("Load Order Dialog."));
            break;
        case ListMode::Delete:
            setWindowTitle(QStringLiteral("Delete Order Dialog"));
            break;
        case ListMode::CopyArchive:
            setWindowTitle(QStringLiteral("Copy Archive Order Dialog"));
            break;
        case ListMode::Archive:
            setWindowTitle(QStringLiteral("Archive Selected Orders Dialog"));
            break;
    }
    setSizeGripEnabled(true);

    m_model = new QStandardItemModel(this);
    // The model is created first because the table is built on it, and showRows writes into it.
    m_list = listTable(this, m_model, kColumns, "orderList");
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->setWordWrap(false);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &CLoadOrderDlg::headerClicked);
    // A double-click loads or deletes only in the modes where OK is shown, which are Load and
    // Delete. In the other modes it does nothing.
    connect(m_list, &QTableView::doubleClicked, this, [this] {
        if (m_ok->isVisible()) accept();
    });

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("filterEdit"));
    m_filter->setPlaceholderText(QStringLiteral("Customer name or order reference"));
    m_filterButton = plainButton(this, QStringLiteral("Filter"), "filterButton");
    connect(m_filterButton, &QPushButton::clicked, this, &CLoadOrderDlg::filterClicked);
    connect(m_filter, &QLineEdit::returnPressed, this, &CLoadOrderDlg::filterClicked);

    m_copy = plainButton(this, mode == ListMode::Archive ? QStringLiteral("Archive Orders") : QStringLiteral("Copy Order"),
                    "copyOrderButton");
    m_export = plainButton(this, QStringLiteral("Export to another Folder"), "exportButton");
    m_send = plainButton(this, QStringLiteral("Send to Switch Folder"), "sendToSwitchButton");
    m_status = plainButton(this, QStringLiteral("Update Status to Order"), "updateStatusButton");
    m_merge = plainButton(this, QStringLiteral("Merge Orders"), "mergeOrdersButton");
    connect(m_copy, &QPushButton::clicked, this, &CLoadOrderDlg::copyClicked);
    connect(m_export, &QPushButton::clicked, this, &CLoadOrderDlg::exportClicked);
    connect(m_send, &QPushButton::clicked, this, &CLoadOrderDlg::sendClicked);
    connect(m_status, &QPushButton::clicked, this, &CLoadOrderDlg::updateStatusClicked);
    connect(m_merge, &QPushButton::clicked, this, &CLoadOrderDlg::mergeClicked);

    m_processing = new QLabel(QStringLiteral("Processing..Please Wait.!!!"), this);
    m_processing->setObjectName(QStringLiteral("processingLabel"));
    QFont bold = m_processing->font();
    bold.setBold(true);
    m_processing->setFont(bold);
    m_processing->setStyleSheet(QStringLiteral("color: #B03020;"));
    m_processing->hide();

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    m_ok = box->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("okButton"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(box, &QDialogButtonBox::accepted, this, &CLoadOrderDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CLoadOrderDlg::reject);

    // Which buttons each mode shows.
    const bool load = mode == ListMode::Load;
    // OK appears only in Load and Delete. Copy is hidden only in Delete, where the dialog has
    // nothing to copy. Export, send, status and merge appear only in Load.
    m_ok->setVisible(load || mode == ListMode::Delete);
    m_copy->setVisible(mode != ListMode::Delete);
    for (QPushButton* b : {m_export, m_send, m_status, m_merge}) b->setVisible(load);
    // Sending is turned off when the switch folder is the root order folder itself.
    if (load) m_send->setEnabled(!m_orders.switchFolderIsRootOrderFolder());
    m_filterButton->setEnabled(mode != ListMode::CopyArchive);
    m_filter->setEnabled(mode != ListMode::CopyArchive);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("Filter :"), this));
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(m_filterButton);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {m_copy, m_export, m_send, m_status, m_merge}) actions->addWidget(b);
    actions->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_processing);
    bottom->addStretch(1);
    bottom->addWidget(box);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(actions);
    layout->addLayout(bottom);
    resize(1240, 560);

    // This runs last because showRows needs the table and model created above.
    initializeReport();
}

// In CopyArchive the list shows the archive's document, or nothing when no archive was given.
// Every other mode shows the document in use, which may also be null.
const COrderDoc* CLoadOrderDlg::listedDoc() const {
    if (m_mode == ListMode::CopyArchive) return m_second ? &m_second->doc() : nullptr;
    return m_orders.doc();
}

// The empty-document check applies only to Load and Delete. In any mode, a non-empty warning from
// itemWarning for the current rows also stops the dialog from opening.
bool CLoadOrderDlg::checkOnOpen() {
    const COrderDoc* doc = listedDoc();
    if ((m_mode == ListMode::Load || m_mode == ListMode::Delete) && (!doc || doc->orders.map.isEmpty())) {
        messageBox(QStringLiteral("No Orders Present.!!"));
        return false;
    }
    const QString warning = itemWarning(m_rows, m_mode);
    if (!warning.isEmpty()) {
        messageBox(warning, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return false;
    }
    return true;
}

// An empty filter lists every order the mode allows. Any earlier sort is lost because the rows
// come back fresh from orderRows.
void CLoadOrderDlg::initializeReport(const QString& filter) {
    const COrderDoc* doc = listedDoc();
    m_rows = doc ? orderRows(*doc, m_mode, filter) : std::vector<OrderRow>();
    showRows();
}

// Rebuilds the whole model from m_rows. Model row r always holds m_rows[r], which is what
// selectedKeys relies on.
void CLoadOrderDlg::showRows() {
    // Existing rows are dropped and the row count is set up front, so that setItem fills a model
    // of exactly the right size.
    m_model->removeRows(0, m_model->rowCount());
    m_model->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const OrderRow& o = m_rows[std::size_t(r)];
        const QString cells[] = {o.key,    o.customerName,     o.reference,
                                 o.date,   o.status,           o.overridingColour,
                                 QString::number(o.items), o.customerNote, o.reportNote};
        for (int c = 0; c < int(std::size(cells)); ++c) {
            // The cell is copied before the replace because cells is const. Newlines become spaces
            // so that multi-line notes stay on one line, since word wrap is off.
            auto* item = new QStandardItem(QString(cells[c]).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            // Only the Order# and Items# columns are right-aligned.
            if (c == 0 || c == 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_model->setItem(r, c, item);
        }
    }
    fitColumns(m_list, kColumns);
    // Loading is harmless: Return loads the first order. Deleting and
    // archiving wait for the user's own choice.
    if (m_mode == ListMode::Load) selectFirstRowIfNone(m_list);
    // When there are rows, the view scrolls to the last one.
    if (!m_rows.empty()) m_list->scrollToBottom();
}

// Returns an empty list when the table has no selection model or nothing is selected.
QStringList CLoadOrderDlg::selectedKeys() const {
    QStringList keys;
    if (!m_list->selectionModel()) return keys;
    QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Sorting by row gives the keys in list order, not in the order they were clicked. For
    // example, clicking rows 5 and then 2 yields the keys of rows 2 and 5.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : rows) keys << m_rows[std::size_t(i.row())].key;
    return keys;
}

QString CLoadOrderDlg::firstSelectedKey() const {
    const QStringList keys = selectedKeys();
    return keys.isEmpty() ? QString() : keys.front();
}

// A click on column 0 reloads the rows unsorted and with no filter. A click on column 1 sorts by
// customer name. Clicks on any other column do nothing.
void CLoadOrderDlg::headerClicked(int column) {
    if (column == 0) {
        initializeReport();
    } else if (column == 1) {
        // The sort uses the current direction and then flips it. The first click sorts ascending,
        // the second descending, and so on.
        exchangeSortByName(m_rows, m_ascending);
        m_ascending = !m_ascending;
        showRows();
    }
}

// The button toggles between Filter and Clear. For example, typing "Smith" and pressing Filter
// shows only the matching rows and relabels the button Clear; pressing it again empties the edit,
// restores the label and lists everything. Return in the edit follows the same path.
void CLoadOrderDlg::filterClicked() {
    if (m_mode == ListMode::CopyArchive) return;
    // An empty edit just reloads the full list without changing the button's label.
    if (m_filter->text().isEmpty()) {
        initializeReport();
        return;
    }
    if (m_filterButton->text() == QLatin1String("Clear")) {
        m_filter->clear();
        m_filterButton->setText(QStringLiteral("Filter"));
        initializeReport();
    } else {
        m_filterButton->setText(QStringLiteral("Clear"));
        initializeReport(m_filter->text());
    }
}

// repaint paints the label at once, since the work that follows blocks the event loop until it
// finishes.
void CLoadOrderDlg::showProcessing(bool on) {
    m_processing->setVisible(on);
    if (on) m_processing->repaint();
}

// This replaces QDialog::accept, so OK, Return and double-click all come here. The dialog closes
// only after a completed load or delete.
void CLoadOrderDlg::accept() {
    const QStringList keys = selectedKeys();
    if (keys.isEmpty()) return;  // nothing chosen: the dialog stays
    COrderDoc* doc = m_orders.doc();
    if (!doc) return;
    if (m_mode == ListMode::Delete) {
        if (!platform::askYesNo(QStringLiteral("Are you sure you want to delete the order ??"))) return;
        deleteOrders(*doc, keys, m_orders.orderFolder());
        m_orders.requestOrderSave();
    } else if (m_mode == ListMode::Load) {
        // Only the first selected order, in list order, becomes the current order.
        doc->currentOrderNumber = keys.front();
    } else {
        // CopyArchive and Archive never close through OK. They close with Cancel.
        return;
    }
    QDialog::accept();
}

// In Archive mode this is the "Archive Orders" button and acts on every selected order. In the
// other modes it copies only the first selected order.
void CLoadOrderDlg::copyClicked() {
    COrderDoc* doc = m_orders.doc();
    const QString key = firstSelectedKey();
    if (!doc) return;
    // Archiving reloads the list without requesting a save or showing a message.
    if (m_mode == ListMode::Archive) {
        const QStringList keys = selectedKeys();
        if (keys.isEmpty() || !m_second) return;
        showProcessing(true);
        m_orders.archiveOrders(*m_second, keys);
        showProcessing(false);
        initializeReport();
        return;
    }
    if (key.isEmpty()) {
        messageBox(QStringLiteral("Select the Order to Copy.!!!"));
        return;
    }
    if (m_mode == ListMode::CopyArchive) {
        // The archived order is looked up by its key in the archive's own document. The copy is
        // then made into the document in use, passing both folders.
        const COrderObject* archived = m_second ? m_second->doc().orders.map.get(key) : nullptr;
        if (!archived) return;
        copyOrderFrom(*doc, *archived, m_second->folder(), m_orders.orderFolder());
    } else {
        copyOrderWithin(*doc, key, m_orders.orderFolder());
    }
    m_orders.requestOrderSave();
    messageBox(QStringLiteral("Order Copy Complete.!!!"));
    initializeReport();
}

void CLoadOrderDlg::exportClicked() {
    const QStringList keys = selectedKeys();
    if (keys.isEmpty()) {
        messageBox(QStringLiteral("Select the Order to Export.!!!"));
        return;
    }
    showProcessing(true);
    m_orders.exportOrders(keys);
    showProcessing(false);
    initializeReport();
}

// Only the first selected order is sent, even when several are selected.
void CLoadOrderDlg::sendClicked() {
    const QString key = firstSelectedKey();
    if (key.isEmpty()) {
        messageBox(QStringLiteral("Select the Order to Export.!!!"));
        return;
    }
    showProcessing(true);
    m_orders.sendToSwitch({key}, true);
    showProcessing(false);
    initializeReport();
}

// Marks the first selected order with markAsOrder, requests a save and reloads the list. It does
// nothing when there is no document or no selection.
void CLoadOrderDlg::updateStatusClicked() {
    COrderDoc* doc = m_orders.doc();
    const QString key = firstSelectedKey();
    if (!doc || key.isEmpty()) return;
    markAsOrder(*doc, key);
    m_orders.requestOrderSave();
    initializeReport();
}

// This closes through QDialog::accept directly, skipping the override. The current order number is
// therefore left unchanged, and the caller reads mergeChosen to decide what follows.
void CLoadOrderDlg::mergeClicked() {
    COrderDoc* doc = m_orders.doc();
    if (!doc || !m_list->selectionModel()) return;
    // In the order the rows were chosen.
    QStringList keys;
    for (const QModelIndex& i : m_list->selectionModel()->selectedRows()) keys << m_rows[std::size_t(i.row())].key;
    if (keys.isEmpty()) return;
    chooseMergeOrders(*doc, keys);
    m_mergeChosen = true;
    QDialog::accept();
}

}  // namespace qel::orders
