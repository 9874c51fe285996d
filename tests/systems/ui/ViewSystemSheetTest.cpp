/*
 * Drives the system browser sheet, CViewSystemSheet, through its page actions (view, add, copy,
 * delete, set default, update labour) by calling the page slots directly, with a ModalScript
 * answering each dialog the actions open. The SystemBrowser fixture stores five named systems for
 * every family under keys "1" to "5". TestEditor swaps a family's registered editor in for its own
 * lifetime. Results are read from the document's maps and counters, from picture files in the
 * system folder, from the list rows, and from whether the deferred save timer is pending, which
 * stands for "the document changed".
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <string_view>

#include "app/CommandTable.h"
#include "app/DataFiles.h"
#include "data/SystemDoc.h"
#include "data/ui/DataWorkspaceFixture.h"
#include "support/DialogScript.h"
#include "support/Shots.h"
#include "systems/SystemFamilies.h"
#include "systems/ui/LabourPxUpdateExtDlg.h"
#include "systems/ui/SystemEditors.h"
#include "systems/ui/SystemNameDlg.h"
#include "systems/ui/ViewSystemSheet.h"

namespace qel::systems {
namespace {

using test::child;

// A test editor for a family for the length of a test: it names the
// working copy and answers OK or Cancel.
class TestEditor {
public:
    // registerSystemEditor hands back the editor it replaces, and it is kept so the destructor can
    // put it back. The lambda captures this, so the TestEditor must outlive every call the browser
    // makes to it.
    TestEditor(const char* code, bool ok) : m_code(QString::fromLatin1(code)) {
        m_old = registerSystemEditor(m_code, [this, ok](CObject& rec, const QString& key, shell::Workspace&,
                                                        QWidget*) {
            seenKeys << key;
            const SystemFamily& f = *familyByCode(m_code);
            // Flipping the default flag gives the tests a visible change, so they can tell whether
            // the browser kept the working copy or dropped it.
            f.toggleDefault(rec);  // any visible edit
            edited = &rec;
            // The returned value plays the OK or Cancel answer, and the browser decides from it
            // whether to store the copy.
            return ok;
        });
    }
    // Puts back whatever editor was registered before, even an empty one, so later tests see the
    // registry as it was.
    ~TestEditor() { registerSystemEditor(m_code, std::move(m_old)); }
    QStringList seenKeys;
    CObject* edited = nullptr;

private:
    QString m_code;
    SystemEditor m_old;
};

class SystemBrowser : public test::DataCommands {
protected:
    void SetUp() override {
        DataCommands::SetUp();
        doc = ws->document<CSystemDoc>(DataFileKind::System);
        ASSERT_NE(doc, nullptr);
        // For each family, keys "1" to "5" are stored, named like "SF system 3". The copy test
        // reuses that name to force a clash.
        for (const SystemFamily* f : systemFamilies()) {
            for (int n = 1; n <= 5; ++n) {
                const QString key = QString::number(n);
                auto rec = f->makeNew(key);
                setName(*f, *rec, QStringLiteral("%1 system %2").arg(QLatin1String(f->code())).arg(n));
                f->store(*doc, key, std::move(rec));
            }
        }
    }

    // Tries each class that carries a name field and writes whichever one the record turns out to
    // be. The EXPECT then reads the name back through the family, so a family whose class is not
    // covered here fails at once.
    static void setName(const SystemFamily& f, CObject& rec, const QString& name) {
        // Copy through the family's own copy operation is the only other
        // writer of names; here each class is named directly.
        if (auto* w = dynamic_cast<CSystemObject*>(&rec)) w->name = name;
        if (auto* d = dynamic_cast<CDoorSystemObject*>(&rec)) d->name = name;
        if (auto* fd = dynamic_cast<CFoldingDoorSystemObject*>(&rec)) fd->name = name;
        if (auto* s = dynamic_cast<SlidingSystemFields*>(&rec)) s->name = name;
        if (auto* v = dynamic_cast<CVerSldrSystemObject*>(&rec)) v->name = name;
        EXPECT_EQ(f.name(rec), name);
    }

    // Asks whether the workspace's timer owner has the system document's save timer scheduled. The
    // tests read this as "the document was changed".
    bool savePending() const { return timers.isPending(ws->timerOwner(), app::IDT_SAVE_SYSTEM_DOC); }
    int rows(CViewSystemPage& p) const { return p.list()->model()->rowCount(); }

    CSystemDoc* doc = nullptr;
};

// The window family's editor is removed here and put back at the end, so the page shows the
// no-editor state.
TEST_F(SystemBrowser, SixTabsListEveryFamily) {
    // A family without an editor (the window family's is taken away here).
    SystemEditor windowEditor = registerSystemEditor(QStringLiteral("SF"), {});
    CViewSystemSheet sheet(*ws);
    ASSERT_EQ(sheet.tabs()->count(), 6);
    EXPECT_EQ(sheet.tabs()->tabText(0), "Window / Shopfront System");
    EXPECT_EQ(sheet.tabs()->tabText(5), "Patio System");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rows(*sheet.page(i)), 5);
    // A key off the "1", "2", ... walk is not listed.
    doc->doorSystems.map.insert(QStringLiteral("07"), std::make_unique<CDoorSystemObject>());
    sheet.page(QStringLiteral("D"))->refill();
    EXPECT_EQ(rows(*sheet.page(QStringLiteral("D"))), 5);
    // No editor: View and Add are disabled.
    EXPECT_FALSE(child<QPushButton>(*sheet.page(0), "viewBtn")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*sheet.page(0), "addBtn")->isEnabled());
    // Copy stays enabled without an editor, because it only asks for a name.
    EXPECT_TRUE(child<QPushButton>(*sheet.page(0), "copyBtn")->isEnabled());
    registerSystemEditor(QStringLiteral("SF"), std::move(windowEditor));
}

// One system's multi-line notes do not make every row tall: each row is one
// line, the notes run on and show whole as the tip; the number stands right.
TEST_F(SystemBrowser, RowsAreOneLineTall) {
    // The notes use CRLF breaks, so the check below shows they become single spaces in the cell.
    const QString notes = QStringLiteral("First line\r\nsecond line\r\nthird line\r\nfourth line");
    doc->windowSystems.map.get(QStringLiteral("1"))->notes = notes;
    CViewSystemSheet sheet(*ws);
    sheet.resize(900, 500);
    sheet.show();
    QTreeView* list = sheet.page(0)->list();
    // Column 6 holds the notes. The display text has the breaks flattened, while the tooltip keeps
    // the text exactly as stored.
    const QModelIndex notesCell = list->model()->index(0, 6);
    EXPECT_EQ(notesCell.data().toString(), QStringLiteral("First line second line third line fourth line"));
    EXPECT_EQ(notesCell.data(Qt::ToolTipRole).toString(), notes);
    // A row without notes sets the one-line height that the notes row must match.
    const int oneLine = list->visualRect(list->model()->index(1, 2)).height();
    EXPECT_EQ(list->visualRect(notesCell).height(), oneLine);
    EXPECT_LT(oneLine, 2 * list->fontMetrics().height());
    EXPECT_EQ(list->textElideMode(), Qt::ElideRight);
    // Column 0 holds the number, which must be right-aligned.
    const auto align = list->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(align & Qt::AlignRight);
}

// Copy of window system 3 of five: system 6 with its own pictures, the
// source's files untouched.
TEST_F(SystemBrowser, CopyGivesTheCopyItsOwnPictures) {
    const QDir dir(ws->folders().system);
    auto& source = *doc->windowSystems.map.get(QStringLiteral("3"));
    source.outerCategoryPicture = QStringLiteral("SysOCat3.bmp");
    // No file is written for this name, so the copy renames it but has no file to duplicate.
    source.ventCategoryPicture = QStringLiteral("SysVCat3.bmp");  // no file: skipped
    auto u = std::make_unique<CUValueObject>();
    u->pictureName = QStringLiteral("Sys3-UV1.bmp");
    source.uValues.map.insert(QStringLiteral("1"), std::move(u));
    // Three picture files with distinct contents let each copied file be traced back to its
    // source.
    const std::pair<const char*, QByteArray> files[] = {
        {"SysPic3.bmp", "picture"}, {"SysOCat3.bmp", "outer"}, {"Sys3-UV1.bmp", "uvalue"}};
    for (const auto& [name, bytes] : files) test::writeAll(dir.filePath(QString::fromLatin1(name)), bytes);

    CViewSystemSheet sheet(*ws);
    CViewSystemPage& page = *sheet.page(QStringLiteral("SF"));
    page.selectKeys({QStringLiteral("3")});
    int runs = 0;
    test::ModalScript modal([&](QDialog& d) {
        ++runs;
        // "SF system 3" already exists, so accept is refused and the dialog stays open. The script
        // then types a free name and presses OK, all within the single dialog run.
        child<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("SF system 3"));  // taken: refused
        d.accept();
        EXPECT_NE(d.result(), QDialog::Accepted);
        child<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("Copied"));
        return test::pressOk(d);
    });
    page.onCopy();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(messages.shown, QStringList{"System Name not unique.!!!"});

    // The copy takes key "6", one past the counter of 5, and the counter moves up to match.
    const CSystemObject* copy = doc->windowSystems.map.get(QStringLiteral("6"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(doc->windowSystems.counter, 6);
    EXPECT_EQ(copy->name, "Copied");
    EXPECT_EQ(copy->systemReference, "6");
    // Every picture name swaps the source number for the new one, e.g. SysPic3.bmp becomes
    // SysPic6.bmp. Only names whose files exist get a copied file.
    EXPECT_EQ(copy->pictureName, "SysPic6.bmp");
    EXPECT_EQ(copy->outerCategoryPicture, "SysOCat6.bmp");
    EXPECT_EQ(copy->ventCategoryPicture, "SysVCat6.bmp");
    EXPECT_EQ(copy->uValues.map.get(QStringLiteral("1"))->pictureName, "Sys6-UV1.bmp");
    EXPECT_EQ(test::readAll(dir.filePath(QStringLiteral("SysPic6.bmp"))), "picture");
    EXPECT_EQ(test::readAll(dir.filePath(QStringLiteral("SysOCat6.bmp"))), "outer");
    EXPECT_EQ(test::readAll(dir.filePath(QStringLiteral("Sys6-UV1.bmp"))), "uvalue");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("SysVCat6.bmp"))));
    // The source files keep their bytes and the source record keeps its names, so the copy shares
    // nothing with them.
    for (const auto& [name, bytes] : files) EXPECT_EQ(test::readAll(dir.filePath(QString::fromLatin1(name))), bytes);
    EXPECT_EQ(source.outerCategoryPicture, "SysOCat3.bmp");
    EXPECT_EQ(rows(page), 6);
    EXPECT_TRUE(savePending());
}

// One browser action on system "2" of a family, and whether it must leave a save pending.
struct ActionCase {
    const char* code;
    const char* action;  // "delete-yes", "delete-no", "default-twice", "copy-cancel"
    bool changes;
};

class BrowserActions : public SystemBrowser, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(BrowserActions, ChangeTheDocumentOrNot) {
    const ActionCase c = GetParam();
    const QString action = QString::fromLatin1(c.action);
    CViewSystemSheet sheet(*ws);
    CViewSystemPage& page = *sheet.page(QString::fromLatin1(c.code));
    const SystemFamily& f = page.family();
    page.selectKeys({QStringLiteral("2")});
    // Every dialog is cancelled, which is what makes copy-cancel store nothing.
    test::ModalScript modal([](QDialog& d) { return test::pressCancel(d); });

    if (action == "delete-yes") {
        page.onDelete();
        // No answer is set on the message box, and on that path the confirmation goes through and
        // the deletion is reported.
        EXPECT_EQ(messages.shown, (QStringList{"Are you sure ?", "Deleted.!!"}));
        EXPECT_EQ(f.map(*doc).get(QStringLiteral("2")), nullptr);
        // The counter stays at 5 after the delete, so the next new system gets "6" and never
        // reuses "2".
        EXPECT_EQ(f.counter(*doc), 5);  // never lowered
        EXPECT_EQ(rows(page), 4);
    } else if (action == "delete-no") {
        messages.answer(platform::MsgResult::No);
        page.onDelete();
        EXPECT_EQ(messages.shown, QStringList{"Are you sure ?"});
        EXPECT_EQ(rows(page), 5);
    } else if (action == "default-twice") {
        // System 2 starts as a default, so the first toggle clears it (column 1 shows "N") and the
        // second sets it again. Both count as changes.
        page.onSetDefault();
        EXPECT_FALSE(f.isDefault(*f.map(*doc).get(QStringLiteral("2"))));
        EXPECT_EQ(page.list()->model()->index(1, 1).data().toString(), "N");
        page.onSetDefault();
        EXPECT_TRUE(f.isDefault(*f.map(*doc).get(QStringLiteral("2"))));
    } else if (action == "copy-cancel") {
        page.onCopy();
        EXPECT_EQ(f.map(*doc).size(), 5u);
    }
    // Only actions that altered the document schedule the deferred save.
    EXPECT_EQ(savePending(), c.changes);
}

INSTANTIATE_TEST_SUITE_P(Table, BrowserActions,
                         ::testing::Values(ActionCase{"SF", "delete-yes", true}, ActionCase{"P", "delete-yes", true},
                                           ActionCase{"D", "delete-no", false},
                                           ActionCase{"VS", "default-twice", true},
                                           ActionCase{"FD", "copy-cancel", false}));

// Every new system is made with the default flag. Added or copied, it keeps
// it only where no other system is the default of a category it shares (a
// window system's category, a door system's window categories, the family
// for the others); a second default is made by "Set Default" alone.
TEST_F(SystemBrowser, ANewSystemIsNeverASecondDefaultByItself) {
    // Reads a family's category field. Folding door and vertical slider cases pass null, because
    // there the whole family shares one category.
    const auto window = [](CObject& r) -> QString& { return static_cast<CSystemObject&>(r).category1; };
    const auto door = [](CObject& r) -> QString& { return static_cast<CDoorSystemObject&>(r).categories; };
    const struct {
        const char* code;
        QString& (*category)(CObject&);
        const char* existing;  // system 2's category, the one default
        const char* typed;     // the new system's
        bool isDefault;
    } cases[] = {
        {"SF", window, "Window", "Window", false},   {"SF", window, "Window", " window", false},
        {"SF", window, "Window", "Bay", true},        {"D", door, "Shop, Door", "door", false},
        {"D", door, "Shop, Door", "Garage", true},    {"FD", nullptr, "", "", false},
        {"VS", nullptr, "", "", false},
    };
    // The cases show that " window" still clashes with "Window", and that "door" clashes with one
    // entry of the list "Shop, Door". "Bay" and "Garage" share nothing with the default, so they
    // keep the flag.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " '" << c.typed << "'");
        const SystemFamily& f = *familyByCode(QLatin1String(c.code));
        // The map is emptied and the counter reset, so the three systems take keys "1" to "3" and
        // the added one gets "4".
        f.map(*doc).clear();
        f.counter(*doc) = 0;
        for (const char* key : {"1", "2", "3"}) {
            auto rec = f.makeNew(QLatin1String(key));
            setName(f, *rec, QStringLiteral("%1 system %2").arg(QLatin1String(c.code), QLatin1String(key)));
            if (c.category) c.category(*rec) = key == std::string_view("2") ? c.existing : "Other";
            // New records start as defaults, so toggling all but "2" leaves system 2 as the only
            // default.
            if (key != std::string_view("2")) f.toggleDefault(*rec);  // only system 2 is the default
            f.store(*doc, QLatin1String(key), std::move(rec));
        }
        // The editor stands in for a user who types the case's category and a name, then presses
        // OK.
        SystemEditor old = registerSystemEditor(QLatin1String(c.code), [&](CObject& rec, const QString&,
                                                                           shell::Workspace&, QWidget*) {
            if (c.category) c.category(rec) = QLatin1String(c.typed);
            setName(f, rec, QStringLiteral("Added"));
            return true;
        });
        CViewSystemSheet sheet(*ws);
        CViewSystemPage& page = *sheet.page(QLatin1String(c.code));
        page.onAdd();
        const CObject* added = f.map(*doc).get(QStringLiteral("4"));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(f.isDefault(*added), c.isDefault);
        // Row 3 is the fourth system, and column 1 shows its default flag as "Y" or "N".
        EXPECT_EQ(page.list()->model()->index(3, 1).data().toString(), c.isDefault ? "Y" : "N");
        EXPECT_TRUE(f.isDefault(*f.map(*doc).get(QStringLiteral("2"))));  // the default stays
        if (c.code == std::string_view("SF") && !c.isDefault && c.typed == std::string_view("Window"))
            test::saveShot(sheet, "i51u-new-system-not-default.png");
        // A copy of the default is no second default either.
        page.selectKeys({QStringLiteral("2")});
        // Copying system 2, the default, goes to key "5" and must not keep the flag.
        test::ModalScript name([](QDialog& d) {
            child<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("Copied"));
            return test::pressOk(d);
        });
        page.onCopy();
        ASSERT_NE(f.map(*doc).get(QStringLiteral("5")), nullptr);
        EXPECT_FALSE(f.isDefault(*f.map(*doc).get(QStringLiteral("5"))));
        // "Set Default" still makes a second default when asked.
        page.selectKeys({QStringLiteral("5")});
        // An explicit Set Default is the one way a second default appears.
        page.onSetDefault();
        EXPECT_TRUE(f.isDefault(*f.map(*doc).get(QStringLiteral("5"))));
        // The editor is restored inside the loop, because each case replaces a different family's
        // editor.
        registerSystemEditor(QLatin1String(c.code), std::move(old));
    }
}

// Update Labour on three selected systems of each kind: all three, the
// first included, take every price of the kind.
TEST_F(SystemBrowser, UpdateLabourOnThreeSystemsOfEachKind) {
    CViewSystemSheet sheet(*ws);
    for (const SystemFamily* f : systemFamilies()) {
        CViewSystemPage& page = *sheet.page(QLatin1String(f->code()));
        // System 2 gets 7.0 for each of 11 prices. As the first selected system, it seeds the
        // dialog.
        f->setLabour(*f->map(*doc).get(QStringLiteral("2")), std::vector<double>(11, 7.0));
        page.selectKeys({QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")});
        // The number of price fields depends on the family's labour kind. The dialog fields
        // labourEdit1 to labourEditN are set to 11, 12, and so on.
        const int count = static_cast<int>(labourLabels(f->labourKind()).size());
        test::ModalScript modal([&](QDialog& d) {
            // The dialog starts from the first selected system.
            EXPECT_EQ(child<QLineEdit>(d, "labourEdit1")->text().toDouble(), 7.0);
            for (int i = 1; i <= count; ++i)
                d.findChild<QLineEdit*>(QStringLiteral("labourEdit%1").arg(i))->setText(QString::number(10 + i));
            return test::pressOk(d);
        });
        page.onUpdateLabour();
        std::vector<double> expected;
        for (int i = 1; i <= count; ++i) expected.push_back(10 + i);
        for (const char* key : {"2", "4", "5"})
            EXPECT_EQ(f->labour(*f->map(*doc).get(QString::fromLatin1(key))), expected) << f->code() << key;
        // System 3 is not selected, so it keeps its old prices.
        EXPECT_NE(f->labour(*f->map(*doc).get(QStringLiteral("3"))), expected);
    }
    EXPECT_TRUE(savePending());
}

// Without a selection no button does anything or asks anything.
TEST_F(SystemBrowser, NothingWithoutASelection) {
    // An editor is registered, so View and Add are enabled; even so, nothing may run without a
    // selection.
    TestEditor editor("SF", true);
    CViewSystemSheet sheet(*ws);
    CViewSystemPage& page = *sheet.page(0);
    int runs = 0;
    test::ModalScript modal([&](QDialog& d) {
        ++runs;
        return test::pressOk(d);
    });
    page.onView();
    page.onDelete();
    page.onCopy();
    page.onSetDefault();
    page.onUpdateLabour();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(editor.seenKeys.isEmpty());
    EXPECT_EQ(doc->windowSystems.map.size(), 5u);
    EXPECT_FALSE(savePending());
}

// The editor works on a copy: stored on OK, dropped on Cancel.
TEST_F(SystemBrowser, EditorsGetAWorkingCopy) {
    // The loop runs Cancel first, then OK. The cancelled run leaves the document as set up, so the
    // OK run starts from the same state.
    for (bool ok : {false, true}) {
        TestEditor editor("FD", ok);
        CViewSystemSheet sheet(*ws);
        CViewSystemPage& page = *sheet.page(QStringLiteral("FD"));
        EXPECT_TRUE(child<QPushButton>(page, "viewBtn")->isEnabled());
        // The picture name of system 4 is cleared, so on OK the stored copy shows that the
        // editor's copy got "FDSysPic4.bmp" filled in.
        doc->foldingDoorSystems.map.get(QStringLiteral("4"))->pictureName.clear();
        page.selectKeys({QStringLiteral("4")});
        page.onView();
        page.onAdd();
        // Add offers key "6", one past the counter, on both runs; on Cancel the counter stays at
        // 5.
        EXPECT_EQ(editor.seenKeys, (QStringList{"4", "6"}));
        const auto* viewed = doc->foldingDoorSystems.map.get(QStringLiteral("4"));
        // The test editor flips the default flag, so 0 means the edited copy replaced the stored
        // system.
        EXPECT_EQ(viewed->defaultFlag, ok ? 0 : 1);
        EXPECT_EQ(viewed->pictureName, ok ? "FDSysPic4.bmp" : "");
        const auto* added = doc->foldingDoorSystems.map.get(QStringLiteral("6"));
        EXPECT_EQ(added != nullptr, ok);
        EXPECT_EQ(doc->foldingDoorSystems.counter, ok ? 6 : 5);
        if (added) {
            EXPECT_EQ(added->pictureName, "FDSysPic6.bmp");
        }
        EXPECT_EQ(savePending(), ok);
        EXPECT_EQ(rows(page), ok ? 6 : 5);
    }
}

// The deferred save writes the change into QELSys.dat.
TEST_F(SystemBrowser, TheSystemFileHoldsTheChangeAfterTheDeferredSave) {
    // Set Default on system 4 clears its flag, and firing the timers runs the save to disk. A
    // fresh document opened from the same path must show 4 changed and 3 untouched.
    CViewSystemSheet sheet(*ws);
    CViewSystemPage& page = *sheet.page(QStringLiteral("SF"));
    page.selectKeys({QStringLiteral("4")});
    page.onSetDefault();
    ASSERT_TRUE(savePending());
    timers.fireAll();
    CSystemDoc reread;
    reread.setPath(ws->folders().system + QLatin1String(dataFileName(DataFileKind::System)));
    ASSERT_TRUE(reread.open());
    ASSERT_NE(reread.windowSystems.map.get(QStringLiteral("4")), nullptr);
    EXPECT_EQ(reread.windowSystems.map.get(QStringLiteral("4"))->defaultFlag, 0);
    EXPECT_EQ(reread.windowSystems.map.get(QStringLiteral("3"))->defaultFlag, 1);
}

TEST_F(SystemBrowser, TitleWhileShownAndRefreshAfter) {
    QStringList titles;
    // Each title the workspace is asked to show is recorded through the hook.
    ws->hooks.titleChanged = [&](const QString& t) { titles << t; };
    {
        CViewSystemSheet sheet(*ws);
        sheet.show();
        EXPECT_EQ(titles, QStringList{"View System Dialog - View System Dialog"});
        sheet.reject();
    }
    // Closing the sheet leaves a timer pending to restore the title.
    EXPECT_TRUE(timers.isPending(ws->timerOwner(), app::IDT_RESTORE_TITLE));
}

}  // namespace
}  // namespace qel::systems
