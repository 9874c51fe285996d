// The customer list and editor, the company details and the general notes.
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUuid>

#include <gtest/gtest.h>

#include "app/CommandTable.h"
#include "app/DataWorkspace.h"
#include "app/ui/MainFrame.h"
#include "data/CompanyDoc.h"
#include "data/ui/CustomerDlgs.h"
#include "data/ui/DataCommands.h"
#include "data/ui/NotesDlg.h"
#include "platform/ui/WidgetServices.h"
#include "support/DialogScript.h"
#include "support/Seams.h"
#include "data/ui/DataWorkspaceFixture.h"

namespace qel {
namespace {

using test::child;
using test::DataCommands;

// ASSERT_NE inside a void helper returns only from the helper, so a renamed button fails the test
// instead of dereferencing a null pointer.
void click(QWidget& d, const char* name) {
    QPushButton* b = child<QPushButton>(d, name);
    ASSERT_NE(b, nullptr);
    b->click();
}

// Notes default to an empty string, so each call also clears any notes already in the editor; the
// names are the editor's object names.
void fillCustomer(QDialog& d, const QString& name, const QString& address, const QString& tel,
                  const QString& notes = QString()) {
    child<QLineEdit>(d, "nameEdit")->setText(name);
    child<QPlainTextEdit>(d, "addressEdit")->setPlainText(address);
    child<QLineEdit>(d, "telephoneEdit")->setText(tel);
    child<QPlainTextEdit>(d, "notesEdit")->setPlainText(notes);
}

// Reads the display text of one column for every row of the list's model, in model order, so a
// test can compare a whole column in one expectation.
QStringList column(QTreeView* list, int col) {
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r) out << list->model()->index(r, col).data().toString();
    return out;
}

// Selects the whole row and drops any earlier selection, which leaves the selection as a user's
// click would.
void selectRow(QTreeView* list, int row) {
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Adds two customers, deletes the first and adds a third, so the references handed out are 1, 2
// and 3 and the deleted reference 1 is not given out again.
TEST(CustomerList, NumbersAreNeverReused) {
    CCompanyDoc company;
    test::ScriptedMessages messages;
    QStringList references;
    int added = 0;
    // Each editor that Add opens records its reference, which must be read-only, and is filled
    // with a numbered name before OK.
    test::ModalScript modal([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("CCustDBDlg"));
        references << child<QLineEdit>(d, "referenceEdit")->text();
        EXPECT_TRUE(child<QLineEdit>(d, "referenceEdit")->isReadOnly());
        ++added;
        fillCustomer(d, QStringLiteral("Customer %1").arg(added), QStringLiteral("1 High St\nTown"),
                     QStringLiteral("0123"));
        return test::pressOk(d);
    });
    CViewCustomerDlg dlg(company);
    QTreeView* list = child<QTreeView>(dlg, "customerList");
    click(dlg, "addButton");
    click(dlg, "addButton");
    selectRow(list, 0);
    click(dlg, "deleteButton");
    // The confirmation comes first and the notice second; the default scripted answer lets the
    // deletion go ahead.
    EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("Are you sure ?"), QStringLiteral("Deleted.!!")}));
    click(dlg, "addButton");

    EXPECT_EQ(references, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(list, 0), (QStringList{"2", "3"}));
    EXPECT_EQ(column(list, 1), (QStringList{"Customer 2", "Customer 3"}));
    // The counter holds the last reference handed out, 3 after three additions, although only two
    // customers remain.
    EXPECT_EQ(company.customers.counter, 3);
    EXPECT_FALSE(company.customers.map.contains("1"));
    // The address is stored with CR LF and listed on one line.
    EXPECT_EQ(company.customers.map.get("3")->address, QStringLiteral("1 High St\r\nTown"));
    // The list joins the stored CR LF lines with a comma and a space to fit them on one row.
    EXPECT_EQ(column(list, 2).front(), QStringLiteral("1 High St, Town"));

    // Delete answered No, or with nothing selected, keeps everything.
    messages.shown.clear();
    // From here on every question is answered No.
    messages.answer(platform::MsgResult::No);
    selectRow(list, 0);
    click(dlg, "deleteButton");
    // With the selection cleared, Delete asks nothing, so the No given above is the only question
    // shown.
    list->clearSelection();
    click(dlg, "deleteButton");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Are you sure ?")});
    // References 2 and 3 are both still stored.
    EXPECT_EQ(company.customers.map.size(), 2u);
}

