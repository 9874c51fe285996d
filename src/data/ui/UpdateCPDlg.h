#pragma once
#include <QDialog>
#include <QString>

#include "data/MaterialTransfer.h"

class QComboBox;
class QLineEdit;

namespace qel {

// "Update Cost Price Dialog": either a price change for the selected rows
// (an amount and "Percent", "Value" or "Swap") or a CSV file to import with
// its import mode.
class CUpdateCPDlg : public QDialog {
    Q_OBJECT
public:
    explicit CUpdateCPDlg(QWidget* parent = nullptr);

    PriceUpdateMode mode() const;
    double amount() const;
    QString fileName() const;
    QString importChoice() const;  // the "Update Type" text

    void accept() override;

private:
    void selectFile();

    QComboBox* m_mode;
    QLineEdit* m_amount;
    QLineEdit* m_file;
    QComboBox* m_importMode;
};

}  // namespace qel
