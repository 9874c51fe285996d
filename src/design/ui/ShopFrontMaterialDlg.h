#pragma once
#include <QDialog>

#include "data/MaterialObject.h"
#include "platform/RecordMap.h"

class QLineEdit;
class QTreeView;

namespace qel {

class CCompleteMaterialList;
class CLengthObject;
class CT9Object;
class MaterialTargetList;
template <class Row>
class RowListModel;

// "ShopFront Material Dialog": the material lines and thickness of any
// member of a frozen design. "Done" closes it; updated() tells the editor
// whether any member was rewritten.
class CShopFrontMaterialDlg : public QDialog {
public:
    // preselect: the name of a cut-length record to select at once.
    CShopFrontMaterialDlg(CT9Object& item, RecordMap<CMaterialObject>& materials, const QString& preselect = QString(),
                          QWidget* parent = nullptr);

    bool updated() const { return m_updated; }
    CCompleteMaterialList* picker() const { return m_picker; }
    MaterialTargetList* required() const { return m_required; }
    int total() const { return m_total; }

    void selectMember();            // "&Select"
    void updateMember();            // "&Update"
    void removeAllAndUpdate();      // "<< Remove All && Update"

private:
    void fill();
    void fillMembers();
    void setTotal(int total);
    CLengthObject* selectedMember() const;

    CT9Object& m_item;
    RecordMap<CMaterialObject>& m_materials;
    QString m_preselect;
    bool m_updated = false;
    int m_total = 0;
    std::vector<CLengthObject*> m_members;
    QTreeView* m_memberView;
    RowListModel<CLengthObject*>* m_memberModel;
    CCompleteMaterialList* m_picker;
    MaterialTargetList* m_required;
    QLineEdit* m_totalEdit;
};

// "Frame Mat" and a double-click on a member: the dialog, then the
// editor's follow-up (thicknesses, marks, sides, dummy grids).
bool editMemberMaterials(CT9Object& item, RecordMap<CMaterialObject>& materials, const struct DesignValues& values,
                         const QString& preselect, QWidget* parent);

}  // namespace qel
