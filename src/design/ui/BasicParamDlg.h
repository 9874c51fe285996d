#pragma once
#include <QDialog>

#include <optional>

#include "design/BasicParams.h"
#include "platform/RecordMap.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace qel {

class CMaterialObject;
class CSystemDoc;
class CSystemObject;

// "Baisc Parameters Dialog": the window system by cascading filters, the
// sizes, cill, add-on, colours and pane options of a design item. It edits
// a copy: OK writes the item (and, when the user chose a system, copies
// that system's answers in); Cancel, Esc and closing leave it as it was.
class CBasicParamDlg : public QDialog {
public:
    CBasicParamDlg(CT9Object& item, const CSystemDoc& systems, RecordMap<CMaterialObject>& materials, bool door,
                   bool verticalSlider = false, QWidget* parent = nullptr);

    const BasicParams& params() const { return m_params; }
    // The system chosen when the dialog ended with OK.
    const CSystemObject* chosenSystem() const;
    void accept() override;

private:
    void build();
    void loadFromParams();
    void readIntoParams();
    void refilter(int level);
    void systemChosen(bool byUser);
    void enableForSystem(const CSystemObject* s, bool choose);
    void setPaneOption(QCheckBox* set);
    void setAddLip(bool on);

    CT9Object& m_item;
    const CSystemDoc& m_systems;
    RecordMap<CMaterialObject>& m_materials;
    bool m_door, m_verticalSlider;
    BasicParams m_params;
    std::vector<SystemChoice> m_choices;
    QString m_ownSystemText;
    bool m_userChose = false;
    bool m_filling = false;

    QComboBox *m_category, *m_outer, *m_vent, *m_transom, *m_mullion, *m_system;
    QLineEdit *m_code, *m_reference;
    QLabel* m_notes;
    QSpinBox *m_width, *m_height, *m_quantity, *m_cill, *m_gap;
    QSpinBox* m_breaks[BasicParams::kBreaks];
    QCheckBox *m_addLip, *m_breakHeight, *m_dummyVent, *m_ventRC, *m_zTransom, *m_rcFixed;
    QCheckBox *m_addOnLeft, *m_addOnTop, *m_addOnRight;
    QComboBox *m_colour, *m_handleColour, *m_hingeColour, *m_cillMaterial, *m_addOnMaterial;
    QDoubleSpinBox *m_cillWidth, *m_minimumGlass;
    QButtonGroup* m_cutStyles;
};

// The basic parameters on an item, modally; the chosen system's name after
// OK, nothing after Cancel. Without any system: "Please Create System
// First.!!!" and nothing. The vertical-slider flag keeps the choice within
// the vertical-slider windows.
std::optional<QString> runBasicParameters(CT9Object& item, const CSystemDoc& systems,
                                          RecordMap<CMaterialObject>& materials, bool door, QWidget* parent,
                                          bool verticalSlider = false);

}  // namespace qel
