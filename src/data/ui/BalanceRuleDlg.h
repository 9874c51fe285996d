#pragma once
#include <QStringList>
#include <vector>

#include "data/DialogRules.h"
#include "data/ui/OkRowListDialog.h"

class QComboBox;
class QLineEdit;

namespace qel {

// "Balance Rule List": the vertical-slider balance rules of the system
// file. Rows keep the values loaded or typed (the list shows "%.2f").
class CBalanceRuleDlg : public OkRowListDialog<BalanceRuleRow> {
    Q_OBJECT
public:
    // materials: the balance material entries, code " - " description.
    CBalanceRuleDlg(std::vector<BalanceRuleRow> rows, const QStringList& materials, QWidget* parent = nullptr);

private:
    BalanceRuleRow typed() const override;
    void showRow(const BalanceRuleRow& r) override;
    QString markProblem(const BalanceRuleRow& r) override;

    QComboBox* m_name;
    QComboBox* m_material;
    QLineEdit* m_minLength;
    QLineEdit* m_maxLength;
    QLineEdit* m_minWeight;
    QLineEdit* m_maxWeight;
};

}  // namespace qel
