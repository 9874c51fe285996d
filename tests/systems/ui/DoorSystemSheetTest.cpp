// The door system editor through its widgets: title, tabs and notes, the
// System page's "Save" and categories, material pages and their totals,
// the low-threshold types, and the question, rule and report variants.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

#include "app/CommandTable.h"
#include "app/DataFiles.h"
#include "data/DoorSystemObject.h"
#include "data/MaterialDoc.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "data/ui/DataWorkspaceFixture.h"
#include "design/ui/CompleteMaterialList.h"
#include "platform/ui/StoredTextEdit.h"
#include "support/DialogScript.h"
#include "support/TestMaterials.h"
#include "systems/door/DoorSheet.h"
#include "systems/door/LowThreshold.h"
#include "systems/door/ui/DoorCategoryDlg.h"
#include "systems/ui/ViewSystemSheet.h"
#include "SystemSheetFixture.h"

namespace qel::systems {
namespace {

using test::child;

// Seven materials are added. R20 and R25 are lengths of 20 and 25; T155 is 15.5; KPMX1 is a
// composite kit; H1 is a piece material; G4 has category "Glass"; G6X has "Glass " with a trailing
// space. Door system "Door A" is stored under key "1" with the counter at 1.
class DoorSheet : public SystemSheetFixture {
public:
    void SetUp() override {
        SystemSheetFixture::SetUp();
        addMaterial("1", "R20", 20, "Rail 20");
        addMaterial("2", "R25", 25, "Rail 25");
        addMaterial("3", "T155", 15.5, "Threshold");
        addMaterial("4", "KPMX1", 0, "Kit,R20,R25");
        // materialInPieces = 1 makes H1 a piece material: length pages refuse it and the glass
        // page lists only it.
        addMaterial("5", "H1", 0, "Handle")->materialInPieces = 1;
        CMaterialObject* g = addMaterial("6", "G4", 4, "Float 4mm");
        g->materialCategory = QStringLiteral("Glass");
        // The trailing space keeps G6X out of the glass combo, which matches "Glass" exactly.
        addMaterial("7", "G6X", 6, "Not glass")->materialCategory = QStringLiteral("Glass ");
        auto s = std::make_unique<CDoorSystemObject>();
        s->name = QStringLiteral("Door A");
        s->pictureName = CDoorSystemObject::pictureNameFor(QStringLiteral("1"));
        // stored points into the document's map, so the tests can read what Save or the browser
        // writes there directly.
        stored = &doc->doorSystems.map.insert(QStringLiteral("1"), std::move(s));
        doc->doorSystems.counter = 1;
    }

    // Adds a window system whose name is its key, and sets the counter to that key, so the counter
    // ends at the last key given.
    void addWindowSystem(const char* key, const char* category) {
        auto w = std::make_unique<CSystemObject>();
        w->name = QLatin1String(key);
        w->category1 = QLatin1String(category);
        doc->windowSystems.map.insert(QLatin1String(key), std::move(w));
        doc->windowSystems.counter = QString::fromLatin1(key).toInt();
    }

    // Runs the sheet on a copy of door system 1 (or a new one under "2").
    std::unique_ptr<CDoorSystemObject> run(const std::function<void(CSystemSheet&)>& script, bool* ok = nullptr,
                                           bool newSystem = false) {
        // The sheet edits this copy, never the stored record itself; a new system starts from
        // defaults with the picture name for key "2".
        auto copy = newSystem ? std::make_unique<CDoorSystemObject>() : std::make_unique<CDoorSystemObject>(*stored);
        if (newSystem) copy->pictureName = CDoorSystemObject::pictureNameFor(QStringLiteral("2"));
        const bool accepted =
            runSheet(doorSheetDesc(), *copy, newSystem ? QStringLiteral("2") : QStringLiteral("1"), script);
        // ok reports whether the sheet was accepted; the edited copy is returned either way.
        if (ok) *ok = accepted;
        return copy;
    }

