/*
 * Shows every system family as a tab of one sheet. Each tab is a page listing the family's records
 * from the system document, with buttons to view, add, delete, copy, set default and update
 * labour. Each handler reads the selected keys in row order and changes the document map directly
 * through the family's functions, then calls changed(). changed() asks for the deferred save of
 * the system file and rebuilds the list while keeping the selection. The sheet itself offers only
 * Close, sets the workspace title when shown and asks for a title refresh when it ends.
 */
#include "systems/ui/ViewSystemSheet.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "data/SystemDoc.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "shell/Workspace.h"
#include "systems/SystemFamilies.h"
#include "systems/ui/LabourPxUpdateExtDlg.h"
#include "systems/ui/SystemEditors.h"
#include "systems/ui/SystemNameDlg.h"

namespace qel::systems {

namespace {
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
}  // namespace

CViewSystemPage::CViewSystemPage(const SystemFamily& family, shell::Workspace& ws, QWidget* parent)
    : QWidget(parent), m_family(family), m_ws(ws) {
    // The object name carries the family code, giving one distinct name per tab.
    setObjectName(QStringLiteral("page_%1").arg(QLatin1String(family.code())));
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("systemList"));
    m_model = new QStandardItemModel(this);
    QStringList headings;
    for (const ListColumn& c : family.columns()) headings << QString::fromLatin1(c.heading);
    m_model->setHorizontalHeaderLabels(headings);
    if (QStandardItem* number = m_model->horizontalHeaderItem(0))
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setAllColumnsShowFocus(true);
    // Several rows can be selected, but only Update Labour acts on all of them. The other buttons
    // act on the topmost selected row.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(true);
    for (int i = 0; i < static_cast<int>(family.columns().size()); ++i)
        m_list->setColumnWidth(i, family.columns()[static_cast<std::size_t>(i)].width * 6 / 5);

    m_view = button(QStringLiteral("&View"), "viewBtn", this);
    m_add = button(QStringLiteral("&Add"), "addBtn", this);
    auto* del = button(QStringLiteral("&Delete"), "deleteBtn", this);
    auto* copy = button(QStringLiteral("Copy"), "copyBtn", this);
    auto* def = button(QStringLiteral("Set Default"), "defBtn", this);
    auto* labour = button(QStringLiteral("Update Labour"), "labUpdBtn", this);
    m_view->setDefault(true);
    // Until the family's editor has landed there is nothing to view or add with.
    const bool editable = systemEditor(QLatin1String(family.code())) != nullptr;
    m_view->setEnabled(editable);
    m_add->setEnabled(editable);
    connect(m_view, &QPushButton::clicked, this, &CViewSystemPage::onView);
    connect(m_add, &QPushButton::clicked, this, &CViewSystemPage::onAdd);
    connect(del, &QPushButton::clicked, this, &CViewSystemPage::onDelete);
    connect(copy, &QPushButton::clicked, this, &CViewSystemPage::onCopy);
    connect(def, &QPushButton::clicked, this, &CViewSystemPage::onSetDefault);
    connect(labour, &QPushButton::clicked, this, &CViewSystemPage::onUpdateLabour);
    // The guard keeps a double click from opening a family that has no editor, matching the
    // disabled View button.
    connect(m_list, &QTreeView::doubleClicked, this, [this] {
        if (m_view->isEnabled()) onView();
    });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_view, m_add, del, copy, def, labour}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    refill();
}

CSystemDoc* CViewSystemPage::doc() const { return m_ws.document<CSystemDoc>(DataFileKind::System); }

void CViewSystemPage::refill() {
    const QStringList keep = selectedKeys();
    m_model->removeRows(0, m_model->rowCount());
    if (CSystemDoc* d = doc()) {
        for (const auto& [key, rec] : m_family.inKeyOrder(*d)) {
            QList<QStandardItem*> row;
            for (const QString& text : m_family.rowTexts(key, *rec)) {
                // One line a row: multi-line notes run on one line, cut at the
                // column's edge, and show whole as the tip.
                QString line = text;
                // "\r\n" is replaced before a lone "\n" so that each line break becomes exactly
                // one space. For example, "a\r\nb" becomes "a b".
                line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
                auto* item = new QStandardItem(line);
                // The tip is set only when the text was changed, so single-line cells have none.
                if (line != text) item->setToolTip(text);
                row << item;
            }
            if (!row.isEmpty()) row.front()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);  // the number
            m_model->appendRow(row);
        }
    }
    selectKeys(keep);
}

void CViewSystemPage::selectKeys(const QStringList& keys) {
    QItemSelectionModel* sel = m_list->selectionModel();
    sel->clearSelection();
    bool first = true;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // Rows are matched on column 0, which holds the record key. Every row whose key is listed
        // gets selected.
        if (!keys.contains(m_model->item(r, 0)->text())) continue;
        const QModelIndex i = m_model->index(r, 0);
        sel->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The first matching row, the topmost, becomes the current index. NoUpdate keeps the
        // current-index change from altering the selection.
        if (first) sel->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        first = false;
    }
}

QStringList CViewSystemPage::selectedKeys() const {
    std::vector<int> rows;
    for (const QModelIndex& i : m_list->selectionModel()->selectedRows()) rows.push_back(i.row());
    // selectedRows is not guaranteed to be in row order, so the rows are sorted. This makes
    // keys.front() the topmost selected record.
    std::sort(rows.begin(), rows.end());
    QStringList keys;
    for (int r : rows) keys << m_model->item(r, 0)->text();
    return keys;
}

// Every change reaches the file through the deferred save of the system file.
void CViewSystemPage::changed() {
    m_ws.requestSave(DataFileKind::System);
    refill();
}

