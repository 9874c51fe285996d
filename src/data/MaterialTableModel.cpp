/*
 * Builds the row orders and columns of the material tables and the Qt model that shows them. The
 * free functions take the material RecordMap and return key vectors or choice lists; the model
 * keeps one key vector as its rows and reads each cell from the map record when the view asks.
 * Every listing sets the keys through reset, which also notes the map's change stamp. follow
 * compares that stamp to choose between rebuilding the listing and only redrawing it. The model
 * caches the map's key-order walk until the stamp moves.
 */
#include "data/MaterialTableModel.h"

#include <QSet>

#include <algorithm>

#include "data/MaterialIcons.h"
#include "platform/CLocale.h"

namespace qel {
namespace {

// The text that sorting and first-listing compare for a field. DisplayCategory, like any value
// outside the switch, falls through to the display category.
const QString& fieldOf(const CMaterialObject& m, MaterialSortField f) {
    switch (f) {
        case MaterialSortField::Code:
            return m.code;
        case MaterialSortField::Description:
            return m.description;
        case MaterialSortField::SurchargeCategory:
            return m.surchargeCategory;
        case MaterialSortField::DisplayCategory:
            break;
    }
    return m.displayCategory;
}

}  // namespace

std::vector<QString> materialKeysInOrder(const RecordMap<CMaterialObject>& map) {
    std::vector<QString> out;
    const auto rows = map.inKeyOrder();
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(r.first);
    return out;
}

// Each key is paired with a pointer to its record's field, so the sort compares texts without
// copying them. A key with no record compares as an empty text. The keys are moved into the rows
// and moved back in sorted order, so the vector holds the same keys on return.
void sortMaterialKeys(const RecordMap<CMaterialObject>& map, std::vector<QString>& keys, MaterialSortField field,
                      bool ascending) {
    struct Row {
        const QString* text;
        QString key;
    };
    static const QString kNone;
    std::vector<Row> rows;
    rows.reserve(keys.size());
    for (QString& k : keys) {
        const CMaterialObject* m = map.get(k);
        rows.push_back({m ? &fieldOf(*m, field) : &kNone, std::move(k)});
    }
    if (ascending)
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return QString::compare(*a.text, *b.text, Qt::CaseSensitive) < 0;
        });
    else
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return QString::compare(*a.text, *b.text, Qt::CaseSensitive) > 0;
        });
    for (std::size_t i = 0; i < rows.size(); ++i) keys[i] = std::move(rows[i].key);
}

// Two passes over one key-order walk: with keys 1 "Outer", 2 "Bead", 3 "Outer" and text "Outer"
// the result is 1, 3, 2.
std::vector<QString> materialKeysWithFirst(const RecordMap<CMaterialObject>& map, MaterialSortField field,
                                           const QString& text) {
    const auto rows = map.inKeyOrder();
    std::vector<QString> out;
    out.reserve(rows.size());
    for (const auto& [k, m] : rows)
        if (fieldOf(*m, field) == text) out.push_back(k);
    for (const auto& [k, m] : rows)
        if (fieldOf(*m, field) != text) out.push_back(k);
    return out;
}

// Anything below 0.01 counts as zero, negative prices included. The colours are walked only when
// the material's own price passes.
bool hasZeroPrice(const CMaterialObject& m) {
    if (m.sellingPrice < 0.01) return true;
    bool zero = false;
    m.colours.map.forEachRecord([&](const QString&, const CMaterialColourObject& c) {
        if (c.sellingPrice < 0.01) zero = true;
    });
    return zero;
}

std::vector<QString> zeroPriceMaterialKeys(const RecordMap<CMaterialObject>& map) {
    std::vector<QString> out;
    for (const auto& [k, m] : map.inKeyOrder())
        if (hasZeroPrice(*m)) out.push_back(k);
    return out;
}