// View opens the editor on the selected customer; Cancel leaves the record alone, and OK writes
// the edited name back and refreshes the list row.
TEST(CustomerList, ViewEditsTheSelectedCustomerOnOkOnly) {
    CCompanyDoc company;
    auto c = std::make_unique<CCustomerObject>();
    c->name = QStringLiteral("Smith");
    c->address = QStringLiteral("Line 1\r\nLine 2");
    c->telephone = QStringLiteral("555");
    c->notes = QStringLiteral("Gate code 12");
    company.addCustomer(std::move(c));
    CViewCustomerDlg dlg(company);
    selectRow(child<QTreeView>(dlg, "customerList"), 0);

    bool ok = false;
    test::ModalScript modal([&](QDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "referenceEdit")->text(), QStringLiteral("1"));
        // The stored CR LF address is shown with plain line feeds for editing.
        EXPECT_EQ(child<QPlainTextEdit>(d, "addressEdit")->toPlainText(), QStringLiteral("Line 1\nLine 2"));
        EXPECT_EQ(child<QPlainTextEdit>(d, "notesEdit")->toPlainText(), QStringLiteral("Gate code 12"));
        child<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("Smythe"));
        return ok ? test::pressOk(d) : test::pressCancel(d);
    });
    click(dlg, "viewButton");
    EXPECT_EQ(company.customers.map.get("1")->name, QStringLiteral("Smith"));
    ok = true;
    click(dlg, "viewButton");
    EXPECT_EQ(company.customers.map.get("1")->name, QStringLiteral("Smythe"));
    // The address was not touched in the editor, and OK stores it with CR LF again, so the
    // conversion goes both ways without change.
    EXPECT_EQ(company.customers.map.get("1")->address, QStringLiteral("Line 1\r\nLine 2"));
    EXPECT_EQ(column(child<QTreeView>(dlg, "customerList"), 1), QStringList{QStringLiteral("Smythe")});
}

// Each case leaves one field empty and presses OK; only notes may be empty, and a refusal shows
// one message and marks the empty field.
TEST(CustomerEditor, NameAddressTelephoneAndReferenceAreRequired) {
    struct Case {
        const char* empty;  // the field left empty
        bool accepted;
    };
    const Case cases[] = {{"name", false}, {"address", false}, {"telephone", false},
                          {"reference", false}, {"notes", true}, {"", true}};
    for (const Case& c : cases) {
        const QString empty = QString::fromLatin1(c.empty);
        CustomerFields f{QStringLiteral("Jones"), QStringLiteral("2 Mill Lane"), QStringLiteral("777"),
                         QStringLiteral("Call first"), QStringLiteral("4")};
        // The reference edit is read-only, so the reference is emptied in the fields given to the
        // constructor.
        if (empty == QLatin1String("reference")) f.reference.clear();
        CCustDBDlg dlg(f);
        if (empty == QLatin1String("name")) child<QLineEdit>(dlg, "nameEdit")->clear();
        if (empty == QLatin1String("address")) child<QPlainTextEdit>(dlg, "addressEdit")->clear();
        if (empty == QLatin1String("telephone")) child<QLineEdit>(dlg, "telephoneEdit")->clear();
        if (empty == QLatin1String("notes")) child<QPlainTextEdit>(dlg, "notesEdit")->clear();
        // The messages are captured only after construction, so the count below covers only what
        // OK raised.
        test::ScriptedMessages messages;
        const int result = test::pressOk(dlg);
        EXPECT_EQ(result == QDialog::Accepted, c.accepted) << c.empty;
        EXPECT_EQ(messages.shown, c.accepted ? QStringList() : QStringList{QStringLiteral("Fields Incomplete.!!!")})
            << c.empty;
        // What was typed is still there.
        if (!c.accepted && empty != QLatin1String("name")) {
            EXPECT_EQ(child<QLineEdit>(dlg, "nameEdit")->text(), QStringLiteral("Jones"));
        }
        // The refusal marks exactly the required field left empty.
        for (const char* field : {"name", "address", "telephone", "reference"}) {
            // The edit for each field is found by the field name plus "Edit", for example
            // "telephone" gives "telephoneEdit".
            const QString edit = QString::fromLatin1(field) + QStringLiteral("Edit");
            QWidget* w = dlg.findChild<QWidget*>(edit);
            ASSERT_NE(w, nullptr) << field;
            // The "incomplete" property is true only on the one required field left empty; the
            // notes case and the all-filled case mark nothing.
            EXPECT_EQ(w->property("incomplete").toBool(), !c.accepted && empty == QLatin1String(field))
                << c.empty << " marks " << field;
        }
    }
}

