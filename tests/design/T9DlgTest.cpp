/*
 * Tests the design editor CT9Dlg end to end on an Editor fixture. prepare() freezes the item and
 * fills the title, order notes, property rows and canvas. Edits are then made through property
 * rows, buttons and canvas clicks. Accept and reject both write the two pictures and the notes
 * back. Further tests cover the system change list, picture-name handling, a missing system that
 * leaves the item's bytes unchanged, and the editors registered for the order item list.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "DesignFixture.h"
#include "EditorFixture.h"
#include "data/MaterialObject.h"
#include "data/OrderObject.h"
#include "data/SystemDoc.h"
#include "design/DesignOperations.h"
#include "design/ui/T9Dlg.h"
#include "orders/ui/OrderItemEditors.h"
#include "support/DialogScript.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::child;
using test::Editor;
using test::edit;
using test::rowOf;

TEST(DesignEditor, OpensFrozenWithTitleAndRows) {
    test::ScriptedMessages messages;
    Editor e;
    CT9Dlg dlg(*e.item, e.context);
    ASSERT_TRUE(dlg.prepare());
    EXPECT_EQ(e.item->frozen, 1);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Design - Order No : 7 - Customer : Smith - Order Reference : Kitchen"));
    EXPECT_EQ(child<QPlainTextEdit>(dlg, "orderNotes")->toPlainText(), QStringLiteral("Line one\nLine two"));
    EXPECT_GE(rowOf(dlg, QStringLiteral("M2 from Left")), 0);
    EXPECT_GE(rowOf(dlg, QStringLiteral("T1 Drop")), 0);
    EXPECT_TRUE(dlg.canvas()->drawing().contains(QStringLiteral("V1")));
    // Every editor command is bound in this program, the last being "U Value".
    EXPECT_TRUE(child<QPushButton>(dlg, "uValue")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(dlg, "checkWindow")->isEnabled());

    // Quantity is held between 1 and 100: 0 becomes 1 and 250 becomes 100.
    edit(dlg, QStringLiteral("Quantity"), QStringLiteral("0"));
    EXPECT_EQ(e.item->quantity, 1);
    edit(dlg, QStringLiteral("Quantity"), QStringLiteral("250"));
    EXPECT_EQ(e.item->quantity, 100);

    // Equal mullions on the fixture item give 673 and 1327, which sum to 2000, and the property
    // row is refreshed to match.
    child<QPushButton>(dlg, "equalMullions")->click();
    EXPECT_EQ(e.item->mullionSections[0].position, 673);
    EXPECT_EQ(e.item->mullionSections[1].position, 1327);
    EXPECT_EQ(dlg.properties()->rows()[static_cast<std::size_t>(rowOf(dlg, QStringLiteral("M1 from Left")))].value,
              QStringLiteral("673"));

    // A click on the vent turns its opening.
    const PaneRecord& vent = e.item->frozenPanes[1];
    const int before = vent.ventType;
    dlg.canvas()->onLeftClick(QPoint((vent.x1 + vent.x2) / 2, (vent.y1 + vent.y2) / 2));
    // Each left click moves the vent to the next of four opening types, wrapping from 3 back to 0.
    EXPECT_EQ(vent.ventType, (before + 1) % 4);

    child<QPushButton>(dlg, "systemNotes")->click();
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Odd range"));
    child<QPushButton>(dlg, "checkWindow")->click();
    EXPECT_TRUE(messages.shown.last().startsWith(QStringLiteral("Window Correct. !!")));
}

TEST(DesignEditor, RightClickOptionsAndBrickworkRefusal) {
    test::ScriptedMessages messages;
    Editor e;
    CT9Dlg dlg(*e.item, e.context);
    ASSERT_TRUE(dlg.prepare());
    // Picking the single RC option on the fixed pane sets its fill to 5 and draws "RC" on the
    // canvas.
    const char* pick = "optionRcSingle";
    test::ModalScript script([&](QDialog& d) {
        if (d.objectName() != QLatin1String("cashmentCheck")) return int(QDialog::Rejected);
        auto* option = d.findChild<QRadioButton*>(QString::fromLatin1(pick));
        EXPECT_NE(option, nullptr);
        EXPECT_TRUE(option->isEnabled());
        option->setChecked(true);
        d.accept();
        return d.result();
    });
    const PaneRecord& fixed = e.item->frozenPanes[0];
    dlg.rightClickAt(QPoint((fixed.x1 + fixed.x2) / 2, (fixed.y1 + fixed.y2) / 2));
    EXPECT_EQ(e.item->frozenPanes[0].fill, 5);
    EXPECT_TRUE(dlg.canvas()->drawing().contains(QStringLiteral("RC")));

    // Brickwork on any pane blocks a mullion edit, so the position stays 666; a quantity edit
    // still goes through.
    e.item->frozenPanes[3].fill = 7;
    messages.shown.clear();
    edit(dlg, QStringLiteral("M1 from Left"), QStringLiteral("700"));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Please remove the Brickwork before proceeding")});
    EXPECT_EQ(e.item->mullionSections[0].position, 666);
    edit(dlg, QStringLiteral("Quantity"), QStringLiteral("3"));
    EXPECT_EQ(e.item->quantity, 3);
}

// Both OK and Cancel end Accepted and write both pictures; the notes are stored with "\r\n" line
// breaks.
TEST(DesignEditor, OkAndCancelWriteBothPictures) {
    for (bool cancel : {false, true}) {
        test::ScriptedMessages messages;
        Editor e;
        CT9Dlg dlg(*e.item, e.context);
        ASSERT_TRUE(dlg.prepare());
        child<QPlainTextEdit>(dlg, "orderNotes")->setPlainText(QStringLiteral("New\nnote"));
        if (cancel)
            dlg.reject();
        else
            dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << cancel;
        EXPECT_TRUE(e.picture(QStringLiteral("BMP7-1"))) << cancel;
        EXPECT_TRUE(e.picture(QStringLiteral("BMPRA7-1"))) << cancel;
        EXPECT_EQ(e.order.customerNote, QStringLiteral("New\r\nnote"));
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
        // The second picture has no dimensions and labels.
        EXPECT_TRUE(dlg.drawing(DisplayOption::RemoveVisible).contains(QStringLiteral("M1")));
        EXPECT_FALSE(dlg.drawing(DisplayOption::RemoveAll).contains(QStringLiteral("M1")));
        EXPECT_FALSE(dlg.drawing(DisplayOption::RemoveAll).contains(QStringLiteral("673")));
    }
}

// Each pass has two default systems, one "VS Sash" and one "Window"; the change dialog lists only
// the one in the design's family, leaving out blank entries.
TEST(DesignEditor, ChangeKeepsAVerticalSliderInItsFamily) {
    test::ScriptedMessages messages;
    for (const bool vs : {true, false}) {
        SCOPED_TRACE(vs);
        Editor e;
        CSystemObject* odd = e.systems.windowSystems.map.get(QStringLiteral("1"));
        odd->defaultFlag = 1;
        odd->category1 = vs ? QStringLiteral("VS Sash") : QStringLiteral("Window");
        auto other = std::make_unique<CSystemObject>(test::oddSystem());
        other->name = QStringLiteral("Other");
        other->defaultFlag = 1;
        other->category1 = vs ? QStringLiteral("Window") : QStringLiteral("VS Sash");
        e.systems.windowSystems.map.insert(QStringLiteral("2"), std::move(other));
        QStringList offered;
        test::ModalScript script([&](QDialog& d) {
            QComboBox* systems = test::comboOf(d, "systemCombo");
            for (int i = 0; systems && i < systems->count(); ++i)
                if (!systems->itemText(i).isEmpty()) offered << systems->itemText(i);
            d.reject();
            return d.result();
        });
        CT9Dlg dlg(*e.item, e.context);
        ASSERT_TRUE(dlg.prepare());
        child<QPushButton>(dlg, "changeButton")->click();
        // Only the design's own family is offered.
        ASSERT_EQ(offered.size(), 1);
        EXPECT_TRUE(offered[0].endsWith(QLatin1String("Odd")));
    }
}

// An item without picture names has no pictures: nothing is written, not
// even a file named ".bmp", and nothing is reported.
TEST(DesignEditor, EmptyPictureNamesWriteNothing) {
    test::ScriptedMessages messages;
    Editor e;
    e.item->pictureName.clear();
    e.item->secondPictureName.clear();
    {
        CT9Dlg dlg(*e.item, e.context);
        ASSERT_TRUE(dlg.prepare());
        dlg.accept();
    }
    EXPECT_TRUE(QDir(e.dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(e.dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
}

TEST(DesignEditor, HostilePictureNameAndMissingSystem) {
    test::ScriptedMessages messages;
    Editor e;
    // A name that leads out of the picture folder is not written there; the error message is shown
    // and the second picture is still written.
    e.item->pictureName = QStringLiteral("../BMP7-1");
    {
        CT9Dlg dlg(*e.item, e.context);
        ASSERT_TRUE(dlg.prepare());
        dlg.accept();
    }
    EXPECT_TRUE(messages.shown.contains(QStringLiteral(
        "Error writing file.. Work Order report will be incorrect.!! \nPlease close the program and restart again.")));
    EXPECT_FALSE(QFile::exists(QDir(e.dir.path()).filePath(QStringLiteral("../BMP7-1.bmp"))));
    EXPECT_TRUE(e.picture(QStringLiteral("BMPRA7-1")));

    // With its system gone, prepare() returns false after the scripted dialog is rejected, and the
    // item's serialized bytes are unchanged.
    Editor gone;
    gone.item->systemName = QStringLiteral("Gone");
    const std::string before = test::itemBytes(*gone.item);
    test::ModalScript script([](QDialog& d) {
        d.reject();
        return d.result();
    });
    CT9Dlg dlg(*gone.item, gone.context);
    EXPECT_FALSE(dlg.prepare());
    EXPECT_EQ(test::itemBytes(*gone.item), before);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST(DesignEditor, JoinsTheItemList) {
    // "View" on a design row and "Add Door" find the editor and the basic
    // parameters in the item list's registry.
    const orders::OrderItemEditors& e = orders::orderItemEditors();
    // Each of the four editor entries in the registry holds a callable.
    EXPECT_TRUE(static_cast<bool>(e.designEditor));
    EXPECT_TRUE(static_cast<bool>(e.basicParameters));
    EXPECT_TRUE(static_cast<bool>(e.additionalMaterials));
    EXPECT_TRUE(static_cast<bool>(e.externalMaterials));
}

TEST(DesignEditor, MaterialButtonsOpenTheirDialogs) {
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    Editor e;
    MaterialList common;
    // The context gets a common external material list before prepare(), and each button below is
    // expected to be enabled.
    e.context.commonExternalMaterials = &common;
    CT9Dlg dlg(*e.item, e.context);
    ASSERT_TRUE(dlg.prepare());
    QStringList opened;
    test::ModalScript script([&](QDialog& d) {
        opened << d.objectName();
        return int(QDialog::Rejected);
    });
    for (const char* button : {"additionalMat", "orderAdditional", "orderExternal", "frameMat"}) {
        ASSERT_TRUE(child<QPushButton>(dlg, button)->isEnabled()) << button;
        child<QPushButton>(dlg, button)->click();
    }
    // The two additional-material buttons open the same dialog; the order matches the buttons
    // clicked.
    EXPECT_EQ(opened, (QStringList{"additionalMaterialDlg", "additionalMaterialDlg", "externalMaterialDlg",
                                   "shopFrontMaterialDlg"}));
}

}  // namespace
}  // namespace qel
