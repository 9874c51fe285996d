/*
 * Drives the note dialog through its named child widgets and reads the results back through note()
 * and commonNotes(). The Dlg wrapper finds the note editor and the common-notes tree once by
 * object name, clicks buttons by name and sets the tree's selection. The tests show that the
 * editor shows "\r\n" as "\n", that list rows are numbered from 1 and show a line break as a
 * space, and that the returned texts keep "\r\n". Adding to the report appends only the first
 * selected row, and adding or deleting rows changes the list that commonNotes() returns.
 */
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "reports/ui/AddNotesDlg.h"

using namespace qel;

namespace {

// Every test reaches the dialog's children through the two pointers found here, so they depend on
// the object names "noteEdit" and "commonNotesList".
struct Dlg {
    explicit Dlg(const QString& note, const QStringList& common) : dlg(note, common) {
        edit = dlg.findChild<QPlainTextEdit*>(QStringLiteral("noteEdit"));
        list = dlg.findChild<QTreeWidget*>(QStringLiteral("commonNotesList"));
    }
    // The button is looked up by name on every call, so a test can press any named button without
    // storing it.
    void click(const char* name) { dlg.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    // Clears the selection first, so only the given top-level rows end up selected, whatever an
    // earlier call chose.
    void select(std::initializer_list<int> rows) {
        list->clearSelection();
        for (int r : rows) list->topLevelItem(r)->setSelected(true);
    }
    CAddNotesDlg dlg;
    QPlainTextEdit* edit;
    QTreeWidget* list;
};

}  // namespace

TEST(AddNotesDlg, ShowsTheNoteAndTheCommonNotes) {
    Dlg d(QStringLiteral("Line one\r\nLine two"), {QStringLiteral("Deliver to rear"), QStringLiteral("Call\r\nfirst")});
    EXPECT_EQ(d.dlg.windowTitle(), QStringLiteral("Note Dialog"));
    EXPECT_EQ(d.edit->toPlainText(), QStringLiteral("Line one\nLine two"));
    ASSERT_EQ(d.list->topLevelItemCount(), 2);
    EXPECT_EQ(d.list->headerItem()->text(0), QStringLiteral("No"));
    EXPECT_EQ(d.list->headerItem()->text(1), QStringLiteral("Notes"));
    EXPECT_EQ(d.list->topLevelItem(1)->text(0), QStringLiteral("2"));
    EXPECT_EQ(d.list->topLevelItem(1)->text(1), QStringLiteral("Call first"));
    // Untouched, the texts come back as they went in.
    EXPECT_EQ(d.dlg.note(), QStringLiteral("Line one\r\nLine two"));
    EXPECT_EQ(d.dlg.commonNotes(), (QStringList{QStringLiteral("Deliver to rear"), QStringLiteral("Call\r\nfirst")}));
}

TEST(AddNotesDlg, AddToReportAppendsTheFirstSelectedNote) {
    Dlg d(QStringLiteral("Note"), {QStringLiteral("A"), QStringLiteral("B\r\nB2"), QStringLiteral("C")});
    d.click("addToReportButton");  // nothing selected
    EXPECT_EQ(d.dlg.note(), QStringLiteral("Note"));
    // Rows 2 and then 1 are selected, yet row 1 ("B\r\nB2") is appended, so "first" follows the
    // tree's order and not the order of selection; the note gains "\r\n" before the added text.
    d.select({2, 1});
    d.click("addToReportButton");
    EXPECT_EQ(d.dlg.note(), QStringLiteral("Note\r\nB\r\nB2"));
}

TEST(AddNotesDlg, AddToListAndDelFromList) {
    Dlg d(QString(), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // With an empty note, nothing is added: the list still has its three rows.
    d.click("addToListButton");  // empty note: no row
    EXPECT_EQ(d.list->topLevelItemCount(), 3);
    // Typed with "\n", the new note comes back from commonNotes() as "New\r\nnote" (see the check
    // after the delete).
    d.edit->setPlainText(QStringLiteral("New\nnote"));
    d.click("addToListButton");
    ASSERT_EQ(d.list->topLevelItemCount(), 4);
    EXPECT_EQ(d.list->topLevelItem(3)->text(0), QStringLiteral("4"));
    // Rows 0 and 2 (A and C) are deleted in one press, leaving B and the added note.
    d.select({0, 2});
    d.click("delFromListButton");
    EXPECT_EQ(d.dlg.commonNotes(), (QStringList{QStringLiteral("B"), QStringLiteral("New\r\nnote")}));
    // Two rows remain, so selecting both and deleting leaves the list empty.
    d.select({0, 1});
    d.click("delFromListButton");
    EXPECT_TRUE(d.dlg.commonNotes().isEmpty());
}