// Closing with the window's close keeps an added customer in memory but leaves the file as it was;
// the Close button writes the file at once.
TEST_F(DataCommands, CustomerListCloseWritesTheCompanyFileAtOnce) {
    // SetUp already saved every document, so the company file exists and its bytes can be compared
    // afterwards.
    const QByteArray before = test::readAll(companyFile());
    ASSERT_FALSE(before.isEmpty());
    bool closeWithButton = false;
    // One script answers both the customer list and the editor that Add opens from it, and tells
    // them apart by object name.
    test::ModalScript modal([&](QDialog& d) {
        if (d.objectName() == QLatin1String("CCustDBDlg")) {
            fillCustomer(d, QStringLiteral("Brown"), QStringLiteral("3 Park Rd"), QStringLiteral("999"));
            return test::pressOk(d);
        }
        click(d, "addButton");
        if (closeWithButton) {
            click(d, "closeButton");
            // The Close button sets the dialog's result itself, so the script returns that result
            // instead of pressing OK or Cancel.
            return d.result();
        }
        return test::pressCancel(d);  // the window's close
    });
    runCustomerDatabase(*ws, nullptr);
    // The file is byte for byte the same, so closing with the window's close did not save.
    EXPECT_EQ(test::readAll(companyFile()), before);
    EXPECT_EQ(ws->company()->customers.map.size(), 1u);

    closeWithButton = true;
    runCustomerDatabase(*ws, nullptr);
    CCompanyDoc saved;
    load(saved, companyFile());
    // The saved file also holds the customer added in the first run, because it stayed in memory,
    // and the counter of 2 matches the second reference.
    EXPECT_EQ(saved.customers.map.size(), 2u);
    EXPECT_EQ(saved.customers.counter, 2);
    ASSERT_NE(saved.customers.map.get("2"), nullptr);
    EXPECT_EQ(saved.customers.map.get("2")->name, QStringLiteral("Brown"));
}

// The constructor turns CR LF into line feeds for editing, and notes() turns them back, blank
// lines included.
TEST(NotesDlg, OkGivesCrLfTextAndCancelNothing) {
    CNotesDlg dlg(QStringLiteral("First\r\nSecond"));
    auto* edit = child<QPlainTextEdit>(dlg, "notesEdit");
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Notes Dialog"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("First\nSecond"));
    edit->setPlainText(QStringLiteral("One\nTwo\n\nThree"));
    EXPECT_EQ(dlg.notes(), QStringLiteral("One\r\nTwo\r\n\r\nThree"));
}

