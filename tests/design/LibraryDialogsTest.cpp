/*
 * Drives the library dialogs through scripted modal runs: a ModalScript callback answers each
 * dialog by its object name, drawing in the creator and filling the save dialog, and returns the
 * result the run reports. ScriptedMessages collects the texts of the message boxes shown and
 * supplies the answers the test sets. ManualTimers holds timer work until fireAll, so the
 * browser's page updates happen only where a test fires them. The tests cover code proposals and
 * the code list's keyboard and mouse handling, overwrite confirmation, browsing by section and
 * page, hints for empty views, paging in the add dialog and the general parameter limits.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

#include "design/Library.h"
#include "design/ui/LibraryDialogs.h"
#include "orders/ui/OrderItemEditors.h"
#include "support/DialogScript.h"
#include "support/Shots.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::child;

// Each entry gets a fresh creator grid and the picture name "LIB" followed by its key, for example
// "LIB03004A".
void entry(CLibraryDoc& lib, const QString& key, const QString& description = QStringLiteral("A design")) {
    auto e = std::make_unique<CLibraryObject>();
    e->description = description;
    e->pictureName = QStringLiteral("LIB") + key;
    newCreatorGrid(e->design, {});
    lib.designs.insert(key, std::move(e));
}

// The creator's drawing point of the middle of a segment.
QPoint middle(const SegmentRecord& s) { return {(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2}; }

// The creator with one mullion across its one pane, saved (the save dialog
// runs next).
int drawOneMullionAndSave(QDialog& d) {
    auto& creator = dynamic_cast<CCreateDesignDlg&>(d);
    // The click lands 2 px right of the midpoint of the first mullion segment, as in the first
    // test's drawing.
    creator.clickAt(middle(creator.design().mullionSegments[0]) + QPoint(2, 0));
    child<QPushButton>(d, "saveButton")->click();
    // The creator's result after saving is what the script reports as that modal run's outcome.
    return d.result();
}

TEST(LibraryDialogs, CreateSaveAndPickTheNewDesign) {
    test::ScriptedMessages messages;
    QTemporaryDir dir;
    CLibraryDoc lib;
    entry(lib, QStringLiteral("03004A"));
    int saves = 0;
    QStringList opened;
    // The callback stands in for each modal run, and its return value is taken as the dialog's
    // result.
    test::ModalScript script([&](QDialog& d) {
        opened << d.objectName();
        if (d.objectName() == QLatin1String("createDesignDlg")) {
            auto& creator = dynamic_cast<CCreateDesignDlg&>(d);
            // The grid says how it is drawn, in the captions of the buttons that draw.
            const QString hint = child<QLabel>(d, "drawingHint")->text();
            // Each drawing mode's radio caption must appear in the hint, so renaming a button
            // without updating the hint breaks this check.
            for (const char* mode : {"modeMullion", "modeTransom", "modeCasement"})
                EXPECT_TRUE(hint.contains(child<QRadioButton>(d, mode)->text())) << mode;
            EXPECT_TRUE(hint.contains(QStringLiteral("click")));
            // Two mullion lines across the one pane, then a transom in the middle column.
            const CT9Object& g = creator.design();
            creator.clickAt(middle(g.mullionSegments[0]) + QPoint(2, 0));
            // The second click is 2 px to the left of the midpoint of mullionSegments[2], read
            // afresh from the design after the first click.
            creator.clickAt(middle(creator.design().mullionSegments[2]) + QPoint(-2, 0));
            child<QRadioButton>(d, "modeTransom")->setChecked(true);
            const SegmentRecord t = creator.design().transomSegments[1];
            // The transom is drawn 2 px below the segment's top, and the casement after it 20 px
            // below.
            creator.clickAt(QPoint((t.x1 + t.x2) / 2, t.y1 + 2));
            child<QRadioButton>(d, "modeCasement")->setChecked(true);
            const SegmentRecord below = creator.design().transomSegments[1];
            creator.clickAt(QPoint((below.x1 + below.x2) / 2, below.y1 + 20));
            child<QPushButton>(d, "saveButton")->click();
            return d.result();
        }
        if (d.objectName() == QLatin1String("saveLibraryDlg")) {
            auto& save = dynamic_cast<CSaveLibraryDlg&>(d);
            // Two mullion sections and four panes; "03004A" is taken.
            EXPECT_EQ(save.code(), QStringLiteral("03004B"));
            // With no description, accepting shows the incomplete-fields message and the script
            // goes on filling the same dialog.
            d.accept();  // no description yet
            EXPECT_EQ(messages.shown.last(), QStringLiteral("Fields Incomplete.!!!"));
            child<QLineEdit>(d, "descriptionEdit")->setText(QStringLiteral("Shop front"));
            return test::pressOk(d);
        }
        return int(QDialog::Rejected);
    });
    // The callback counts saves; it must run once for the single design saved here.
    CViewLibraryDlg dlg(lib, dir.path(), true, [&] { ++saves; });
    dlg.createNew();
    // Each dialog runs exactly once, the creator first and the save dialog after it.
    EXPECT_EQ(opened, (QStringList{"createDesignDlg", "saveLibraryDlg"}));
    // The chosen text joins the code and description with " - ".
    EXPECT_EQ(dlg.chosen(), QStringLiteral("03004B - Shop front"));
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(saves, 1);
    const CLibraryObject* saved = lib.designs.get(QStringLiteral("03004B"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->design.paneCount, 4);
    EXPECT_EQ(saved->pictureName, QStringLiteral("LIB03004B"));
    // Saving also writes the picture as LIB plus the code plus ".bmp" into the library folder.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("LIB03004B.bmp"))));
}

// Press and release go straight to the given widget, bypassing focus routing, so the target must
// be the widget that should react.
void key(QWidget* w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// Only key presses are sent, carrying the character as text with key code 0, which is enough for a
// line edit to insert it.
void type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// Tab from the description into "Present Library Code List" keeps what the
// user typed; a row chosen on the list with the keys or a click replaces it.
TEST(LibraryDialogs, TabIntoTheCodeListKeepsTheTypedCode) {
    test::ScriptedMessages messages;
    QTemporaryDir dir;
    CLibraryDoc lib;
    entry(lib, QStringLiteral("01001A"), QStringLiteral("bar design"));
    entry(lib, QStringLiteral("02001A"), QStringLiteral("two lights"));
    bool listed = false;
    test::ModalScript script([&](QDialog& d) {
        if (d.objectName() == QLatin1String("createDesignDlg")) return drawOneMullionAndSave(d);
        if (d.objectName() != QLatin1String("saveLibraryDlg")) return int(QDialog::Rejected);
        auto& save = dynamic_cast<CSaveLibraryDlg&>(d);
        // The dialog is shown and activated because focus only moves between widgets of a visible,
        // active window.
        d.show();
        d.activateWindow();
        QCoreApplication::processEvents();
        auto* description = child<QLineEdit>(d, "descriptionEdit");
        auto* list = child<QListView>(d, "codeList");
        description->setFocus(Qt::OtherFocusReason);
        type(description, QStringLiteral("Two lights"));
        // Tab moves focus from the description into the code list.
        key(description, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), list);
        // The list already has a current row on arrival; the checks below show it did not replace
        // the typed code or description.
        listed = list->currentIndex().isValid();
        EXPECT_EQ(save.code(), QStringLiteral("02002A"));
        EXPECT_EQ(description->text(), QStringLiteral("Two lights"));
        auto* ok = child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok);
        ok->click();
        d.hide();
        return d.result();
    });
    CViewLibraryDlg dlg(lib, dir.path(), true, {});
    dlg.createNew();
    // No message was shown at all, so the save went through with neither an incomplete-fields
    // complaint nor an overwrite question.
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg.chosen(), QStringLiteral("02002A - Two lights"));
    ASSERT_NE(lib.designs.get(QStringLiteral("02002A")), nullptr);
    EXPECT_EQ(lib.designs.get(QStringLiteral("02002A"))->description, QStringLiteral("Two lights"));
    // The existing 01001A entry keeps its description.
    EXPECT_EQ(lib.designs.get(QStringLiteral("01001A"))->description, QStringLiteral("bar design"));
    EXPECT_TRUE(listed);  // the list had a current row, and it did not count

    // The arrow keys and a click on the list do choose an entry.
    CSaveLibraryDlg save(lib, dir.path(), QStringLiteral("02"), QStringLiteral("002"));
    save.show();
    save.activateWindow();
    QCoreApplication::processEvents();
    auto* list = child<QListView>(save, "codeList");
    list->setFocus(Qt::TabFocusReason);
    // Down on the focused list makes 02001A the chosen row and copies its code and description
    // into the dialog and the selected-code label.
    key(list, Qt::Key_Down);
    EXPECT_EQ(save.code(), QStringLiteral("02001A"));
    EXPECT_EQ(save.description(), QStringLiteral("two lights"));
    EXPECT_EQ(child<QLabel>(save, "selectedCode")->text(), QStringLiteral("Selected Code : 02001A"));
    // Mouse events go to the list's viewport, since a QListView takes its clicks there, at the
    // centre of the row's rectangle.
    const auto click = [&](int row) {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        const QPoint global = list->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &press);
        QCoreApplication::sendEvent(list->viewport(), &release);
    };
    click(0);
    EXPECT_EQ(save.code(), QStringLiteral("01001A"));
    EXPECT_EQ(save.description(), QStringLiteral("bar design"));
    // Clicked again after an edit, the selected entry is copied again.
    child<QLineEdit>(save, "descriptionEdit")->setText(QStringLiteral("edited"));
    // A second click on the same row copies its description again over the edit.
    click(0);
    EXPECT_EQ(save.description(), QStringLiteral("bar design"));
    save.hide();
}

TEST(LibraryDialogs, OverwriteAsksYesOrNo) {
    test::ScriptedMessages messages;
    QTemporaryDir dir;
    CLibraryDoc lib;
    entry(lib, QStringLiteral("02001A"), QStringLiteral("Old"));
    CSaveLibraryDlg save(lib, dir.path(), QStringLiteral("02"), QStringLiteral("001"));
    // 02001A is taken, so the proposal moves on to type B.
    EXPECT_EQ(save.code(), QStringLiteral("02001B"));
    // Switching the type back to A aims the save at the existing code, which brings up the
    // overwrite question.
    test::choose(save, "typeCombo", QStringLiteral("A"));
    child<QLineEdit>(save, "descriptionEdit")->setText(QStringLiteral("New"));
    // Answering No leaves the dialog rejected; the Yes answer below lets the same accept succeed.
    messages.answer(platform::MsgResult::No);
    save.accept();
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Code is already present.\nDo you want to overwrite ??"));
    EXPECT_EQ(save.result(), int(QDialog::Rejected));
    messages.answer(platform::MsgResult::Yes);
    save.accept();
    EXPECT_EQ(save.result(), int(QDialog::Accepted));

    // A proposed section past "08" starts unselected.
    CSaveLibraryDlg far(lib, dir.path(), QStringLiteral("12"), QStringLiteral("040"));
    // Section "12" has no entry in the combo, so nothing is selected.
    EXPECT_EQ(child<QComboBox>(far, "sectionCombo")->currentIndex(), -1);
}

TEST(LibraryDialogs, BrowserPicturesNextAndPick) {
    test::ManualTimers timers;
    QTemporaryDir dir;
    CLibraryDoc lib;
    // The keys are zero-padded to three digits, so i = 9 gives "01009A" and the eleven keys run
    // from 01000A to 01010A.
    for (int i = 0; i < 11; ++i) entry(lib, QStringLiteral("01%1A").arg(i, 3, 10, QLatin1Char('0')));
    entry(lib, QStringLiteral("04001A"), QStringLiteral("Four"));
    entry(lib, QStringLiteral("09001A"));
    CViewLibraryDlg dlg(lib, dir.path(), false, {});
    auto* tree = child<QTreeView>(dlg, "libraryTree");
    // The tree shows nine top-level rows here, with designs only in sections 1, 4 and 9, and again
    // in a later test with designs only in sections 2 and 5.
    EXPECT_EQ(tree->model()->rowCount(), 9);
    dlg.select(QStringLiteral("Section 1"));
    timers.fireAll();
    // A page shows nine pictures, so the second page of section 1 starts at 01009A and holds only
    // its last two designs, leaving picture3 hidden.
    EXPECT_FALSE(child<QToolButton>(dlg, "picture9")->isHidden());
    EXPECT_EQ(child<QToolButton>(dlg, "picture1")->text(), QStringLiteral("01000A - A design"));
    dlg.next();
    timers.fireAll();
    EXPECT_EQ(child<QToolButton>(dlg, "picture1")->text(), QStringLiteral("01009A - A design"));
    EXPECT_TRUE(child<QToolButton>(dlg, "picture3")->isHidden());
    dlg.next();  // the next section with designs
    timers.fireAll();
    EXPECT_EQ(child<QToolButton>(dlg, "picture1")->text(), QStringLiteral("04001A - Four"));
    dlg.next();  // the last: stays
    timers.fireAll();
    EXPECT_EQ(child<QToolButton>(dlg, "picture1")->text(), QStringLiteral("04001A - Four"));
    // Clicking a picture chooses its design and accepts the browser.
    child<QToolButton>(dlg, "picture1")->click();
    EXPECT_EQ(dlg.chosen(), QStringLiteral("04001A - Four"));
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
}

// No blank area without a word: an empty library says so and points to
// "Create New"; a section without designs says that; pictures replace the hint.
TEST(LibraryDialogs, BrowserSaysWhatIsMissing) {
    test::ManualTimers timers;
    test::ScriptedMessages messages;
    QTemporaryDir dir;
    CLibraryDoc lib;
    const auto hint = [](CViewLibraryDlg& d) { return child<QLabel>(d, "emptyHint"); };
    {
        // Empty: the text alone, no empty sections to look through.
        CViewLibraryDlg empty(lib, dir.path(), false, {});
        EXPECT_FALSE(hint(empty)->isHidden());
        EXPECT_TRUE(hint(empty)->text().startsWith(QStringLiteral("The library is empty.")));
        EXPECT_TRUE(hint(empty)->text().contains(QStringLiteral("\"Create New\"")));
        // With an empty library the tree and Next are hidden while Create New stays visible.
        EXPECT_TRUE(child<QTreeView>(empty, "libraryTree")->isHidden());
        EXPECT_TRUE(child<QPushButton>(empty, "nextButton")->isHidden());
        EXPECT_FALSE(child<QPushButton>(empty, "createNewButton")->isHidden());
        // The first design saved brings the sections back.
        test::ModalScript script([&](QDialog& d) {
            if (d.objectName() == QLatin1String("createDesignDlg")) return drawOneMullionAndSave(d);
            child<QLineEdit>(d, "descriptionEdit")->setText(QStringLiteral("First"));
            return test::pressOk(d);
        });
        empty.createNew();
        timers.fireAll();
        EXPECT_FALSE(child<QTreeView>(empty, "libraryTree")->isHidden());
        EXPECT_FALSE(child<QPushButton>(empty, "nextButton")->isHidden());
        EXPECT_TRUE(hint(empty)->isHidden()) << hint(empty)->text().toStdString();
        // Clearing the designs here lets the following checks start from a single fresh entry.
        lib.designs.clear();
    }
    entry(lib, QStringLiteral("01001A"));
    CViewLibraryDlg dlg(lib, dir.path(), false, {});
    dlg.select(QStringLiteral("Section 3"));
    timers.fireAll();
    EXPECT_FALSE(hint(dlg)->isHidden());
    EXPECT_TRUE(hint(dlg)->text().startsWith(QStringLiteral("Section 3 holds no designs.")));
    dlg.select(QStringLiteral("Section 1"));
    timers.fireAll();
    EXPECT_TRUE(hint(dlg)->isHidden());
    EXPECT_FALSE(child<QToolButton>(dlg, "picture1")->isHidden());
}

// The browser opens on designs: the first section holding any, never an
// empty "Section 0" above them.
TEST(LibraryDialogs, BrowserOpensOnTheFirstSectionWithDesigns) {
    test::ManualTimers timers;
    QTemporaryDir dir;
    CLibraryDoc lib;
    entry(lib, QStringLiteral("05001A"), QStringLiteral("Later"));
    entry(lib, QStringLiteral("02002A"), QStringLiteral("Second"));
    entry(lib, QStringLiteral("02001A"), QStringLiteral("First"));
    CViewLibraryDlg dlg(lib, dir.path(), false, {});
    // Firing the timers lets the browser finish selecting and showing the section it opens on.
    timers.fireAll();
    auto* tree = child<QTreeView>(dlg, "libraryTree");
    EXPECT_EQ(tree->model()->rowCount(), 9);
    // Section 2 is chosen although 05001A was inserted first, so the opening section follows the
    // section order, not insertion order.
    EXPECT_EQ(tree->currentIndex().parent().data().toString(), QStringLiteral("Section 2"));
    // Saves a screenshot of the dialog under the given file name.
    test::saveShot(dlg, "i51u-library-first-section.png");
    EXPECT_TRUE(tree->isExpanded(tree->currentIndex().parent()));
    EXPECT_TRUE(child<QLabel>(dlg, "emptyHint")->isHidden()) << child<QLabel>(dlg, "emptyHint")->text().toStdString();
    // Pictures are ordered by code: 02001A comes first although it was inserted after 02002A.
    EXPECT_EQ(child<QToolButton>(dlg, "picture1")->text(), QStringLiteral("02001A - First"));
    EXPECT_EQ(child<QToolButton>(dlg, "picture2")->text(), QStringLiteral("02002A - Second"));
    EXPECT_TRUE(child<QToolButton>(dlg, "picture3")->isHidden());
}

TEST(LibraryDialogs, AddFromLibraryPagesAndGeneralParameters) {
    test::ScriptedMessages messages;
    QTemporaryDir dir;
    CLibraryDoc lib;
    // Thirteen entries, 02000A to 02012A, make two pages; the second page shows only picture1, so
    // a page holds twelve.
    for (int i = 0; i < 13; ++i) entry(lib, QStringLiteral("02%1A").arg(i, 3, 10, QLatin1Char('0')));
    CAddFromLibraryDlg2 add(lib, dir.path());
    EXPECT_EQ(add.pageCount(), 2);
    EXPECT_FALSE(child<QPushButton>(add, "previousPage")->isEnabled());
    child<QPushButton>(add, "nextPage")->click();
    EXPECT_FALSE(child<QPushButton>(add, "nextPage")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(add, "picture1")->isHidden());
    EXPECT_TRUE(child<QToolButton>(add, "picture2")->isHidden());

    CGenParamDlg gen({});
    // A mullion count of 71 is refused as incomplete fields; 70 is accepted below.
    child<QSpinBox>(gen, "mullionCount")->setValue(71);
    gen.accept();
    EXPECT_EQ(gen.result(), int(QDialog::Rejected));
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Fields Incomplete.!!"));
    child<QSpinBox>(gen, "mullionCount")->setValue(70);
    child<QSpinBox>(gen, "transomCount")->setValue(70);
    // With 70 transoms as well, each count is within range alone but the pair fails the combined
    // limit.
    gen.accept();
    EXPECT_TRUE(messages.shown.last().contains(QLatin1String("at most 900")));
    child<QSpinBox>(gen, "transomCount")->setValue(2);
    EXPECT_EQ(test::pressOk(gen), int(QDialog::Accepted));

    // The order item editors must have their pickLibraryEntry hook set.
    EXPECT_TRUE(static_cast<bool>(orders::orderItemEditors().pickLibraryEntry));
}

}  // namespace
}  // namespace qel
