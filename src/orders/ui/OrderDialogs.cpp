/*
 * Provides three small dialogs used by the order commands. CLogonIdDlg shows an identity read-only
 * and answers only with OK or Cancel. CReferenceDlg asks for a reference and keeps itself open
 * while OrderManagement::referenceProblem rejects it. CSwitchOrderPathDlg lets a folder change
 * only through browse, which accepts a folder only when it holds an order file other than the root
 * one. All three share one OK/Cancel box.
 */
#include "orders/ui/OrderDialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "orders/OrderManagement.h"
#include "platform/Services.h"

namespace qel::orders {
namespace {

// OK is connected to QDialog::accept through a member pointer, and the call dispatches virtually.
// CReferenceDlg's override therefore runs when its OK is pressed.
QDialogButtonBox* okCancel(QDialog* d) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    box->setObjectName(QStringLiteral("buttonBox"));
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return box;
}

}  // namespace

CLogonIdDlg::CLogonIdDlg(const QString& identity, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CLogonIdDlg"));
    setWindowTitle(QStringLiteral("Logon ID Dialog"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("The order file will be held under this logon id:"), this);
    layout->addWidget(note);
    auto* form = new QFormLayout;
    auto* id = new QLineEdit(identity, this);
    id->setObjectName(QStringLiteral("logonIdEdit"));
    id->setReadOnly(true);
    id->setMinimumWidth(260);
    form->addRow(QStringLiteral("Logon Id :"), id);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

CReferenceDlg::CReferenceDlg(const QString& label, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CReferenceDlg"));
    setWindowTitle(QStringLiteral("Input Dialog"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(label, this);
    text->setObjectName(QStringLiteral("referenceLabel"));
    layout->addWidget(text);
    m_reference = new QLineEdit(this);
    m_reference->setObjectName(QStringLiteral("referenceEdit"));
    m_reference->setMinimumWidth(280);
    text->setBuddy(m_reference);
    layout->addWidget(m_reference);
    layout->addWidget(okCancel(this));
}

// Surrounding spaces are trimmed, so a reference of only spaces counts as empty.
QString CReferenceDlg::reference() const { return m_reference->text().trimmed(); }

// An empty reference is accepted without checks. A non-empty one closes the dialog only when
// referenceProblem returns an empty string; otherwise the problem is shown and focus goes back to
// the edit.
void CReferenceDlg::accept() {
    if (!reference().isEmpty()) {
        const QString problem = OrderManagement::referenceProblem(reference());
        if (!problem.isEmpty()) {
            platform::messageBox(problem, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
            m_reference->setFocus();
            return;
        }
    }
    QDialog::accept();
}

CSwitchOrderPathDlg::CSwitchOrderPathDlg(const QString& folder, const QString& rootOrderFile, QWidget* parent)
    : QDialog(parent), m_rootOrderFile(rootOrderFile) {
    setObjectName(QStringLiteral("CSwitchOrderPathDlg"));
    setWindowTitle(QStringLiteral("Switch Order Path Dialog"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Switch Order Folder :"), this));
    auto* row = new QHBoxLayout;
    // The edit is read-only, so browse is the only way to change the folder.
    m_folder = new QLineEdit(QDir::toNativeSeparators(folder), this);
    m_folder->setObjectName(QStringLiteral("switchFolderEdit"));
    m_folder->setReadOnly(true);
    m_folder->setMinimumWidth(380);
    row->addWidget(m_folder, 1);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("browseButton"));
    connect(browse, &QPushButton::clicked, this, &CSwitchOrderPathDlg::browse);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addWidget(okCancel(this));
}

QString CSwitchOrderPathDlg::folder() const { return m_folder->text(); }

// A blank pick, a folder whose order file is the root order file, or a folder with no order file
// each shows a message and keeps the current path.
void CSwitchOrderPathDlg::browse() {
    using platform::messageBox;
    const QString chosen = platform::pickers().folder(QStringLiteral("Set Switch Order Folder Path"),
                                                      QDir::fromNativeSeparators(m_folder->text()));
    if (chosen.trimmed().isEmpty()) {
        messageBox(QStringLiteral("No Data Folder selected, Current path will be used.!!!"));
        return;
    }
    // The order file is expected directly inside the chosen folder.
    const QString file = QDir::fromNativeSeparators(chosen) + QStringLiteral("/QELOrd.dat");
    if (sameFile(file, m_rootOrderFile)) {
        messageBox(QStringLiteral("Order file same as currently open Orders file.!!"));
        return;
    }
    if (!QFileInfo::exists(file)) {
        messageBox(QStringLiteral("Order file does not exists.!!"));
        return;
    }
    // The path is cleaned before being shown. For example, a pick of "C:/Orders/Switch/" becomes
    // "C:/Orders/Switch", displayed in native separators.
    m_folder->setText(QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(chosen))));
}

}  // namespace qel::orders
