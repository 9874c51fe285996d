#pragma once
#include <QDialog>

#include "data/MaterialObject.h"
#include "data/OrderMaterialObject.h"
#include "data/WorkingRecords.h"
#include "design/ExtraMaterials.h"
#include "platform/RecordMap.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTreeView;

namespace qel {

class CCompleteMaterialList;
class COrderObject;
class CT9Object;
class MaterialTargetList;
class PickedMaterialModel;
template <class Row>
class RowListEditor;

// The entry points of the material dialogs for whoever opens them (the
// design editor, the order item list, the quotation window). Each returns
// true when the dialog ended with OK and its target was rewritten.

// "Additional Mat": the design item's own additional materials.
bool editItemAdditionalMaterials(CT9Object& item, RecordMap<CMaterialObject>& materials, QWidget* parent);
// The order's additional materials; with a report's cut and piece maps the
// list first shows only that report's materials ("&Update Materials").
bool editOrderAdditionalMaterials(COrderObject& order, RecordMap<CMaterialObject>& materials, QWidget* parent,
                                  const CuttingMap* reportCuts = nullptr, const PieceMap* reportPieces = nullptr);
// The order's external materials and the system file's common list.
bool editExternalMaterials(COrderObject& order, MaterialList& commonList, QWidget* parent);

// A target list's rows as material lines (the "EM" column, when there is
// one, as the flag), and lines shown in a target list with their icons.
std::vector<AdditionalRow> rowsOfTarget(const PickedMaterialModel& model);
void showRowsInTarget(MaterialTargetList& target, const std::vector<AdditionalRow>& rows,
                      const RecordMap<CMaterialObject>& materials, bool withFlag);

// "Additional Material dialog": materials in length and in pieces picked
// from the database into two lists; OK rewrites both target lists.
class CAddAdditionalMaterialDlg : public QDialog {
public:
    // orderMode: the order's lists, with the "Extra Material" flag.
    CAddAdditionalMaterialDlg(RecordMap<CMaterialObject>& materials, MaterialList& inLength, MaterialList& inPiece,
                              bool orderMode, QWidget* parent = nullptr);
    // Shows only a report's materials until "&Sort".
    void restrictTo(const CuttingMap& cuts, const PieceMap& pieces);

    void accept() override;

    CCompleteMaterialList* picker() const { return m_picker; }
    MaterialTargetList* lengthList() const { return m_lengths; }
    MaterialTargetList* pieceList() const { return m_pieces; }

private:
    void fillPicker();
    void toLength();
    void toPieces();

    RecordMap<CMaterialObject>& m_materials;
    MaterialList& m_inLength;
    MaterialList& m_inPiece;
    bool m_orderMode;
    const CuttingMap* m_cuts = nullptr;
    const PieceMap* m_reportPieces = nullptr;
    CCompleteMaterialList* m_picker;
    MaterialTargetList* m_lengths;
    MaterialTargetList* m_pieces;
    QSpinBox* m_lengthQty;
    QSpinBox* m_length;
    QSpinBox* m_pieceQty;
    QCheckBox* m_extra;
};

// "External Material Dialog": the order's bought-in lines and the common
// list of the system file, edited with one set of fields.
class CExternalMaterialDlg : public QDialog {
public:
    CExternalMaterialDlg(MaterialList& orderList, MaterialList& commonList, QWidget* parent = nullptr);
    ~CExternalMaterialDlg() override;
    void accept() override;

private:
    ExternalRow typed() const;
    void show(const ExternalRow& row);
    void reset();
    void sortCommon();

    MaterialList& m_orderList;
    MaterialList& m_commonList;
    QLineEdit* m_code;
    QLineEdit* m_description;
    QLineEdit* m_category;
    QSpinBox* m_qty;
    QLineEdit* m_unit;
    QDoubleSpinBox* m_price;
    QComboBox* m_sortCategory;
    RowListEditor<ExternalRow>* m_orderRows;
    RowListEditor<ExternalRow>* m_commonRows;
};

}  // namespace qel
