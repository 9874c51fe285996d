#pragma once
#include <QDialog>
#include <QTreeView>

#include <vector>

#include "data/MaterialObject.h"
#include "data/T9Object.h"
#include "design/Georgian.h"
#include "design/PaneEdits.h"
#include "platform/RecordMap.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QStandardItemModel;

namespace qel {

class TakeoffServices;

// The Georgian error, or the three messages of a computation.
void showGeorgianOutcome(const GeorgianOutcome& out);

// A list of texts with check boxes, read whole: a checked row out of view
// counts as much as one on screen.
class CheckList : public QTreeView {
public:
    explicit CheckList(QWidget* parent = nullptr);
    void setTexts(const QStringList& texts);
    QString text(int row) const;
    void setText(int row, const QString& text);
    bool isChecked(int row) const;
    void setChecked(int row, bool on);
    std::vector<int> checkedRows() const;
    int count() const;

private:
    QStandardItemModel* m_model;
};

// "Update Default Glass": the glass of chosen panes or door leaf parts.
class CDefGlassUpdateDlg : public QDialog {
public:
    CDefGlassUpdateDlg(CT9Object& item, const RecordMap<CMaterialObject>& materials, const TakeoffServices* services,
                       QWidget* parent = nullptr);
    void updateGlass();

private:
    CT9Object& m_item;
    const TakeoffServices* m_services;
    std::vector<GlassRow> m_paneRows, m_doorRows;
    CheckList* m_panes;
    CheckList* m_doors;
    QComboBox* m_glass;
    QCheckBox* m_doorGlass;
};

// "Georgian Guideline Dialog": box counts, thickness, frame-only flag and
// the pane the bars are set out by; "Remove" ends it as OK with removed().
class CGeorgianGuideDlg : public QDialog {
public:
    explicit CGeorgianGuideDlg(const CT9Object& item, QWidget* parent = nullptr);
    GeorgianSettings settings() const;
    bool removed() const { return m_removed; }
    void accept() override;

private:
    bool m_removed = false;
    QSpinBox* m_width;
    QSpinBox* m_height;
    QSpinBox* m_thickness;
    QComboBox* m_reference;
    QCheckBox* m_frameOnly;
};

// "Transome / Mullion Input Dialog": positions typed for checked sections of
// its own copies; the editor moves the sections when it closes.
class CTMInputDlg : public QDialog {
public:
    explicit CTMInputDlg(const CT9Object& item, QWidget* parent = nullptr);
    const std::vector<SectionRecord>& mullions() const { return m_mullions; }
    const std::vector<SectionRecord>& transoms() const { return m_transoms; }
    void updateSections(bool mullions);
    void mirror();

private:
    const CT9Object& m_item;
    std::vector<SectionRecord> m_mullions, m_transoms;
    CheckList* m_mullionList;
    CheckList* m_transomList;
    QSpinBox* m_value;
};

// "Dummy Grid Dialog": dummy mullion and transom counts, 0 to 4.
class CCashmentGrid : public QDialog {
public:
    explicit CCashmentGrid(QWidget* parent = nullptr);
    int mullions() const;
    int transoms() const;

private:
    QSpinBox* m_mullions;
    QSpinBox* m_transoms;
};

}  // namespace qel
