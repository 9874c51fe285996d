// Every page of every system sheet, opened on a system whose every field
// holds a distinct value: looking changes nothing, and one edit changes
// exactly its one field. Each family's sheet adds its rows here.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

#include "app/DataFiles.h"
#include "data/RecordFiller.h"
#include "data/SystemDoc.h"
#include "data/ui/DataWorkspaceFixture.h"
#include "platform/ui/StoredTextEdit.h"
#include "support/DialogScript.h"
#include "support/Shots.h"
#include "support/RecordLeaves.h"
#include "systems/PageKit.h"
#include "systems/SystemFamilies.h"
#include "systems/ui/SystemPages.h"
#include "systems/ui/SystemSheet.h"

namespace qel::systems {
namespace {

// One parameter of EveryPage: a family code and a page index within that family's sheet. The two
// together also name the generated test.
struct PageCase {
    QString family;
    int page;
};

// Gives one case for each page of each sheet description, indices 0 to pages.size() minus 1. A
// sheet with three pages yields three cases, so a page added to a description is tested without
// editing this list.
std::vector<PageCase> allPages() {
    std::vector<PageCase> out;
    for (const SheetDesc* s : sheetDescs())
        for (int i = 0; i < static_cast<int>(s->pages.size()); ++i) out.push_back({s->familyCode, i});
    return out;
}

// Stores one fully filled system of a family under key "1", then runs the family's sheet on a
// clone of it. The stored record stays untouched as the reference the runs are compared against.
class SheetWiring : public test::DataCommands {
protected:
    void SetUp() override {
        DataCommands::SetUp();
        // Every test reaches each family's map and counter through this document, so SetUp stops
        // if it is missing.
        doc = ws->document<CSystemDoc>(DataFileKind::System);
        ASSERT_NE(doc, nullptr);
    }

    // A system of the family with every field filled, stored under "1".
    CObject& storeFilled(const QString& code) {
        // The code must name a known family, because the lookup result is dereferenced without a
        // check. Callers pass codes from sheetDescs() or kEdits.
        const SystemFamily& f = *familyByCode(code);
        auto rec = f.makeNew(QStringLiteral("1"));
        // The filler is driven by the record's own serialize, so each field the record writes gets
        // a value. That is what lets the leaf comparison notice a change to any single field.
        test::RecordFiller filler(2, 2, 5000);
        rec->serialize(filler);
        // The reference is taken before the move and stays valid, since the map now owns that same
        // object.
        CObject& stored = *rec;
        f.map(*doc).set(QStringLiteral("1"), std::move(rec));
        // The counter is set to 1 to match the single system stored under "1".
        f.counter(*doc) = 1;
        return stored;
    }

    // Runs the family's sheet on a copy of the stored system; script acts
    // on the open sheet and ends it. The copy after the run.
    std::unique_ptr<CObject> run(const QString& code, const std::function<void(CSystemSheet&)>& script,
                                 bool* accepted = nullptr) {
        const SystemFamily& f = *familyByCode(code);
        // The sheet edits a clone, so the stored record still holds the "before" values after the
        // run.
        std::unique_ptr<CObject> copy = f.map(*doc).get(QStringLiteral("1"))->clone();
        // While this lives, a modal dialog runs the lambda instead of waiting. The script must end
        // the sheet with accept or reject, and the result it leaves is what the run reports.
        test::ModalScript modal([&](QDialog& d) {
            script(static_cast<CSystemSheet&>(d));
            return d.result();
        });
        const bool ok = runSystemSheet(*sheetDesc(code), *copy, QStringLiteral("1"), *ws, nullptr);
        // The accepted flag is optional, and callers that pass null only look at the returned
        // copy.
        if (accepted) *accepted = ok;
        return copy;
    }

