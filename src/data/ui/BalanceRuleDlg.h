#pragma once
#include <QDialog>
#include <QStringList>
#include <vector>

#include "data/DialogRules.h"

class QComboBox;
class QLineEdit;

namespace qel {

template <class Row>
class RowListEditor;

// "Balance Rule List": the vertical-slider balance rules of the system
// file. Rows keep the values loaded or typed (the list shows "%.2f"). Only
// OK stores; Esc or closing the window leaves the rows unused.
class CBalanceRuleDlg : public QDialog {
    Q_OBJECT
public:
    // materials: the balance material entries, code " - " description.
    CBalanceRuleDlg(std::vector<BalanceRuleRow> rows, const QStringList& materials, QWidget* parent = nullptr);
    const std::vector<BalanceRuleRow>& rows() const;

private:
    BalanceRuleRow typed() const;
    void showRow(const BalanceRuleRow& r);
    // The refusal of a row; the fields it lacks are marked.
    QString markProblem(const BalanceRuleRow& r);

    QComboBox* m_name;
    QComboBox* m_material;
    QLineEdit* m_minLength;
    QLineEdit* m_maxLength;
    QLineEdit* m_minWeight;
    QLineEdit* m_maxWeight;
    RowListEditor<BalanceRuleRow>* m_rows;
};

}  // namespace qel
