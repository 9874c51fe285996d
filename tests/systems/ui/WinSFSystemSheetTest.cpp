// The window and shopfront editor through its widgets: titles, the sheet's
// buttons, transfers and totals, what Cancel and a refused OK keep, the
// System Table's "Save" and "Z Transome", pictures and U values.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

#include "app/CommandTable.h"
#include "app/DataFiles.h"
#include "data/MaterialDoc.h"
#include "data/SystemDoc.h"
#include "data/ui/DataWorkspaceFixture.h"
#include "data/ui/NotesDlg.h"
#include "design/ui/CompleteMaterialList.h"
#include "platform/ui/StoredTextEdit.h"
#include "support/DialogScript.h"
#include "support/RecordLeaves.h"
#include "support/TestMaterials.h"
#include "systems/SystemFamilies.h"
#include "systems/ui/ViewSystemSheet.h"
#include "SystemSheetFixture.h"
#include "systems/window/WinSFSheet.h"

namespace qel::systems {
namespace {

using test::child;

// Fixture for the window and shopfront sheet: SetUp fills the document with five materials and one
// system, "Alpha" under key "1", and each test runs the sheet on a copy of that system through
// run().
class WinSFSheet : public SystemSheetFixture {
public:
    void SetUp() override {
        SystemSheetFixture::SetUp();
        // The third argument feeds the thickness totals: moving M70 into an outer width whose
        // total starts at 30 gives 30 + 70 = 100.
        addMaterial("1", "M70", 70, "Frame 70");
        addMaterial("2", "C20", 20, "Part 20");
        addMaterial("3", "C30", 30, "Part 30");
        // A kit whose description names C20 and C30; moving it in adds both parts, 20 + 30 = 50.
        addMaterial("4", "KPMX1", 0, "Kit,C20,C30");
        // H1 is the only material in pieces, so the in-piece material list shows one row and the
        // in-length list shows the other four.
        addMaterial("5", "H1", 0, "Handle")->materialInPieces = 1;
        auto s = std::make_unique<CSystemObject>();
        s->name = QStringLiteral("Alpha");
        s->pictureName = QStringLiteral("SysPic1.bmp");
        // Starting outer width total, used in the transfer traces: 30, then 100 after M70, then
        // 150 after the kit.
        s->outer.widthThickness = 30;
        auto u = std::make_unique<CUValueObject>();
        u->condition = QStringLiteral("Outer to fixed");
        // A value with more than five decimals, so a later check can tell it was left untouched
        // rather than rewritten from the five-decimal text.
        u->frameUValue = 1.234567;
        s->uValues.map.insert(QStringLiteral("1"), std::move(u));
        // insert returns a reference to the object held by the map, so stored points into the
        // document. Tests change it before run() so that the copy sees those changes.
        stored = &doc->windowSystems.map.insert(QStringLiteral("1"), std::move(s));
        // With the counter at 1, a system added through the browser is stored under "2".
        doc->windowSystems.counter = 1;
        // An empty clipboard makes the "Nothing to Paste" case hold, and stops a picture pasted in
        // one test from reaching the next.
        QGuiApplication::clipboard()->clear();
    }

    // Runs the sheet on a copy of system 1 (or a new system under "2");
    // the copy is what the browser would store after OK.
    std::unique_ptr<CSystemObject> run(const std::function<void(CSystemSheet&)>& script, bool* ok = nullptr,
                                       bool newSystem = false) {
        // The sheet edits only this copy. The stored system changes during a run only through what
        // the sheet writes itself, such as the System Table's Save.
        auto copy = newSystem ? std::make_unique<CSystemObject>() : std::make_unique<CSystemObject>(*stored);
        if (newSystem) copy->pictureName = CSystemObject::pictureNameFor(QStringLiteral("2"));
        // runSheet reports whether the sheet ended accepted; a refused OK followed by Cancel gives
        // false.
        const bool accepted =
            runSheet(winSFSheetDesc(), *copy, newSystem ? QStringLiteral("2") : QStringLiteral("1"), script);
        if (ok) *ok = accepted;
        return copy;
    }