    CSystemDoc* doc = nullptr;
};

// One test instance per page of every sheet, fed by allPages().
class EveryPage : public SheetWiring, public ::testing::WithParamInterface<PageCase> {};

TEST_P(EveryPage, LookingAndOkChangeNothing) {
    const PageCase c = GetParam();
    // The leaves come from the stored record before the sheet sees its clone.
    const test::Leaves before = test::leavesOf(storeFilled(c.family));
    bool ok = false;
    auto after = run(
        c.family,
        [&](CSystemSheet& sheet) {
            // A failed ASSERT inside the lambda returns only from the lambda, so the sheet is
            // never accepted and ok stays false.
            ASSERT_NE(sheet.showPage(c.page), nullptr);
            // Firing the timers lets work a page deferred run before OK, so anything it writes
            // into the record shows up in the comparison.
            timers.fireAll();
            // OK makes every shown page write its controls back. Each written value must equal the
            // filled value exactly.
            sheet.accept();
        },
        &ok);
    // Any messages the sheet showed are printed to explain why OK was refused.
    EXPECT_TRUE(ok) << messages.shown.join(QLatin1Char('|')).toStdString();
    // An empty list means every dump path of the copy still equals the stored record.
    EXPECT_EQ(test::changedLeaves(before, test::leavesOf(*after)), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Sheets, EveryPage, ::testing::ValuesIn(allPages()),
                         [](const ::testing::TestParamInfo<PageCase>& i) {
                             // Names look like "SF_0": the family code, then the page index.
                             return i.param.family.toStdString() + "_" + std::to_string(i.param.page);
                         });

// All pages are shown in one run, so a page whose loading or saving disturbs another page's fields
// is caught as well.
TEST_F(SheetWiring, EveryPageShownThenOkChangesNothing) {
    for (const SheetDesc* desc : sheetDescs()) {
        const test::Leaves before = test::leavesOf(storeFilled(desc->familyCode));
        auto after = run(desc->familyCode, [&](CSystemSheet& sheet) {
            for (int i = 0; i < sheet.pageCount(); ++i) sheet.showPage(i);
            timers.fireAll();
            sheet.accept();
        });
        EXPECT_EQ(test::changedLeaves(before, test::leavesOf(*after)), QStringList())
            << desc->familyCode.toStdString();
    }
}

// Every page of every sheet at a glance: at the sheet's own size each page
// title stands whole inside the page list, none cut short or scrolled away.
TEST_F(SheetWiring, EveryPageTitleIsInViewAtTheSheetsSize) {
    for (const SheetDesc* desc : sheetDescs()) {
        storeFilled(desc->familyCode);
        run(desc->familyCode, [&](CSystemSheet& sheet) {
            // The sheet is shown and events processed so the list gets real geometry before it is
            // measured.
            sheet.show();
            QApplication::processEvents();
            const std::string family = desc->familyCode.toStdString();
            QListWidget* list = sheet.pageList();
            ASSERT_EQ(list->count(), static_cast<int>(desc->pages.size())) << family;
            // The page list, mapped into sheet coordinates, must lie inside the sheet.
            EXPECT_TRUE(sheet.rect().contains(QRect(list->mapTo(&sheet, QPoint(0, 0)), list->size()))) << family;
            // Item rectangles are in viewport coordinates, so they are compared with the
            // viewport's own rectangle.
            const QRect view = list->viewport()->rect();
            for (int i = 0; i < list->count(); ++i) {
                const QString title = list->item(i)->text();
                EXPECT_EQ(title, desc->pages[static_cast<std::size_t>(i)].caption) << family;
                const QRect at = list->visualItemRect(list->item(i));
                EXPECT_TRUE(view.contains(at)) << family << " " << title.toStdString();
                // The item must be at least as wide as the title's advance in the list font, so no
                // title is elided.
                EXPECT_GE(at.width(), list->fontMetrics().horizontalAdvance(title)) << family << " " << i;
            }
            // Choosing a title shows its page.
            list->setCurrentRow(list->count() - 1);
            EXPECT_EQ(sheet.currentPage(), list->count() - 1);
            EXPECT_NE(sheet.page(list->count() - 1), nullptr);
            EXPECT_TRUE(sheet.page(list->count() - 1)->isVisible()) << family;
            // Rejecting keeps the clone as it was, since only the layout is under test here.
            sheet.reject();
        });
    }
}

// Every sheet fits a 1366 x 768 screen less a task bar (48) and its own
// title bar (32), with every page made: a tall page scrolls inside it.
TEST_F(SheetWiring, EverySheetFitsASmallLaptopScreen) {
    // The screen works out to 1366 x 688: the height is 768 minus 48 and 32.
    const QSize screen(1366, 768 - 48 - 32);
    for (const SheetDesc* desc : sheetDescs()) {
        storeFilled(desc->familyCode);
        run(desc->familyCode, [&](CSystemSheet& sheet) {
            const std::string family = desc->familyCode.toStdString();
            sheet.show();
            // Showing every page builds every page, so the size hints take the tallest page into
            // account.
            for (int i = 0; i < sheet.pageCount(); ++i) sheet.showPage(i);
            timers.fireAll();
            QApplication::processEvents();
            // Three sizes must fit: the minimum size hint, the size hint, and the size the sheet
            // actually took when shown.
            for (const auto& [what, size] : {std::pair{"minimum", sheet.minimumSizeHint()},
                                             std::pair{"hint", sheet.sizeHint()}, std::pair{"size", sheet.size()}}) {
                EXPECT_LE(size.width(), screen.width()) << family << " " << what;
                EXPECT_LE(size.height(), screen.height()) << family << " " << what;
            }
            // The screenshot is taken on the first page, saved under a name that includes the
            // family code.
            sheet.showPage(0);
            test::saveShot(sheet, ("i51u-sheet-" + family + ".png").c_str());
            sheet.reject();
        });
    }
}

// One control set to a new value: the dump paths that must change.
struct EditCase {
    // A family code passed to storeFilled and familyByCode, so it must name a family that has a
    // sheet.
    const char* family;
    const char* page;     // the page's object name
    const char* control;  // a line edit, combo, check box or radio button
    const char* value;    // text; "toggle" for a check box, "click" for a radio button
    QStringList paths;    // the changed dump paths end with these
};

// Finds the control by object name anywhere under the page and acts by its type. Line edits and
// StoredTextEdit take the text. An editable combo takes edit text, while any other combo selects
// the item whose text matches. Any button is clicked.
void setControl(QWidget& page, const char* name, const QString& value) {
    QWidget* w = page.findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(w, nullptr) << name;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(value);
    } else if (auto* t = dynamic_cast<StoredTextEdit*>(w)) {
        t->setPlainText(value);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // findText gives -1 for a missing item, and setCurrentIndex(-1) clears the selection, so a
        // value's text must match a combo item exactly.
        if (c->isEditable())
            c->setEditText(value);
        else
            c->setCurrentIndex(c->findText(value));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // The value is not read here. A check box is flipped and a radio button is selected by the
        // same click.
        b->click();
    } else {
        // FAIL returns from setControl only, and the caller still accepts the sheet afterwards.
        // The failure is recorded either way.
        FAIL() << "no known control " << name;
    }
}

class OneEdit : public SheetWiring, public ::testing::WithParamInterface<EditCase> {};

TEST_P(OneEdit, ChangesExactlyItsField) {
    const EditCase c = GetParam();
    const QString family = QLatin1String(c.family);
    const test::Leaves before = test::leavesOf(storeFilled(family));
    bool ok = false;
    auto after = run(
        family,
        [&](CSystemSheet& sheet) {
            // The page is found by the object name given in the case, e.g. "CDoorRailPage".
            CSystemPage* page = sheet.showPage(sheet.pageIndex(QLatin1String(c.page)));
            ASSERT_NE(page, nullptr);
            timers.fireAll();
            // The failure of an ASSERT in setControl is recorded, but the script still goes on to
            // accept.
            setControl(*page, c.control, QLatin1String(c.value));
            sheet.accept();
        },
        &ok);
    EXPECT_TRUE(ok) << messages.shown.join(QLatin1Char('|')).toStdString();
    const QStringList changed = test::changedLeaves(before, test::leavesOf(*after));
    // The count is checked first, so an edit that changes an extra field or misses one fails even
    // when all expected paths are present.
    ASSERT_EQ(changed.size(), c.paths.size()) << changed.join(QLatin1Char(' ')).toStdString();
    // Paths match by suffix against the full dump paths. "/notes" matches any leaf ending in
    // /notes, and the fgBeadLabour row expects both of its fields to change.
    for (const QString& p : c.paths)
        EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const QString& x) { return x.endsWith(p); }))
            << p.toStdString() << " not in " << changed.join(QLatin1Char(' ')).toStdString();
}

