#pragma once
#include <QDialog>
#include <vector>

#include "data/DialogRules.h"

class QComboBox;
class QLineEdit;
class QTreeView;

namespace qel {

template <class Row>
class RowListEditor;

// "Customer Type Report Parameters": the customer types of the system file
// with their setup surcharge and four price adjustments. Only OK stores;
// Esc or closing the window leaves the rows unused.
class CCustTypeReportParamDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCustTypeReportParamDlg(std::vector<CustomerTypeRow> rows, QWidget* parent = nullptr);
    const std::vector<CustomerTypeRow>& rows() const;

private:
    CustomerTypeRow typed() const;
    void showRow(const CustomerTypeRow& r);
    // The refusal of a row; the fields it lacks are marked.
    QString markProblem(const CustomerTypeRow& r);

    QLineEdit* m_type;
    QComboBox* m_surcharge;
    QComboBox* m_length;
    QComboBox* m_piece;
    QComboBox* m_labour;
    QComboBox* m_glass;
    RowListEditor<CustomerTypeRow>* m_rows;
};

}  // namespace qel
