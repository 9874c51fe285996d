/*
 * Builds the "New" dialog's list with one row per report kind, showing its title and carrying its
 * command number as item data; chosenCommand reads that number back from whichever row is current
 * when the dialog closes.
 */
#include "app/ui/NewReportDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/ReportKinds.h"

namespace qel::app {

CNewReportDlg::CNewReportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CNewReportDlg"));
    setWindowTitle(QStringLiteral("New"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&New"), this);
    layout->addWidget(label);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("reportKindList"));
    // The ampersand in "&New" gives the label an Alt+N shortcut, and the buddy link sends that
    // focus to the list.
    label->setBuddy(m_list);
    for (const ReportKind& kind : reportKinds()) {
        auto* item = new QListWidgetItem(QString::fromLatin1(kind.title), m_list);
        // Qt::UserRole stores the command, so the row's text never has to be matched back to a
        // kind.
        item->setData(Qt::UserRole, kind.command);
    }
    // With a first row made current, OK alone returns the first kind; on an empty list no row
    // becomes current and chosenCommand gives 0.
    m_list->setCurrentRow(0);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(320, 360);
}

int CNewReportDlg::chosenCommand() const {
    const QListWidgetItem* item = m_list->currentItem();
    // No current row gives 0.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

}  // namespace qel::app
