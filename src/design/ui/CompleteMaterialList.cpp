/*
 * A material picker and the target lists it fills. CCompleteMaterialList shows a
 * MaterialTableModel over the material records, limited to the keys given to show and its fill
 * variants, with a category combo whose Sort button moves that category first. transfer expands
 * the selected picker row through transferFromPicker into one or more materials. It appends a
 * PickedMaterial per material to a MaterialTargetList, whose PickedMaterialModel keeps its own
 * rows and shows them as a flat table.
 */
#include "design/ui/CompleteMaterialList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "data/MaterialIcons.h"
#include "data/MaterialTableModel.h"
#include "platform/Services.h"

namespace qel {

namespace {

// Five fixed columns come first; the extra titles follow from kExtras on.
constexpr int kName = 0, kNumber = 1, kDesc = 2, kBmp = 3, kCategory = 4, kExtras = 5;

// The number is printed with no decimals, rounded by printf, e.g. 12.6 gives "13".
QString number0(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return QString::fromLatin1(buffer);
}

void setUpView(QTableView* view) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(34);
    view->setIconSize(QSize(kMaterialIconSize, kMaterialIconSize));
    view->horizontalHeader()->setStretchLastSection(true);
}

}  // namespace

// ---------------------------------------------------------------- target lists

PickedMaterialModel::PickedMaterialModel(QString numberTitle, QStringList extraTitles, QObject* parent)
    : QAbstractTableModel(parent), m_numberTitle(std::move(numberTitle)), m_extraTitles(std::move(extraTitles)) {}

int PickedMaterialModel::rowCount(const QModelIndex& parent) const {
    // The model is a flat table: valid parent indexes have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PickedMaterialModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kExtras + static_cast<int>(m_extraTitles.size());
}

QVariant PickedMaterialModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const PickedMaterial& r = m_rows[static_cast<std::size_t>(index.row())];
    // Only the name column shows an icon, and only when the row has one.
    if (role == Qt::DecorationRole && index.column() == kName && !r.icon.isNull()) return r.icon;
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case kName: return r.code;
    case kNumber: return number0(r.number);
    case kDesc: return r.description;
    case kBmp: return r.pictureName;
    case kCategory: return r.category;
    default: {
        // A row with fewer extra texts than titles shows empty cells for the rest.
        const qsizetype e = index.column() - kExtras;
        return e < r.extras.size() ? r.extras[e] : QString();
    }
    }
}

QVariant PickedMaterialModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case kName: return QStringLiteral("Name");
    case kNumber: return m_numberTitle;
    case kDesc: return QStringLiteral("Desc");
    case kBmp: return QStringLiteral("BMP");
    case kCategory: return QStringLiteral("Category");
    default: return section - kExtras < m_extraTitles.size() ? m_extraTitles[section - kExtras] : QString();
    }
}

void PickedMaterialModel::append(PickedMaterial row) {
    const int at = rowCount();
    // Rows are only appended at the end, bracketed by the insert signals so attached views update.
    beginInsertRows({}, at, at);
    m_rows.push_back(std::move(row));
    endInsertRows();
}

