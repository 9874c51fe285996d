/*
 * Drives the design editor's pane dialogs through scripted modal answers. Each test builds an
 * Editor fixture, prepares a CT9Dlg and installs a ModalScript whose function plays whatever
 * dialog the editor opens. It then clicks an editor button or right-clicks a pane and checks the
 * item's pane, glass and bar records afterwards. ScriptedMessages records each message box, so
 * refusals can be counted and compared. RightClick chains the right-click option dialog to a
 * second answer for the dialog that the chosen option opens.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "EditorFixture.h"
#include "design/DesignGrid.h"
#include "design/ui/PaneDialogs.h"
#include "support/DialogScript.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::child;
using test::Editor;

// Adds a material in the "Glass" category under the given key. The description is "Glass " plus
// the code, so the glass combo lists code G6 as "G6 - Glass G6", the text chosen below.
void glassMaterial(Editor& e, const QString& key, const QString& code) {
    auto m = std::make_unique<CMaterialObject>();
    m->code = code;
    m->description = QStringLiteral("Glass ") + code;
    m->materialCategory = QStringLiteral("Glass");
    e.materials.insert(key, std::move(m));
}

// Answers the right-click options with one choice and every other dialog
// through a function.
struct RightClick {
    // Object name of the radio button to check in the "cashmentCheck" dialog.
    const char* option = nullptr;
    // Answer for any dialog other than the option dialog; when it is empty those dialogs are
    // rejected.
    std::function<int(QDialog&)> other;
    // Returns the result code that the ModalScript hands back to the code that opened the dialog.
    // A missing option fails the expectation and rejects the dialog instead of dereferencing a
    // null button.
    int operator()(QDialog& d) const {
        if (d.objectName() == QLatin1String("cashmentCheck")) {
            auto* b = d.findChild<QRadioButton*>(QString::fromLatin1(option));
            EXPECT_NE(b, nullptr) << option;
            if (!b) return int(QDialog::Rejected);
            EXPECT_TRUE(b->isEnabled()) << option;
            b->setChecked(true);
            return test::pressOk(d);
        }
        return other ? other(d) : int(QDialog::Rejected);
    }
};

// Integer midpoint of the pane's corners, used as a click point inside it; for example x1 100 and
// x2 301 give x 200.
QPoint centre(const PaneRecord& p) { return {(p.x1 + p.x2) / 2, (p.y1 + p.y2) / 2}; }

// Nine mullions and three transoms give a 10 by 4 grid, hence the 40 frozen panes and the 40 rows
// in the pane tree.
TEST(DefaultGlassDlg, FortyPanesWithRowsCheckedOutOfView) {
    test::ScriptedMessages messages;
    Editor e({.width = 4000, .height = 2000, .mullions = 9, .transoms = 3});
    glassMaterial(e, QStringLiteral("1"), QStringLiteral("G4"));
    glassMaterial(e, QStringLiteral("2"), QStringLiteral("G6"));
    CT9Dlg dlg(*e.item, e.context);
    ASSERT_TRUE(dlg.prepare());
    ASSERT_EQ(frozenPaneCount(*e.item), 40u);
    test::ModalScript script([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("defaultGlassDlg"));
        auto* panes = child<CheckList>(d, "paneGlassTree");
        EXPECT_EQ(panes->count(), 40);
        // Nothing happens without a glass.
        panes->setChecked(0, true);
        // The update with no glass chosen leaves row 0 checked, so row 0 is carried into the next
        // update; that is why key "0" also ends up with G6 below.
        child<QPushButton>(d, "updateGlassButton")->click();
        EXPECT_TRUE(panes->isChecked(0));
        panes->setChecked(35, true);
        panes->setChecked(39, true);
        test::choose(d, "glassCombo", QStringLiteral("G6 - Glass G6"));
        child<QPushButton>(d, "updateGlassButton")->click();
        // A successful update clears every check and appends the glass to each updated row's text.
        EXPECT_TRUE(panes->checkedRows().empty());
        EXPECT_TRUE(panes->text(35).endsWith(QStringLiteral(" : G6 - Glass G6")));
        return test::pressOk(d);
    });
    child<QPushButton>(dlg, "updateGlass")->click();
    // Glass records are keyed by pane index as a string; setByHand is 1 only on the panes updated
    // in the dialog, so pane 20, never checked, keeps 0.
    for (const char* key : {"0", "35", "39"}) {
        const CGlassUpdateObject* g = e.item->glass.get(QString::fromLatin1(key));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->glass, QStringLiteral("G6 - Glass G6")) << key;
        EXPECT_EQ(g->setByHand, 1) << key;
    }
    EXPECT_EQ(e.item->glass.get(QStringLiteral("20"))->setByHand, 0);
}

// The first accept is refused for its thickness, and the second builds 4 by 3 boxes; the bars are
// then set out again after a mullion edit, and finally removed.
TEST(GeorgianDlg, RefusalsThenBarsThatFollowTheMembers) {
    test::ScriptedMessages messages;
    Editor e({.width = 2000, .mullions = 1});
    CT9Dlg dlg(*e.item, e.context);
    ASSERT_TRUE(dlg.prepare());
    QStringList refusals;
    test::ModalScript script([&](QDialog& d) {
        // The dialog opens with one box across and the first fixed pane, FG1, as the reference.
        EXPECT_EQ(child<QSpinBox>(d, "widthBoxes")->value(), 1);
        EXPECT_EQ(child<QComboBox>(d, "referenceCombo")->currentText(), QStringLiteral("FG1"));
        child<QSpinBox>(d, "georgianThickness")->setValue(3);
        // accept() is called directly; the dialog's own check refuses thickness 3, so the result
        // stays Rejected and the refusal becomes the first recorded message.
        d.accept();
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
        child<QSpinBox>(d, "georgianThickness")->setValue(20);
        // N boxes need N - 1 bars: 4 across give 3 vertical bars and 3 down give 2 horizontal
        // bars, the counts checked below.
        child<QSpinBox>(d, "widthBoxes")->setValue(4);
        child<QSpinBox>(d, "heightBoxes")->setValue(3);
        return test::pressOk(d);
    });
    child<QPushButton>(dlg, "georgian")->click();
    // The four messages are the refusal, a glass size report starting "fGlassSizeW = " and two
    // further messages from the successful accept.
    ASSERT_EQ(messages.shown.size(), 4);
    EXPECT_EQ(messages.shown[0], QStringLiteral("Georgian Thickness Incorrect.!!!"));
    EXPECT_TRUE(messages.shown[1].startsWith(QStringLiteral("fGlassSizeW = ")));
    EXPECT_EQ(e.item->georgianOn, 1);
    EXPECT_EQ(e.item->georgianVerticalCount, 3);
    EXPECT_EQ(e.item->georgianHorizontalCount, 2);
    EXPECT_DOUBLE_EQ(e.item->georgianVerticalBars[1].mark, 1.0);  // on the mullion
    // Set out by the panes' glass: the vent on the right is 8 mm narrower.
    EXPECT_DOUBLE_EQ(e.item->georgianVerticalBars[1].position, 996);

    // A moved mullion: the bars are set out again.
    messages.shown.clear();
    // Editing the mullion's property row sets the bars out again; that edit shows three messages.
    test::edit(dlg, QStringLiteral("M1 from Left"), QStringLiteral("900"));
    EXPECT_EQ(messages.shown.size(), 3);
    EXPECT_DOUBLE_EQ(e.item->rowLeftOffset[1], 900);

    // The second script presses removeButton, which closes the dialog itself, so its result is
    // returned unchanged.
    test::ModalScript remove([&](QDialog& d) {
        child<QPushButton>(d, "removeButton")->click();
        return d.result();
    });
    child<QPushButton>(dlg, "georgian")->click();
    // Removal turns the georgian off and zeroes the bar positions.
    EXPECT_EQ(e.item->georgianOn, 0);
    EXPECT_DOUBLE_EQ(e.item->georgianVerticalBars[1].position, 0);
}

// The dialog is only constructed here, never shown: the note widget exists for a 7 by 3 grid and
// is absent for a two-pane grid.
TEST(GeorgianDlg, SaysWhenPanePositionsAreNotAllKept) {
    Editor e({.width = 4000, .height = 2000, .mullions = 6, .transoms = 2});
    CT9Dlg dlg(*e.item, e.context);
    ASSERT_TRUE(dlg.prepare());
    CGeorgianGuideDlg d(*e.item);
    EXPECT_NE(d.findChild<QWidget*>(QStringLiteral("panesNote")), nullptr);
    CGeorgianGuideDlg few(*test::gridItem({.mullions = 1}));
    EXPECT_EQ(few.findChild<QWidget*>(QStringLiteral("panesNote")), nullptr);
}

// A refused value keeps the row checked; an accepted value is written into the row text, unchecks
// it and resets the value box to 0. Cancel still leaves the accepted 1500 on the item and in the
// property list.
TEST(TMInputDlg, TypedPositionsApplyWhenItCloses) {
    test::ScriptedMessages messages;
    Editor e;
    CT9Dlg dlg(*e.item, e.context);
    ASSERT_TRUE(dlg.prepare());
    test::ModalScript script([&](QDialog& d) {
        auto* list = child<CheckList>(d, "mullionTree");
        EXPECT_EQ(list->count(), 2);
        list->setChecked(1, true);
        child<QSpinBox>(d, "valueEdit")->setValue(2500);
        child<QPushButton>(d, "updateMullion")->click();
        EXPECT_TRUE(list->isChecked(1));
        child<QSpinBox>(d, "valueEdit")->setValue(1500);
        child<QPushButton>(d, "updateMullion")->click();
        EXPECT_EQ(list->text(1), QStringLiteral("Mullion 2 : 1500"));
        EXPECT_FALSE(list->isChecked(1));
        EXPECT_EQ(child<QSpinBox>(d, "valueEdit")->value(), 0);
        return test::pressCancel(d);
    });
    child<QPushButton>(dlg, "tmInput")->click();
    ASSERT_EQ(messages.shown.size(), 1);  // the refused 2500
    EXPECT_EQ(e.item->mullionSections[1].position, 1500);
    EXPECT_EQ(dlg.properties()->rows()[static_cast<std::size_t>(test::rowOf(dlg, QStringLiteral("M2 from Left")))].value,
              QStringLiteral("1500"));

    // Brickwork, fill 7, on any pane makes the button refuse; the brickwork message is then the
    // only one recorded.
    e.item->frozenPanes[0].fill = 7;
    messages.shown.clear();
    child<QPushButton>(dlg, "tmInput")->click();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Please remove the Brickwork before proceeding")});
}

// One RightClick answer serves both clicks: the first adds a 2 by 1 dummy grid through
// dummyGridDlg, and the second click on the same vent removes it.
TEST(DummyGridDlg, AddedAndRemovedFromTheRightClick) {
    test::ScriptedMessages messages;
    Editor e;
    CT9Dlg dlg(*e.item, e.context);
    ASSERT_TRUE(dlg.prepare());
    // A reference into frozenPanes, so it sees the editor's later changes to the vent's fill and
    // dummy counts.
    const PaneRecord& vent = e.item->frozenPanes[1];
    ASSERT_EQ(vent.kind, 1);
    ASSERT_EQ(vent.fill, 0);
    RightClick answer{"optionDummyGrid", [](QDialog& d) {
                          EXPECT_EQ(d.objectName(), QStringLiteral("dummyGridDlg"));
                          child<QSpinBox>(d, "mullionCount")->setValue(2);
                          child<QSpinBox>(d, "transomCount")->setValue(1);
                          return test::pressOk(d);
                      }};
    test::ModalScript script(answer);
    dlg.rightClickAt(centre(vent));
    EXPECT_EQ(vent.fill, 1);
    EXPECT_EQ(vent.dummyMullionCount, 2);
    EXPECT_GT(vent.dummyMullionFromFrame[1], vent.dummyMullionFromFrame[0]);
    // The property list gains a row for each dummy mullion, named after the vent.
    EXPECT_GE(test::rowOf(dlg, QStringLiteral("V1 - DM2")), 0);
    dlg.rightClickAt(centre(vent));
    EXPECT_EQ(vent.fill, 0);
    EXPECT_EQ(vent.dummyMullionCount, 0);
}

}  // namespace
}  // namespace qel
