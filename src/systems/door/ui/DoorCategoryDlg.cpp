/*
 * Shows the candidate door categories as a multi-select list, preselecting the ones already named
 * in the door's categories text. After OK it turns the selection back into a comma-separated text.
 * `chooseDoorCategories` builds the candidates from the system document and runs the dialog
 * modally.
 */
#include "systems/door/ui/DoorCategoryDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/Services.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetServices.h"
#include "systems/door/DoorSheet.h"

namespace qel::systems {

CDoorCategoryDlg::CDoorCategoryDlg(const QStringList& entries, const QString& categories, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CDoorCategoryDlg"));
    setWindowTitle(QStringLiteral("Door Categories"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("categoryList"));
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const QString& e : entries) {
        auto* item = new QListWidgetItem(e, m_list);
        // Matching is by whole comma-separated element, so an entry that is only part of a longer
        // category stays unselected.
        item->setSelected(doorCategoryChosen(categories, e));
    }
    auto* box = okCancel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(box);
    resize(300, 340);
}

QString CDoorCategoryDlg::categories() const {
    QStringList chosen;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected()) chosen << m_list->item(i)->text();
    // Joined in list order with ", ", the same form that `doorCategoryChosen` splits when the
    // dialog opens again.
    return chosen.join(QStringLiteral(", "));
}

std::optional<QString> chooseDoorCategories(const CSystemDoc* systems, const QString& categories, QWidget* parent) {
    // A missing system document is handled like having no window/shopfront system: a message is
    // shown and nothing is returned.
    const std::optional<QStringList> entries = systems ? doorCategoryEntries(*systems) : std::nullopt;
    if (!entries) {
        platform::messageBox(kCreateSystemFirst);
        return std::nullopt;
    }
    CDoorCategoryDlg dlg(*entries, categories, parent);
    if (platform::runModal(dlg) != QDialog::Accepted) return std::nullopt;
    return dlg.categories();
}

}  // namespace qel::systems
