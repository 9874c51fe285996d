#pragma once
#include <QDialog>

#include <functional>

#include "data/DoorOrderObject.h"
#include "data/MaterialObject.h"
#include "design/Doors.h"
#include "platform/RecordMap.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qel {

class CSystemDoc;
class PropertyList;

// "Select Door Dialog.": sixteen door types as picture buttons. A choice is
// handed to chosen(); the dialog ends with OK when that says so.
class CDoorSelectDlg : public QDialog {
public:
    explicit CDoorSelectDlg(QWidget* parent = nullptr);
    std::function<bool(int type)> chosen;
    int type() const { return m_type; }
    void choose(int type);

private:
    int m_type = 0;
};

// "Order Parameters": one door's values, on a copy; door() after OK.
class CDoorOrderParameterPage : public QWidget {
public:
    CDoorOrderParameterPage(const CDoorOrderObject& door, const CSystemDoc& systems,
                            RecordMap<CMaterialObject>& materials, const QString& category, const DoorPlace& place,
                            QWidget* parent = nullptr);
    const CDoorOrderObject& door() const { return m_door; }
    // The fields into the copy; the refusal to show, empty when stored.
    QString apply();
    bool hasSystem() const;
    // Why OK waits, while no door system is chosen; empty once one is.
    QString whyNoSystem() const;
    std::function<void(bool)> systemChosen;  // the sheet's OK follows it

private:
    void show();
    void chooseSystem(const QString& name);
    void setOverride(bool on);
    void fillLowThresholds();
    void buildRows();
    void answer(int row);
    const CDoorSystemObject* system() const;

    CDoorOrderObject m_door;
    const CSystemDoc& m_systems;
    RecordMap<CMaterialObject>& m_materials;
    QString m_category;
    DoorPlace m_place;
    bool m_showing = false;
    QLabel* m_picture;
    QComboBox* m_system;
    QComboBox* m_glass;
    QComboBox* m_handle;
    QComboBox* m_hinge;
    QComboBox* m_lowThreshold;
    QCheckBox* m_overrideDefault;
    QCheckBox* m_unequal;
    QCheckBox* m_overrideMidRail;
    QSpinBox *m_topRail, *m_midRail, *m_bottomRail, *m_midRailFromBottom;
    QSpinBox *m_topOverlap, *m_bottomOverlap, *m_leftOverlap, *m_rightOverlap, *m_leafOverlap;
    QSpinBox *m_vLeft, *m_vRight, *m_hTop, *m_hBottom, *m_quantity;
    QLineEdit* m_size;
    QLineEdit* m_notes;
    PropertyList* m_list;
    struct RowRef {
        QString code, key;
    };
    std::vector<RowRef> m_refs;
};

// The one-page sheet; caption "Door Order Parameter Dialog" for a new door,
// "Order Parameter Dialog" for an existing one.
class CDoorOrderSheet : public QDialog {
public:
    CDoorOrderSheet(const QString& caption, const CDoorOrderObject& door, const CSystemDoc& systems,
                    RecordMap<CMaterialObject>& materials, const QString& category, const DoorPlace& place,
                    QWidget* parent = nullptr);
    CDoorOrderParameterPage* page() const { return m_page; }
    void accept() override;

private:
    void systemChosen(bool have);

    CDoorOrderParameterPage* m_page;
    QPushButton* m_ok;
    QLabel* m_okReason;
};

}  // namespace qel
