#pragma once
#include <vector>

#include "data/DialogRules.h"
#include "data/ui/OkRowListDialog.h"

class QComboBox;
class QLineEdit;

namespace qel {

// "Customer Type Report Parameters": the customer types of the system file
// with their setup surcharge and four price adjustments.
class CCustTypeReportParamDlg : public OkRowListDialog<CustomerTypeRow> {
    Q_OBJECT
public:
    explicit CCustTypeReportParamDlg(std::vector<CustomerTypeRow> rows, QWidget* parent = nullptr);

private:
    CustomerTypeRow typed() const override;
    void showRow(const CustomerTypeRow& r) override;
    QString markProblem(const CustomerTypeRow& r) override;

    QLineEdit* m_type;
    QComboBox* m_surcharge;
    QComboBox* m_length;
    QComboBox* m_piece;
    QComboBox* m_labour;
    QComboBox* m_glass;
};

}  // namespace qel