    // Selects the whole row and then makes it current with NoUpdate. Pages that read the current
    // index and pages that read the selection therefore both see the same row, and the selection
    // is not disturbed.
    static void selectRow(QWidget& w, const char* list, int row) {
        auto* v = child<QAbstractItemView>(w, list);
        v->selectionModel()->select(v->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        v->selectionModel()->setCurrentIndex(v->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    }

    // Not owned; the document's map owns the system.
    CSystemObject* stored = nullptr;
};

TEST_F(WinSFSheet, TitlesNameAndNewSystemDefaults) {
    run([&](CSystemSheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "System - Alpha");
        EXPECT_FALSE(child<QLineEdit>(*sheet.page(0), "nameEdit")->isEnabled());
        // 23 pages, so the last index is 22; the key and wrap-round tests rely on that number.
        EXPECT_EQ(sheet.pageCount(), 23);
        EXPECT_EQ(sheet.pageList()->item(22)->text(), "Report Page");
        sheet.reject();
    });
    bool ok = false;
    auto added = run(
        [&](CSystemSheet& sheet) {
            EXPECT_EQ(sheet.windowTitle(), "New System in progress");
            QWidget& p = *sheet.page(0);
            EXPECT_TRUE(child<QLineEdit>(p, "nameEdit")->isEnabled());
            EXPECT_EQ(textOf(p, "nameEdit"), "-");
            EXPECT_TRUE(child<QRadioButton>(p, "windowType0")->isChecked());
            EXPECT_TRUE(child<QRadioButton>(p, "cashmentType0")->isChecked());
            EXPECT_TRUE(child<QRadioButton>(p, "systemType1")->isChecked());
            EXPECT_EQ(test::comboOf(p, "colourCombo")->currentText(), "White");
            // The System Table page has to be shown before its check box can be read, since a page
            // is made when it is first shown.
            EXPECT_TRUE(child<QCheckBox>(*show(sheet, "CWinSFSystemTablePage"), "allowDummyCheck")->isChecked());
            type(p, "nameEdit", QStringLiteral("Beta"));
            sheet.accept();
        },
        &ok, true);
    ASSERT_TRUE(ok);
    EXPECT_EQ(added->name, "Beta");
    EXPECT_EQ(added->systemType, 1);
    EXPECT_EQ(added->colour, "White");
    EXPECT_EQ(added->allowDummyTransomMullion, 1);
    // Report rows are made by the Report page, so a new system accepted without showing that page
    // has none.
    EXPECT_TRUE(added->reportRows.map.isEmpty());  // the Report page was not shown
}

// The page list by keys: the arrows move in it, and Ctrl+Tab / Ctrl+PgDn
// (back: Ctrl+Shift+Tab / Ctrl+PgUp) turn the page from anywhere in the
// sheet, round from the last page to the first.
TEST_F(WinSFSheet, PagesTurnByKeys) {
    run([&](CSystemSheet& sheet) {
        sheet.show();
        sheet.activateWindow();
        // Key clicks only reach the list and fields once the sheet is the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        QListWidget* list = sheet.pageList();
        list->setFocus();
        EXPECT_EQ(sheet.currentPage(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(sheet.currentPage(), 1);
        EXPECT_NE(sheet.page(1), nullptr);  // shown, so made
        // End jumps to the last page, index 22.
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(sheet.currentPage(), 22);
        // Ctrl+Tab on the last page wraps round to page 0.
        QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(sheet.currentPage(), 0);
        // Ctrl+PgUp on page 0 wraps back to page 22.
        QTest::keyClick(list, Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(sheet.currentPage(), 22);
        QTest::keyClick(list, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(sheet.currentPage(), 0);
        // From a field of the page on show.
        QLineEdit* field = nullptr;
        // nameEdit is disabled for an existing system, so this takes the first field that can
        // actually hold focus.
        for (QLineEdit* e : sheet.page(0)->findChildren<QLineEdit*>())
            if (!field && e->isEnabled() && e->isVisible()) field = e;
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(sheet.currentPage(), 1);
        // Turning the page may move focus, so the key goes to whichever widget holds it now.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(sheet.currentPage(), 0);
        // Turning pages by key leaves the title as it was.
        EXPECT_EQ(sheet.windowTitle(), "System - Alpha");
        sheet.reject();
    });
}

TEST_F(WinSFSheet, NotesAndIdentify) {
    // Stored with CRLF line ends; the first notes dialog should show exactly that text.
    stored->notes = QStringLiteral("one\r\ntwo");
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            int runs = 0;
            test::ModalScript notes([&](QDialog& d) {
                ++runs;
                auto* edit = d.findChild<StoredTextEdit*>();
                // The second run sees what the first run saved: "one\nthree" typed into the
                // editor, read back as CRLF.
                EXPECT_EQ(edit->storedText(), runs == 1 ? "one\r\ntwo" : "one\r\nthree");
                edit->setPlainText(QStringLiteral("one\nthree"));
                d.accept();
                return int(QDialog::Accepted);
            });
            sheet.onNotes();  // on the System page
            // Notes opened from the System page leave the sheet on page 0.
            EXPECT_EQ(sheet.currentPage(), 0);
            EXPECT_EQ(child<StoredTextEdit>(*sheet.page(0), "notesEdit")->storedText(), "one\r\nthree");
            // The RC Z Transome page is index 5, as the later check shows.
            show(sheet, "CWinSFZTRCPage");
            sheet.onIdentify();
            // Identify reports the name of the page on show.
            EXPECT_EQ(messages.shown.last(), "RC Z Transome");
            sheet.onNotes();  // on another page, which stays
            EXPECT_EQ(sheet.currentPage(), 5);
            // One dialog for each onNotes call.
            EXPECT_EQ(runs, 2);
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(after->notes, "one\r\nthree");
}

TEST_F(WinSFSheet, OuterTransfersMoveTheTotalAndOkStoresThem) {
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            CSystemPage& p = *show(sheet, "CWinSFOuterPage");
            pick(p, "M70");
            press(p, "outerWidthIn");
            // 30 + 70 = 100.
            EXPECT_EQ(textOf(p, "outerWidthTotal"), "100");
            pick(p, "KPMX1");  // a composite of 20 and 30
            press(p, "outerWidthIn");
            // 100 + 20 + 30 = 150.
            EXPECT_EQ(textOf(p, "outerWidthTotal"), "150");
            selectRow(p, "outerWidth", 0);
            press(p, "outerWidthRemove");
            // Row 0 is M70: 150 - 70 = 80.
            EXPECT_EQ(textOf(p, "outerWidthTotal"), "80");
            // Pieces: "Qty:" 0 adds nothing; after a transfer it shows 1 again.
            pick(p, "H1");
            // A quantity of 0 is refused without adding a row.
            type(p, "outerBoxQty", QStringLiteral("0"));
            press(p, "outerBoxIn");
            EXPECT_EQ(child<QTreeView>(p, "outerBox")->model()->rowCount(), 0);
            type(p, "outerBoxQty", QStringLiteral("4"));
            press(p, "outerBoxIn");
            // After a successful transfer the quantity field goes back to 1.
            EXPECT_EQ(textOf(p, "outerBoxQty"), "1");
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(after->outer.widthThickness, 80);
    // The kit was split into its two parts, and once M70 was removed they are stored under keys
    // "1" and "2".
    ASSERT_EQ(after->outer.materials.width.map.size(), 2u);
    EXPECT_EQ(after->outer.materials.width.map.get(QStringLiteral("1"))->code, "C20");
    EXPECT_EQ(after->outer.materials.width.map.get(QStringLiteral("2"))->thickness, 30);
    // The quantity typed (4) is stored even though the field showed 1 afterwards.
    EXPECT_EQ(after->outer.materials.perBox.map.get(QStringLiteral("1"))->quantity, 4);
}

TEST_F(WinSFSheet, AdjustmentsDoorSideAndSpecialTransome) {
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            CSystemPage& rc = *show(sheet, "CWinSFZTRCPage");
            pick(rc, "C20");
            type(rc, "rcZTopWidthAdj", QStringLiteral("5"));
            press(rc, "rcZTopWidthIn");
            // Column 5 of the transfer list holds the adjustment typed before the transfer.
            EXPECT_EQ(child<QTreeView>(rc, "rcZTopWidth")->model()->index(0, 5).data().toString(), "5");
            // The adjustment field resets to 0 after each transfer.
            EXPECT_EQ(textOf(rc, "rcZTopWidthAdj"), "0");
            CSystemPage& door = *show(sheet, "CWinSFDoorPage");
            const QString bottom = textOf(door, "doorBottomBelowTotal");
            pick(door, "M70");
            press(door, "doorSideIn");
            // A door side transfer does not change the door bottom-below total.
            EXPECT_EQ(textOf(door, "doorBottomBelowTotal"), bottom);
            CSystemPage& sp = *show(sheet, "CWinSFSpTransomePage");
            // On the special transome page the piece buttons are disabled and the mitre insert is
            // read-only.
            EXPECT_FALSE(child<QPushButton>(sp, "spTransomPieceIn")->isEnabled());
            EXPECT_FALSE(child<QPushButton>(sp, "spTransomPieceRemove")->isEnabled());
            EXPECT_TRUE(child<QLineEdit>(sp, "spTransomMitreInsert")->isReadOnly());
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(after->rcZTransom.topWidth.map.get(QStringLiteral("1"))->adjustment, 5);
    EXPECT_EQ(after->door.side.map.size(), 1u);
}

// One kind of change per row; Cancel answered Yes leaves the stored system
// and the System folder as they were, answered No keeps the sheet open.
struct CancelCase {
    // Label attached to every failure message, so a failing case can be identified.
    const char* what;
    // Makes one kind of edit on the open sheet, using the fixture's helpers.
    std::function<void(WinSFSheet&, CSystemSheet&)> change;
};

// The parameter is an index into cancelCases().
class CancelAfter : public WinSFSheet, public ::testing::WithParamInterface<int> {};

const std::vector<CancelCase>& cancelCases() {
    // Built once; the order of the entries matches the parameter range in
    // INSTANTIATE_TEST_SUITE_P.
    static const std::vector<CancelCase> cases = {
        {"transfer",
         [](WinSFSheet& t, CSystemSheet& s) {
             CSystemPage& p = *t.show(s, "CWinSFOuterPage");
             t.pick(p, "M70");
             WinSFSheet::press(p, "outerWidthIn");
         }},
        {"general question Add",
         [](WinSFSheet& t, CSystemSheet& s) {
             CSystemPage& p = *t.show(s, "CGenQuestionPage");
             WinSFSheet::type(p, "generalQuestionsQuestion", QStringLiteral("Colour?"));
             WinSFSheet::press(p, "generalQuestionsAdd");
         }},
        {"Update Answers",
         [](WinSFSheet& t, CSystemSheet& s) {
             CSystemPage& p = *t.show(s, "CWinSFReportPage");
             WinSFSheet::selectRow(p, "reportList", 0);
             WinSFSheet::press(p, "updateAnswers");
         }},
        {"vent Delete",
         [](WinSFSheet& t, CSystemSheet& s) {
             CSystemPage& p = *t.show(s, "CWinSFVORulesPage");
             WinSFSheet::selectRow(p, "ventQuestions", 0);
             WinSFSheet::press(p, "ventQuestionsDelete");
         }},
        {"rule Add",
         [](WinSFSheet& t, CSystemSheet& s) {
             CSystemPage& p = *t.show(s, "CMatRulePage");
             auto* list = WinSFSheet::pickerOf(p);
             // Rows are found by material key. Key 1 becomes the rule's material, key 2 its
             // transferred material, and then the rule is added.
             list->view()->selectRow(list->model().rowOfKey(QStringLiteral("1")));
             WinSFSheet::press(p, "ruleMatBtn");
             list->view()->selectRow(list->model().rowOfKey(QStringLiteral("2")));
             WinSFSheet::press(p, "transferBtn0");
             WinSFSheet::press(p, "addBtn");
             // Checks that the rule row really exists, so Cancel has a change to discard.
             ASSERT_EQ(child<QTreeView>(p, "ruleList")->model()->rowCount(), 1);
         }},
        {"U value Update",
         [](WinSFSheet&, CSystemSheet& s) {
             // Reached by page index and used as a plain QWidget instead of through the fixture's
             // show().
             QWidget& p = *s.showPage(s.pageIndex(QStringLiteral("CWinSFUValuePage")));
             WinSFSheet::selectRow(p, "uValueList", 0);
             WinSFSheet::type(p, "uFrameEdit", QStringLiteral("1.5"));
             WinSFSheet::press(p, "updateButton");
         }},
        {"pasted picture",
         [](WinSFSheet&, CSystemSheet& s) {
             QImage img(60, 40, QImage::Format_RGB32);
             img.fill(Qt::blue);
             // The picture comes from the clipboard image, and the paste button reads it from
             // there.
             QGuiApplication::clipboard()->setImage(img);
             WinSFSheet::press(*s.page(0), "systemPicturePaste");
         }},
    };
    return cases;
}

TEST_P(CancelAfter, YesLeavesEverythingNoKeepsTheSheet) {
    const CancelCase& c = cancelCases()[static_cast<std::size_t>(GetParam())];
    // Snapshots of the stored system's fields and of the System folder's files, compared again
    // after Cancel.
    const test::Leaves before = test::leavesOf(*stored);
    const QStringList files = QDir(ws->folders().system).entryList(QDir::Files);
    bool ok = true;
    run(
        [&](CSystemSheet& sheet) {
            c.change(*this, sheet);
            // The No answer is queued before reject(), so the discard question finds it.
            messages.answer(platform::MsgResult::No);
            sheet.reject();
            // After No the sheet has not finished, so its result is still 0.
            EXPECT_EQ(sheet.result(), 0) << c.what;
            EXPECT_TRUE(messages.shown.contains(QStringLiteral("Discard the changes to this system ?"))) << c.what;
            // Yes on the second Cancel closes the sheet without keeping anything.
            messages.answer(platform::MsgResult::Yes);
            sheet.reject();
        },
        &ok);
    EXPECT_FALSE(ok) << c.what;
    // Not a single leaf of the stored system differs from the snapshot.
    EXPECT_EQ(test::changedLeaves(before, test::leavesOf(*stored)), QStringList()) << c.what;
    // No file was written or removed in the System folder, including pasted pictures.
    EXPECT_EQ(QDir(ws->folders().system).entryList(QDir::Files), files) << c.what;
}

// Seven cases, indices 0 to 6; adding a case to cancelCases() means raising the upper bound here.
INSTANTIATE_TEST_SUITE_P(Changes, CancelAfter, ::testing::Range(0, 7));

TEST_F(WinSFSheet, CancelWithoutChangesDoesNotAsk) {
    run([&](CSystemSheet& sheet) {
        // Every page is shown and its deferred work run, which fills in defaults for a system that
        // has none. None of this counts as a change, so Cancel asks nothing.
        for (int i = 0; i < sheet.pageCount(); ++i) sheet.showPage(i);
        timers.fireAll();
        sheet.reject();
    });
    EXPECT_FALSE(messages.shown.contains(QStringLiteral("Discard the changes to this system ?")));
}

TEST_F(WinSFSheet, SaveStoresItsFieldsAtOnceAndCancelKeepsThem) {
    run([&](CSystemSheet& sheet) {
        CSystemPage& p = *show(sheet, "CWinSFSystemTablePage");
        type(p, "fgBeadLabour", QStringLiteral("12.5"));
        type(p, "lipWidth", QStringLiteral("3"));
        // This field is typed but does not belong to Save, so it must not reach the stored system.
        type(p, "ztGlassInsertWidth", QStringLiteral("9"));  // not one of Save's fields
        press(p, "saveButton");
        EXPECT_EQ(messages.shown.last(), "Data saved.!!");
        // Save queues the document save on the workspace's timer instead of writing the file at
        // once.
        EXPECT_TRUE(timers.isPending(ws->timerOwner(), app::IDT_SAVE_SYSTEM_DOC));
        // The Yes answers any discard question that Cancel raises.
        messages.answer(platform::MsgResult::Yes);
        sheet.reject();
    });
    // The one labour field is stored into both the fixed glass bead and the Z transom bead.
    EXPECT_EQ(stored->fixedGlassBead.labour, 12.5);
    EXPECT_EQ(stored->zTransomBead.labour, 12.5);
    EXPECT_EQ(stored->lipWidth, 3.0);
    // Only Save's own fields reach the stored system; this one and the outer labour stay at 0.
    EXPECT_EQ(stored->zTransomGlassInsert.width, 0.0);
    EXPECT_EQ(stored->outer.labour, 0.0);
}

TEST_F(WinSFSheet, FixedGlassBeadLabourOfAnOldSystemSurvivesViewAndOk) {
    // Stored before the Z transom existed: its bead price is 0.
    stored->fixedGlassBead.labour = 4.75;
    stored->zTransomBead.labour = 0.0;
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            EXPECT_EQ(textOf(*show(sheet, "CWinSFSystemTablePage"), "fgBeadLabour"), "4.75");
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(after->fixedGlassBead.labour, 4.75);
    EXPECT_EQ(after->zTransomBead.labour, 0.0);
}

TEST_F(WinSFSheet, ZTransomNeedsItsStoredMaterials) {
    // Non-zero Z and RC Z thicknesses, but none of the materials behind them are stored.
    stored->zTransom.totalThickness = 0.5;
    stored->rcZTransom.topWidthThickness = 10;
    stored->rcZTransom.bottomWidthThickness = 10;
    run([&](CSystemSheet& sheet) {
        CSystemPage& p = *show(sheet, "CWinSFSystemTablePage");
        // Choosing the Z transom default without those materials is refused, and the choice falls
        // back to option 0.
        press(p, "defaultSelection3");
        EXPECT_EQ(messages.shown.last(), "ZTransome or ZRC material not found.\nSetting the default to No Fixed RC");
        EXPECT_TRUE(child<QRadioButton>(p, "defaultSelection0")->isChecked());
        sheet.reject();
    });
}

TEST_F(WinSFSheet, WholeNumberFieldsRefuseOtherText) {
    bool ok = true;
    run(
        [&](CSystemSheet& sheet) {
            CSystemPage& p = *show(sheet, "CWinSFOuterPage");
            // 12.5 in a whole-number total; OK has to refuse it.
            type(p, "outerWidthTotal", QStringLiteral("12.5"));
            // Moving to another page first shows that the refused OK returns to the outer page,
            // index 1.
            show(sheet, "CWinSFVentPage");
            sheet.accept();
            EXPECT_EQ(sheet.result(), 0);
            EXPECT_EQ(sheet.currentPage(), 1);
            // The message names the field that was refused.
            EXPECT_TRUE(messages.shown.last().contains(QLatin1String("Total Thickness")));
            // The Yes answers the discard question for the still-changed sheet.
            messages.answer(platform::MsgResult::Yes);
            sheet.reject();
        },
        &ok);
    EXPECT_FALSE(ok);
}

TEST_F(WinSFSheet, NothingToPaste) {
    run([&](CSystemSheet& sheet) {
        press(*sheet.page(0), "outerPicturePaste");
        // The clipboard was cleared in SetUp, so nothing is pasted and the copy gets no pending
        // picture.
        EXPECT_EQ(messages.shown.last(), "Nothing to Paste.!!!");
        EXPECT_TRUE(sheet.copy().pictures().empty());
        sheet.reject();
    });
}

// Add through the browser: a taken name is refused and nothing is stored
// or written; the corrected name stores the system with its picture.
TEST_F(WinSFSheet, RefusedOkThenCorrectedName) {
    CViewSystemSheet browser(*ws);
    CViewSystemPage& page = *browser.page(QStringLiteral("SF"));
    // The file a new system under key "2" writes its picture to.
    const QString picture = QDir(ws->folders().system).filePath(QStringLiteral("SysPic2.bmp"));
    test::ModalScript modal([&](QDialog& d) {
        auto& sheet = static_cast<CSystemSheet&>(d);
        QImage img(600, 400, QImage::Format_RGB32);
        img.fill(Qt::green);
        QGuiApplication::clipboard()->setImage(img);
        // A 600 by 400 image, later checked for its stored size.
        press(*sheet.page(0), "systemPicturePaste");
        type(*sheet.page(0), "nameEdit", QStringLiteral("Alpha"));
        sheet.accept();
        // A name already used by "Alpha" keeps the sheet open.
        EXPECT_EQ(sheet.result(), 0);
        EXPECT_EQ(messages.shown.last(), "System Name not unique.!!!");
        // A refused OK must not write the pasted picture.
        EXPECT_FALSE(QFile::exists(picture));
        type(*sheet.page(0), "nameEdit", QString());
        sheet.accept();
        // An empty name is refused with its own message.
        EXPECT_EQ(messages.shown.last(), "Enter System Name");
        type(*sheet.page(0), "nameEdit", QStringLiteral("Gamma"));
        sheet.accept();
        return sheet.result();
    });
    // onAdd opens the sheet, and the modal script above drives it.
    page.onAdd();
    const CSystemObject* added = doc->windowSystems.map.get(QStringLiteral("2"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->name, "Gamma");
    QImage written(picture);
    ASSERT_FALSE(written.isNull());
    // Stored at width 250 with the aspect kept: 400 × 250 / 600 = 166.67, so 166.
    EXPECT_EQ(written.size(), QSize(250, 166));
}

TEST_F(WinSFSheet, UValuesFollowTheSelectionAndUpdateRounds) {
    auto u = std::make_unique<CUValueObject>();
    u->condition = QStringLiteral("Cond 2");
    u->frameUValue = 2.5;
    stored->uValues.map.insert(QStringLiteral("2"), std::move(u));
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            // The U value page is reached by index and used as a plain QWidget.
            QWidget& p = *sheet.showPage(sheet.pageIndex(QStringLiteral("CWinSFUValuePage")));
            auto* list = child<QTreeView>(p, "uValueList");
            selectRow(p, "uValueList", 0);
            list->setFocus();
            // The Down key is sent straight to the list, moving the current row from 0 to 1.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(list, &down);
            // The edit fields follow the selection only after the sheet's timers fire.
            timers.fireAll();
            // Values are shown with five decimals: 2.5 is shown as "2.50000".
            EXPECT_EQ(textOf(p, "uFrameEdit"), "2.50000");
            type(p, "uFrameEdit", QStringLiteral("1.2"));
            type(p, "uLineageEdit", QStringLiteral("0.05"));
            press(p, "updateButton");
            // The list shows the updated values with the same five decimals.
            EXPECT_EQ(list->model()->index(1, 1).data().toString(), "1.20000");
            EXPECT_EQ(list->model()->index(1, 2).data().toString(), "0.05000");
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    // Row 0 was never edited, so its unrounded value stays as it was.
    EXPECT_EQ(after->uValues.map.get(QStringLiteral("1"))->frameUValue, 1.234567);  // untouched
    // The stored values are the ones typed (1.2 and 0.05), not the five-decimal text.
    EXPECT_EQ(after->uValues.map.get(QStringLiteral("2"))->frameUValue, 1.2);
    EXPECT_EQ(after->uValues.map.get(QStringLiteral("2"))->linearUValue, 0.05);
}

TEST_F(WinSFSheet, GeneralQuestionsAndReportRowsReachTheCopy) {
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            CSystemPage& g = *show(sheet, "CGenQuestionPage");
            type(g, "generalQuestionsQuestion", QStringLiteral("Outer"));
            // Answers are typed as one comma-separated string.
            type(g, "generalQuestionsAnswers", QStringLiteral("a,b"));
            press(g, "generalQuestionsAdd");
            type(g, "generalQuestionsQuestion", QStringLiteral("Glazing?"));
            press(g, "generalQuestionsAdd");
            type(g, "generalQuestionsQuestion", QStringLiteral("Glazing?"));
            // The second "Glazing?" is refused as a duplicate.
            press(g, "generalQuestionsAdd");
            EXPECT_EQ(messages.shown.last(), "Question already present, Use Update Button.!!");
            CSystemPage& r = *show(sheet, "CWinSFReportPage");
            // Builds the report rows from the sections and the general questions.
            press(r, "updateQuestions");
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    // "Outer" and "Glazing?"; the duplicate was not added.
    EXPECT_EQ(after->generalQuestions.size(), 2u);
    // The system had no rows: the 15 sections, then "Glazing?" ("Outer" is
    // a section's row).
    ASSERT_EQ(after->reportRows.map.size(), 16u);
    // 15 section rows plus "Glazing?" gives 16, and the new row takes key "16".
    EXPECT_EQ(after->reportRows.map.get(QStringLiteral("16"))->section, "Glazing?");
}

TEST_F(WinSFSheet, MaterialQuestionsListOneKindAndReachTheCopy) {
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            CSystemPage& p = *show(sheet, "CWinSFMatQuestionPage");
            CCompleteMaterialList& list = *pickerOf(p);
            // M70, C20, C30 and KPMX1 are in length; H1 is not.
            EXPECT_EQ(list.model().rowCount(), 4);  // in length only
            press(p, "inPieceRadio");
            // Only H1 is in pieces.
            ASSERT_EQ(list.model().rowCount(), 1);
            press(p, "sortButton");
            EXPECT_EQ(list.model().rowCount(), 1);  // "&Sort" keeps the kind
            type(p, "pieceQuestion", QStringLiteral("Handle?"));
            child<QCheckBox>(p, "pieceRequiredCheck")->setChecked(true);
            type(p, "pieceQtyEdit", QStringLiteral("2"));
            list.view()->selectRow(0);
            // Adds the piece question with the selected H1, the Required tick and quantity 2.
            press(p, "pieceAdd");
            type(p, "lengthQuestion", QStringLiteral("Sill?"));
            // No in-length material is selected, so the add is refused.
            press(p, "lengthAdd");
            EXPECT_EQ(messages.shown.last(), "Select In Length Materials first.!!!");
            EXPECT_EQ(textOf(p, "lengthQuestion"), "Sill?");  // a refusal keeps what was typed
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(after->pieceQuestions.map.size(), 1u);
    const CMatInPieceQObject& q = *after->pieceQuestions.map.get(QStringLiteral("1"));
    // The answer holds the code of the selected material.
    EXPECT_EQ(q.answers, "H1");
    EXPECT_EQ(q.quantity, 2);
    EXPECT_TRUE(after->lengthQuestions.map.isEmpty());
}

TEST_F(WinSFSheet, AFailedPictureWriteIsReportedAndNothingIsStored) {
    // The System folder is gone: the pasted picture cannot be written.
    ASSERT_TRUE(QDir(ws->folders().system).removeRecursively());
    bool ok = true;
    run(
        [&](CSystemSheet& sheet) {
            QImage img(40, 40, QImage::Format_RGB32);
            img.fill(Qt::red);
            QGuiApplication::clipboard()->setImage(img);
            press(*sheet.page(0), "outerPicturePaste");
            sheet.accept();
            // The failed write refuses OK.
            EXPECT_EQ(sheet.result(), 0);
            // The message names the picture file: the stored category picture name if there is
            // one, otherwise SysOCat1.bmp.
            EXPECT_TRUE(messages.shown.last().contains(stored->outerCategoryPicture.isEmpty()
                                                           ? QStringLiteral("SysOCat1.bmp")
                                                           : stored->outerCategoryPicture))
                << messages.shown.last().toStdString();
            // Yes for the discard question, so Cancel closes the sheet without storing.
            messages.answer(platform::MsgResult::Yes);
            sheet.reject();
        },
        &ok);
    EXPECT_FALSE(ok);
}

// From the browser: View and OK without a change leaves the system file
// byte for byte; the edits of a user reach the file a moment after OK.
TEST_F(WinSFSheet, ViewFromTheBrowserEndToEnd) {
    // The stored system is given the picture names and reference that the sheet would otherwise
    // fill in. A View followed by OK then finds nothing to add.
    stored->outerCategoryPicture = QStringLiteral("SysOCat1.bmp");
    stored->ventCategoryPicture = QStringLiteral("SysVCat1.bmp");
    stored->transomCategoryPicture = QStringLiteral("SysTCat1.bmp");
    stored->mullionCategoryPicture = QStringLiteral("SysMCat1.bmp");
    stored->systemReference = QStringLiteral("1");
    // A system opened before has its vent questions and report rows (the
    // pages make them for one that has none).
    for (const char* q : {"HINGE", "HANDLE", "LOCKING MECHANISM"}) stored->ventQuestions.set(QLatin1String(q), QString());
    // One report row for each section, so that the Report page has none to make.
    for (const QString& section : winSFReportSections()) {
        auto r = std::make_unique<CReportObject>();
        r->section = section;
        r->workOrder = r->cuttingOrder = QStringLiteral("Y");
        stored->reportRows.add(std::move(r));
    }
    // Writes the document to disk so the file can be compared byte for byte.
    ASSERT_TRUE(ws->saveOpenDocuments());
    const QString file = ws->folders().system + QStringLiteral("QELSys.dat");
    const QByteArray before = test::readAll(file);
    ASSERT_FALSE(before.isEmpty());

    CViewSystemSheet browser(*ws);
    CViewSystemPage& page = *browser.page(QStringLiteral("SF"));
    // onView opens the system under the selected key "1".
    page.selectKeys({QStringLiteral("1")});
    {
        // Scoped so that each script serves exactly one onView.
        test::ModalScript modal([&](QDialog& d) {
            auto& sheet = static_cast<CSystemSheet&>(d);
            for (int i = 0; i < sheet.pageCount(); ++i) sheet.showPage(i);
            timers.fireAll();
            sheet.accept();
            return sheet.result();
        });
        page.onView();
    }
    // OK queues the save on a timer, and the file is written only when that fires.
    timers.fireAll();  // the deferred save
    // Showing every page and pressing OK changed nothing, so the rewritten file is identical.
    EXPECT_EQ(test::readAll(file), before);

    {
        test::ModalScript modal([&](QDialog& d) {
            auto& sheet = static_cast<CSystemSheet&>(d);
            CSystemPage& outer = *show(sheet, "CWinSFOuterPage");
            pick(outer, "M70");
            press(outer, "outerWidthIn");
            CSystemPage& general = *show(sheet, "CGenQuestionPage");
            type(general, "generalQuestionsQuestion", QStringLiteral("Cill?"));
            type(general, "generalQuestionsAnswers", QStringLiteral("Yes,No"));
            press(general, "generalQuestionsAdd");
            type(*show(sheet, "CWinSFSystemTablePage"), "outerLabour", QStringLiteral("8.5"));
            QImage img(300, 100, QImage::Format_RGB32);
            img.fill(Qt::gray);
            QGuiApplication::clipboard()->setImage(img);
            press(*sheet.page(0), "systemPicturePaste");
            sheet.accept();
            return sheet.result();
        });
        page.onView();
    }
    timers.fireAll();
    EXPECT_NE(test::readAll(file), before);
    CSystemDoc reread;
    reread.setPath(file);
    // Reading the file back proves the edits were written, not just held in memory.
    ASSERT_TRUE(reread.open());
    const CSystemObject& s = *reread.windowSystems.map.get(QStringLiteral("1"));
    // 30 + 70 = 100.
    EXPECT_EQ(s.outer.widthThickness, 100);
    EXPECT_EQ(s.outer.materials.width.map.get(QStringLiteral("1"))->code, "M70");
    EXPECT_EQ(*s.generalQuestions.find(QStringLiteral("Cill?")), "Yes,No");
    EXPECT_EQ(s.outer.labour, 8.5);
    // A 300 by 100 picture stored at width 250: 100 × 250 / 300 = 83.33, so 83.
    EXPECT_EQ(QImage(QDir(ws->folders().system).filePath(QStringLiteral("SysPic1.bmp"))).size(), QSize(250, 83));
}

TEST_F(WinSFSheet, GlassDropDownsOfferExactlyTheGlassMaterials) {
    addMaterial("6", "G1", 4, "Clear")->materialCategory = QStringLiteral("Glass");
    // The category is "glass" in lower case, and this material is left out of the lists.
    addMaterial("7", "G2", 4, "Obscure")->materialCategory = QStringLiteral("glass");
    // Not among the glass materials, yet the stored value is kept as an entry of the list and
    // stays selected.
    stored->outer.defaultGlass = QStringLiteral("G9 - Gone");  // no longer a glass material
    // Shown and kept exactly as stored, without being matched to "G1 - Clear".
    stored->vent.defaultGlass = QStringLiteral("G1");          // only the start of an entry
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            CSystemPage& p = *show(sheet, "CWinSFSystemTablePage");
            QComboBox* fixed = test::comboOf(p, "defaultFixedGlass");
            QStringList entries;
            for (int i = 0; i < fixed->count(); ++i) entries << fixed->itemText(i);
            // G1 plus the stored value that is no longer a glass material; G2 does not appear.
            EXPECT_EQ(entries, QStringList({"G1 - Clear", "G9 - Gone"}));
            EXPECT_EQ(fixed->currentText(), "G9 - Gone");
            EXPECT_EQ(test::comboOf(p, "defaultVentGlass")->currentText(), "G1");
            test::choose(p, "defaultVentGlass", QStringLiteral("G1 - Clear"));
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(after->outer.defaultGlass, "G9 - Gone");
    // A value chosen from the list replaces the stored one.
    EXPECT_EQ(after->vent.defaultGlass, "G1 - Clear");
}

TEST_F(WinSFSheet, CategoryDropDownsFromTheOtherSystems) {
    // Three other systems. Two categories differ only in case, one outer category is empty and one
    // is repeated.
    for (const auto& [key, first, outer] : {std::tuple{"2", "Aluminium", ""}, std::tuple{"3", "ALUMINIUM", "O70"},
                                            std::tuple{"4", "Timber", "O70"}}) {
        auto s = std::make_unique<CSystemObject>();
        s->category1 = QLatin1String(first);
        s->outerCategory = QLatin1String(outer);
        doc->windowSystems.map.insert(QLatin1String(key), std::move(s));
    }
    run([&](CSystemSheet& sheet) {
        QWidget& p = *sheet.page(0);
        auto items = [&](const char* name) {
            QStringList out;
            QComboBox* c = test::comboOf(p, name);
            for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
            return out;
        };
        // "Aluminium" and "ALUMINIUM" give one entry, the first spelling.
        EXPECT_EQ(items("category1Combo"), QStringList({"Aluminium", "Timber"}));
        // Empty values are left out and "O70" appears once.
        EXPECT_EQ(items("outerCategoryCombo"), QStringList({"O70"}));
        sheet.reject();
    });
}

TEST_F(WinSFSheet, VentQuestionsTakeTheChosenRuleCategories) {
    for (const auto& [key, name, outer] :
         {std::tuple{"1", "Hinges A", 0}, std::tuple{"2", "Outer B", 1}, std::tuple{"3", "Hinges C", 0}}) {
        auto c = std::make_unique<CRuleCategoryObject>();
        c->name = QLatin1String(name);
        c->outerRules = static_cast<std::uint8_t>(outer);
        doc->ventOuterLengthRules.map.insert(QLatin1String(key), std::move(c));
    }
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            CSystemPage& p = *show(sheet, "CWinSFVORulesPage");
            auto* rules = child<QTreeView>(p, "rulesList");
            // Only the two categories with outerRules 0 are listed.
            ASSERT_EQ(rules->model()->rowCount(), 2);
            // Column 1 of the rule list shows "VENT".
            EXPECT_EQ(rules->model()->index(1, 1).data().toString(), "VENT");
            auto* vent = child<QTreeView>(p, "ventQuestions");
            // A system without vent questions gets the three fixed ones.
            ASSERT_EQ(vent->model()->rowCount(), 3);  // the three fixed questions of a system without any
            int hinge = -1;
            // Finds the HINGE row by its text, not by its position.
            for (int r = 0; r < 3; ++r)
                if (vent->model()->index(r, 0).data().toString() == QLatin1String("HINGE")) hinge = r;
            selectRow(p, "ventQuestions", hinge);
            // Every listed rule category is chosen as the answer for the HINGE update.
            rules->selectAll();
            type(p, "ventQuestionsQuestion", QStringLiteral("HINGE"));
            press(p, "ventQuestionsUpdate");
            type(p, "outerQuestionsQuestion", QStringLiteral("Sill"));
            press(p, "outerQuestionsAdd");
            // No outer rules are chosen, so the outer question is refused.
            EXPECT_EQ(messages.shown.last(), "Select Outer Rules first.!!!");
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    // The chosen categories are joined with ", " in list order.
    EXPECT_EQ(*after->ventQuestions.find(QStringLiteral("HINGE")), "Hinges A, Hinges C");
    EXPECT_TRUE(after->outerQuestions.isEmpty());
}

}  // namespace
}  // namespace qel::systems
