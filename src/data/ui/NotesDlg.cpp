/*
 * Builds the notes dialog: a label tied to a StoredTextEdit that starts with the given text, with
 * OK and Cancel below. notes() reads the text back from that same editor.
 */
#include "data/ui/NotesDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/DialogControls.h"
#include "platform/ui/StoredTextEdit.h"

namespace qel {

CNotesDlg::CNotesDlg(const QString& notes, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Notes Dialog"));
    setObjectName(QStringLiteral("CNotesDlg"));
    auto* label = new QLabel(QStringLiteral("&Enter Notes :"), this);
    m_notes = new StoredTextEdit(12, this);
    m_notes->setObjectName(QStringLiteral("notesEdit"));
    // The text goes in through setStoredText and comes out through storedText in notes(), not
    // through the editor's plain text calls.
    m_notes->setStoredText(notes);
    label->setBuddy(m_notes);
    auto* box = okCancel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    // Stretch 1 gives the editor all the extra height when the dialog is resized.
    layout->addWidget(m_notes, 1);
    layout->addWidget(box);
    resize(480, 360);
}

QString CNotesDlg::notes() const { return m_notes->storedText(); }

}  // namespace qel
