/*
 * Shows one rule library of the system document as a list dialog and lets the user view, add, copy
 * and delete its categories. A RecordListConfig supplies the parts that differ between libraries:
 * the columns, how to reach the collection's map and counter, how to build a row, make and name a
 * category, and which editor to run. Each button handler reads the current selection, changes the
 * document's map, and then calls refill to rebuild the model from the map. New keys come from the
 * collection's counter, and store keeps that counter in step with the keys it writes. The config
 * functions near the end build one config per library, and the run functions open it only when a
 * system document is loaded.
 */
#include "systems/ui/ViewRecordListDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "data/SystemDoc.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "shell/Workspace.h"
#include "takeoff/TakeoffServices.h"
#include "systems/ui/RuleCategoryEditors.h"
#include "systems/ui/SystemNameDlg.h"

namespace qel::systems {

CViewRecordListDlg::CViewRecordListDlg(RecordListConfig config, shell::Workspace& ws, QWidget* parent)
    : QDialog(parent), m_config(std::move(config)), m_ws(ws) {
    setObjectName(QString::fromLatin1(m_config.objectName));
    setWindowTitle(m_config.title);
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("recordList"));
    m_model = new QStandardItemModel(this);
    QStringList headings;
    for (const ListColumn& c : m_config.columns) headings << QString::fromLatin1(c.heading);
    m_model->setHorizontalHeaderLabels(headings);
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(true);
    // Each configured width is scaled by 3/2, so an 80-wide column shows 120 wide.
    for (int i = 0; i < static_cast<int>(m_config.columns.size()); ++i)
        m_list->setColumnWidth(i, m_config.columns[static_cast<std::size_t>(i)].width * 3 / 2);