// The two fixed entries are seeded into the seen set, so an empty or "DEFAULT" category adds no
// second copy. The other categories keep the order in which they first appear.
QStringList surchargeCategoryChoices(const MaterialRows& rows) {
    QStringList out{QString(), QStringLiteral("DEFAULT")};
    QSet<QString> seen(out.begin(), out.end());
    for (const auto& [k, m] : rows) {
        if (seen.contains(m->surchargeCategory)) continue;
        seen.insert(m->surchargeCategory);
        out << m->surchargeCategory;
    }
    return out;
}

// The leading empty entry lets a picker choose no code. Codes are not deduplicated.
QStringList materialCodeChoices(const MaterialRows& rows) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(rows.size()) + 1);
    out << QString();
    for (const auto& r : rows) out << r.second->code;
    return out;
}

// Only "Item" shows the icon, and its text is the key itself. Only the four text columns sort.
// Prices and thickness show two decimals; bar length shows none.
MaterialColumns materialListColumns() {
    using M = const CMaterialObject&;
    using K = const QString&;
    MaterialColumns c;
    c.push_back({QStringLiteral("Item"), 80, [](K k, M) { return k; }, true, {}});
    c.push_back({QStringLiteral("Code"), 110, [](K, M m) { return m.code; }, false, MaterialSortField::Code});
    c.push_back({QStringLiteral("Description"), 240, [](K, M m) { return m.description; }, false,
                 MaterialSortField::Description});
    c.push_back({QStringLiteral("Qty"), 45, [](K, M m) { return cFormat("%d", m.quantity); }, false, {}});
    c.push_back({QStringLiteral("Bar"), 55, [](K, M m) { return cFormat("%.0f", m.barLength); }, false, {}});
    c.push_back({QStringLiteral("C.P."), 65, [](K, M m) { return cFormat("%.2f", m.costPrice); }, false, {}});
    c.push_back({QStringLiteral("Markup %"), 0, [](K, M m) { return cFormat("%d", m.markup); }, false, {}});
    c.push_back({QStringLiteral("S.P."), 65, [](K, M m) { return cFormat("%.2f", m.sellingPrice); }, false, {}});
    c.push_back({QStringLiteral("Category"), 100, [](K, M m) { return m.surchargeCategory; }, false,
                 MaterialSortField::SurchargeCategory});
    c.push_back({QStringLiteral("Thickness"), 70, [](K, M m) { return cFormat("%.2f", m.thickness); }, false, {}});
    c.push_back(
        {QStringLiteral("Ov Mat"), 55, [](K, M m) { return cFormat("%d", m.overrideCuttingOrder); }, false, {}});
    c.push_back(
        {QStringLiteral("Ov Qtr"), 55, [](K, M m) { return cFormat("%d", m.overrideQuarterCuts); }, false, {}});
    c.push_back({QStringLiteral("Disp Catg"), 110, [](K, M m) { return m.displayCategory; }, false,
                 MaterialSortField::DisplayCategory});
    return c;
}

// The map is held by pointer and must outlive the model. A null icon cache leaves icon columns
// blank unless an icon source is set.
MaterialTableModel::MaterialTableModel(RecordMap<CMaterialObject>& map, MaterialColumns columns,
                                       MaterialIconCache* icons, QObject* parent)
    : QAbstractTableModel(parent), m_map(&map), m_columns(std::move(columns)), m_icons(icons) {}

int MaterialTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_keys.size());
}

int MaterialTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// An out-of-range row gives an empty key, which materialAt turns into null.
QString MaterialTableModel::keyAt(int row) const {
    if (row < 0 || row >= static_cast<int>(m_keys.size())) return {};
    return m_keys[static_cast<std::size_t>(row)];
}

CMaterialObject* MaterialTableModel::materialAt(int row) const {
    const QString k = keyAt(row);
    return k.isEmpty() ? nullptr : m_map->get(k);
}

// Linear search of the shown keys; -1 when the material is not listed.
int MaterialTableModel::rowOfKey(const QString& key) const {
    const auto it = std::find(m_keys.begin(), m_keys.end(), key);
    return it == m_keys.end() ? -1 : static_cast<int>(it - m_keys.begin());
}

