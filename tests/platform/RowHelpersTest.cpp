// The shared pieces of the list-and-fields dialogs: rebuilding a collection
// from rows, CR LF texts, and the row editor's Add, Update and Delete.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include "data/CustomerObject.h"
#include "platform/LineBreaks.h"
#include "platform/RecordMap.h"
#include "platform/ui/RowListEditor.h"
#include "support/Seams.h"

namespace qel {
namespace {

// Makes a customer with only its name set, which is enough to tell rows apart.
std::unique_ptr<CCustomerObject> customer(const char* name) {
    auto c = std::make_unique<CCustomerObject>();
    c->name = QString::fromLatin1(name);
    return c;
}

TEST(ReplaceAll, StoresTheRowsAsOneToNWithCounterN) {
    Collection<CCustomerObject> c;
    c.add(customer("a"));
    c.add(customer("b"));
    c.add(customer("c"));
    c.map.remove("2");
    c.counter = 40;  // gaps and a high counter are forgotten
    std::vector<std::unique_ptr<CCustomerObject>> rows;
    rows.push_back(customer("x"));
    rows.push_back(customer("y"));
    // replaceAll drops the old keys and counter and numbers the new rows from 1, in the order
    // given.
    c.replaceAll(std::move(rows));
    EXPECT_EQ(c.counter, 2);
    ASSERT_EQ(c.map.size(), 2u);
    EXPECT_EQ(c.map.get("1")->name, QStringLiteral("x"));
    EXPECT_EQ(c.map.get("2")->name, QStringLiteral("y"));

    // An empty list leaves an empty map and a counter of 0.
    c.replaceAll({});
    EXPECT_EQ(c.counter, 0);
    EXPECT_TRUE(c.map.isEmpty());
}

// linesForEditing turns CR LF and a lone CR into LF; linesForStoring turns each LF back into CR
// LF. As a result every case comes back with CR LF only.
TEST(LineBreaks, EditorsGetLfAndFilesGetCrLf) {
    struct Case {
        const char* stored;
        const char* edited;
        const char* storedAgain;
    };
    const Case cases[] = {
        {"one line", "one line", "one line"},
        {"a\r\nb\r\nc", "a\nb\nc", "a\r\nb\r\nc"},
        {"a\nb", "a\nb", "a\r\nb"},     // a bare LF is written back as CR LF
        {"a\rb", "a\nb", "a\r\nb"},     // so is a lone CR
        {"\r\n\r\n", "\n\n", "\r\n\r\n"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const QString edited = linesForEditing(QString::fromLatin1(c.stored));
        EXPECT_EQ(edited, QString::fromLatin1(c.edited)) << c.stored;
        EXPECT_EQ(linesForStoring(edited), QString::fromLatin1(c.storedAgain)) << c.stored;
    }
    // Text that already has CR LF does not get doubled CRs.
    EXPECT_EQ(linesForStoring(QStringLiteral("a\r\nb")), QStringLiteral("a\r\nb"));
}

// A dialog with one text and one number per row; a row needs a name and a
// size above 0, and "fixed" rows cannot be deleted.
struct Row {
    QString name;
    // Defaults to 0, which the dialog's rule refuses, just as it refuses an empty name.
    double size = 0.0;
};

// Builds a RowListEditor over a tree view, three buttons and two line edits. The rule's callbacks
// convert between a Row and the edits, and the dialog starts with the rows fixed (1.005) and b
// (2).
class RowDialog : public QDialog {
public:
    RowDialog() {
        name = new QLineEdit(this);
        size = new QLineEdit(this);
        view = new QTreeView(this);
        add = new QPushButton(this);
        upd = new QPushButton(this);
        del = new QPushButton(this);
        RowListEditor<Row>::Rule rule;
        // The list shows the size with two decimals, while show writes 17 significant digits, so
        // the value read back from the edit is the same double.
        rule.texts = [](const Row& r) { return QStringList{r.name, QString::number(r.size, 'f', 2)}; };
        rule.typed = [this] { return Row{name->text(), size->text().toDouble()}; };
        rule.show = [this](const Row& r) {
            name->setText(r.name);
            size->setText(QString::number(r.size, 'g', 17));
        };
        rule.reset = [this] {
            name->clear();
            size->setText(QStringLiteral("0"));
        };
        // The test !(size > 0) refuses zero, negatives and NaN alike.
        auto problem = [](const Row& r) {
            return r.name.isEmpty() || !(r.size > 0) ? QStringLiteral("Fields Incomplete.!!!") : QString();
        };
        // Add checks only the typed row, not the rows already there, so a duplicate name passes.
        rule.refuseAdd = [problem](const Row& r, const std::vector<Row>&) { return problem(r); };
        // Used for Update with no row selected: complete fields get "Nothing to Update", while
        // incomplete ones get no message at all.
        rule.updateWithoutRow = [problem](const Row& r) {
            return problem(r).isEmpty() ? QStringLiteral("Nothing to Update.!!!") : QString();
        };
        // A single selected row named fixed refuses the whole Delete.
        rule.refuseDelete = [](const std::vector<int>& sel, const std::vector<Row>& rows) {
            for (int i : sel)
                if (rows[static_cast<std::size_t>(i)].name == QStringLiteral("fixed"))
                    return QStringLiteral("Cannot Delete Default Item.!!!");
            return QString();
        };
        // The editor is a child of the dialog and takes the rule by move.
        rows = new RowListEditor<Row>(view, {QStringLiteral("Name"), QStringLiteral("Size")}, std::move(rule), this);
        rows->connectButtons(add, upd, del);
        rows->setRows({{QStringLiteral("fixed"), 1.005}, {QStringLiteral("b"), 2.0}});
    }
    void type(const char* n, const char* s) {
        name->setText(QString::fromLatin1(n));
        size->setText(QString::fromLatin1(s));
    }
    QStringList names() const {
        QStringList out;
        for (const Row& r : rows->rows()) out << r.name;
        return out;
    }
    QLineEdit *name, *size;
    QTreeView* view;
    QPushButton *add, *upd, *del;
    RowListEditor<Row>* rows;
};

TEST(RowListEditor, ShowsTextsButKeepsExactValues) {
    RowDialog d;
    const QModelIndex cell = d.view->model()->index(0, 1);
    EXPECT_EQ(cell.data().toString(), QStringLiteral("1.00"));  // 1.005 is just below
    EXPECT_EQ(d.view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Size"));
    // A click copies the exact value; Update without a change keeps it exact.
    emit d.view->clicked(d.view->model()->index(0, 0));
    EXPECT_EQ(d.size->text(), QString::number(1.005, 'g', 17));
    d.rows->selectRow(0);
    // The edit holds 17 significant digits, so parsing it again gives exactly the double 1.005
    // had.
    d.upd->click();
    EXPECT_EQ(d.rows->rows()[0].size, 1.005);
    EXPECT_TRUE(d.name->text().isEmpty());  // fields reset after an accepted change
}

TEST(RowListEditor, AddUpdateAndDeleteFollowTheRule) {
    struct Case {
        const char* what;
        int selected;  // -1: none
        const char* name;
        const char* size;
        QStringList rowsAfter;
        QStringList messages;
        bool fieldsKept;
    };
    const QString incomplete = QStringLiteral("Fields Incomplete.!!!");
    const QString nothing = QStringLiteral("Nothing to Update.!!!");
    // Each case starts with a fresh dialog holding fixed and b, optionally selects a row, and
    // types a name and size. It then clicks one button and checks the rows, the messages, and
    // whether the fields were kept or reset to empty and 0.
    const Case cases[] = {
        {"add", -1, "c", "3", {"fixed", "b", "c"}, {}, false},
        {"add", -1, "", "3", {"fixed", "b"}, {incomplete}, true},
        {"add", -1, "c", "0", {"fixed", "b"}, {incomplete}, true},
        {"add", 1, "c", "3", {"fixed", "b", "c"}, {}, false},  // a selection does not matter to Add
        {"update", 1, "c", "3", {"fixed", "c"}, {}, false},
        {"update", 1, "", "3", {"fixed", "b"}, {incomplete}, true},
        {"update", 1, "c", "0", {"fixed", "b"}, {incomplete}, true},
        {"update", -1, "c", "3", {"fixed", "b"}, {nothing}, true},
        {"update", -1, "", "3", {"fixed", "b"}, {}, true},  // nothing visible
        {"delete", 1, "x", "1", {"fixed"}, {}, false},
        {"delete", 0, "x", "1", {"fixed", "b"}, {QStringLiteral("Cannot Delete Default Item.!!!")}, true},
    };
    for (const Case& c : cases) {
        RowDialog d;
        if (c.selected >= 0) d.rows->selectRow(c.selected);
        d.type(c.name, c.size);
        // Collects in shown the texts of the message boxes that the click asks for.
        test::ScriptedMessages msgs;
        const std::string what = std::string(c.what) + " " + c.name + "/" + c.size;
        if (std::string(c.what) == "add") d.add->click();
        if (std::string(c.what) == "update") d.upd->click();
        if (std::string(c.what) == "delete") d.del->click();
        EXPECT_EQ(d.names(), c.rowsAfter) << what;
        EXPECT_EQ(msgs.shown, c.messages) << what;
        // Refused or ignored clicks leave the typed text in place; accepted ones clear the fields
        // through reset.
        if (c.fieldsKept) {
            EXPECT_EQ(d.name->text(), QString::fromLatin1(c.name)) << what;
            EXPECT_EQ(d.size->text(), QString::fromLatin1(c.size)) << what;
        } else {
            EXPECT_TRUE(d.name->text().isEmpty()) << what;
            EXPECT_EQ(d.size->text(), QStringLiteral("0")) << what;
        }
    }
}

TEST(RowListEditor, DeleteRemovesEverySelectedRow) {
    RowDialog d;
    // Replaces the starting rows, fixed among them, so refuseDelete has nothing to refuse.
    d.rows->setRows({{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}, {QStringLiteral("c"), 3}, {QStringLiteral("d"), 4}});
    auto* sel = d.view->selectionModel();
    sel->select(d.view->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(d.view->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // selectedRows lists the two chosen rows in order, 0 then 2.
    EXPECT_EQ(d.rows->selectedRows(), (std::vector<int>{0, 2}));
    d.del->click();
    EXPECT_EQ(d.names(), (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
    EXPECT_TRUE(d.rows->selectedRows().empty());
}

}  // namespace
}  // namespace qel
