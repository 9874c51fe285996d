/*
 * Builds the name dialog and checks the name when OK is pressed. The family code switches the
 * texts to a category name, and accept refuses an empty name or one the caller's test reports as
 * taken, keeping the dialog open with a warning. askSystemName runs the dialog modally and returns
 * the text only when it is accepted.
 */
#include "systems/ui/SystemNameDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"

namespace qel::systems {

CSystemNameDlg::CSystemNameDlg(const QString& familyCode, NameTaken taken, QWidget* parent)
    : QDialog(parent), m_category(familyCode == QLatin1String("SLRC")), m_taken(std::move(taken)) {
    setObjectName(QStringLiteral("CSystemNameDlg"));
    setWindowTitle(m_category ? QStringLiteral("Category Name") : QStringLiteral("Enter System Name Dialog"));
    m_label = new QLabel(m_category ? QStringLiteral("Category :") : QStringLiteral("System Name :"), this);
    m_label->setObjectName(QStringLiteral("nameLabel"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_name->setMinimumWidth(260);
    m_label->setBuddy(m_name);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    // accepted goes to the overriding accept so that the checks run; rejected closes the dialog
    // without them.
    connect(box, &QDialogButtonBox::accepted, this, &CSystemNameDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(m_label);
    row->addWidget(m_name, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch(1);
    layout->addWidget(box);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}

QString CSystemNameDlg::name() const { return m_name->text(); }
void CSystemNameDlg::setName(const QString& name) { m_name->setText(name); }

void CSystemNameDlg::accept() {
    const QString n = name();
    QString problem;
    // The empty check comes first, so the taken test never sees an empty name. Without a test,
    // uniqueness is not checked. The empty-name message is the same in category mode.
    if (n.isEmpty())
        problem = QStringLiteral("Enter System Name");
    else if (m_taken && m_taken(n))
        problem = m_category ? QStringLiteral("Category Name not unique.!!!")
                             : QStringLiteral("System Name not unique.!!!");
    if (!problem.isEmpty()) {
        platform::messageBox(problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        // Returning without calling QDialog::accept leaves the dialog open, with focus back on the
        // name.
        m_name->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<QString> askSystemName(const QString& familyCode, CSystemNameDlg::NameTaken taken, QWidget* parent) {
    CSystemNameDlg dlg(familyCode, std::move(taken), parent);
    // The name is read after the modal run, while dlg still exists on the stack.
    if (platform::runModal(dlg) != QDialog::Accepted) return std::nullopt;
    return dlg.name();
}

}  // namespace qel::systems
