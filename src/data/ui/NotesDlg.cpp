#include "data/ui/NotesDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/LineBreaks.h"

namespace qel {

CNotesDlg::CNotesDlg(const QString& notes, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Notes Dialog"));
    setObjectName(QStringLiteral("CNotesDlg"));
    auto* label = new QLabel(QStringLiteral("&Enter Notes :"), this);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notesEdit"));
    m_notes->setPlainText(linesForEditing(notes));
    m_notes->setTabChangesFocus(true);
    label->setBuddy(m_notes);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_notes, 1);
    layout->addWidget(box);
    resize(480, 360);
}

QString CNotesDlg::notes() const { return linesForStoring(m_notes->toPlainText()); }

}  // namespace qel
