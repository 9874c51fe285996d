#pragma once
#include <QDialog>

class QListWidget;

namespace qel::app {

// "New" (Ctrl+N): the report kinds by their titles; OK opens the chosen
// one. It is the only way to reports that no menu or toolbar sends.
class CNewReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNewReportDlg(QWidget* parent = nullptr);
    // The command of the chosen kind; 0 when none is chosen.
    int chosenCommand() const;

private:
    QListWidget* m_list;
};

}  // namespace qel::app
