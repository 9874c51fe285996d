#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;

namespace qel::orders {

// "Logon ID Dialog": shows who this program is ("user@host"), read-only.
// It confirms a step that shares an order file: OK goes on, Cancel ends it.
class CLogonIdDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLogonIdDlg(const QString& identity, QWidget* parent = nullptr);
};

// "Input Dialog": a folder reference, one folder name inside Archive. An
// empty reference closes with OK (the caller ends); one that is not a bare
// folder name is refused and the dialog stays.
class CReferenceDlg : public QDialog {
    Q_OBJECT
public:
    explicit CReferenceDlg(const QString& label, QWidget* parent = nullptr);
    QString reference() const;
    void accept() override;

private:
    QLineEdit* m_reference;
};

// "Switch Order Path Dialog": the company's switch folder, changed only by
// picking a folder that holds an order file other than the data root's own.
class CSwitchOrderPathDlg : public QDialog {
    Q_OBJECT
public:
    CSwitchOrderPathDlg(const QString& folder, const QString& rootOrderFile, QWidget* parent = nullptr);
    QString folder() const;

private:
    void browse();
    QLineEdit* m_folder;
    QString m_rootOrderFile;
};

}  // namespace qel::orders
