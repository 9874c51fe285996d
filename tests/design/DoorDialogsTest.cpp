/*
 * Drives the door dialogs and the design editor's right-click door flow through scripted modal
 * dialogs and message boxes, then checks the design item the dialogs leave behind. Each test
 * builds a DoorEditor, opens CT9Dlg or a sheet directly, and answers every modal dialog by its
 * object name: the right-click option dialog first, then the door type picker, then the door order
 * sheet. The scripted messages collect each message text so refusals can be read back. The checks
 * follow the stored door into panes, glass, bar rows and the drawing, through a cancelled edit and
 * a removal.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QToolButton>

#include "EditorFixture.h"
#include "design/DesignGrid.h"
#include "design/Doors.h"
#include "design/ui/DoorDialogs.h"
#include "support/DialogScript.h"
#include "support/Shots.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::child;
using test::Editor;

// One window system in category "Shop" and one door system "Front" serving it, with distinct
// overlaps (top 3, bottom 5, left 7, right 9) so sums in the checks show which values were used;
// the doors counter starts at 2, so the next door is stored under key "3".
struct DoorEditor : Editor {
    DoorEditor() {
        systems.windowSystems.map.get(QStringLiteral("1"))->category1 = QStringLiteral("Shop");
        auto s = std::make_unique<CDoorSystemObject>();
        s->name = QStringLiteral("Front");
        s->categories = QStringLiteral("Shop");
        s->topOverlap = 3;
        s->bottomOverlap = 5;
        s->leftOverlap = 7;
        s->rightOverlap = 9;
        s->hingeStile.thickness = 51;
        s->lockStile.thickness = 53;
        s->vBar.thickness = 21;
        s->doorQuestions.set(QStringLiteral("Letterbox"), QStringLiteral("Yes,No"));
        systems.doorSystems.add(std::move(s));
        item->defaultFixedGlass = QStringLiteral("G4 - Float");
        item->doors.counter = 2;
    }
};

// Integer midpoint of the pane's corners, so a right-click lands inside that pane.
QPoint centre(const PaneRecord& p) { return {(p.x1 + p.x2) / 2, (p.y1 + p.y2) / 2}; }

// The right-click options answered with one choice, the rest by a function.
test::ModalScript rightClick(const char* option, std::function<int(QDialog&)> other) {
    // The option dialog is recognised by the object name "cashmentCheck"; the radio button named
    // by option is ticked and OK pressed, and any other dialog goes to the given function, whose
    // return value is that dialog's result.
    return test::ModalScript([option, other](QDialog& d) {
        if (d.objectName() == QLatin1String("cashmentCheck")) {
            d.findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
            return test::pressOk(d);
        }
        return other(d);
    });
}

// Sixteen pictures are nothing to a screen reader: each button is named by
// the door type it picks, and the name is how a test finds it too.
TEST(DoorDialogs, SelectDoorButtonsAreNamedByTheirType) {
    CDoorSelectDlg dlg;
    const QList<QToolButton*> buttons = dlg.findChildren<QToolButton*>();
    // One button per door type, so a missing or extra button fails here before the name checks.
    ASSERT_EQ(buttons.size(), CDoorOrderObject::kDoorTypes);
    QSet<QString> names;
    for (QToolButton* b : buttons) names.insert(b->accessibleName());
    EXPECT_EQ(names.size(), CDoorOrderObject::kDoorTypes);  // every one its own
    const struct {
        int type;
        const char* name;
    } cases[] = {{1, "SD OIRH - Single door, Open In Right Hung"},
                 {6, "SDM OILH - Single door with mid rail, Open In Left Hung"},
                 {11, "DD OORH - Double door, Open Out Right Hung"},
                 {16, "DDM OOLH - Double door with mid rail, Open Out Left Hung"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Buttons are also found by object name "doorType<n>", which must agree with the
        // accessible name and tooltip.
        auto* b = child<QToolButton>(dlg, QStringLiteral("doorType%1").arg(c.type).toLatin1().constData());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->accessibleName(), QLatin1String(c.name));
        EXPECT_EQ(b->toolTip(), QLatin1String(c.name));
    }
    test::saveShot(dlg, "i51u-select-door.png");
    // Picks the button by its accessible name alone; clicking it both sets type 12 and accepts the
    // dialog.
    for (QToolButton* b : buttons)
        if (b->accessibleName().startsWith(QLatin1String("DD OOLH -"))) b->click();
    EXPECT_EQ(dlg.type(), 12);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
}

TEST(DoorDialogs, RightClickDoorThenRemove) {
    test::ScriptedMessages messages;
    DoorEditor e;
    CT9Dlg dlg(*e.item, e.context);
    // The right-clicks below need a prepared dialog, so the test stops if prepare fails.
    ASSERT_TRUE(dlg.prepare());
    QStringList opened;
    bool okAtOnce = false;
    auto script = rightClick("optionDoor", [&](QDialog& d) {
        opened << d.objectName();
        if (d.objectName() == QLatin1String("doorSelectDlg")) {
            // Clicking a type button closes the picker, so its result is returned as the script's
            // answer.
            child<QToolButton>(d, "doorType2")->click();
            return d.result();
        }
        if (d.objectName() == QLatin1String("doorOrderSheet")) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Door Order Parameter Dialog"));
            auto* box = child<QDialogButtonBox>(d, "buttonBox");
            // The one door system serving the category is chosen at once.
            okAtOnce = box->button(QDialogButtonBox::Ok)->isEnabled();
            EXPECT_EQ(child<QComboBox>(d, "doorSystemCombo")->currentText(), QStringLiteral("Front"));
            // Choosing the already chosen system again must leave OK enabled.
            test::choose(d, "doorSystemCombo", QStringLiteral("Front"));
            EXPECT_TRUE(box->button(QDialogButtonBox::Ok)->isEnabled());
            // Ticking overrideDefault comes before setting one left vertical bar, which the stored
            // door then shows as verticalCount 1.
            child<QCheckBox>(d, "overrideDefault")->click();
            child<QSpinBox>(d, "verticalLeft")->setValue(1);
            return test::pressOk(d);
        }
        // Anything else is rejected, so the opened list proves only the picker and the sheet
        // appeared.
        return int(QDialog::Rejected);
    });
    const std::size_t pane = 0;
    dlg.rightClickAt(centre(e.item->frozenPanes[pane]));
    EXPECT_EQ(opened, (QStringList{"doorSelectDlg", "doorOrderSheet"}));
    EXPECT_TRUE(okAtOnce);
    EXPECT_EQ(e.item->frozenPanes[pane].fill, 6);
    EXPECT_EQ(e.item->frozenPanes[pane].doorType, 2);
    // Key "3": the fixture's counter was 2.
    const CDoorOrderObject* door = e.item->doors.map.get(QStringLiteral("3"));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->doorNumber, QString::number(e.item->frozenPanes[pane].number));
    EXPECT_EQ(door->systemName, QStringLiteral("Front"));
    // 16 is the system's left overlap 7 plus right overlap 9 added to the pane's glass width.
    EXPECT_EQ(door->width, e.item->frozenPanes[pane].glassWidth + 16);
    EXPECT_EQ(door->leftLeaf.verticalCount, 1);
    EXPECT_GT(door->leftLeaf.verticalFromFrame[0], 0);
    ASSERT_NE(door->doorAnswers.find(QStringLiteral("Letterbox")), nullptr);
    // The system offers "Yes,No" for Letterbox, but the stored answer is "Not Required" because
    // the sheet never set it.
    EXPECT_EQ(*door->doorAnswers.find(QStringLiteral("Letterbox")), QStringLiteral("Not Required"));
    EXPECT_EQ(e.item->glass.get(QStringLiteral("0"))->kind, CGlassUpdateObject::DoorGlass);
    // A bar row named after the pane number lists the one left vertical bar in the dialog.
    EXPECT_GE(test::rowOf(dlg, QStringLiteral("Dr%1 - LeftVB1").arg(e.item->frozenPanes[pane].number)), 0);
    EXPECT_TRUE(dlg.canvas()->drawing().contains(QStringLiteral("Open In Left Hung")));

    // Edit: Cancel keeps the door as stored.
    const CDoorOrderObject before = *door;
    auto cancelEdit = rightClick("optionEditDoor", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Order Parameter Dialog"));
        EXPECT_EQ(child<QComboBox>(d, "doorSystemCombo")->currentText(), QStringLiteral("Front"));
        EXPECT_EQ(child<QSpinBox>(d, "verticalLeft")->value(), 1);
        // Changing the count to 3 then cancelling must not reach the stored door.
        child<QSpinBox>(d, "verticalLeft")->setValue(3);
        return test::pressCancel(d);
    });
    dlg.rightClickAt(centre(e.item->frozenPanes[pane]));
    EXPECT_EQ(door->leftLeaf.verticalCount, before.leftLeaf.verticalCount);

    // Removal asks nothing more, so any further dialog is rejected.
    auto remove = rightClick("optionRemoveDoor", [](QDialog&) { return int(QDialog::Rejected); });
    dlg.rightClickAt(centre(e.item->frozenPanes[pane]));
    // Removal clears the door fill, empties the doors map and puts the fixture's default fixed
    // glass back.
    EXPECT_EQ(e.item->frozenPanes[pane].fill, 0);
    EXPECT_TRUE(e.item->doors.map.isEmpty());
    const CGlassUpdateObject* glass = e.item->glass.get(QStringLiteral("0"));
    EXPECT_EQ(glass->kind, CGlassUpdateObject::FixedGlass);
    EXPECT_EQ(glass->glass, QStringLiteral("G4 - Float"));
}

TEST(DoorDialogs, NoDoorSystemAndTooManyBars) {
    test::ScriptedMessages messages;
    DoorEditor e;
    CSystemObject* window = e.systems.windowSystems.map.get(QStringLiteral("1"));
    // The served category is kept to build a second window system later.
    const QString served = window->category1;
    // No door system serves "Garage", so the door option must be refused.
    window->category1 = QStringLiteral("Garage");
    CT9Dlg dlg(*e.item, e.context);
    ASSERT_TRUE(dlg.prepare());
    auto script = rightClick("optionDoor", [](QDialog&) { return int(QDialog::Rejected); });
    dlg.rightClickAt(centre(e.item->frozenPanes[0]));
    // The refusal names the category, the way out of the editor and the
    // page where its door system is made.
    const QString& said = messages.shown.last();
    test::saveMessageShot(said, "i72-door-in-design.png");
    EXPECT_TRUE(said.startsWith(QStringLiteral("Select different system to input the Door.!!\n\nNo door system "
                                               "serves the window category \"Garage\".")))
        << said.toStdString();
    // The three steps must appear in order after the opening line, hence close greater than zero.
    const qsizetype close = said.indexOf(QStringLiteral("1. Close the design editor"));
    const qsizetype page = said.indexOf(QStringLiteral("2. Menu Database, \"System Database\": on page \"Door System\""));
    const qsizetype back = said.indexOf(QStringLiteral("3. Close the System Database"));
    EXPECT_TRUE(close > 0 && close < page && page < back) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("choose \"Garage\"")));
    EXPECT_EQ(e.item->frozenPanes[0].fill, 0);
    // "Change" lists no window system a door system serves: not offered.
    EXPECT_FALSE(said.contains(QStringLiteral("Press \"Change\""))) << said.toStdString();
    // With a default window system of a served category, it is.
    auto other = std::make_unique<CSystemObject>(*window);
    other->category1 = served;
    other->defaultFlag = 1;
    e.systems.windowSystems.map.insert(QStringLiteral("2"), std::move(other));
    auto again = rightClick("optionDoor", [](QDialog&) { return int(QDialog::Rejected); });
    dlg.rightClickAt(centre(e.item->frozenPanes[0]));
    EXPECT_TRUE(messages.shown.last().contains(QStringLiteral("Press \"Change\""))) << messages.shown.last().toStdString();
    EXPECT_EQ(e.item->frozenPanes[0].fill, 0);

    // The sheet refuses more vertical bars than a leaf holds.
    CDoorOrderObject door = newDoor(2, *e.item);
    door.systemName = QStringLiteral("Front");
    door.overrideDefault = 1;
    CDoorOrderSheet sheet(QStringLiteral("Order Parameter Dialog"), door, e.systems, e.materials,
                          QStringLiteral("Shop"), DoorPlace{});
    child<QSpinBox>(sheet, "verticalLeft")->setValue(5);
    // accept refuses five left bars: the result stays Rejected and a message gives the limit of 4.
    sheet.accept();
    EXPECT_EQ(sheet.result(), int(QDialog::Rejected));
    EXPECT_TRUE(messages.shown.last().contains(QLatin1String("at most 4")));
}

// A new door takes the only door system that makes it; while none is
// chosen, OK is greyed and the label beside it says why.
TEST(DoorDialogs, TheOnlyDoorSystemIsChosenAndAGreyedOkSaysWhy) {
    test::ScriptedMessages messages;
    // One row per door setup: whether a second serving system exists, which system is picked at
    // once, and the label text beside OK.
    const struct {
        const char* what;
        int type;
        bool second;         // a second door system serving "Shop"
        const char* chosen;  // empty: none
        QStringList reason;  // in the label beside OK; empty: hidden
    } cases[] = {
        {"one door system", 2, false, "Front", {}},
        {"two door systems", 2, true, "", {"Choose the door system in \"Door System : \" first."}},
        {"none makes a double door opening out", 11, false, "",
         {"No default door system serving \"Shop\" makes this door", "\"Door Type : \" is \"Double\" or \"Both\"",
          "\"Opening : \" is \"Open Out\"", "Press Cancel and choose another door"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DoorEditor e;
        if (c.second) {
            // A copy of "Front" renamed "Back", so two systems serve "Shop" and neither is chosen
            // for the user.
            auto s = std::make_unique<CDoorSystemObject>(*e.systems.doorSystems.map.get(QStringLiteral("1")));
            s->name = QStringLiteral("Back");
            e.systems.doorSystems.add(std::move(s));
        }
        CDoorOrderSheet sheet(QStringLiteral("Door Order Parameter Dialog"), newDoor(c.type, *e.item), e.systems,
                              e.materials, QStringLiteral("Shop"), DoorPlace{30, 50, 800, 2000, 2010});
        // The sheet is shown so the label's isVisible reflects its own state; a widget in an
        // unshown window never reports visible.
        sheet.show();
        auto* ok = child<QDialogButtonBox>(sheet, "buttonBox")->button(QDialogButtonBox::Ok);
        auto* reason = child<QLabel>(sheet, "okReason");
        EXPECT_EQ(child<QComboBox>(sheet, "doorSystemCombo")->currentText(), QLatin1String(c.chosen));
        EXPECT_EQ(sheet.page()->door().systemName, QLatin1String(c.chosen));
        EXPECT_EQ(ok->isEnabled(), c.reason.isEmpty());
        EXPECT_EQ(reason->isVisible(), !c.reason.isEmpty());
        for (const QString& part : c.reason) EXPECT_TRUE(reason->text().contains(part)) << reason->text().toStdString();
        if (c.type == 11) test::saveShot(sheet, "i72-door-parameters-no-system.png");
        // Only the case with a non-empty chosen name checks the system's values.
        if (*c.chosen) {
            // Chosen at once with the system's values, as a choice by hand gives them.
            EXPECT_EQ(sheet.page()->door().width, 800 + 7 + 9);
            test::saveShot(sheet, "i72-door-parameters.png");
        }
        if (c.second) {
            test::choose(sheet, "doorSystemCombo", QStringLiteral("Back"));
            EXPECT_TRUE(ok->isEnabled());
            EXPECT_FALSE(reason->isVisible());
        }
    }
    // None of the cases may raise a message box; the reasons go into the label.
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(DoorDialogs, UnequalDoorPromptBounds) {
    test::ScriptedMessages messages;
    DoorEditor e;
    // Type 10 is a double door, so the sheet sets where the leaves split.
    CDoorOrderObject door = newDoor(10, *e.item);
    CDoorOrderSheet sheet(QStringLiteral("Door Order Parameter Dialog"), door, e.systems, e.materials,
                          QStringLiteral("Shop"), DoorPlace{30, 50, 800, 2000, 2010});
    test::choose(sheet, "doorSystemCombo", QStringLiteral("Front"));
    // 408 is half the 816 door width.
    EXPECT_EQ(sheet.page()->door().widthFromLeft, 408);
    int low = 0, high = 0;
    // The width prompt's bounds are read before 300 is entered and OK pressed.
    test::ModalScript script([&](QDialog& d) {
        auto* box = child<QSpinBox>(d, "numberEdit");
        low = box->minimum();
        high = box->maximum();
        box->setValue(300);
        return test::pressOk(d);
    });
    // Ticking unequalDoor opens the prompt modally, so the script has run by the next line.
    child<QCheckBox>(sheet, "unequalDoor")->click();
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 815);
    // The entered 300 plus left overlap 7 minus 30 from the DoorPlace gives 277.
    EXPECT_EQ(sheet.page()->door().widthFromLeft, 300 + 7 - 30);
}

TEST(DoorDialogs, AddDoorOpensTheChoiceThroughTimer90) {
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    DoorEditor e;
    // A fresh grid item replaces the fixture's item before the dialog is built, together with the
    // door context flag.
    e.item = test::gridItem({.width = 1000, .height = 2100});
    e.item->systemName = QStringLiteral("Odd");
    e.context.door = true;
    CT9Dlg dlg(*e.item, e.context);
    ASSERT_TRUE(dlg.prepare());
    QStringList opened;
    test::ModalScript script([&](QDialog& d) {
        opened << d.objectName();
        return int(QDialog::Rejected);
    });
    // Firing timer 90 must return true and open the door type picker, which the script rejects.
    EXPECT_TRUE(timers.fire(&dlg, 90));
    EXPECT_EQ(opened, QStringList{QStringLiteral("doorSelectDlg")});

    // "Low Threshold" follows the one pane's door.
    EXPECT_FALSE(child<QPushButton>(dlg, "lowThreshold")->isEnabled());
    addDoor(*e.item, 0, newDoor(2, *e.item));
    // refresh is needed for the button to follow a door added outside the dialog.
    dlg.refresh();
    EXPECT_TRUE(child<QPushButton>(dlg, "lowThreshold")->isEnabled());
    auto remove = rightClick("optionRemoveDoor", [](QDialog&) { return int(QDialog::Rejected); });
    dlg.rightClickAt(centre(e.item->frozenPanes[0]));
    EXPECT_FALSE(child<QPushButton>(dlg, "lowThreshold")->isEnabled());
}

}  // namespace
}  // namespace qel