// Through the main window: the company texts and the general notes change
// the document in memory; the file follows at the next save of everything.
TEST_F(DataCommands, CompanyInformationAndGeneralNotesWaitForTheNextSave) {
    // The fixture's workspace is dropped so that the main frame can build its own under the same
    // temporary folder.
    ws.reset();
    app::ui::CMainFrame::Options options;
    options.dataRoot = tmp.filePath(QStringLiteral("QEL2022"));
    // A fresh UUID gives each run its own instance name.
    options.instanceName = QStringLiteral("KWQEL22-datatest-") + QUuid::createUuid().toString(QUuid::Id128);
    app::ui::CMainFrame frame(std::move(options));
    int about = 0;
    bool cancelNotes = false;
    // One script answers three dialogs by object name: the about box, closed with its own OK
    // button, then the company details, then the general notes.
    test::ModalScript modal([&](QDialog& d) {
        if (d.objectName() == QLatin1String("aboutDialog")) {
            ++about;
            click(d, "okButton");
            return d.result();
        }
        if (d.objectName() == QLatin1String("CCompanyInfoDlg")) {
            // The company name starts empty because the data root is new.
            EXPECT_EQ(child<QLineEdit>(d, "companyNameEdit")->text(), QString());
            child<QLineEdit>(d, "companyNameEdit")->setText(QStringLiteral("Acme Windows"));
            child<QPlainTextEdit>(d, "addressEdit")->setPlainText(QStringLiteral("Unit 4\nTrading Estate"));
            child<QLineEdit>(d, "telephoneEdit")->setText(QStringLiteral("01234"));
            child<QLineEdit>(d, "faxEdit")->setText(QStringLiteral("05678"));
            child<QLineEdit>(d, "emailEdit")->setText(QStringLiteral("office@example.com"));
            return test::pressOk(d);
        }
        EXPECT_EQ(d.objectName(), QStringLiteral("CNotesDlg"));
        child<QPlainTextEdit>(d, "notesEdit")->setPlainText(QStringLiteral("Closed in August\nNo Friday fitting"));
        return cancelNotes ? test::pressCancel(d) : test::pressOk(d);
    });
    ASSERT_TRUE(frame.create());
    const QString file = frame.workspace().folders().company + QStringLiteral("QELComp.dat");
    // The file's bytes are kept before any command so that later reads can show that it did not
    // change.
    const QByteArray before = test::readAll(file);

    frame.commandAction(app::ID_COMPANYINFORMATION)->trigger();
    frame.commandAction(app::ID_HELP_GENERALNOTES)->trigger();
    CCompanyDoc* company = frame.workspace().company();
    EXPECT_EQ(company->companyName, QStringLiteral("Acme Windows"));
    EXPECT_EQ(company->address, QStringLiteral("Unit 4\r\nTrading Estate"));
    EXPECT_EQ(company->email, QStringLiteral("office@example.com"));
    EXPECT_EQ(company->notes, QStringLiteral("Closed in August\r\nNo Friday fitting"));
    // Both commands changed only the document in memory, and the file still has its old bytes.
    EXPECT_EQ(test::readAll(file), before);

    // Notes typed and then cancelled leave the stored notes as they were.
    cancelNotes = true;
    frame.commandAction(app::ID_HELP_GENERALNOTES)->trigger();
    EXPECT_EQ(company->notes, QStringLiteral("Closed in August\r\nNo Friday fitting"));

    // Saving every open document is the step that writes the company texts and the notes to the
    // file.
    ASSERT_TRUE(frame.workspace().saveOpenDocuments());
    CCompanyDoc saved;
    load(saved, file);
    EXPECT_EQ(saved.companyName, QStringLiteral("Acme Windows"));
    EXPECT_EQ(saved.fax, QStringLiteral("05678"));
    EXPECT_EQ(saved.telephone, QStringLiteral("01234"));
    EXPECT_EQ(saved.notes, QStringLiteral("Closed in August\r\nNo Friday fitting"));
    // Clears the global dialog parent so that later tests do not use a parent from this test.
    platform::setDialogParent(nullptr);
}

}  // namespace
}  // namespace qel
