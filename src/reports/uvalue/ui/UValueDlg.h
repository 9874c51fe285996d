#pragma once
#include <QDialog>

#include <optional>

#include "reports/uvalue/UValueCalculation.h"

class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace qel {

class CT9Object;

// "U Value": the design's members, frame conditions and glass with their
// U-values, and the window's U-value worked out from them. Only
// "<< &Frame Upd" changes the item (its U-value entries); the rest works on
// the list cells.
class CUValueDlg : public QDialog {
public:
    CUValueDlg(CT9Object& item, const UValueInputs& inputs, QWidget* parent = nullptr);

    const UValueCalculation& calculation() const { return m_calc; }
    // The rows and the areas, shown when the dialog opens.
    const QString& summary() const { return m_calc.summary(); }

    QStandardItemModel* frameModel() const { return m_frame; }
    QStandardItemModel* memberModel() const { return m_members; }
    QStandardItemModel* glassModel() const { return m_glass; }

    void frameUpdate();
    void updateAll();
    void memberUpdate();
    void glassUpdate();
    void calculate();

private:
    void fillLists();
    // The number in an edit; none (and the edit told) when it holds no number.
    std::optional<double> valueOf(QLineEdit* edit);
    std::vector<int> selectedRows(QTableView* view) const;

    CT9Object& m_item;
    UValueCalculation m_calc;
    QStandardItemModel* m_frame;
    QStandardItemModel* m_members;
    QStandardItemModel* m_glass;
    QTableView* m_frameList;
    QTableView* m_memberList;
    QTableView* m_glassList;
    QLineEdit* m_frameLineage;
    QLineEdit* m_frameUFactor;
    QLineEdit* m_memberLineage;
    QLineEdit* m_memberUFactor;
    QLineEdit* m_glassUFactor;
    QLineEdit* m_frameTotal;
    QLineEdit* m_glassTotal;
    QLineEdit* m_totalArea;
    QLineEdit* m_calculatedArea;
    QLineEdit* m_result;
};

// Opens the dialog on the item: the summary box first, then the dialog.
void runUValueDialog(CT9Object& item, const UValueInputs& inputs, QWidget* parent);

}  // namespace qel
