#pragma once
// "Low Threshold List": the low-threshold types of a door system. Each
// button writes the list into the working copy.
#include "systems/door/LowThreshold.h"
#include "systems/ui/SystemPages.h"

class QLineEdit;
class QTreeView;

namespace qel::systems {

class CDoorMatLowTresholdPage : public CSystemPage {
public:
    CDoorMatLowTresholdPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent);
    const LowThresholdRows& rows() const { return m_rows; }
    // Timer 50: the types, then the material list.
    void fill();

private:
    void apply(const RowsResult& r);
    LowThresholdInput input() const;
    std::vector<SelectedMaterial> selectedMaterials() const;
    void clearFields();

    LowThresholdRows m_rows;
    CCompleteMaterialList* m_picker = nullptr;
    QTreeView* m_list;
    QLineEdit* m_type;
    QLineEdit* m_thickness;
    QLineEdit* m_frame;
    QLineEdit* m_overlap;
    QLineEdit* m_midRail;
    class Model;
    Model* m_model;
};

}  // namespace qel::systems