void CViewSystemPage::onView() {
    CSystemDoc* d = doc();
    const QStringList keys = selectedKeys();
    const SystemEditor* editor = systemEditor(QLatin1String(m_family.code()));
    if (!d || keys.isEmpty() || !editor) return;
    const QString key = keys.front();
    const CObject* rec = m_family.map(*d).get(key);
    if (!rec) return;
    // The family builds the working copy from the record and its key, so Cancel leaves the stored
    // record untouched.
    std::unique_ptr<CObject> working = m_family.workingCopy(*rec, key);
    if (!(*editor)(*working, key, m_ws, this)) return;
    m_family.map(*d).set(key, std::move(working));
    changed();
}

void CViewSystemPage::onAdd() {
    CSystemDoc* d = doc();
    const SystemEditor* editor = systemEditor(QLatin1String(m_family.code()));
    if (!d || !editor) return;
    // The key is chosen before the editor opens because both makeNew and the editor take it. A
    // cancelled editor stores nothing.
    const QString key = m_family.nextKey(*d);
    std::unique_ptr<CObject> rec = m_family.makeNew(key);
    if (!(*editor)(*rec, key, m_ws, this)) return;
    // The family settles default status against the other records before the new record enters the
    // map.
    m_family.settleNewDefault(*d, *rec, key);
    m_family.store(*d, key, std::move(rec));
    changed();
    // Runs after changed(), so the refill's kept selection is replaced by the new record.
    selectKeys({key});
}

void CViewSystemPage::onDelete() {
    CSystemDoc* d = doc();
    const QStringList keys = selectedKeys();
    if (!d || keys.isEmpty()) return;
    if (!platform::askYesNo(QStringLiteral("Are you sure ?"))) return;
    // Only the topmost selected record is removed, even when several are selected.
    m_family.map(*d).remove(keys.front());
    platform::messageBox(QStringLiteral("Deleted.!!"));
    changed();
}

void CViewSystemPage::onCopy() {
    CSystemDoc* d = doc();
    const QStringList keys = selectedKeys();
    if (!d || keys.isEmpty()) return;
    const CObject* source = m_family.map(*d).get(keys.front());
    if (!source) return;
    const TakeoffServices& services = m_ws.services();
    const std::optional<QString> name = askSystemName(
        QLatin1String(m_family.code()), [&](const QString& n) { return m_family.nameTaken(services, n); }, this);
    if (!name) return;
    const QString key = m_family.nextKey(*d);
    // copyAs receives the new key, the new name and the system folder, so the family can build the
    // copy from the source with those.
    std::unique_ptr<CObject> copy = m_family.copyAs(*source, key, *name, m_ws.folders().system);
    m_family.settleNewDefault(*d, *copy, key);
    m_family.store(*d, key, std::move(copy));
    changed();
}

void CViewSystemPage::onSetDefault() {
    CSystemDoc* d = doc();
    const QStringList keys = selectedKeys();
    if (!d || keys.isEmpty()) return;
    CObject* rec = m_family.map(*d).get(keys.front());
    if (!rec) return;
    // Toggles the default flag on the topmost selected record only.
    m_family.toggleDefault(*rec);
    changed();
}

void CViewSystemPage::onUpdateLabour() {
    CSystemDoc* d = doc();
    const QStringList keys = selectedKeys();
    if (!d || keys.isEmpty()) return;
    const CObject* first = m_family.map(*d).get(keys.front());
    if (!first) return;
    // The price dialog opens with the labour of the topmost selected record.
    CLabourPxUpdateExtDlg dlg(m_family.labourKind(), m_family.labour(*first), this);
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    const std::vector<double> prices = dlg.prices();
    for (const QString& key : keys)
        if (CObject* rec = m_family.map(*d).get(key)) m_family.setLabour(*rec, prices);
    changed();
}

CViewSystemSheet::CViewSystemSheet(shell::Workspace& ws, QWidget* parent) : QDialog(parent), m_ws(ws) {
    setObjectName(QStringLiteral("CViewSystemSheet"));
    setWindowTitle(QStringLiteral("View System Dialog"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("familyTabs"));
    for (const SystemFamily* f : systemFamilies()) {
        auto* page = new CViewSystemPage(*f, ws, m_tabs);
        // Every family page is built here, and each fills its list in its own constructor.
        m_tabs->addTab(page, QString::fromLatin1(f->tabCaption()));
        m_pages.push_back(page);
    }
    // Every change is already in the document: there is nothing to apply or cancel.
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    // The button box offers only Close, which ends the dialog through reject.
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(box);
    resize(980, 560);
}

CViewSystemPage* CViewSystemSheet::page(const QString& familyCode) const {
    // Matches on the family code and returns the first match, or nullptr if no page has that code.
    for (CViewSystemPage* p : m_pages)
        if (familyCode == QLatin1String(p->family().code())) return p;
    return nullptr;
}

void CViewSystemSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The base handler runs first, then the workspace title is set from the sheet's title.
    m_ws.showTitle(QStringLiteral("View System Dialog - ") + windowTitle());
}

void CViewSystemSheet::done(int result) {
    // Every ending passes through done, including Close and Esc, so the title refresh is always
    // asked for before the dialog closes.
    m_ws.requestTitleRefresh();
    QDialog::done(result);
}

void runSystemDatabase(shell::Workspace& ws, QWidget* parent) {
    // Without a loaded system document no sheet opens.
    if (!ws.document<CSystemDoc>(DataFileKind::System)) return;
    CViewSystemSheet sheet(ws, parent);
    platform::runModal(sheet);
}

}  // namespace qel::systems
