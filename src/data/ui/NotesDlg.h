#pragma once
#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace qel {

// "Notes Dialog": one multi-line text (company general notes, system notes,
// rule category notes). The caller takes the text back only after OK; it
// comes and goes with CR LF line breaks.
class CNotesDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNotesDlg(const QString& notes, QWidget* parent = nullptr);
    QString notes() const;

private:
    QPlainTextEdit* m_notes;
};

}  // namespace qel
