#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/MaterialObject.h"
#include "platform/RecordMap.h"

namespace qel {

class MaterialIconCache;

// ---- row orders over the material map (keys only, nothing copied) ----

// The materials "1", "2", ... in number order, as the listings walk them.
std::vector<QString> materialKeysInOrder(const RecordMap<CMaterialObject>& map);
// The text fields a header click sorts by.
enum class MaterialSortField { Code, Description, SurchargeCategory, DisplayCategory };
// Stable and case-sensitive: equal texts keep their order.
void sortMaterialKeys(const RecordMap<CMaterialObject>& map, std::vector<QString>& keys, MaterialSortField field,
                      bool ascending);
// First the materials whose field equals the text, then all others; both
// blocks in key order.
std::vector<QString> materialKeysWithFirst(const RecordMap<CMaterialObject>& map, MaterialSortField field,
                                           const QString& text);
// Materials priced below 0.01 themselves or in one of their colours.
std::vector<QString> zeroPriceMaterialKeys(const RecordMap<CMaterialObject>& map);
bool hasZeroPrice(const CMaterialObject& material);
// The records in key order, as RecordMap::inKeyOrder gives them.
using MaterialRows = std::vector<std::pair<QString, CMaterialObject*>>;
// "", "DEFAULT" and every distinct surcharge category in key order.
QStringList surchargeCategoryChoices(const MaterialRows& inKeyOrder);
inline QStringList surchargeCategoryChoices(const RecordMap<CMaterialObject>& map) {
    return surchargeCategoryChoices(map.inKeyOrder());
}
// "" and every material code in key order.
QStringList materialCodeChoices(const MaterialRows& inKeyOrder);
inline QStringList materialCodeChoices(const RecordMap<CMaterialObject>& map) {
    return materialCodeChoices(map.inKeyOrder());
}

// ---- columns ----

struct MaterialColumn {
    QString title;
    int width = 80;  // 0: the column is not shown
    // The cell's text, made when the cell is shown.
    std::function<QString(const QString& key, const CMaterialObject&)> text;
    bool icon = false;  // the material's icon beside the text
    // The field a click on the header sorts by; none for the other columns.
    std::optional<MaterialSortField> sortField;
};
using MaterialColumns = std::vector<MaterialColumn>;

// The material list's columns: "Item", "Code", "Description", "Qty",
// "Bar", "C.P.", "Markup %", "S.P.", "Category", "Thickness", "Ov Mat",
// "Ov Qtr", "Disp Catg".
MaterialColumns materialListColumns();

// ---- the model ----

// A table over the material map: its rows are material keys in the
// listing's order, its cells are made from the records when shown. The
// listings rebuild only that order of keys. Every view of materials (the
// material list, the material picker) uses one with its own columns.
class MaterialTableModel : public QAbstractTableModel {
public:
    enum class Listing { All, CategoryFirst, CodeFirst, ZeroPrice, Fixed };

    MaterialTableModel(RecordMap<CMaterialObject>& map, MaterialColumns columns, MaterialIconCache* icons = nullptr,
                       QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const MaterialColumns& columns() const { return m_columns; }
    // Where set, icon columns take their icon from here instead of the
    // cache as it is (a view with its own rule for missing pictures or
    // masks, still reading through the cache).
    void setIconSource(std::function<QVariant(const CMaterialObject&)> source) { m_iconSource = std::move(source); }
    RecordMap<CMaterialObject>& map() const { return *m_map; }
    const std::vector<QString>& keys() const { return m_keys; }
    QString keyAt(int row) const;
    CMaterialObject* materialAt(int row) const;
    int rowOfKey(const QString& key) const;
    // The map's records in key order, kept while its change stamp stays.
    const MaterialRows& inKeyOrder() const;

    // The listings.
    void showAll();
    void showFirst(MaterialSortField field, const QString& text);  // "&Sort"
    void showZeroPrice();                                           // "Zero Px Check"
    void showKeys(std::vector<QString> keys);                       // an order made elsewhere
    // A header click: stable sort of the rows shown by the column's field.
    // False for a column that does not sort.
    bool sortByColumn(int column, bool ascending);
    Listing listing() const { return m_listing; }

    // After a change of the map: when its change stamp moved the listing
    // is built again; otherwise the rows stay and their cells are redrawn.
    void follow();

private:
    void reset(std::vector<QString> keys);

    RecordMap<CMaterialObject>* m_map;
    MaterialColumns m_columns;
    MaterialIconCache* m_icons;
    std::function<QVariant(const CMaterialObject&)> m_iconSource;
    std::vector<QString> m_keys;
    Listing m_listing = Listing::All;
    MaterialSortField m_firstField = MaterialSortField::Code;
    QString m_firstText;
    std::uint64_t m_stamp = 0;
    mutable MaterialRows m_ordered;
    mutable std::uint64_t m_orderedStamp = 0;
    mutable bool m_orderedValid = false;
};

}  // namespace qel