// One row per control. An entry without a leading slash, like the D-panel's "TotalWidthThickness",
// matches the end of a longer leaf name.
const EditCase kEdits[] = {
    {"SF", "CWinSFSystemPage", "notesEdit", "two\nlines", {"/notes"}},
    {"SF", "CWinSFSystemPage", "windowType1", "click", {"/fixType"}},
    {"SF", "CWinSFSystemPage", "colourCombo", "Brown", {"/colour"}},
    {"SF", "CWinSFSystemPage", "outerCategoryCombo", "Typed", {"/outerCategory"}},
    {"SF", "CWinSFOuterPage", "outerWidthTotal", "99", {"/outerWidthThickness"}},
    {"SF", "CWinSFVentPage", "ventOverlap", "3.25", {"/ventOverlap"}},
    {"SF", "CWinSFZTRCPage", "rcZInsert", "1.5", {"/rcZTransomInsert"}},
    {"SF", "CWinSFPTPage", "ptHingeThickness", "12", {"/pivotTransferHingeThickness"}},
    {"SF", "CWinSFZTFGBeadPage", "ztBeadNormalWidthTotal", "8", {"/zTransomBeadNormalTransomWidthThickness"}},
    {"SF", "CWinSFMullionPage", "mullionDummyInsert", "2.5", {"/mullionDummyInsert"}},
    {"SF", "CWinSFSpTransomePage", "spTransomVentOverlapAdj", "4.5", {"/spTransomAdjustment"}},
    {"SF", "CWinSFZTTransomePage", "zTransomFgInsertAdj", "1.25", {"/zTransomAdjustment"}},
    {"SF", "CWinSFDoorPage", "doorGlassAdj", "6", {"/glassAdjustmentAboveTransom"}},
    {"SF", "CWinSFSystemTablePage", "outerLabour", "12.5", {"/outerLabour"}},
    {"SF", "CWinSFSystemTablePage", "fgBeadLabour", "7", {"/fixedGlassBeadLabour", "/zTransomBeadLabour"}},
    {"SF", "CWinSFSystemTablePage", "ztGlassInsertHeight", "3", {"/zTransomGlassInsertHeight"}},
    {"SF", "CWinSFSystemTablePage", "allowZTransomCheck", "toggle", {"/allowZTransom"}},
    {"SF", "CWinSFSystemTablePage", "lipHeight", "0.75", {"/lipHeight"}},
    {"D", "CDoorSystemPage", "antiFingerTrapJamAdj", "1.5", {"/antiFingerTrapJamAdjustment"}},
    {"D", "CDoorSystemPage", "hingeLockStile", "2.5", {"/hingeLockStile"}},
    {"D", "CDoorSystemPage", "singleDropDrip", "3.5", {"/singleDropDrip"}},
    {"D", "CDoorSystemPage", "doubleDoorDrip", "4.5", {"/doubleDoorDrip"}},
    {"D", "CDoorSystemPage", "hBarCuttingAdj", "5.5", {"/hBarCuttingAdjustment"}},
    {"D", "CDoorSystemPage", "vBarCuttingAdj", "6.5", {"/vBarCuttingAdjustment"}},
    {"D", "CDoorSystemPage", "beadWidthAdj", "7.5", {"/beadWidthAdjustment"}},
    {"D", "CDoorSystemPage", "beadHeightAdj", "8.5", {"/beadHeightAdjustment"}},
    {"D", "CDoorSystemPage", "midRailAdj", "9.5", {"/midRailAdjustment"}},
    {"D", "CDoorSystemPage", "midRailFromBottom", "10.5", {"/midRailFromBottom"}},
    {"D", "CDoorSystemPage", "midRailFromStile", "11.5", {"/midRailFromStile"}},
    {"D", "CDoorSystemPage", "singleDoorGlassWidth", "12.5", {"/singleDoorGlassWidth"}},
    {"D", "CDoorSystemPage", "doubleDoorGlassWidth", "13.5", {"/doubleDoorGlassWidth"}},
    {"D", "CDoorSystemPage", "topGlassHeight", "14.5", {"/topGlassHeight"}},
    {"D", "CDoorSystemPage", "fullGlassHeight", "15.5", {"/fullGlassHeight"}},
    {"D", "CDoorSystemPage", "bottomGlassHeight", "16.5", {"/bottomGlassHeight"}},
    {"D", "CDoorSystemPage", "singleDoorRail", "17.5", {"/singleDoorRail"}},
    {"D", "CDoorSystemPage", "doubleDoorRail", "18.5", {"/doubleDoorRail"}},
    {"D", "CDoorSystemPage", "topOverlap", "1", {"/topOverlap"}},
    {"D", "CDoorSystemPage", "bottomOverlap", "2", {"/bottomOverlap"}},
    {"D", "CDoorSystemPage", "leftOverlap", "3", {"/leftOverlap"}},
    {"D", "CDoorSystemPage", "rightOverlap", "4", {"/rightOverlap"}},
    {"D", "CDoorSystemPage", "lockStrikeStileOverlap", "5", {"/lockStrikeStileOverlap"}},
    {"D", "CDoorSystemPage", "ltBottomOverlap", "6", {"/lowThresholdBottomOverlap"}},
    {"D", "CDoorSystemPage", "glassInsertWidth", "7", {"/glassInsertWidth"}},
    {"D", "CDoorSystemPage", "glassInsertHeight", "8", {"/glassInsertHeight"}},
    {"D", "CDoorSystemPage", "singleDoorLabour", "45", {"/singleDoorLabour"}},
    {"D", "CDoorSystemPage", "singleDoorMidRailLabour", "46", {"/singleDoorMidRailLabour"}},
    {"D", "CDoorSystemPage", "doubleDoorLabour", "47", {"/doubleDoorLabour"}},
    {"D", "CDoorSystemPage", "doubleDoorMidRailLabour", "48", {"/doubleDoorMidRailLabour"}},
    {"D", "CDoorSystemPage", "openingCombo", "Open Out", {"/opening"}},
    {"D", "CDoorSystemPage", "doorTypeCombo", "Single", {"/doorType"}},
    {"D", "CDoorSystemPage", "antiFingerTrapCheck", "toggle", {"/antiFingerTrap"}},
    {"D", "CDoorSystemPage", "notesEdit", "two\nlines", {"/notes"}},
    {"D", "CDoorRailPage", "topRailTotal", "99", {"/topRailThickness"}},
    {"D", "CDoorRailPage", "bottomRailTotal", "99", {"/bottomRailThickness"}},
    {"D", "CDoorRailPage", "midRailTotal", "99", {"/midRailThickness"}},
    {"D", "CDoorStilePage", "hingeStileTotal", "99", {"/hingeStileThickness"}},
    {"D", "CDoorStilePage", "lockStileTotal", "99", {"/lockStileThickness"}},
    {"D", "CDoorStilePage", "strikeStileTotal", "99", {"/strikeStileThickness"}},
    {"D", "CDoorBarPage", "hBarTotal", "99", {"/hBarThickness"}},
    {"D", "CDoorBarPage", "vBarTotal", "99", {"/vBarThickness"}},
    {"D", "CDoorBeadDripPage", "beadTotal", "99", {"/beadThickness"}},
    {"D", "CDoorBeadDripPage", "dripTotal", "99", {"/dripThickness"}},
    {"D", "CDoorBeadDripPage", "antiFingerTrapJamTotal", "99", {"/antiFingerTrapJamThickness"}},
    {"FD", "CFoldingDoorSysPage", "notesEdit", "two\nlines", {"/notes"}},
    {"FD", "CFoldingDoorSysPage", "thresholdCombo", "Low Threshold Type 1", {"/threshold"}},
    {"FD", "CFoldingDoorSysPage", "eLabourEdit", "7.5", {"/eLabour"}},
    {"FD", "CFoldingDoorSysPage", "heightCutBottomAdjEdit", "1.5", {"/heightCutBottomAdjustment"}},
    {"FD", "CFoldingDoorSysOuterPage", "heightTotal", "77", {"/outerHeightThickness"}},
    {"FD", "CFoldingDoorSysHLenPage", "overlapEdit", "2.5", {"/H.overlap"}},
    {"FD", "CFoldingDoorSysHLenPage", "railInsertEdit", "1.5", {"/H.railInsert"}},
    {"FD", "CFoldingDoorSysFLenPage", "midRailInsertEdit", "1.5", {"/F.midRailInsert"}},
    {"FD", "CFoldingDoorSysRLenPage", "railInsertEdit", "1.5", {"/R.railInsert"}},
    {"FD", "CFoldingDoorSysELenPage", "totalWidthEdit", "9.5", {"/E.totalWidthThickness"}},
    {"FD", "CFoldingDoorSysLLenPage", "railInsertEdit", "1.5", {"/L.railInsert"}},
    {"FD", "CFoldingDoorSysMSLenPage", "railInsertEdit", "1.5", {"/MS.railInsert"}},
    {"FD", "CFoldingDoorSysMLLenPage", "railInsertEdit", "1.5", {"/ML.railInsert"}},
    {"FD", "CFoldingDoorSysDSLenPage", "railInsertEdit", "1.5", {"/DS.railInsert"}},
    {"FD", "CFoldingDoorSysDLLenPage", "overlapEdit", "1.5", {"/DL.overlap"}},
    {"FD", "CFoldingDoorSysSSLenPage", "railInsertEdit", "1.5", {"/SS.railInsert"}},
    {"FD", "CFoldingDoorSysSLLenPage", "midRailInsertEdit", "1.5", {"/SL.midRailInsert"}},
    {"FD", "CFoldingDoorSysRailPage", "midRailFromStile", "3.25", {"/midRailFromStile"}},
    {"FD", "CFoldingDoorSysBeadPage", "insertWidth", "4", {"/insertWidth"}},
    {"P", "CPatioSysPage", "glassInsertEdit", "2.5", {"/glassInsert"}},
    {"P", "CPatioSysPage", "i2LabourEdit", "2.5", {"/i2Labour"}},
    {"P", "CPatioSysILenPage", "railInsertEdit", "1.5", {"/I.railInsert"}},
    {"P", "CPatioSysI2LenPage", "overlapEdit", "1.5", {"/I2.overlap"}},
    {"P", "CPatioSysLLenPage", "railInsertEdit", "1.5", {"/L.railInsert"}},
    {"P", "CPatioSysRLenPage", "overlapEdit", "1.5", {"/R.overlap"}},
    {"P", "CPatioSysMSLenPage", "railInsertEdit", "1.5", {"/MS.railInsert"}},
    {"P", "CPatioSysMLLenPage", "totalWidthEdit", "1.5", {"/ML.totalWidthThickness"}},
    {"P", "CPatioSysDPanelPage", "totalWidthEdit", "6.5", {"TotalWidthThickness"}},
    {"P", "CPatioSysOuterPage", "bottomWidthTotal", "12.5", {"/outerBottomWidthThickness"}},
    {"SG", "CSecGlzSysPage", "iLabourEdit", "3.5", {"/iLabour"}},
    {"SG", "CSecGlzSysOuterPage", "topWidthTotal", "12.5", {"/outerTopWidthThickness"}},
    {"SG", "CSecGlzSysILenPage", "overlapEdit", "1.5", {"/I.overlap"}},
    {"SG", "CSecGlzSysI2LenPage", "midRailInsertEdit", "1.5", {"/I2.midRailInsert"}},
    {"SG", "CSecGlzSysRLenPage", "railInsertEdit", "1.5", {"/R.railInsert"}},
    {"SG", "CSecGlzSysRailPage", "bottomRailTotal", "31", {"/bottomRailThickness"}},
    {"VS", "CVerSldrSysPage", "tvLeftOverlap", "1.5", {"/topVentLeftOverlap"}},
    {"VS", "CVerSldrSysPage", "bvAccWeight", "1.5", {"/bottomVentAccessoryWeight"}},
    {"VS", "CVerSldrSysOuterPage", "heightTotal", "8.5", {"/outerHeightThickness"}},
    {"VS", "CVerSldrSysTVPage", "topWidthTotal", "8.5", {"/topVentTopWidthThickness"}},
    {"VS", "CVerSldrSysBVPage", "bottomWidthTotal", "8.5", {"/bottomVentBottomWidthThickness"}},
    {"VS", "CVerSldrSysBeadPage", "heightTotal", "8", {"/totalHeightThickness"}},
};

INSTANTIATE_TEST_SUITE_P(Sheets, OneEdit, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<EditCase>& i) {
                             // Names join family, page and control with underscores, e.g.
                             // "D_CDoorSystemPage_notesEdit".
                             return std::string(i.param.family) + "_" + i.param.page + "_" + i.param.control;
                         });

}  // namespace
}  // namespace qel::systems