    // Builds a named push button and wires its click to a member slot. The object name lets a
    // button be found by name.
    const auto button = [this](const QString& text, const char* name, void (CViewRecordListDlg::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton* view = button(QStringLiteral("&View"), "viewBtn", &CViewRecordListDlg::onView);
    QPushButton* add = button(QStringLiteral("&Add"), "addBtn", &CViewRecordListDlg::onAdd);
    QPushButton* copy = button(QStringLiteral("Copy"), "copyBtn", &CViewRecordListDlg::onCopy);
    QPushButton* del = button(QStringLiteral("&Delete"), "deleteBtn", &CViewRecordListDlg::onDelete);
    QPushButton* close = button(QStringLiteral("Close"), "closeBtn", &CViewRecordListDlg::onClose);
    view->setDefault(true);
    // A double click takes the same path as the default View button.
    connect(m_list, &QTreeView::doubleClicked, this, &CViewRecordListDlg::onView);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {view, add, copy, del}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(760, 420);
    // The model is filled at once, so the list is complete before the dialog is first shown.
    refill();
}

CSystemDoc* CViewRecordListDlg::doc() const { return m_ws.document<CSystemDoc>(DataFileKind::System); }

void CViewRecordListDlg::refill() {
    // The selected key is read before the rows are cleared, because clearing the model also clears
    // the selection.
    const QString keep = selectedKey();
    m_model->removeRows(0, m_model->rowCount());
    CSystemDoc* d = doc();
    // With no system document the list stays empty.
    if (!d) return;
    std::vector<std::pair<long long, QString>> keys;
    for (const QString& k : m_config.map(*d).keys())
        if (long long n = walkKeyNumber(k)) keys.emplace_back(n, k);
    std::sort(keys.begin(), keys.end());
    for (const auto& [n, key] : keys) {
        QList<QStandardItem*> row;
        // The config's row function gives one text per column, in column order. Column 0 must hold
        // the key, because selectKey and selectedKey read it back from there.
        for (const QString& text : m_config.row(key, *m_config.map(*d).get(key))) row << new QStandardItem(text);
        m_model->appendRow(row);
    }
    // Restores the earlier selection by key. If that key is gone, for example after a delete,
    // nothing is selected.
    if (!keep.isEmpty()) selectKey(keep);
}

void CViewRecordListDlg::selectKey(const QString& key) {
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // Rows are matched on the text of column 0, which refill fills with the record key.
        if (m_model->item(r, 0)->text() != key) continue;
        const QModelIndex i = m_model->index(r, 0);
        m_list->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // NoUpdate moves the focus row without changing the selection made on the line above.
        m_list->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        return;
    }
}

QString CViewRecordListDlg::selectedKey() const {
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // The view allows single selection only, so at most one row is returned. With no selection the
    // result is an empty string, and every handler treats that as "do nothing".
    return rows.isEmpty() ? QString() : m_model->item(rows.front().row(), 0)->text();
}

QString CViewRecordListDlg::nextKey(CSystemDoc& d) const {
    // Starts one past the counter and steps past any key already in the map. For example, with a
    // counter of 3 and keys "4" and "5" present, the result is "6".
    std::int32_t n = m_config.counter(d) + 1;
    while (m_config.map(d).contains(QString::number(n))) ++n;
    return QString::number(n);
}

void CViewRecordListDlg::store(CSystemDoc& d, const QString& key, std::unique_ptr<CObject> rec) {
    m_config.map(d).set(key, std::move(rec));
    // The counter only grows. With a counter of 5, storing key "8" raises it to 8, so the next
    // nextKey starts at 9. QString::toInt gives 0 for a key that is not a number, and that leaves
    // the counter unchanged.
    m_config.counter(d) = std::max(m_config.counter(d), key.toInt());
}

void CViewRecordListDlg::onView() {
    CSystemDoc* d = doc();
    const QString key = selectedKey();
    if (!d || key.isEmpty()) return;
    const CObject* category = m_config.map(*d).get(key);
    if (!category) return;
    // The editor works on a copy: Cancel leaves the category as it was.
    std::unique_ptr<CObject> working = category->clone();
    if (!m_config.edit(*working, m_ws, this)) return;
    // Replaces the stored category with the edited clone only after the editor returns true.
    m_config.map(*d).set(key, std::move(working));
    refill();
}

void CViewRecordListDlg::onAdd() {
    CSystemDoc* d = doc();
    if (!d) return;
    std::unique_ptr<CObject> category = m_config.make();
    if (m_config.askNameOnAdd) {
        // In category mode the name is asked before the editor opens, using the same name-in-use
        // test that Copy uses. Cancelling this prompt adds nothing.
        const std::optional<QString> name = askSystemName(QStringLiteral("SLRC"), m_config.copyNameTaken, this);
        if (!name) return;
        m_config.setName(*category, *name);
    }
    // The key is taken only after the editor returns true, so a cancelled Add uses up no key and
    // leaves the counter as it was.
    if (!m_config.edit(*category, m_ws, this)) return;
    const QString key = nextKey(*d);
    // The new key is passed so the hook can derive a default name from it, as the glass library
    // does.
    if (m_config.beforeStoreNew) m_config.beforeStoreNew(*category, key);
    store(*d, key, std::move(category));
    refill();
    // Moves the selection from the previously kept row to the new category.
    selectKey(key);
}

void CViewRecordListDlg::onCopy() {
    CSystemDoc* d = doc();
    const QString key = selectedKey();
    if (!d || key.isEmpty()) return;
    const CObject* source = m_config.map(*d).get(key);
    if (!source) return;
    QString name;
    if (m_config.copyNameTaken) {
        const std::optional<QString> asked = askSystemName(QStringLiteral("SLRC"), m_config.copyNameTaken, this);
        if (!asked) return;
        name = *asked;
    } else {
        // Without a name test the copy is named from the source, so "Sill" becomes "Copy_Sill".
        // The Copy path never calls beforeStoreNew.
        name = QStringLiteral("Copy_") + m_config.name(*source);
    }
    std::unique_ptr<CObject> copy = source->clone();  // every rule and material line
    m_config.setName(*copy, name);
    // The copy gets a fresh key. After refill the source row stays selected, not the copy.
    store(*d, nextKey(*d), std::move(copy));
    refill();
}

void CViewRecordListDlg::onDelete() {
    CSystemDoc* d = doc();
    const QString key = selectedKey();
    if (!d || key.isEmpty()) return;
    if (!platform::askYesNo(QStringLiteral("Are you sure ?"))) return;
    m_config.map(*d).remove(key);
    platform::messageBox(QStringLiteral("Deleted.!!"));
    refill();
}

void CViewRecordListDlg::onClose() {
    // Only Close asks for the deferred save. Accept then ends the modal run.
    m_ws.requestSave(DataFileKind::System);
    accept();
}

// ---- the five libraries ----

namespace {

// The three columns shared by libraries that list a key, a name and a rule count. Widths are given
// before the 3/2 scaling.
const std::vector<ListColumn> kCountColumns = {{"Ref No.", 80}, {"Rule Category", 230}, {"No of Rules", 80}};

// The collection is given as a pointer to a member of CSystemDoc, so every lambda reaches the same
// collection in whatever document it is handed. The static_casts assume each object in that map is
// a C with a name and a rules map.
template <class C>
RecordListConfig libraryOf(const char* objectName, const QString& title, Collection<C> CSystemDoc::*collection) {
    RecordListConfig c;
    c.objectName = objectName;
    c.title = title;
    c.columns = kCountColumns;
    c.map = [collection](CSystemDoc& d) -> ObjectMap& { return (d.*collection).map; };
    c.counter = [collection](CSystemDoc& d) -> std::int32_t& { return (d.*collection).counter; };
    c.row = [](const QString& key, const CObject& o) {
        const C& cat = static_cast<const C&>(o);
        return QStringList{key, cat.name, QString::number(cat.rules.map.size())};
    };
    c.make = [] { return std::make_unique<C>(); };
    c.name = [](const CObject& o) { return static_cast<const C&>(o).name; };
    c.setName = [](CObject& o, const QString& n) { static_cast<C&>(o).name = n; };
    return c;
}

template <class Dlg, class C>
std::function<bool(CObject&, shell::Workspace&, QWidget*)> editorOf() {
    return [](CObject& o, shell::Workspace& ws, QWidget* parent) {
        Dlg dlg(static_cast<C&>(o), &ws, parent);
        // Gives true only when the category dialog ends with Accepted. Closing it in any other way
        // counts as cancel.
        return platform::runModal(dlg) == QDialog::Accepted;
    };
}

bool nameIn(const ObjectMap& map, const QString& name, QString (*nameOf)(const CObject&)) {
    bool found = false;
    // Visits every entry without stopping early. Null entries are skipped, so they never match a
    // name.
    map.forEach([&](const QString&, const std::unique_ptr<CObject>& o) {
        if (o && nameOf(*o) == name) found = true;
    });
    return found;
}

}  // namespace

RecordListConfig rulesListConfig(shell::Workspace&) {
    RecordListConfig c =
        libraryOf("CViewRulesListDlg", QStringLiteral("View Rules Dialog"), &CSystemDoc::ventOuterLengthRules);
    // This library lists five columns in place of the shared three, so its row function is
    // replaced to match.
    c.columns = {{"Ref No.", 80}, {"Rule Category", 230}, {"Vent / Outer", 150}, {"No of Rules", 80},
                 {"Single Select", 80}};
    c.row = [](const QString& key, const CObject& o) {
        const auto& cat = static_cast<const CRuleCategoryObject&>(o);
        // A nonzero outerRules shows "OUTER", and zero shows "VENT". A nonzero singleRuleSelect
        // shows "Y", and zero shows "N".
        return QStringList{key, cat.name, cat.outerRules != 0 ? QStringLiteral("OUTER") : QStringLiteral("VENT"),
                           QString::number(cat.rules.map.size()),
                           cat.singleRuleSelect != 0 ? QStringLiteral("Y") : QStringLiteral("N")};
    };
    c.edit = editorOf<CRuleCategoryDlg, CRuleCategoryObject>();
    return c;
}

RecordListConfig lengthRulesListConfig(shell::Workspace&) {
    RecordListConfig c =
        libraryOf("CViewLengthRulesDlg", QStringLiteral("View Length Rules Dialog"), &CSystemDoc::lengthRules);
    c.edit = editorOf<CLengthRuleCategoryDlg, CRuleCategoryObject>();
    return c;
}

RecordListConfig glassRulesListConfig(shell::Workspace&) {
    RecordListConfig c =
        libraryOf("CViewGlassRulesListDlg", QStringLiteral("View Glass Rules Dialog"), &CSystemDoc::glassRules);
    c.columns = {{"Ref No.", 80}, {"Rule Name", 230}, {"No of Rules", 80}};
    // Runs only on Add. A name that trims to empty is replaced by "Def#" plus the key, so key "7"
    // gives "Def#7".
    c.beforeStoreNew = [](CObject& o, const QString& key) {
        auto& cat = static_cast<CGlassRuleCategoryObject&>(o);
        cat.name = cat.name.trimmed();
        if (cat.name.isEmpty()) cat.name = QStringLiteral("Def#") + key;
    };
    c.edit = editorOf<CGlassAttachmentRuleDlg, CGlassRuleCategoryObject>();
    return c;
}

RecordListConfig lengthAdjRulesListConfig(shell::Workspace& ws) {
    RecordListConfig c = libraryOf("CViewLenAdjOnLengthRulesDlg",
                                   QStringLiteral("View Length Adj on Length Rules Dialog"),
                                   &CSystemDoc::lengthAdjustRules);
    // A copy's name must be new among the length-adjust categories.
    c.copyNameTaken = [&ws](const QString& name) {
        // With no system document the test reports no name as taken. The lambda holds ws by
        // reference, so it is usable only while that workspace exists.
        const auto* d = ws.document<CSystemDoc>(DataFileKind::System);
        return d && nameIn(d->lengthAdjustRules.map, name, [](const CObject& o) {
                   return static_cast<const CLenAdjRuleCatgObject&>(o).name;
               });
    };
    c.edit = editorOf<CLengthAdjOnLenRuleCategoryDlg, CLenAdjRuleCatgObject>();
    return c;
}

RecordListConfig styleLengthRulesListConfig(shell::Workspace& ws) {
    RecordListConfig c = libraryOf("CViewStyleLengthRulesListDlg", QStringLiteral("View Style Length Rules Dialog"),
                                   &CSystemDoc::styleLengthRules);
    // The name test is handed to the workspace services. Because askNameOnAdd is set, Add asks a
    // name through this same test.
    c.copyNameTaken = [&ws](const QString& name) { return ws.services().StyleLengthCategoryExist(name); };
    c.askNameOnAdd = true;
    c.edit = editorOf<CStyleLengthRuleCategoryDlg, CMatRuleCategoryObject>();
    return c;
}

namespace {
void runList(shell::Workspace& ws, QWidget* parent, RecordListConfig (*config)(shell::Workspace&)) {
    // Without a loaded system document no dialog opens. The config is built fresh on each run.
    if (!ws.document<CSystemDoc>(DataFileKind::System)) return;
    CViewRecordListDlg dlg(config(ws), ws, parent);
    platform::runModal(dlg);
}
}  // namespace

void runRulesDatabase(shell::Workspace& ws, QWidget* parent) { runList(ws, parent, &rulesListConfig); }
void runLengthRulesDatabase(shell::Workspace& ws, QWidget* parent) { runList(ws, parent, &lengthRulesListConfig); }
void runGlassRulesDatabase(shell::Workspace& ws, QWidget* parent) { runList(ws, parent, &glassRulesListConfig); }
void runLengthAdjRulesDatabase(shell::Workspace& ws, QWidget* parent) {
    runList(ws, parent, &lengthAdjRulesListConfig);
}
void runStyleLengthRulesDatabase(shell::Workspace& ws, QWidget* parent) {
    runList(ws, parent, &styleLengthRulesListConfig);
}

}  // namespace qel::systems
