/*
 * Tests COrderSheet, the order parameter sheet shared by the folding door, horizontal slider,
 * patio and vertical slider families, and runOrderSheet, which runs it as a modal over a stored
 * item. The OrderSheets fixture starts a workspace and adds systems and two materials to it. Tests
 * set widgets by object name, read and edit the property list through its model, and compare
 * serialized bytes to show what the sheet left alone. Values are checked on accept and on Apply;
 * Cancel returns the item as stored unless an Apply has already written into it.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/Problems.h"
#include "data/FamilyOrderItems.h"
#include "data/MaterialDoc.h"
#include "data/SystemDoc.h"
#include "design/ui/PropertyList.h"
#include "orderentry/ui/OrderSheetDlg.h"
#include "orders/WorkspaceFixture.h"
#include "orders/ui/ViewOrderDlg.h"
#include "platform/Archive.h"
#include "support/DialogScript.h"
#include "support/Shots.h"
#include "takeoff/LeafGeometry.h"

namespace qel::orderentry {
namespace {

using orders::ItemFamily;

// Serializes a clone, not the item itself, so that equal strings show the stored state is
// unchanged.
std::string bytesOf(const CFamilyOrderItem& item) {
    auto copy = item.clone();
    ArchiveWriter w;
    copy->serialize(w);
    return w.takeBytes();
}

class OrderSheets : public test::OrderWorkspaces {
protected:
    // Two folding door systems, one with no opening and one "Open In", with different outer
    // cuttings; two slider systems; a patio system; a vertical slider; and one glass and one cill
    // material.
    void SetUp() override {
        OrderWorkspaces::SetUp();
        ws = start(QStringLiteral("root"), {"Smith"});
        auto* systems = ws->document<CSystemDoc>(DataFileKind::System);
        auto fd = std::make_unique<CFoldingDoorSystemObject>();
        fd->name = "FD Square";
        fd->outer.topWidthThickness = 60;
        fd->outer.heightThickness = 70;
        fd->outerCutting = "Square";
        systems->foldingDoorSystems.add(std::move(fd));
        auto fd2 = std::make_unique<CFoldingDoorSystemObject>();
        fd2->name = "FD Mitre";
        fd2->outerCutting = "Mitre";
        fd2->opening = "Open In";
        systems->foldingDoorSystems.add(std::move(fd2));
        for (const char* name : {"SG A", "SG B"}) {
            auto sg = std::make_unique<CSecGlzSystemObject>();
            sg->name = name;
            // The answers are comma-separated, so "SG A lock" is the first answer and "Other" the
            // second, as the double-click test offers.
            sg->ventQuestions.set("Lock", QString(name) + " lock,Other");
            // name[3] is the letter after "SG ", so SG A gets a top rail of 30 and SG B gets 45.
            sg->rails.topRailThickness = name[3] == 'A' ? 30 : 45;
            systems->secGlzSystems.add(std::move(sg));
        }
        auto p = std::make_unique<CPatioSystemObject>();
        p->name = "P A";
        // The patio system marks style "2-SD" as unavailable; that style is used to show an empty
        // system list.
        p->styleAvailability.set("2-SD", "No");
        systems->patioSystems.add(std::move(p));
        auto vs = std::make_unique<CVerSldrSystemObject>();
        vs->name = "VS A";
        vs->outer.heightThickness = 50;
        systems->verSldrSystems.add(std::move(vs));

        auto* materials = ws->document<CMaterialDoc>(DataFileKind::Material);
        auto glass = std::make_unique<CMaterialObject>();
        glass->code = "G4";
        glass->description = "Float 4mm";
        glass->materialCategory = "Glass";
        glass->weightPerMetre = 10;
        // One glass in the "Glass" category; the sheet lists it as "G4 - Float 4mm", the door
        // glass that valid items take.
        materials->materials.insert("1", std::move(glass));
        auto cill = std::make_unique<CMaterialObject>();
        cill->code = "C150";
        cill->description = "Cill";
        cill->materialCategory = "Cill";
        // The cill's thickness of 150 appears in its combo entry and is copied into
        // cillThicknessEdit when chosen.
        cill->thickness = 150;
        materials->materials.insert("2", std::move(cill));
    }

    // The style used for a new item of each family; the vertical slider and the families outside
    // this sheet get an empty style.
    static QString styleOf(ItemFamily f) {
        switch (f) {
            case ItemFamily::FoldingDoor: return "330";
            case ItemFamily::HorizontalSlider: return "30SFS";
            case ItemFamily::Patio: return "2-SS";
            case ItemFamily::VerticalSlider:
            case ItemFamily::Design:
            case ItemFamily::OrderLines: break;
        }
        return {};
    }
    // The system that each family's tests choose by name.
    static QString systemOf(ItemFamily f) {
        switch (f) {
            case ItemFamily::FoldingDoor: return "FD Square";
            case ItemFamily::HorizontalSlider: return "SG A";
            case ItemFamily::Patio: return "P A";
            case ItemFamily::VerticalSlider: return "VS A";
            case ItemFamily::Design:
            case ItemFamily::OrderLines: break;
        }
        return {};
    }
    // Qt's setText does not emit editingFinished, and the sheet recalculates on that signal, so it
    // is emitted by hand.
    static void setText(QWidget& d, const char* name, const QString& text) {
        auto* e = test::child<QLineEdit>(d, name);
        e->setText(text);
        emit e->editingFinished();
    }
    // Every item text of a combo, the empty entry included; a missing combo gives an empty list.
    static QStringList entries(QWidget& d, const char* name) {
        QStringList out;
        QComboBox* c = test::comboOf(d, name);
        for (int i = 0; c && i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // The first QTableView child is the property list.
    static QTableView* listOf(QWidget& d) { return d.findChild<QTableView*>(); }
    // Property names are in column 1 and values in column 0; -1 means the property is not listed.
    static int rowOf(QWidget& d, const QString& property) {
        QAbstractItemModel* m = listOf(d)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data().toString() == property) return r;
        return -1;
    }
    static QString valueOf(QWidget& d, const QString& property) {
        const int r = rowOf(d, property);
        return r < 0 ? QString() : listOf(d)->model()->index(r, 0).data().toString();
    }
    static void editRow(QWidget& d, const QString& property, const QString& text) {
        const int r = rowOf(d, property);
        ASSERT_GE(r, 0) << property.toStdString();
        // ASSERT_GE returns only from this helper, so a missing row fails the test without making
        // the edit.
        listOf(d)->model()->setData(listOf(d)->model()->index(r, 0), text);
        QCoreApplication::sendPostedEvents();  // the list hands edits on once the model is done
    }

    std::unique_ptr<app::CDataWorkspace> ws;
    const ItemFamily families[4] = {ItemFamily::FoldingDoor, ItemFamily::HorizontalSlider, ItemFamily::Patio,
                                    ItemFamily::VerticalSlider};
};

// Each case changes one value on a fresh item with its family's system chosen. Accept must then
// stay Rejected, show the message and leave the item's bytes unchanged. The "height 0" case sets
// the text without the editingFinished signal, so only the check on accept can catch it.
TEST_F(OrderSheets, OkRefusesInvalidValuesOnEveryFamily) {
    struct Case {
        const char* what;
        std::function<void(QWidget&)> change;
        bool onlyFoldingDoor = false;
    };
    const Case cases[] = {
        {"width 0", [](QWidget& d) { setText(d, "widthEdit", "0"); }},
        {"height 0", [](QWidget& d) { test::child<QLineEdit>(d, "heightEdit")->setText("0"); }},
        {"quantity 0", [](QWidget& d) { setText(d, "quantityEdit", "0"); }},
        {"quantity 101", [](QWidget& d) { setText(d, "quantityEdit", "101"); }},
        {"width text", [](QWidget& d) { setText(d, "widthEdit", "wide"); }},
        {"no system", [](QWidget& d) { test::choose(d, "systemCombo", ""); }},
        {"no glass", [](QWidget& d) { test::comboOf(d, "glassCombo")->setCurrentIndex(-1); }},
        {"no outer cutting", [](QWidget& d) { test::comboOf(d, "outerCuttingCombo")->setCurrentIndex(-1); }, true},
    };
    for (ItemFamily f : families) {
        for (const Case& c : cases) {
            // Outer cutting exists only on the folding door page.
            if (c.onlyFoldingDoor && f != ItemFamily::FoldingDoor) continue;
            auto item = orders::newFamilyItem(f, styleOf(f));
            const std::string before = bytesOf(*item);
            COrderSheet d(f, *ws, *item);
            test::choose(d, "systemCombo", systemOf(f));
            messages.shown.clear();
            c.change(d);
            d.accept();
            EXPECT_EQ(d.result(), QDialog::Rejected) << c.what << " " << int(f);
            EXPECT_TRUE(messages.shown.contains("Input valid values to continue. !!!")) << c.what << " " << int(f);
            EXPECT_EQ(bytesOf(*item), before);
        }
        // And the sound values pass.
        auto item = orders::newFamilyItem(f, styleOf(f));
        COrderSheet d(f, *ws, *item);
        test::choose(d, "systemCombo", systemOf(f));
        setText(d, "quantityEdit", "100");
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted) << int(f);
        EXPECT_EQ(d.item().quantity, 100);
        EXPECT_EQ(d.item().systemName, systemOf(f));
        // Without a choice, the door glass is the only glass, written as code and description.
        EXPECT_EQ(d.item().doorGlass, "G4 - Float 4mm");
    }
}

// The folding door sheet filters its systems by opening, and the outer cutting choices depend on
// the chosen system.
TEST_F(OrderSheets, SystemsOfferedAndFoldingDoorChoices) {
    auto fd = orders::newFamilyItem(ItemFamily::FoldingDoor, "330");
    COrderSheet d(ItemFamily::FoldingDoor, *ws, *fd);
    EXPECT_EQ(d.windowTitle(), "Folding Door Order Parameter Dialog");
    EXPECT_EQ(test::child<QLabel>(d, "styleLabel")->text(), "Folding Door Style : 330");
    // With no opening chosen only FD Square matches; "Open In" swaps it for FD Mitre, which is
    // listed with a leading blank entry.
    EXPECT_EQ(entries(d, "systemCombo"), QStringList({"", "FD Square"}));
    test::choose(d, "openingCombo", "Open In");
    EXPECT_EQ(entries(d, "systemCombo"), QStringList({"", "FD Mitre"}));
    test::choose(d, "systemCombo", "FD Mitre");
    // The Mitre system offers three cuttings and preselects "Mitre"; the Square system offers only
    // the two that begin with Square.
    EXPECT_EQ(entries(d, "outerCuttingCombo"), QStringList({"Mitre", "Square", "Mitre Top, Square Bottom"}));
    EXPECT_EQ(test::comboOf(d, "outerCuttingCombo")->currentText(), "Mitre");
    test::choose(d, "openingCombo", "Open Out");
    test::choose(d, "systemCombo", "FD Square");
    EXPECT_EQ(entries(d, "outerCuttingCombo"), QStringList({"Square", "Mitre Top, Square Bottom"}));

    const QImage plain = test::child<QLabel>(d, "stylePicture")->pixmap().toImage();
    // Choosing a mid rail fills 900 from the bottom, makes it editable and changes the style
    // picture.
    test::choose(d, "midRailCombo", "Yes");
    EXPECT_EQ(test::child<QLineEdit>(d, "midRailFromBottomEdit")->text(), "900");
    EXPECT_FALSE(test::child<QLineEdit>(d, "midRailFromBottomEdit")->isReadOnly());
    EXPECT_NE(test::child<QLabel>(d, "stylePicture")->pixmap().toImage(), plain);
    // Cill entries read "code - description - thickness", and choosing one copies the thickness
    // into cillThicknessEdit.
    test::choose(d, "cillCombo", "C150 - Cill - 150");
    EXPECT_EQ(test::child<QLineEdit>(d, "cillThicknessEdit")->text(), "150");
    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const auto& out = static_cast<const CFoldingDoorOrderObject&>(d.item());
    EXPECT_EQ(out.midRailChoice, "Yes");
    EXPECT_EQ(out.midRailFromBottom, 900.0);
    EXPECT_EQ(out.outerCutting, "Square");
    EXPECT_EQ(out.cillThickness, 150);

    // A style every patio system refuses leaves only the empty entry.
    auto p = orders::newFamilyItem(ItemFamily::Patio, "2-SD");
    COrderSheet ps(ItemFamily::Patio, *ws, *p);
    EXPECT_EQ(entries(ps, "systemCombo"), QStringList({""}));
}

// The mullion rows appear only after a system is chosen; their values come from GetSGDefMullionWFL
// for the style and width, 3000 on a new item.
TEST_F(OrderSheets, SliderPositionsFollowSystemWidthAndEdits) {
    auto item = orders::newFamilyItem(ItemFamily::HorizontalSlider, "30SFS");
    COrderSheet d(ItemFamily::HorizontalSlider, *ws, *item);
    EXPECT_EQ(rowOf(d, "M1 from Left"), -1);
    test::choose(d, "systemCombo", "SG A");
    const auto* sg = ws->document<CSystemDoc>(DataFileKind::System)->secGlzSystems.map.get("1");
    Problems problems;
    const MullionLayout layout = GetSGDefMullionWFL("30SFS", 3000, *sg, problems);
    // The item stores mullion positions from index 0, while the layout's index 1 is the row "M1
    // from Left", as the final check also shows.
    EXPECT_EQ(valueOf(d, "M1 from Left"), QString::number(layout.positions[1], 'f', 0));
    // The Lock row defaults to the first answer of the system's vent question, and the top rail
    // shows the system's 30.
    EXPECT_EQ(valueOf(d, "Lock"), "SG A lock");
    EXPECT_EQ(test::child<QLineEdit>(d, "topRailEdit")->text(), "30");

    const double m1 = layout.positions[1];
    editRow(d, "M1 from Left", QString::number(m1 + 50, 'f', 0));
    EXPECT_EQ(valueOf(d, "M1 from Left"), QString::number(m1 + 50, 'f', 0));
    messages.shown.clear();
    // An edit to 0 is refused with one message, and the row keeps the previous accepted value of
    // m1 + 50.
    editRow(d, "M1 from Left", "0");
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(valueOf(d, "M1 from Left"), QString::number(m1 + 50, 'f', 0));

    // A new width lays the mullions out afresh from the layout function, replacing the hand edit.
    setText(d, "widthEdit", "2400");
    const MullionLayout narrow = GetSGDefMullionWFL("30SFS", 2400, *sg, problems);
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(valueOf(d, "M1 from Left"), QString::number(narrow.positions[1], 'f', 0));
    test::saveShot(d, "i71-order-sheet-slider.png");

    editRow(d, "Door Reference", "Kitchen");
    editRow(d, "Additional Labour", "0.5");
    d.accept();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const auto& out = static_cast<const CSecGlzOrderObject&>(d.item());
    EXPECT_EQ(out.reference, "Kitchen");
    // The labour typed as 0.5 is stored as 0.0.
    EXPECT_EQ(out.additionalLabour, 0.0);
    EXPECT_EQ(out.width, 2400);
    EXPECT_DOUBLE_EQ(out.mullionPositions[0], narrow.positions[1]);
}

// The sheet works on a copy of the item: both the Cancel button and a close through Esc give
// Cancel and the same bytes. OK copies the sheet's item back.
TEST_F(OrderSheets, CancelLeavesTheItemAsStored) {
    auto item = orders::newFamilyItem(ItemFamily::HorizontalSlider, "30SFS");
    item->systemName = "SG A";
    static_cast<CSecGlzOrderObject&>(*item).ventAnswers.set("Lock", "Chosen");
    const std::string before = bytesOf(*item);
    for (bool esc : {false, true}) {
        test::ModalScript script([&](QDialog& dlg) {
            test::choose(dlg, "systemCombo", "SG B");
            setText(dlg, "widthEdit", "1800");
            // Returning Rejected without pressing a button plays the Escape close.
            return esc ? QDialog::Rejected : test::pressCancel(dlg);
        });
        EXPECT_EQ(runOrderSheet(ItemFamily::HorizontalSlider, *ws, *item, nullptr), orders::SheetResult::Cancel);
        EXPECT_EQ(bytesOf(*item), before);
    }
    // OK hands the copy back.
    test::ModalScript script([&](QDialog& dlg) {
        test::choose(dlg, "systemCombo", "SG B");
        dlg.accept();
        return dlg.result();
    });
    EXPECT_EQ(runOrderSheet(ItemFamily::HorizontalSlider, *ws, *item, nullptr), orders::SheetResult::Ok);
    EXPECT_EQ(item->systemName, "SG B");
    // Changing the system resets the Lock answer to the new system's first answer, replacing
    // "Chosen".
    EXPECT_EQ(*static_cast<CSecGlzOrderObject&>(*item).ventAnswers.find("Lock"), "SG B lock");
}

// Apply writes what is shown into the item and keeps it through a later
// Cancel; what was changed after the Apply is not kept.
TEST_F(OrderSheets, ApplyKeepsWhatItWroteThroughCancel) {
    auto item = orders::newFamilyItem(ItemFamily::HorizontalSlider, "30SFS");
    item->systemName = "SG A";
    test::ModalScript script([&](QDialog& dlg) {
        messages.shown.clear();
        // An invalid width makes Apply refuse with the message and write nothing.
        setText(dlg, "widthEdit", "abc");
        test::child<QPushButton>(dlg, "applyButton")->click();
        EXPECT_EQ(messages.shown, QStringList({"Input valid values to continue. !!!"}));
        setText(dlg, "widthEdit", "1800");
        // A valid Apply writes 1800 into the item; the width and system changed after it are lost
        // on Cancel, and the result is Ok because something was applied.
        test::child<QPushButton>(dlg, "applyButton")->click();
        setText(dlg, "widthEdit", "2100");
        test::choose(dlg, "systemCombo", "SG B");
        return test::pressCancel(dlg);
    });
    EXPECT_EQ(runOrderSheet(ItemFamily::HorizontalSlider, *ws, *item, nullptr), orders::SheetResult::Ok);
    EXPECT_EQ(item->width, 1800);
    EXPECT_EQ(item->systemName, "SG A");
}

// The vertical slider page shows style "VS" for an empty style code and is the only page that
// shows the override check.
TEST_F(OrderSheets, VerticalSliderDropAndHeightWithoutSystem) {
    auto item = orders::newFamilyItem(ItemFamily::VerticalSlider, "");
    {
        COrderSheet d(ItemFamily::VerticalSlider, *ws, *item);
        EXPECT_EQ(test::child<QLabel>(d, "styleLabel")->text(), "Vertical Slider Style : VS");
        EXPECT_FALSE(test::child<QCheckBox>(d, "overrideCheck")->isHidden());
        test::choose(d, "systemCombo", "VS A");
        // Toggling the equal glass check off and on makes the sheet recompute; the drop is the
        // rounded equal-glass drop for height 2000 and is read-only.
        test::child<QCheckBox>(d, "equalGlassCheck")->setChecked(false);
        test::child<QCheckBox>(d, "equalGlassCheck")->setChecked(true);
        setText(d, "heightEdit", "2000");
        const auto* vs = ws->document<CSystemDoc>(DataFileKind::System)->verSldrSystems.map.get("1");
        EXPECT_EQ(test::child<QLineEdit>(d, "dropEdit")->text(),
                  QString::number(std::lround(GetVSEqualGlassDropHeight(2000, *vs))));
        EXPECT_TRUE(test::child<QLineEdit>(d, "dropEdit")->isReadOnly());
        test::choose(d, "glassCombo", "G4 - Float 4mm");
        // Once a glass is chosen, its weight field is read-only.
        EXPECT_TRUE(test::child<QLineEdit>(d, "glassWeightEdit")->isReadOnly());
    }
    const std::string before = bytesOf(*item);
    test::ModalScript script([&](QDialog& dlg) {
        test::choose(dlg, "systemCombo", "");  // the only system, chosen at once, taken back
        setText(dlg, "heightEdit", "1500");
        // Returns the dialog's result without accepting; run with no system, runOrderSheet then
        // reports Discarded with the "System not selected" message and leaves the bytes unchanged.
        return dlg.result();
    });
    messages.shown.clear();
    EXPECT_EQ(runOrderSheet(ItemFamily::VerticalSlider, *ws, *item, nullptr), orders::SheetResult::Discarded);
    EXPECT_EQ(messages.shown, QStringList({"System not selected.!!\nData incorrect"}));
    EXPECT_EQ(bytesOf(*item), before);

    // The other pages hide "Overide Default".
    auto fd = orders::newFamilyItem(ItemFamily::FoldingDoor, "330");
    COrderSheet d(ItemFamily::FoldingDoor, *ws, *fd);
    EXPECT_TRUE(test::child<QCheckBox>(d, "overrideCheck")->isHidden());
}

// A new item with one system to choose from for its style takes it, the
// folding door's filters along; with two the user chooses.
TEST_F(OrderSheets, TheOnlySystemIsChosenForANewItem) {
    auto* systems = ws->document<CSystemDoc>(DataFileKind::System);
    // Opens a fresh sheet for the family and checks that the item's system matches the combo's
    // current text.
    const auto onlyOffered = [&](ItemFamily f) {
        auto item = orders::newFamilyItem(f, styleOf(f));
        COrderSheet d(f, *ws, *item);
        EXPECT_EQ(d.item().systemName, test::comboOf(d, "systemCombo")->currentText()) << int(f);
        return d.item().systemName;
    };
    // With two folding door systems and two slider systems, nothing is chosen for the user.
    EXPECT_EQ(onlyOffered(ItemFamily::FoldingDoor), "");  // "FD Square" and "FD Mitre"
    EXPECT_EQ(onlyOffered(ItemFamily::HorizontalSlider), "");
    // Removing key "1" of the folding doors and key "2" of the sliders leaves a single system in
    // each family; choosing it shows no message.
    systems->foldingDoorSystems.map.remove("1");
    systems->secGlzSystems.map.remove("2");
    messages.shown.clear();
    const struct {
        ItemFamily family;
        const char* system;
    } cases[] = {{ItemFamily::FoldingDoor, "FD Mitre"},
                 {ItemFamily::HorizontalSlider, "SG A"},
                 {ItemFamily::Patio, "P A"},
                 {ItemFamily::VerticalSlider, "VS A"}};
    for (const auto& c : cases) EXPECT_EQ(onlyOffered(c.family), c.system) << int(c.family);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();

    // The folding door shows its filters and values as a choice by hand would.
    auto fd = orders::newFamilyItem(ItemFamily::FoldingDoor, "330");
    COrderSheet d(ItemFamily::FoldingDoor, *ws, *fd);
    // The auto-chosen FD Mitre also sets the opening to "Open In" and the cutting to "Mitre", so
    // the new item is accepted as it stands.
    EXPECT_EQ(test::comboOf(d, "openingCombo")->currentText(), "Open In");
    EXPECT_EQ(test::comboOf(d, "outerCuttingCombo")->currentText(), "Mitre");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // A style the one system refuses leaves the choice empty.
    auto p = orders::newFamilyItem(ItemFamily::Patio, "2-SD");
    COrderSheet ps(ItemFamily::Patio, *ws, *p);
    EXPECT_EQ(ps.item().systemName, "");
}

}  // namespace
}  // namespace qel::orderentry

namespace qel::orderentry {
namespace {

// Add opens the style library and then the sheet; View opens the sheet on the stored item. The
// count of opened dialogs tells the add's sheet (second) from the view's (third).
TEST_F(OrderSheets, ItemListAddsAndViewsThroughTheRegisteredEditors) {
    ws->orders()->currentOrderNumber = QStringLiteral("1");
    auto om = manage(*ws);
    orders::CViewOrderDlg list(*ws, om);
    QStringList opened;
    test::ModalScript script([&](QDialog& dlg) {
        opened << dlg.windowTitle();
        if (auto* tree = dlg.findChild<QTreeWidget*>("styleTree")) {
            tree->setCurrentItem(tree->findItems("330", Qt::MatchExactly | Qt::MatchRecursive).first());
            // The library's timers are fired after the style is picked and before styleButton1 is
            // clicked.
            timers.fireAll();
            test::child<QToolButton>(dlg, "styleButton1")->click();
            return dlg.result();
        }
        if (opened.size() == 2) {
            // A new item from the library starts with width 3000.
            EXPECT_EQ(test::child<QLineEdit>(dlg, "widthEdit")->text(), "3000");
            test::choose(dlg, "systemCombo", "FD Square");
            setText(dlg, "heightEdit", "2150");
            dlg.accept();
        } else {
            // "View": the item as stored; Cancel after another system keeps it.
            EXPECT_EQ(test::child<QLineEdit>(dlg, "heightEdit")->text(), "2150");
            EXPECT_EQ(test::comboOf(dlg, "systemCombo")->currentText(), "FD Square");
            test::choose(dlg, "openingCombo", "Open In");
            test::choose(dlg, "systemCombo", "FD Mitre");
            dlg.reject();
        }
        return dlg.result();
    });
    test::child<QPushButton>(list, "addFDoorButton")->click();
    COrderObject& order = *ws->orders()->orders.map.get("1");
    CFoldingDoorOrderObject* added = order.foldingDoorItems.map.get("1");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->styleCode, "330");
    // The added item's reference is built from the family prefix and the style code.
    EXPECT_EQ(added->reference, "FD:330");
    EXPECT_EQ(added->width, 3000);
    EXPECT_EQ(added->height, 2150);
    EXPECT_EQ(added->systemName, "FD Square");

    const std::string stored = bytesOf(*added);
    list.selectRow(0);
    test::child<QPushButton>(list, "viewButton")->click();
    EXPECT_EQ(opened, QStringList({"View Folding Door Library", "Folding Door Order Parameter Dialog",
                                   "Folding Door Order Parameter Dialog"}));
    // Rejecting the View sheet after changing opening and system leaves the stored item's bytes
    // unchanged.
    EXPECT_EQ(bytesOf(*order.foldingDoorItems.map.get("1")), stored);
}

}  // namespace
}  // namespace qel::orderentry

namespace qel::orderentry {
namespace {

// A double-click on a question row opens an answer dialog filled from the system's vent question;
// the chosen answer becomes the row's value.
TEST_F(OrderSheets, DoubleClickAnswersWithTheFamilysCode) {
    auto item = orders::newFamilyItem(ItemFamily::HorizontalSlider, "30SFS");
    COrderSheet d(ItemFamily::HorizontalSlider, *ws, *item);
    test::choose(d, "systemCombo", "SG A");
    QStringList offered;
    test::ModalScript script([&](QDialog& dlg) {
        QComboBox* c = test::comboOf(dlg, "answerCombo");
        for (int i = 0; c && i < c->count(); ++i) offered << c->itemText(i);
        test::choose(dlg, "answerCombo", "Other");
        dlg.accept();
        return dlg.result();
    });
    emit listOf(d)->doubleClicked(listOf(d)->model()->index(rowOf(d, "Lock"), 0));
    // The list came from the slider system's vent question, so the code was "SG-VQ".
    EXPECT_TRUE(offered.contains("SG A lock")) << offered.join(",").toStdString();
    EXPECT_EQ(valueOf(d, "Lock"), "Other");

    // A folding door's answers are shown only.
    auto fd = orders::newFamilyItem(ItemFamily::FoldingDoor, "330");
    // A folding door's in-piece question "Seal" is listed, but a double-click on it opens no
    // answer dialog, so nothing is offered.
    fd->inPieceQuestions.add(std::make_unique<CMatInPieceQObject>());
    fd->inPieceQuestions.map.get("1")->question = "Seal";
    COrderSheet f(ItemFamily::FoldingDoor, *ws, *fd);
    offered.clear();
    emit listOf(f)->doubleClicked(listOf(f)->model()->index(rowOf(f, "Seal"), 0));
    EXPECT_TRUE(offered.isEmpty());
}

// A stored system that is no longer offered leaves the combo at index -1; the stored mullion
// position is still shown, and accept is refused.
TEST_F(OrderSheets, StoredSystemNotOfferedShowsNoSelection) {
    auto item = orders::newFamilyItem(ItemFamily::HorizontalSlider, "30SFS");
    auto& sg = static_cast<CSecGlzOrderObject&>(*item);
    sg.systemName = "Gone";
    sg.mullionPositions[0] = 1234;
    COrderSheet d(ItemFamily::HorizontalSlider, *ws, *item);
    EXPECT_EQ(test::comboOf(d, "systemCombo")->currentIndex(), -1);
    EXPECT_EQ(valueOf(d, "M1 from Left"), "1234");
    messages.shown.clear();
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(messages.shown, QStringList({"Input valid values to continue. !!!"}));
}

}  // namespace
}  // namespace qel::orderentry