    // Selects these materials in the page's picker (none: clears it).
    void pick(QWidget& page, std::initializer_list<const char*> codes) {
        auto* picker = pickerOf(page);
        ASSERT_NE(picker, nullptr);
        picker->view()->clearSelection();
        for (const char* code : codes) {
            const int row = picker->model().rowOfKey(keyOf(code));
            ASSERT_GE(row, 0) << code;
            picker->view()->selectionModel()->select(picker->model().index(row, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Lists the codes the picker currently shows, in model order, so filtering by page or category
    // can be checked.
    static QStringList pickerCodes(QWidget& page) {
        QStringList out;
        auto* picker = pickerOf(page);
        for (int r = 0; r < picker->model().rowCount(); ++r) out << picker->model().materialAt(r)->code;
        return out;
    }

    // ClearAndSelect leaves exactly one row selected, unlike pick, which adds rows to the
    // selection.
    static void selectRow(QWidget& w, const char* list, int row) {
        auto* v = child<QAbstractItemView>(w, list);
        v->selectionModel()->select(v->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Returns the display text of a cell in the named list.
    static QString cell(QWidget& w, const char* list, int row, int column) {
        return child<QAbstractItemView>(w, list)->model()->index(row, column).data().toString();
    }
    static int rowsOf(QWidget& w, const char* list) { return child<QAbstractItemView>(w, list)->model()->rowCount(); }

    CDoorSystemObject* stored = nullptr;
};

// The door sheet has 12 pages, a notes button and no identify button. The notes dialog opens on
// the stored text "old", and its accepted text lands in page 0's notes edit and, on OK, in the
// record.
TEST_F(DoorSheet, TitleTabsNotesAndNewSystem) {
    stored->notes = QStringLiteral("old");
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            EXPECT_EQ(sheet.windowTitle(), "System Dialog");
            ASSERT_EQ(sheet.pageCount(), 12);
            const char* captions[] = {"System", "Rail", "Stile", "H Bar / V Bar", "Bead / Drip",
                                      "Door General Questions", "Door-Length Rules", "Door Material Questions",
                                      "Door Material Attachment Rules", "Report Page", "Glass Additional Material",
                                      "Low Threshold List"};
            for (int i = 0; i < 12; ++i) EXPECT_EQ(sheet.pageList()->item(i)->text(), captions[i]);
            EXPECT_NE(sheet.findChild<QPushButton*>(QStringLiteral("notesButton")), nullptr);
            EXPECT_EQ(sheet.findChild<QPushButton*>(QStringLiteral("identifyButton")), nullptr);
            test::ModalScript notes([&](QDialog& d) {
                auto* edit = d.findChild<StoredTextEdit*>();
                EXPECT_EQ(edit->storedText(), "old");
                edit->setPlainText(QStringLiteral("new notes"));
                d.accept();
                return int(QDialog::Accepted);
            });
            sheet.onNotes();
            // After the notes dialog the sheet is on page 1, so page 0 is shown again before its
            // edit is read.
            EXPECT_EQ(sheet.currentPage(), 1);
            sheet.showPage(0);
            EXPECT_EQ(child<StoredTextEdit>(*sheet.page(0), "notesEdit")->storedText(), "new notes");
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(after->notes, "new notes");

    // A new system starts with "Open In" and door type "Both", with empty name and categories;
    // only the typed name is needed to accept it.
    auto added = run(
        [&](CSystemSheet& sheet) {
            EXPECT_EQ(sheet.windowTitle(), "System Dialog");
            QWidget& p = *sheet.page(0);
            EXPECT_EQ(test::comboOf(p, "openingCombo")->currentText(), "Open In");
            EXPECT_EQ(test::comboOf(p, "doorTypeCombo")->currentText(), "Both");
            EXPECT_EQ(textOf(p, "nameEdit"), "");
            EXPECT_EQ(textOf(p, "categoriesEdit"), "");
            type(p, "nameEdit", QStringLiteral("Door B"));
            sheet.accept();
        },
        &ok, true);
    ASSERT_TRUE(ok);
    EXPECT_EQ(added->name, "Door B");
    EXPECT_EQ(added->doorType, "Both");
}

// Save writes labour and glass straight into the stored system, without waiting for OK.
TEST_F(DoorSheet, SaveStoresLabourAndGlassAtOnceAndSurvivesCancel) {
    run([&](CSystemSheet& sheet) {
        QWidget& p = *sheet.page(0);
        // Only exact "Glass" materials, as code - description.
        QComboBox* glass = test::comboOf(p, "doorGlassCombo");
        QStringList entries;
        for (int i = 0; i < glass->count(); ++i) entries << glass->itemText(i);
        EXPECT_EQ(entries, QStringList{"G4 - Float 4mm"});
        type(p, "singleDoorLabour", QStringLiteral("45.5"));
        press(p, "saveButton");
        // "45.5" is refused, with a message naming the field, and nothing reaches the stored
        // system.
        EXPECT_TRUE(messages.shown.last().contains("Single Door Labour")) << messages.shown.last().toStdString();
        EXPECT_EQ(stored->singleDoorLabour, 0);
        type(p, "singleDoorLabour", QStringLiteral("45"));
        glass->setCurrentIndex(0);
        press(p, "saveButton");
        // Whole 45 and the only glass entry are saved at once.
        EXPECT_EQ(messages.shown.last(), "Labour & Glass saved.!!");
        EXPECT_EQ(stored->singleDoorLabour, 45);
        EXPECT_EQ(stored->defaultDoorGlass, "G4 - Float 4mm");
        type(p, "doubleDoorLabour", QStringLiteral("30"));  // not saved: Cancel drops it
        // The answer is scripted before reject, for the confirmation shown on Cancel.
        messages.answer(platform::MsgResult::Yes);
        sheet.reject();
    });
    // Cancel drops the unsaved double door labour, but what Save stored remains.
    EXPECT_EQ(stored->singleDoorLabour, 45);
    EXPECT_EQ(stored->doubleDoorLabour, 0);

    // A decimal labour price is refused on OK, naming the field.
    bool ok = true;
    // Each run copies the stored system again, so the earlier Save's 45 is present. The first
    // accept is refused and the dialog stays open for the corrected 46.
    auto after = run(
        [&](CSystemSheet& sheet) {
            type(*sheet.page(0), "doubleDoorLabour", QStringLiteral("45.5"));
            sheet.accept();
            EXPECT_NE(sheet.result(), QDialog::Accepted);
            EXPECT_TRUE(messages.shown.last().contains("Double Door Labour"));
            type(*sheet.page(0), "doubleDoorLabour", QStringLiteral("46"));
            sheet.accept();
        },
        &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(after->doubleDoorLabour, 46);
    EXPECT_EQ(after->singleDoorLabour, 45);
}

// With no window systems the category button only shows a message, and the categories text is left
// as it was.
TEST_F(DoorSheet, CategoriesNeedWindowSystems) {
    stored->categories = QStringLiteral("X1");
    auto after = run([&](CSystemSheet& sheet) {
        press(*sheet.page(0), "categoryButton");
        EXPECT_EQ(messages.shown.last(), "Please Create System First.!!!");
        EXPECT_EQ(textOf(*sheet.page(0), "categoriesEdit"), "X1");
        sheet.accept();
    });
    EXPECT_EQ(after->categories, "X1");
}

// The window categories include "TS70", " ts70 " (trimmed and with different case), "S70", a blank
// one and "A10". The dialog lists "A10", "S70", "TS70", so the blank one is dropped and the TS70
// pair appears once. The stored "TS70" preselects only that whole name, not "S70".
TEST_F(DoorSheet, CategoryDialogListsFirstCategoriesOnceAndSelectsWholeNames) {
    addWindowSystem("1", "TS70");
    addWindowSystem("2", " ts70 ");
    addWindowSystem("3", "S70");
    addWindowSystem("4", "  ");
    addWindowSystem("5", "A10");
    stored->categories = QStringLiteral("TS70");
    int round = 0;
    auto after = run([&](CSystemSheet& sheet) {
        test::ModalScript dlg([&](QDialog& d) {
            auto* list = child<QListWidget>(d, "categoryList");
            QStringList shown, selected;
            for (int i = 0; i < list->count(); ++i) {
                shown << list->item(i)->text();
                if (list->item(i)->isSelected()) selected << list->item(i)->text();
            }
            ++round;
            if (round == 1) {
                EXPECT_EQ(shown, (QStringList{"A10", "S70", "TS70"}));
                EXPECT_EQ(selected, QStringList{"TS70"});
                // Adding A10 makes the text "A10, TS70": the selected names in list order, joined
                // by ", ".
                list->item(0)->setSelected(true);
                d.accept();
                return int(QDialog::Accepted);
            }
            if (round == 2) {
                EXPECT_EQ(selected, (QStringList{"A10", "TS70"}));
                list->clearSelection();
                // A rejected dialog leaves the text as it was, even though its selection was
                // cleared.
                d.reject();  // closed otherwise: the text stays
                return int(QDialog::Rejected);
            }
            list->clearSelection();
            d.accept();
            return int(QDialog::Accepted);
        });
        QWidget& p = *sheet.page(0);
        press(p, "categoryButton");
        EXPECT_EQ(textOf(p, "categoriesEdit"), "A10, TS70");
        press(p, "categoryButton");
        EXPECT_EQ(textOf(p, "categoriesEdit"), "A10, TS70");
        sheet.accept();
    });
    EXPECT_EQ(after->categories, "A10, TS70");
    // round stays at 2, so the script's final branch never runs.
    EXPECT_EQ(round, 2);
    // OK with nothing selected empties the text.
    const auto entries = doorCategoryEntries(*doc);
    ASSERT_TRUE(entries);
    CDoorCategoryDlg dlg(*entries, QStringLiteral("A10, TS70"));
    child<QListWidget>(dlg, "categoryList")->clearSelection();
    EXPECT_EQ(dlg.categories(), "");
}

TEST_F(DoorSheet, MaterialPagesKeepTotalsAndTheGlassPageOnlyPieces) {
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            // On the rail page R20 then R25 give a total of 45. Removing row 0 (R20) leaves 25.
            // The piece H1 adds no row and shows no message.
            CSystemPage& rail = *show(sheet, "CDoorRailPage");
            EXPECT_FALSE(child<QTreeView>(rail, "topRail")->isColumnHidden(4));  // "Category"
            pick(rail, {"R20"});
            press(rail, "topRailIn");
            pick(rail, {"R25"});
            press(rail, "topRailIn");
            EXPECT_EQ(textOf(rail, "topRailTotal"), "45");
            selectRow(rail, "topRail", 0);
            press(rail, "topRailRemove");
            EXPECT_EQ(textOf(rail, "topRailTotal"), "25");
            pick(rail, {"H1"});  // a piece material is refused silently
            press(rail, "topRailIn");
            EXPECT_EQ(rowsOf(rail, "topRail"), 1);

            CSystemPage& stile = *show(sheet, "CDoorStilePage");
            // Stile lines keep their transfer order and take keys 1 to 3, leaving the counter at
            // 3.
            for (const char* code : {"R25", "R20", "T155"}) {
                pick(stile, {code});
                press(stile, "hingeStileIn");
            }

            // The glass page's picker shows only piece materials, here H1, and still does after
            // choosing category "CAT" and sorting.
            CSystemPage& glass = *show(sheet, "CDoorGlassPage");
            EXPECT_EQ(pickerCodes(glass), QStringList{"H1"});
            auto* picker = pickerOf(glass);
            picker->categories()->setCurrentText(QStringLiteral("CAT"));
            press(*picker, "sortButton");
            EXPECT_EQ(pickerCodes(glass), QStringList{"H1"});
            pick(glass, {"H1"});
            type(glass, "glassPiecesQty", QStringLiteral("3"));
            press(glass, "glassPiecesIn");
            // After a transfer the quantity field resets to 1; the line keeps the 3 typed before
            // it.
            EXPECT_EQ(textOf(glass, "glassPiecesQty"), "1");
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(after->topRail.thickness, 25);
    ASSERT_EQ(after->topRail.materials.map.size(), 1u);
    EXPECT_EQ(after->topRail.materials.map.get(QStringLiteral("1"))->code, "R25");
    ASSERT_EQ(after->hingeStile.materials.map.size(), 3u);
    EXPECT_EQ(after->hingeStile.materials.counter, 3);
    const char* order[] = {"R25", "R20", "T155"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after->hingeStile.materials.map.get(QString::number(i + 1))->code, order[i]);
    EXPECT_EQ(after->hingeStile.thickness, 60);  // 25 + 20 + 15 (the list shows whole numbers)
    ASSERT_EQ(after->piecesPerGlass.map.size(), 1u);
    EXPECT_EQ(after->piecesPerGlass.map.get(QStringLiteral("1"))->quantity, 3);
}

// ------------------------------------------------------------ low thresholds

struct ThresholdCase {
    const char* name;
    std::vector<const char*> picked;
    // Typed total thickness; on Add the row takes the total of the selected materials instead, so
    // 99 becomes 35.50 (20 + 15.5) and 12 becomes 0.00 with nothing selected.
    const char* typedThickness;
    const char* text;
    const char* thickness;
};

class DoorThresholdAdd : public DoorSheet, public ::testing::WithParamInterface<ThresholdCase> {};

// Add lists the selected codes joined by ", ", the total thickness and the frame adjustment, both
// with two decimals. It then clears the type and shows "0.00" in the thickness field.
TEST_P(DoorThresholdAdd, TakesTheTotalOfTheSelectedMaterials) {
    const ThresholdCase c = GetParam();
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            CSystemPage& p = *show(sheet, "CDoorMatLowTresholdPage");
            // The low-threshold picker shows only materials in length.
            EXPECT_EQ(pickerCodes(p).contains("H1"), false);  // only materials in length
            pickerOf(p)->view()->clearSelection();
            for (const char* code : c.picked) {
                auto* picker = pickerOf(p);
                picker->view()->selectionModel()->select(picker->model().index(picker->model().rowOfKey(keyOf(code)), 0),
                                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            type(p, "typeEdit", QStringLiteral("Low"));
            type(p, "totalThicknessEdit", QLatin1String(c.typedThickness));
            type(p, "frameAdjustmentEdit", QStringLiteral("1.5"));
            press(p, "addButton");
            ASSERT_EQ(rowsOf(p, "typeList"), 1);
            EXPECT_EQ(cell(p, "typeList", 0, 1), c.text);
            EXPECT_EQ(cell(p, "typeList", 0, 2), c.thickness);
            EXPECT_EQ(cell(p, "typeList", 0, 3), "1.50");
            EXPECT_EQ(textOf(p, "typeEdit"), "");
            EXPECT_EQ(textOf(p, "totalThicknessEdit"), "0.00");
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(after->lowThresholds.map.size(), 1u);
    const CMatLowThresholdQObject& t = *after->lowThresholds.map.get(QStringLiteral("1"));
    EXPECT_EQ(t.label, c.text);
    // lowThresholdNumber gives the same two-decimal text as the list's thickness column.
    EXPECT_EQ(lowThresholdNumber(t.thickness), c.thickness);
    EXPECT_EQ(t.materials.map.size(), c.picked.size());
}

const ThresholdCase kThresholds[] = {
    {"TwoMaterials", {"R20", "T155"}, "99", "R20, T155", "35.50"},
    {"NothingSelected", {}, "12", "", "0.00"},
};

// Each instance is named after its case, e.g. TwoMaterials.
INSTANTIATE_TEST_SUITE_P(Door, DoorThresholdAdd, ::testing::ValuesIn(kThresholds),
                         [](const ::testing::TestParamInfo<ThresholdCase>& i) { return std::string(i.param.name); });

// Type 1 "Old" names a material "GONE" that is not in the material document, plus R20. Type 2 is a
// copy of it with a 10000-character label, which must come back whole.
TEST_F(DoorSheet, ThresholdUpdateDeleteAndCompositesRefused) {
    // A stored type whose text names a material deleted since.
    auto t = std::make_unique<CMatLowThresholdQObject>();
    t->type = QStringLiteral("Old");
    t->label = QStringLiteral("GONE, R20");
    for (const char* code : {"GONE", "R20"}) {
        auto line = std::make_unique<COrderMaterialObject>();
        line->code = QLatin1String(code);
        t->materials.map.insert(QString::number(++t->materials.counter), std::move(line));
    }
    // The copy is taken before t is moved into the map, so both types start with the same two
    // material lines.
    auto untouched = std::make_unique<CMatLowThresholdQObject>(*t);
    untouched->type = QStringLiteral("Untouched");
    untouched->label = QString(10000, QLatin1Char('x'));
    stored->lowThresholds.map.insert(QStringLiteral("1"), std::move(t));
    stored->lowThresholds.map.insert(QStringLiteral("2"), std::move(untouched));
    stored->lowThresholds.counter = 2;

    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            CSystemPage& p = *show(sheet, "CDoorMatLowTresholdPage");
            ASSERT_EQ(rowsOf(p, "typeList"), 2);
            press(p, "updateButton");  // nothing selected, no type
            EXPECT_EQ(messages.shown.last(), "Nothing to Update.!!!");
            // Composites are refused by both buttons, the fields kept.
            pick(p, {"KPMX1"});
            type(p, "typeEdit", QStringLiteral("Kit"));
            press(p, "addButton");
            EXPECT_EQ(messages.shown.last(), "Cannot add KPMX material.!!!");
            EXPECT_EQ(textOf(p, "typeEdit"), "Kit");
            selectRow(p, "typeList", 0);
            press(p, "updateButton");
            EXPECT_EQ(messages.shown.last(), "Cannot add KPMX material.!!!");
            EXPECT_EQ(rowsOf(p, "typeList"), 2);
            EXPECT_EQ(cell(p, "typeList", 0, 1), "GONE, R20");
            // Update appends the codes and takes the numbers as typed.
            pick(p, {"R25"});
            type(p, "typeEdit", QStringLiteral("Old"));
            type(p, "totalThicknessEdit", QStringLiteral("40"));
            selectRow(p, "typeList", 0);
            press(p, "updateButton");
            EXPECT_EQ(cell(p, "typeList", 0, 1), "GONE, R20, R25");
            EXPECT_EQ(cell(p, "typeList", 0, 2), "40.00");
            // Update leaves no row selected, so Delete reports the same message as an empty
            // Update.
            press(p, "deleteButton");  // nothing selected after the update
            EXPECT_EQ(messages.shown.last(), "Nothing to Update.!!!");
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(after->lowThresholds.map.size(), 2u);
    const CMatLowThresholdQObject& changed = *after->lowThresholds.map.get(QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(changed.thickness, 40.0);
    ASSERT_EQ(changed.materials.map.size(), 3u);
    EXPECT_EQ(changed.materials.map.get(QStringLiteral("1"))->code, "GONE");
    EXPECT_EQ(changed.materials.map.get(QStringLiteral("3"))->code, "R25");
    // The appended line takes its thickness, 25, from the material document.
    EXPECT_EQ(changed.materials.map.get(QStringLiteral("3"))->thickness, 25);
    const CMatLowThresholdQObject& other = *after->lowThresholds.map.get(QStringLiteral("2"));
    EXPECT_EQ(other.label.size(), 10000);
    EXPECT_EQ(other.materials.map.size(), 2u);

    // Delete removes the selected type.
    *stored = *after;
    after = run([&](CSystemSheet& sheet) {
        CSystemPage& p = *show(sheet, "CDoorMatLowTresholdPage");
        selectRow(p, "typeList", 0);
        press(p, "deleteButton");
        EXPECT_EQ(rowsOf(p, "typeList"), 1);
        sheet.accept();
    });
    // Deleting row 0 ("Old") leaves "Untouched", which comes back under key "1", so the keys are
    // renumbered when stored.
    ASSERT_EQ(after->lowThresholds.map.size(), 1u);
    EXPECT_EQ(after->lowThresholds.map.get(QStringLiteral("1"))->type, "Untouched");
}

// ------------------------------------------------------------------ variants

TEST_F(DoorSheet, QuestionVariants) {
    // Rule category "Hinges" has outerRules 0 and "Frames" has 1. The door length rules page lists
    // only the former, labelled "DOOR".
    auto vent = std::make_unique<CRuleCategoryObject>();
    vent->name = QStringLiteral("Hinges");
    vent->outerRules = 0;
    auto outer = std::make_unique<CRuleCategoryObject>();
    outer->name = QStringLiteral("Frames");
    outer->outerRules = 1;
    doc->ventOuterLengthRules.map.insert(QStringLiteral("1"), std::move(vent));
    doc->ventOuterLengthRules.map.insert(QStringLiteral("2"), std::move(outer));
    doc->ventOuterLengthRules.counter = 2;
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            CSystemPage& general = *show(sheet, "CDoorGenQuestionPage");
            // Adding "Colour" twice shows the duplicate message and keeps one row. Delete with no
            // selection then reports nothing to delete.
            for (int i = 0; i < 2; ++i) {
                type(general, "generalQuestionsQuestion", QStringLiteral("Colour"));
                type(general, "generalQuestionsAnswers", QStringLiteral("White, Black"));
                press(general, "generalQuestionsAdd");
            }
            EXPECT_EQ(messages.shown.last(), "Question already present, Use Update Button.!!");
            EXPECT_EQ(rowsOf(general, "generalQuestions"), 1);
            press(general, "generalQuestionsDelete");
            EXPECT_EQ(messages.shown.last(), "Nothing to Delete.!!!");

            CSystemPage& rules = *show(sheet, "CDoorLengthRulesPage");
            EXPECT_EQ(rules.findChild<QWidget*>(QStringLiteral("ventRadio")), nullptr);
            auto* list = child<QAbstractItemView>(rules, "rulesList");
            ASSERT_EQ(list->model()->rowCount(), 1);
            EXPECT_EQ(cell(rules, "rulesList", 0, 0), "Hinges");
            EXPECT_EQ(cell(rules, "rulesList", 0, 1), "DOOR");
            EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "Door / Outer");
            selectRow(rules, "rulesList", 0);
            // A door question is added against the selected rule category. A second "Hinge" is
            // refused, and the stored answer is the category name "Hinges".
            type(rules, "doorQuestionsQuestion", QStringLiteral("Hinge"));
            press(rules, "doorQuestionsAdd");
            type(rules, "doorQuestionsQuestion", QStringLiteral("Hinge"));
            press(rules, "doorQuestionsAdd");
            EXPECT_EQ(messages.shown.last(), "Question already present, Use Update Button.!!");
            EXPECT_EQ(rowsOf(rules, "doorQuestions"), 1);

            CSystemPage& mq = *show(sheet, "CDoorMatQuestionPage");
            // The material question page hides the size adjustment edit and column 9 of its length
            // list.
            EXPECT_FALSE(child<QLineEdit>(mq, "sizeAdjEdit")->isVisibleTo(&mq));
            EXPECT_TRUE(child<QTreeView>(mq, "lengthList")->isColumnHidden(9));
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(after->generalQuestions.find(QStringLiteral("Colour")));
    EXPECT_EQ(*after->generalQuestions.find(QStringLiteral("Colour")), "White, Black");
    ASSERT_TRUE(after->doorQuestions.find(QStringLiteral("Hinge")));
    EXPECT_EQ(*after->doorQuestions.find(QStringLiteral("Hinge")), "Hinges");
}

TEST_F(DoorSheet, AttachmentRuleCarriesTheLengthAdjustment) {
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            CSystemPage& p = *show(sheet, "CDoorMatAttachRulesPage");
            auto* list = pickerOf(p);
            ASSERT_NE(list, nullptr);
            // The material with key "1" becomes the rule's material. The one with key "2" is
            // transferred to list 0 with a length adjustment of 3.
            list->view()->selectRow(list->model().rowOfKey(QStringLiteral("1")));
            press(p, "ruleMatBtn");
            list->view()->selectRow(list->model().rowOfKey(QStringLiteral("2")));
            child<QSpinBox>(p, "adjEdit0")->setValue(3);
            press(p, "transferBtn0");
            // The adjustment spin box resets to 0 after each transfer; the attached line keeps 3
            // in its hidden "LenAdj" column.
            EXPECT_EQ(child<QSpinBox>(p, "adjEdit0")->value(), 0);
            auto* attached = child<QTreeView>(p, "attachedList0");
            EXPECT_TRUE(attached->isColumnHidden(5));
            EXPECT_EQ(attached->model()->headerData(5, Qt::Horizontal).toString(), "LenAdj");
            EXPECT_EQ(attached->model()->index(0, 5).data().toString(), "3");
            press(p, "addBtn");
            sheet.accept();
        },
        &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(after->attachmentRules.map.size(), 1u);
    const CMatRuleObject& rule = *after->attachmentRules.map.get(QStringLiteral("1"));
    ASSERT_EQ(rule.inLength.map.size(), 1u);
    EXPECT_EQ(rule.inLength.map.get(QStringLiteral("1"))->adjustment, 3);
}

// A new system's report page lists the 15 door sections in order, each defaulting to Y, Y, N. They
// are stored under keys 1 to 15, so key "7" is the seventh section.
TEST_F(DoorSheet, NewReportPageHasTheFifteenDoorSections) {
    bool ok = false;
    auto after = run(
        [&](CSystemSheet& sheet) {
            CSystemPage& p = *show(sheet, "CDoorReportPage");
            ASSERT_EQ(rowsOf(p, "reportList"), 15);
            for (int r = 0; r < 15; ++r) {
                EXPECT_EQ(cell(p, "reportList", r, 0), doorReportSections()[r]);
                EXPECT_EQ(cell(p, "reportList", r, 1), "Y");
                EXPECT_EQ(cell(p, "reportList", r, 2), "Y");
                EXPECT_EQ(cell(p, "reportList", r, 3), "N");
            }
            type(*sheet.page(0), "nameEdit", QStringLiteral("Door B"));
            sheet.accept();
        },
        &ok, true);
    ASSERT_TRUE(ok);
    EXPECT_EQ(after->reportRows.map.size(), 15u);
    EXPECT_EQ(after->reportRows.map.get(QStringLiteral("7"))->section, "Anti Finger Jam");
}

// From the browser: View edits a working copy (its picture name repaired
// there), stored on OK and written to the system file by the deferred
// save; Cancel leaves the stored system as it was.
TEST_F(DoorSheet, BrowserViewStoresOnOkOnly) {
    // The stored picture "Other.bmp" is replaced by "SFDrSysPic1.bmp" in the working copy, and
    // reaches the stored system only on OK.
    stored->pictureName = QStringLiteral("Other.bmp");
    // The first pass cancels and the second accepts, using the same stored system; a fresh browser
    // is built each time.
    for (bool ok : {false, true}) {
        CViewSystemSheet browser(*ws);
        CViewSystemPage& page = *browser.page(QStringLiteral("D"));
        page.selectKeys({QStringLiteral("1")});
        int runs = 0;
        test::ModalScript modal([&](QDialog& d) {
            ++runs;
            auto& sheet = static_cast<CSystemSheet&>(d);
            EXPECT_EQ(sheet.windowTitle(), "System Dialog");
            EXPECT_EQ(sheet.pageCount(), 12);
            EXPECT_EQ(static_cast<CDoorSystemObject&>(sheet.copy().record()).pictureName, "SFDrSysPic1.bmp");
            type(*sheet.page(0), "topOverlap", QStringLiteral("7"));
            CSystemPage& rail = *show(sheet, "CDoorRailPage");
            pick(rail, {"R20"});
            press(rail, "topRailIn");
            if (ok) {
                sheet.accept();
            } else {
                messages.answer(platform::MsgResult::Yes);
                sheet.reject();
            }
            // The dialog's result is returned so onView knows whether to store the working copy.
            return d.result();
        });
        page.onView();
        ASSERT_EQ(runs, 1);
        CDoorSystemObject& now = *doc->doorSystems.map.get(QStringLiteral("1"));
        EXPECT_EQ(now.topOverlap, ok ? 7 : 0);
        EXPECT_EQ(now.topRail.thickness, ok ? 20 : 0);
        EXPECT_EQ(now.topRail.materials.map.size(), ok ? 1u : 0u);
        EXPECT_EQ(now.pictureName, ok ? "SFDrSysPic1.bmp" : "Other.bmp");
    }
    // The system file is written only when the deferred save's timer fires; rereading it shows the
    // accepted topOverlap of 7.
    timers.fireAll();
    CSystemDoc reread;
    reread.setPath(ws->folders().system + QLatin1String(dataFileName(DataFileKind::System)));
    ASSERT_TRUE(reread.open());
    ASSERT_NE(reread.doorSystems.map.get(QStringLiteral("1")), nullptr);
    EXPECT_EQ(reread.doorSystems.map.get(QStringLiteral("1"))->topOverlap, 7);
}

}  // namespace
}  // namespace qel::systems