// Only the display and decoration roles give data. A row whose key finds no record shows empty
// cells. On icon columns, a view's icon source wins over the cache.
QVariant MaterialTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= static_cast<int>(m_columns.size())) return {};
    const CMaterialObject* m = materialAt(index.row());
    if (!m) return {};
    const MaterialColumn& col = m_columns[static_cast<std::size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            return col.text(keyAt(index.row()), *m);
        case Qt::DecorationRole:
            if (col.icon && m_iconSource) return m_iconSource(*m);
            if (col.icon && m_icons) return m_icons->icon(*m);
            return {};
        default:
            return {};
    }
}

QVariant MaterialTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(m_columns.size()))
        return m_columns[static_cast<std::size_t>(section)].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Every listing goes through here, so the view sees one model reset and m_stamp records the map
// state the keys came from.
void MaterialTableModel::reset(std::vector<QString> keys) {
    beginResetModel();
    m_keys = std::move(keys);
    m_stamp = m_map->changeStamp();
    endResetModel();
}

// The cached rows hold record pointers. They are reused until the map's change stamp differs from
// the one seen at the last build.
const MaterialRows& MaterialTableModel::inKeyOrder() const {
    if (!m_orderedValid || m_orderedStamp != m_map->changeStamp()) {
        m_ordered = m_map->inKeyOrder();
        m_orderedStamp = m_map->changeStamp();
        m_orderedValid = true;
    }
    return m_ordered;
}

void MaterialTableModel::showAll() {
    m_listing = Listing::All;
    std::vector<QString> keys;
    keys.reserve(inKeyOrder().size());
    for (const auto& r : inKeyOrder()) keys.push_back(r.first);
    reset(std::move(keys));
}

// The field and text are kept so that follow can rebuild the same listing. Only the Code field
// counts as CodeFirst; any other field is remembered as CategoryFirst.
void MaterialTableModel::showFirst(MaterialSortField field, const QString& text) {
    m_listing = field == MaterialSortField::Code ? Listing::CodeFirst : Listing::CategoryFirst;
    m_firstField = field;
    m_firstText = text;
    const MaterialRows& rows = inKeyOrder();
    std::vector<QString> keys;
    keys.reserve(rows.size());
    for (const auto& [k, m] : rows)
        if (fieldOf(*m, field) == text) keys.push_back(k);
    for (const auto& [k, m] : rows)
        if (fieldOf(*m, field) != text) keys.push_back(k);
    reset(std::move(keys));
}

void MaterialTableModel::showZeroPrice() {
    m_listing = Listing::ZeroPrice;
    std::vector<QString> keys;
    for (const auto& [k, m] : inKeyOrder())
        if (hasZeroPrice(*m)) keys.push_back(k);
    reset(std::move(keys));
}

// The order is shown as given; keys without a record show empty rows.
void MaterialTableModel::showKeys(std::vector<QString> keys) {
    m_listing = Listing::Fixed;
    reset(std::move(keys));
}

// Sorts only the rows shown and leaves m_listing and m_stamp as they are, so a follow after a map
// change rebuilds the listing without this sort.
bool MaterialTableModel::sortByColumn(int column, bool ascending) {
    if (column < 0 || column >= static_cast<int>(m_columns.size())) return false;
    const auto field = m_columns[static_cast<std::size_t>(column)].sortField;
    if (!field) return false;
    std::vector<QString> keys = m_keys;
    sortMaterialKeys(*m_map, keys, *field, ascending);
    beginResetModel();
    m_keys = std::move(keys);
    endResetModel();
    return true;
}

// With the stamp unchanged the row set still holds, so only every cell is marked changed. With the
// stamp moved the listing is rebuilt; a fixed order has no source to rebuild from and becomes the
// full listing.
void MaterialTableModel::follow() {
    if (m_map->changeStamp() == m_stamp) {
        if (!m_keys.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    switch (m_listing) {
        case Listing::All:
        case Listing::Fixed:
            showAll();
            break;
        case Listing::CategoryFirst:
        case Listing::CodeFirst:
            showFirst(m_firstField, m_firstText);
            break;
        case Listing::ZeroPrice:
            showZeroPrice();
            break;
    }
}

}  // namespace qel
