#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QTreeWidget;

namespace qel {

// "Note Dialog": edits the report note of an order and the list of common
// report notes kept in the system file. Texts come and go with CR LF line
// breaks, as the order and system files hold them.
class CAddNotesDlg : public QDialog {
    Q_OBJECT
public:
    CAddNotesDlg(const QString& note, const QStringList& commonNotes, QWidget* parent = nullptr);

    // After OK: the edited note, and the common notes in the list's order.
    QString note() const;
    QStringList commonNotes() const;

private:
    void addToReport();
    void addToList();
    void deleteFromList();
    void appendRow(const QString& text);

    QPlainTextEdit* m_note;
    QTreeWidget* m_list;
};

}  // namespace qel