void PickedMaterialModel::removeAt(int row) {
    // Out-of-range rows are ignored.
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

// Sums the number column over all rows, e.g. 2 + 3.5 gives 5.5.
double PickedMaterialModel::total() const {
    double t = 0.0;
    for (const PickedMaterial& r : m_rows) t += r.number;
    return t;
}

MaterialTargetList::MaterialTargetList(const QString& numberTitle, const QStringList& extraTitles,
                                       bool removeEverySelected, QWidget* parent)
    : QWidget(parent),
      m_model(new PickedMaterialModel(numberTitle, extraTitles, this)),
      m_view(new QTableView(this)),
      m_removeEvery(removeEverySelected) {
    m_view->setObjectName(QStringLiteral("targetList"));
    m_view->setModel(m_model);
    setUpView(m_view);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The picture name is kept in the rows but its column is hidden here.
    m_view->setColumnHidden(kBmp, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void MaterialTargetList::removeSelected() {
    std::vector<int> rows;
    for (const QModelIndex& i : m_view->selectionModel()->selectedRows()) rows.push_back(i.row());
    if (rows.empty()) return;
    std::sort(rows.begin(), rows.end());
    // Without removeEvery only the lowest selected row goes. Removing from the highest index down
    // keeps the remaining indexes valid.
    if (!m_removeEvery) rows.resize(1);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) m_model->removeAt(*it);
}

// ---------------------------------------------------------------- the picker

CCompleteMaterialList::CCompleteMaterialList(RecordMap<CMaterialObject>& materials, const PickerColumnsConfig& config,
                                             QWidget* parent)
    : QGroupBox(QStringLiteral("Complete Material List"), parent), m_materials(materials) {
    setObjectName(QStringLiteral("completeMaterialList"));
    MaterialIconCache& icons = sharedMaterialIconCache();
    m_model = new MaterialTableModel(materials, completeMaterialColumns(config), &icons, this);
    usePickerIcons(*m_model, icons);
    // The list starts empty until a fill call supplies keys.
    m_model->showKeys({});
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("materialList"));
    m_view->setModel(m_model);
    setUpView(m_view);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    const MaterialColumns& cols = m_model->columns();
    for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
        const int w = cols[static_cast<std::size_t>(c)].width;
        // A configured width of 0 hides the column; the others are widened by half, e.g. 40
        // becomes 60.
        m_view->setColumnHidden(c, w == 0);
        if (w > 0) m_view->setColumnWidth(c, w * 3 / 2);
    }
    m_categories = new QComboBox(this);
    m_categories->setObjectName(QStringLiteral("categoryCombo"));
    m_sort = new QPushButton(QStringLiteral("&Sort"), this);
    m_sort->setObjectName(QStringLiteral("sortButton"));
    connect(m_sort, &QPushButton::clicked, this, [this] { sortByCategory(); });

    auto* row = new QHBoxLayout;
    row->addWidget(m_categories, 1);
    row->addWidget(m_sort);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(row);
}

void CCompleteMaterialList::show(std::vector<QString> keys, bool refillCategories) {
    // Categories are computed from the new keys before the keys are moved into the model, and the
    // first one is selected.
    if (refillCategories) {
        m_categories->clear();
        m_categories->addItems(pickerCategories(m_materials, keys));
        m_categories->setCurrentIndex(0);
    }
    m_model->showKeys(std::move(keys));
}

void CCompleteMaterialList::fillAll() { show(pickerKeysAll(m_materials), true); }
void CCompleteMaterialList::fillCompositesFirst() { show(pickerKeysCompositesFirst(m_materials), true); }
void CCompleteMaterialList::fillForReport(const CuttingMap& cuts, const PieceMap& pieces) {
    show(pickerKeysForReport(m_materials, cuts, pieces), true);
}

QString CCompleteMaterialList::sortCategory() const { return m_categories->currentText(); }

void CCompleteMaterialList::sortByCategory() {
    // With an empty category combo, sorting does nothing.
    if (m_categories->currentIndex() < 0) return;
    m_model->showFirst(MaterialSortField::SurchargeCategory, sortCategory());
}

int CCompleteMaterialList::transfer(MaterialTargetList& target, bool inLength, double number,
                                    const QStringList& extras) {
    // Every transferred material gets the same number.
    return transfer(target, inLength, [number](const CMaterialObject&) { return number; }, extras);
}

int CCompleteMaterialList::transfer(MaterialTargetList& target, bool inLength,
                                    const std::function<double(const CMaterialObject&)>& number,
                                    const QStringList& extras) {
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    // Only the first selected row is used, and the view allows one selection. With no selection
    // nothing is added and 0 is returned.
    if (selected.isEmpty()) return 0;
    const PickerTransfer t = transferFromPicker(*m_model, selected.first().row(), inLength);
    // One message box is shown per component of the wrong kind.
    for (int i = 0; i < t.wrongKindComponents; ++i) platform::messageBox(QStringLiteral("Error in KPMX material.!!!"));
    for (const CMaterialObject* m : t.materials) {
        PickedMaterial row;
        row.code = m->code;
        row.description = m->description;
        row.pictureName = m->pictureName;
        row.category = m->surchargeCategory;
        // The callback gives each material of a composite its own number.
        row.number = number(*m);
        row.extras = extras;
        row.icon = pickerIcon(sharedMaterialIconCache(), *m);
        target.model().append(std::move(row));
    }
    // Returns how many rows were appended to the target.
    return static_cast<int>(t.materials.size());
}

}  // namespace qel
