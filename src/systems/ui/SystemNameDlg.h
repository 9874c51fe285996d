#pragma once
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace qel::systems {

// "Enter System Name Dialog": a new system name for a family code ("SF",
// "D", "FD", "SG", "VS", "P"), or a category name for "SLRC". The caller
// gives the test of a name already in use; names are compared exactly.
// A refused name keeps the dialog open.
class CSystemNameDlg : public QDialog {
    Q_OBJECT
public:
    using NameTaken = std::function<bool(const QString&)>;

    CSystemNameDlg(const QString& familyCode, NameTaken taken, QWidget* parent = nullptr);
    QString name() const;
    void setName(const QString& name);
    bool categoryMode() const { return m_category; }

    void accept() override;

private:
    bool m_category;
    NameTaken m_taken;
    QLabel* m_label;
    QLineEdit* m_name;
};

// Runs the dialog; the accepted name, or none on Cancel.
std::optional<QString> askSystemName(const QString& familyCode, CSystemNameDlg::NameTaken taken,
                                     QWidget* parent);

}  // namespace qel::systems
