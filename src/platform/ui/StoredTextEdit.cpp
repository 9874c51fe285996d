/*
 * A plain-text editor that converts between the stored form and the edited lines on the way in and
 * out, and sizes its hint to a fixed line count.
 */
#include "platform/ui/StoredTextEdit.h"

#include "platform/LineBreaks.h"

namespace qel {

StoredTextEdit::StoredTextEdit(int lines, QWidget* parent) : QPlainTextEdit(parent), m_lines(lines) {
    setTabChangesFocus(true);
}

void StoredTextEdit::setStoredText(const QString& stored) { setPlainText(linesForEditing(stored)); }

QString StoredTextEdit::storedText() const { return linesForStoring(toPlainText()); }

QSize StoredTextEdit::sizeHint() const {
    const QSize base = QPlainTextEdit::sizeHint();
    // Both frame edges plus the document margin at top and bottom.
    const int frame = 2 * frameWidth() + static_cast<int>(2 * document()->documentMargin());
    return {base.width(), fontMetrics().lineSpacing() * m_lines + frame};
}

}  // namespace qel
