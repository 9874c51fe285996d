/*
 * Dialog for editing an order's report note and a list of common notes. Each list row shows a note
 * on one line and keeps the full stored text in its UserRole data. The buttons move a selected
 * note into the editor, save the editor's text as a new row, or delete the selected rows. note()
 * and commonNotes() read back the results in storing form once the dialog has been accepted.
 */
#include "reports/ui/AddNotesDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/LineBreaks.h"

namespace qel {

CAddNotesDlg::CAddNotesDlg(const QString& note, const QStringList& commonNotes, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Note Dialog"));
    setObjectName(QStringLiteral("CAddNotesDlg"));

    auto* noteLabel = new QLabel(QStringLiteral("Enter Note for the Report : "), this);
    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(QStringLiteral("noteEdit"));
    // The note is shown with editing line breaks and converted back in note().
    m_note->setPlainText(linesForEditing(note));
    noteLabel->setBuddy(m_note);

    auto* listLabel = new QLabel(QStringLiteral("Common Notes List"), this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("commonNotesList"));
    m_list->setHeaderLabels({QStringLiteral("No"), QStringLiteral("Notes")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->resizeSection(0, 80);
    m_list->header()->resizeSection(1, 270);
    for (const QString& n : commonNotes) appendRow(n);

    auto* addToReport = new QPushButton(QStringLiteral("Add to Report"), this);
    addToReport->setObjectName(QStringLiteral("addToReportButton"));
    auto* addToList = new QPushButton(QStringLiteral("Add to List"), this);
    addToList->setObjectName(QStringLiteral("addToListButton"));
    auto* delFromList = new QPushButton(QStringLiteral("Del from List"), this);
    delFromList->setObjectName(QStringLiteral("delFromListButton"));
    connect(addToReport, &QPushButton::clicked, this, &CAddNotesDlg::addToReport);
    connect(addToList, &QPushButton::clicked, this, &CAddNotesDlg::addToList);
    connect(delFromList, &QPushButton::clicked, this, &CAddNotesDlg::deleteFromList);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(addToReport);
    listButtons->addWidget(addToList);
    listButtons->addWidget(delFromList);
    listButtons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteLabel);
    layout->addWidget(m_note, 2);
    layout->addWidget(listLabel);
    layout->addWidget(m_list, 3);
    layout->addLayout(listButtons);
    layout->addWidget(buttons);
    resize(420, 420);
}

void CAddNotesDlg::appendRow(const QString& text) {
    auto* item = new QTreeWidgetItem(m_list);
    // The item is already in the list when it is constructed, so the count includes it: the first
    // row is numbered 1. Deleting rows later does not renumber the others.
    item->setText(0, QString::number(m_list->topLevelItemCount()));
    // The list shows a note on one line; the whole text stays with the row.
    item->setText(1, linesForEditing(text).replace(u'\n', u' '));
    item->setData(1, Qt::UserRole, linesForStoring(text));
}

// Only the first selected row, in list order, is appended. It always follows a newline, so an
// empty note starts with a blank line.
void CAddNotesDlg::addToReport() {
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (!item->isSelected()) continue;
        QString text = m_note->toPlainText();
        text += u'\n';
        text += linesForEditing(item->data(1, Qt::UserRole).toString());
        m_note->setPlainText(text);
        return;
    }
}

void CAddNotesDlg::addToList() {
    const QString text = m_note->toPlainText();
    // Only a completely empty note is skipped; whitespace-only text is still added.
    if (text.isEmpty()) return;
    appendRow(text);
}

void CAddNotesDlg::deleteFromList() {
    // Walking backwards keeps the indexes of rows not yet visited valid while rows are taken out.
    for (int i = m_list->topLevelItemCount() - 1; i >= 0; --i)
        if (m_list->topLevelItem(i)->isSelected()) delete m_list->takeTopLevelItem(i);
}

QString CAddNotesDlg::note() const { return linesForStoring(m_note->toPlainText()); }

QStringList CAddNotesDlg::commonNotes() const {
    QStringList out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        out << m_list->topLevelItem(i)->data(1, Qt::UserRole).toString();
    return out;
}

}  // namespace qel
