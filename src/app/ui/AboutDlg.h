#pragma once
#include <QDialog>

class QLabel;

namespace qel::app::ui {

// The About box. Only "OK" closes it: the user confirms it at every start.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // "QEL2022v" and the version date without its dashes, then the product line.
    static QString versionText();

    // Esc and the close box keep the box open.
    void reject() override;
};

}  // namespace qel::app::ui
