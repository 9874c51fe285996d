#pragma once
#include <QPlainTextEdit>

namespace qel {

// A multi-line edit for a stored text (address, notes): takes and gives the
// text with the files' CR LF line breaks, and asks for about `lines` lines
// of room. Tab moves on to the next control.
class StoredTextEdit : public QPlainTextEdit {
public:
    explicit StoredTextEdit(int lines, QWidget* parent = nullptr);
    void setStoredText(const QString& stored);
    QString storedText() const;
    QSize sizeHint() const override;

private:
    int m_lines;
};

}  // namespace qel
