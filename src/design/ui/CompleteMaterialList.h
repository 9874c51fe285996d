#pragma once
#include <QAbstractTableModel>
#include <QGroupBox>
#include <QImage>
#include <QStringList>

#include <functional>
#include <vector>

#include "data/MaterialObject.h"
#include "data/WorkingRecords.h"
#include "design/MaterialPicker.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace qel {

class MaterialTableModel;

// One material picked into a host's list.
struct PickedMaterial {
    QString code, description, pictureName, category;
    double number = 0.0;  // the host's number: quantity, length, thickness or adjustment
    QStringList extras;   // the host's extra columns
    QImage icon;          // read when the row was added
};

// A host's target list: "Name" with icon, the host's number column,
// "Desc", "BMP" (hidden), "Category" and the host's extra columns.
class PickedMaterialModel : public QAbstractTableModel {
public:
    PickedMaterialModel(QString numberTitle, QStringList extraTitles, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void append(PickedMaterial row);
    void removeAt(int row);
    const std::vector<PickedMaterial>& rows() const { return m_rows; }
    // The running total of the number column.
    double total() const;

private:
    QString m_numberTitle;
    QStringList m_extraTitles;
    std::vector<PickedMaterial> m_rows;
};

// A target list with its view; "<< Remove" takes the first selected row,
// or every selected row when the host says so.
class MaterialTargetList : public QWidget {
public:
    MaterialTargetList(const QString& numberTitle, const QStringList& extraTitles, bool removeEverySelected,
                       QWidget* parent = nullptr);
    PickedMaterialModel& model() { return *m_model; }
    QTableView* view() const { return m_view; }
    void removeSelected();

private:
    PickedMaterialModel* m_model;
    QTableView* m_view;
    bool m_removeEvery;
};

// "Complete Material List": the materials with their icons, the category
// drop-down and "&Sort". It never changes the material database.
class CCompleteMaterialList : public QGroupBox {
    Q_OBJECT

public:
    CCompleteMaterialList(RecordMap<CMaterialObject>& materials, const PickerColumnsConfig& config,
                          QWidget* parent = nullptr);

    void fillAll();
    void fillCompositesFirst();
    void fillForReport(const CuttingMap& cuts, const PieceMap& pieces);
    // "&Sort": the chosen category's materials first, then the others, from
    // the whole database; nothing without a chosen category.
    void sortByCategory();
    QString sortCategory() const;

    // "in Length >>" / "in Pieces >>" of the selected row into the target
    // with the host's number and extras. Returns the rows added.
    int transfer(MaterialTargetList& target, bool inLength, double number, const QStringList& extras = {});
    // The same with each material's own number (a shopfront member takes
    // every profile's thickness).
    int transfer(MaterialTargetList& target, bool inLength, const std::function<double(const CMaterialObject&)>& number,
                 const QStringList& extras = {});

    MaterialTableModel& model() const { return *m_model; }
    QTableView* view() const { return m_view; }
    QComboBox* categories() const { return m_categories; }

private:
    void show(std::vector<QString> keys, bool refillCategories);

    RecordMap<CMaterialObject>& m_materials;
    MaterialTableModel* m_model;
    QTableView* m_view;
    QComboBox* m_categories;
    QPushButton* m_sort;
};

}  // namespace qel
