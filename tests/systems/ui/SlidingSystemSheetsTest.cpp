// The folding door, patio and slider editors through their widgets:
// titles, member and outer pages (transfers and totals), rails, the
// report page of a new system, the work-order pictures and the System
// pages' drop-downs.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

#include "app/DataFiles.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/MaterialDoc.h"
#include "data/PatioSystemObject.h"
#include "data/Rules.h"
#include "data/SystemDoc.h"
#include "data/VerSldrSystemObject.h"
#include "data/ui/DataWorkspaceFixture.h"
#include "design/ui/CompleteMaterialList.h"
#include "support/DialogScript.h"
#include "support/TestMaterials.h"
#include "systems/SystemFamilies.h"
#include "systems/ui/SystemPages.h"
#include "systems/ui/RuleListWidget.h"
#include "systems/ui/SystemSheet.h"
#include "systems/ui/ViewSystemSheet.h"
#include "SystemSheetFixture.h"
#include "systems/foldingdoor/FoldingDoorSheet.h"

namespace qel::systems {
namespace {

using test::child;

// Fixture for the folding door, patio and slider sheets. It adds four materials to the material
// file and runs a family's sheet over a record through SystemSheetFixture.
class SlidingSheets : public SystemSheetFixture {
public:
    void SetUp() override {
        // M40, M28 and M70 are length materials whose thickness equals the number in their code,
        // so the totals below can be traced by adding those numbers. H1 is the one piece material.
        SystemSheetFixture::SetUp();
        addMaterial("1", "M40", 40);
        addMaterial("2", "M28", 28);
        addMaterial("3", "M70", 70);
        addMaterial("4", "H1", 0)->materialInPieces = 1;
        // The clipboard is emptied so that a paste with nothing on it gives "Nothing to Paste.!!!"
        // and no image is left over from an earlier test.
        QGuiApplication::clipboard()->clear();
    }

    // Runs the family's sheet on record (stored under "1" unless fresh).
    bool run(const char* family, CObject& record, const std::function<void(CSystemSheet&)>& script,
             bool stored = true) {
        // The family code must be registered, because the result of familyByCode is dereferenced
        // unchecked.
        const SystemFamily& f = *familyByCode(QLatin1String(family));
        // A stored run puts a clone under key "1" and sets the counter to 1, so the sheet edits an
        // existing system. A fresh run opens key "2", which is in no map, so the sheet treats it
        // as a new system. The caller's record is the one the script's edits land in, and the
        // result is whatever runSheet returns.
        if (stored) {
            f.map(*doc).set(QStringLiteral("1"), record.clone());
            f.counter(*doc) = 1;
        }
        return runSheet(*sheetDesc(QLatin1String(family)), record, stored ? QStringLiteral("1") : QStringLiteral("2"),
                        script);
    }
};

TEST_F(SlidingSheets, TitlesTakeEachPagesPrefixAndThePictureAndRulesPagesKeepTheirs) {
    struct Case {
        const char* family;
        const char* page;
        const char* title;
    };
    // Ordinary pages take the family's dialog prefix. The rail and bead pages take the "System
    // Dialog" form.
    const Case cases[] = {
        {"SG", "CSecGlzSysOuterPage", "Horizontal Slider Dialog - Horizontal Slider Outer"},
        {"SG", "CSecGlzSysRailPage", "Horizontal Slider System Dialog - Rail"},
        {"VS", "CVerSldrSysPage", "Vertical Slider Dialog - System"},
        {"VS", "CVerSldrSysBeadPage", "Vertical Slider System Dialog - Bead"},
        {"FD", "CFoldingDoorSysHLenPage", "Folding Door System Dialog - H Length Material"},
        {"P", "CPatioSysDPanelPage", "Patio System Dialog - D Panel Material"},
    };
    for (const Case& c : cases) {
        auto rec = familyByCode(QLatin1String(c.family))->makeNew(QStringLiteral("1"));
        run(c.family, *rec, [&](CSystemSheet& sheet) {
            show(sheet, c.page);
            EXPECT_EQ(sheet.windowTitle(), QLatin1String(c.title));
            const QString before = sheet.windowTitle();
            // The last page is the picture page. Switching to it must leave the title as the
            // previous page set it.
            const int last = sheet.pageCount() - 1;  // "Picture"
            sheet.showPage(last);
            EXPECT_EQ(sheet.windowTitle(), before) << c.family;
            sheet.reject();
        });
    }
}

TEST_F(SlidingSheets, MemberPageTransfersAddToTheTotalAndRemovingKeepsIt) {
    CFoldingDoorSystemObject rec;
    rec.name = QStringLiteral("Alpha");
    // Both overlaps are set beforehand so the test can check that neither page overwrites them.
    rec.h.overlap = 3.5;
    rec.f.overlap = 7.25;
    const bool ok = run("FD", rec, [&](CSystemSheet& sheet) {
        CSystemPage* h = show(sheet, "CFoldingDoorSysHLenPage");
        EXPECT_EQ(textOf(*h, "piecesQty"), QStringLiteral("0"));
        pick(*h, "H1");
        // The quantity still shows 0, so the pieces transfer adds no line.
        press(*h, "piecesIn");  // no quantity typed yet
        EXPECT_EQ(child<QTreeView>(*h, "pieces")->model()->rowCount(), 0);
        // An adjustment of 5 is typed before M40 goes in. After the transfer the adjustment field
        // is back to 0 and the pieces quantity reads 1.
        type(*h, "lengthAdj", QStringLiteral("5"));
        pick(*h, "M40");
        press(*h, "lengthIn");
        EXPECT_EQ(textOf(*h, "lengthAdj"), QStringLiteral("0"));
        EXPECT_EQ(textOf(*h, "piecesQty"), QStringLiteral("1"));
        pick(*h, "M28");
        press(*h, "lengthIn");
        // 40 from M40 plus 28 from M28 gives 68. The typed adjustment of 5 is not part of the
        // total.
        EXPECT_EQ(textOf(*h, "totalWidthEdit"), QStringLiteral("68"));
        child<QTreeView>(*h, "length")->setCurrentIndex(child<QTreeView>(*h, "length")->model()->index(0, 0));
        // Removing the M40 line leaves the total at 68, so on this page removing a line does not
        // subtract its thickness.
        press(*h, "lengthRemove");
        EXPECT_EQ(textOf(*h, "totalWidthEdit"), QStringLiteral("68"));
        // The F page has no overlap of its own.
        CSystemPage* f = show(sheet, "CFoldingDoorSysFLenPage");
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("overlapEdit")), nullptr);
        type(*f, "railInsertEdit", QStringLiteral("2"));
        sheet.accept();
    });
    ASSERT_TRUE(ok);
    // Only M28 is left, and it is stored under key "1", so the remaining line was renumbered after
    // the removal.
    ASSERT_EQ(rec.h.lengthMaterials.map.size(), 1u);
    const auto* line = rec.h.lengthMaterials.map.get(QStringLiteral("1"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(static_cast<const COrderMaterialObject*>(line)->code, QStringLiteral("M28"));
    EXPECT_DOUBLE_EQ(rec.h.totalWidthThickness, 68.0);
    EXPECT_DOUBLE_EQ(rec.f.railInsert, 2.0);
    EXPECT_DOUBLE_EQ(rec.f.overlap, 7.25);
    EXPECT_DOUBLE_EQ(rec.h.overlap, 3.5);
}

TEST_F(SlidingSheets, OuterPageAddsAndSubtractsWholeNumbersAndKeepsTheHeightAdjustment) {
    CPatioSystemObject rec;
    rec.name = QStringLiteral("Patio");
    rec.outer.topWidthThickness = 12.5;
    const bool ok = run("P", rec, [&](CSystemSheet& sheet) {
        CSystemPage* o = show(sheet, "CPatioSysOuterPage");
        // The box quantity starts at 1, unlike the member page's pieces quantity, which starts at
        // 0.
        EXPECT_EQ(textOf(*o, "boxQty"), QStringLiteral("1"));
        pick(*o, "M70");
        press(*o, "topWidthIn");
        // 12.5 stored plus 70 from M70 gives 82.5.
        EXPECT_EQ(textOf(*o, "topWidthTotal"), QStringLiteral("82.5"));
        child<QTreeView>(*o, "topWidth")->setCurrentIndex(child<QTreeView>(*o, "topWidth")->model()->index(0, 0));
        press(*o, "topWidthRemove");
        // On this page removing the line subtracts its 70 again, back to 12.5.
        EXPECT_EQ(textOf(*o, "topWidthTotal"), QStringLiteral("12.5"));
        type(*o, "heightAdj", QStringLiteral("4"));
        // M70 is still selected here, so the height list takes M70. The height adjustment of 4
        // stays in its field after the transfer.
        press(*o, "heightIn");
        EXPECT_EQ(textOf(*o, "heightAdj"), QStringLiteral("4"));
        // A box quantity of 0 refuses the piece transfer of H1.
        type(*o, "boxQty", QStringLiteral("0"));
        pick(*o, "H1");
        press(*o, "boxIn");
        EXPECT_EQ(child<QTreeView>(*o, "box")->model()->rowCount(), 0);
        sheet.accept();
    });
    ASSERT_TRUE(ok);
    EXPECT_DOUBLE_EQ(rec.outer.topWidthThickness, 12.5);
    // The height total is M70's 70 alone; the adjustment of 4 is not added.
    EXPECT_DOUBLE_EQ(rec.outer.heightThickness, 70.0);
    EXPECT_EQ(rec.outer.heightMaterials.map.size(), 1u);
}

TEST_F(SlidingSheets, RailThicknessShowsWholeAndStaysUnlessEdited) {
    // The same record is run twice, once without edits and once with the rail fields typed over.
    for (const bool edit : {false, true}) {
        CFoldingDoorSystemObject rec;
        rec.name = QStringLiteral("Alpha");
        rec.rails.topRailThickness = 22.6;
        rec.rails.midRailFromBottom = 1.5;
        run("FD", rec, [&](CSystemSheet& sheet) {
            CSystemPage* r = show(sheet, "CFoldingDoorSysRailPage");
            // 22.6 shows as 22, so the whole number is cut, not rounded to 23.
            EXPECT_EQ(textOf(*r, "topRailTotal"), QStringLiteral("22"));
            if (edit) {
                type(*r, "topRailTotal", QStringLiteral("25"));
                type(*r, "midRailFromBottom", QStringLiteral("300.25"));
            }
            sheet.accept();
        });
        // Without an edit the stored 22.6 survives the accept, so the shown whole number is not
        // written back.
        EXPECT_DOUBLE_EQ(rec.rails.topRailThickness, edit ? 25.0 : 22.6);
        EXPECT_DOUBLE_EQ(rec.rails.midRailFromBottom, edit ? 300.25 : 1.5);
    }
}

TEST_F(SlidingSheets, ReportPageOfANewFoldingDoorHoldsSeventeenSectionsAllN) {
    CFoldingDoorSystemObject rec;
    // The run is fresh (stored is false), so the report page builds the rows of a new system.
    run(
        "FD", rec,
        [&](CSystemSheet& sheet) {
            CSystemPage* p = show(sheet, "CFoldingDoorSysReportPage");
            EXPECT_EQ(child<QTreeView>(*p, "reportList")->model()->rowCount(), 17);
            sheet.reject();
        },
        false);
    // Even though the sheet was rejected, the caller's record holds all 17 rows. Each row's three
    // flags join to "NNN".
    ASSERT_EQ(rec.reportRows.map.size(), 17u);
    rec.reportRows.map.forEachRecord([](const QString&, const CReportObject& r) {
        EXPECT_EQ(r.workOrder + r.cuttingOrder + r.quotationFiltering, QStringLiteral("NNN"));
    });
    // A new system starts with what its pages show.
    EXPECT_EQ(rec.opening, QStringLiteral("Open Out"));
    EXPECT_EQ(rec.outerCutting, QStringLiteral("Mitre"));
}

// Picture tests need the workspace's system folder, because pasted pictures are written there as
// files.
class PicturePage : public SlidingSheets {
public:
    void SetUp() override {
        SlidingSheets::SetUp();
        folder = ws->folders().system;
        ASSERT_FALSE(folder.isEmpty());
    }
    QString folder;
};

TEST_F(PicturePage, PasteWritesTheStylesPictureOnOkUnderTheSystemsName) {
    CFoldingDoorSystemObject rec;
    // The slash in the name becomes an underscore in the written file name, as the checks on
    // "Alpha_Beta_404.bmp" show.
    rec.name = QStringLiteral("Alpha/Beta");
    rec.styleAvailability.set(QStringLiteral("404"), QStringLiteral("Yes"));
    // A red image 1000 by 100, wider than the written picture, so the scaling can be checked.
    QImage wide(1000, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const bool ok = run("FD", rec, [&](CSystemSheet& sheet) {
        CSystemPage* p = show(sheet, "CFoldingDoorSysWOPicPage");
        auto* style = child<QComboBox>(*p, "styleCombo");
        // No style is chosen at the start, out of 39 offered.
        EXPECT_EQ(style->currentIndex(), -1);
        EXPECT_EQ(style->count(), 39);
        press(*p, "pasteButton");  // no style chosen: nothing
        EXPECT_TRUE(messages.shown.isEmpty());
        style->setCurrentIndex(style->findText(QStringLiteral("330")));
        // Style 330 has no stored availability, yet the enabled combo shows Yes.
        EXPECT_EQ(child<QComboBox>(*p, "enabledCombo")->currentText(), QStringLiteral("Yes"));
        press(*p, "pasteButton");
        // With style 330 chosen and the clipboard empty, the paste only shows the message.
        EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Nothing to Paste.!!!")});
        style->setCurrentIndex(style->findText(QStringLiteral("404")));
        QGuiApplication::clipboard()->setImage(wide);
        press(*p, "pasteButton");
        auto* enabled = child<QComboBox>(*p, "enabledCombo");
        enabled->setCurrentIndex(enabled->findText(QStringLiteral("No")));
        // setCurrentIndex does not emit activated in Qt, so the signal is sent by hand for the
        // page to record No.
        emit enabled->activated(enabled->currentIndex());
        // The picture file is not written at paste time, only once the sheet is accepted.
        EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("Alpha_Beta_404.bmp"))));
        sheet.accept();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(*rec.stylePictures.find(QStringLiteral("404")), QStringLiteral("Alpha_Beta_404.bmp"));
    EXPECT_EQ(*rec.styleAvailability.find(QStringLiteral("404")), QStringLiteral("No"));
    QImage written(QDir(folder).filePath(QStringLiteral("Alpha_Beta_404.bmp")));
    ASSERT_FALSE(written.isNull());
    // The picture is written on a 690 by 215 canvas. The red sits in the top 100 rows, and the
    // canvas below it is white, as checked at y 150.
    EXPECT_EQ(written.size(), QSize(690, 215));
    EXPECT_EQ(QColor(written.pixel(600, 50)), QColor(Qt::red));   // 1000 wide became 690, height kept
    EXPECT_EQ(QColor(written.pixel(600, 150)), QColor(Qt::white));
}

TEST_F(PicturePage, VerticalSliderHasOnePictureNamedAfterTheSystem) {
    CVerSldrSystemObject rec;
    rec.name = QStringLiteral("Sash");
    // A 50 by 40 image is put on the clipboard before the sheet opens, so the first paste finds
    // it.
    QImage small(50, 40, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(small);
    run("VS", rec, [&](CSystemSheet& sheet) {
        CSystemPage* p = show(sheet, "CVerSldrSysWOPicPage");
        auto* style = child<QComboBox>(*p, "styleCombo");
        // The vertical slider offers a single style entry, named after the system.
        ASSERT_EQ(style->count(), 1);
        EXPECT_EQ(style->itemText(0), QStringLiteral("Sash"));
        style->setCurrentIndex(0);
        press(*p, "pasteButton");
        sheet.accept();
    });
    EXPECT_EQ(rec.woPictureName, QStringLiteral("Sash_WOPic.bmp"));
    QImage written(QDir(folder).filePath(QStringLiteral("Sash_WOPic.bmp")));
    // The written canvas for this family is 690 by 460.
    EXPECT_EQ(written.size(), QSize(690, 460));
}

TEST_F(SlidingSheets, SystemPageDropDownsKeepWhatIsStoredAndOfferBalanceNamesOnce) {
    // "Heavy" is entered twice under different keys, to show the drop-down lists each rule name
    // once.
    for (const char* name : {"Heavy", "Heavy", "Light"}) {
        auto b = std::make_unique<CBalanceRuleObject>();
        b->ruleName = QLatin1String(name);
        // Keys follow the map's size, as in the material fixture: "1", "2", "3".
        doc->balanceRules.map.insert(QString::number(doc->balanceRules.map.size() + 1), std::move(b));
    }
    auto g = std::make_unique<CGlassRuleCategoryObject>();
    g->name = QStringLiteral("Toughened");
    doc->glassRules.map.insert(QStringLiteral("1"), std::move(g));
    CVerSldrSystemObject rec;
    rec.name = QStringLiteral("Sash");
    rec.outerCutting = QStringLiteral("Square");
    rec.glassRule = QStringLiteral("Toughened");
    const bool ok = run("VS", rec, [&](CSystemSheet& sheet) {
        CSystemPage* p = show(sheet, "CVerSldrSysPage");
        auto* balance = child<QComboBox>(*p, "balanceRuleCombo");
        QStringList entries;
        for (int i = 0; i < balance->count(); ++i) entries << balance->itemText(i);
        EXPECT_EQ(entries, (QStringList{QStringLiteral("Heavy"), QStringLiteral("Light")}));
        // The record has no balance rule, so nothing is selected.
        EXPECT_EQ(balance->currentIndex(), -1);
        EXPECT_EQ(child<QComboBox>(*p, "outerCuttingCombo")->currentText(), QStringLiteral("Square"));
        auto* rule = child<QComboBox>(*p, "glassRuleCombo");
        EXPECT_EQ(rule->currentText(), QStringLiteral("Toughened"));
        // The glass rule combo holds an empty entry. Choosing it clears the stored rule on accept.
        rule->setCurrentIndex(rule->findText(QString()));
        sheet.accept();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(rec.outerCutting, QStringLiteral("Square"));
    EXPECT_EQ(rec.glassRule, QString());
    EXPECT_EQ(rec.balanceRule, QString());
}

TEST_F(SlidingSheets, VentOuterQuestionsJoinTheChosenCategoriesAndKeepTheTitle) {
    // The two vent outer length categories are stored under keys "1" and "2".
    for (const char* name : {"Two Hinges", "Three Hinges"}) {
        auto c = std::make_unique<CRuleCategoryObject>();
        c->name = QLatin1String(name);
        doc->ventOuterLengthRules.map.insert(QString::number(doc->ventOuterLengthRules.map.size() + 1), std::move(c));
    }
    CPatioSystemObject rec;
    rec.name = QStringLiteral("Patio");
    // "Gone" names no stored category. The record must keep it as it is.
    rec.lengthRules = QStringLiteral("Gone");
    const bool ok = run("P", rec, [&](CSystemSheet& sheet) {
        show(sheet, "CPatioSysRailPage");
        const QString title = sheet.windowTitle();
        CSystemPage* p = show(sheet, "CPatioSysVORulesPage");
        // The vent outer rules page keeps the title the rail page set.
        EXPECT_EQ(sheet.windowTitle(), title);
        auto* rules = child<QTreeView>(*p, "rulesList");
        ASSERT_NE(rules, nullptr);
        rules->selectAll();
        type(*p, "ventQuestionsQuestion", QStringLiteral("Hinges?"));
        // With both categories selected, the question's answer becomes their names joined by ", ",
        // in list order.
        press(*p, "ventQuestionsAdd");
        // The delete is refused with a message and the added question stays.
        press(*p, "ventQuestionsDelete");
        EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Nothing to Delete.!!!")});
        sheet.accept();
    });
    ASSERT_TRUE(ok);
    ASSERT_NE(rec.ventQuestions.find(QStringLiteral("Hinges?")), nullptr);
    EXPECT_EQ(*rec.ventQuestions.find(QStringLiteral("Hinges?")), QStringLiteral("Two Hinges, Three Hinges"));
    EXPECT_EQ(rec.lengthRules, QStringLiteral("Gone"));  // a missing category is kept
}

TEST_F(PicturePage, ViewFromTheBrowserEndToEnd) {
    auto rec = std::make_unique<CFoldingDoorSystemObject>();
    rec->name = QStringLiteral("Fold");
    // The record is given its picture name and a full set of report rows up front, so that just
    // viewing it leaves the saved file byte for byte the same.
    rec->pictureName = CFoldingDoorSystemObject::pictureNameFor(QStringLiteral("1"));
    // A system opened before has its report rows (the page makes them for
    // one that has none).
    for (const QString& section : foldingDoorReportSections()) {
        auto r = std::make_unique<CReportObject>();
        r->section = section;
        r->workOrder = r->cuttingOrder = r->quotationFiltering = QStringLiteral("N");
        rec->reportRows.add(std::move(r));
    }
    doc->foldingDoorSystems.map.insert(QStringLiteral("1"), std::move(rec));
    doc->foldingDoorSystems.counter = 1;
    // The documents are saved first and the system file's bytes are kept to compare against after
    // each view.
    ASSERT_TRUE(ws->saveOpenDocuments());
    const QString file = ws->folders().system + QStringLiteral("QELSys.dat");
    const QByteArray before = test::readAll(file);
    ASSERT_FALSE(before.isEmpty());

    CViewSystemSheet browser(*ws);
    CViewSystemPage& page = *browser.page(QStringLiteral("FD"));
    // The browser's folding door page opens the selected key "1" through onView, which runs the
    // sheet modally.
    page.selectKeys({QStringLiteral("1")});
    {
        test::ModalScript modal([&](QDialog& d) {
            auto& sheet = static_cast<CSystemSheet&>(d);
            EXPECT_EQ(sheet.pageCount(), 21);
            // Every one of the 21 pages is shown and pending timers are fired, then the sheet is
            // accepted with no edits.
            for (int i = 0; i < sheet.pageCount(); ++i) sheet.showPage(i);
            timers.fireAll();
            sheet.accept();
            return sheet.result();
        });
        page.onView();
    }
    timers.fireAll();  // the deferred save
    // After the deferred save, the file is unchanged, so visiting pages alone alters nothing
    // stored.
    EXPECT_EQ(test::readAll(file), before);

    {
        test::ModalScript modal([&](QDialog& d) {
            auto& sheet = static_cast<CSystemSheet&>(d);
            CSystemPage& h = *show(sheet, "CFoldingDoorSysHLenPage");
            // The adjustment of 3 is typed before the M40 transfer. The reread line below holds 3,
            // even though the member page's field resets after a transfer.
            type(h, "lengthAdj", QStringLiteral("3"));
            pick(h, "M40");
            press(h, "lengthIn");
            type(h, "railInsertEdit", QStringLiteral("4.5"));
            CSystemPage& rules = *show(sheet, "CFoldingDoorSysStyleRulesPage");
            auto* widget = rules.findChild<CRuleListWidget*>();
            EXPECT_NE(widget, nullptr);
            if (!widget) return sheet.result();
            auto* style = child<QComboBox>(rules, "styleCombo");
            style->setCurrentIndex(style->findText(QStringLiteral("330")));
            // H1 is fed straight into the rule widget's engine, list 1, and onAdd then stores a
            // style rule under the chosen style 330.
            widget->engine().transfer(1, {PickedMaterial{QStringLiteral("H1"), QStringLiteral("Part"), QString(),
                                                         QStringLiteral("CAT"), 0.0}});
            widget->onAdd();
            CSystemPage& pictures = *show(sheet, "CFoldingDoorSysWOPicPage");
            auto* styles = child<QComboBox>(pictures, "styleCombo");
            styles->setCurrentIndex(styles->findText(QStringLiteral("404")));
            auto* enabled = child<QComboBox>(pictures, "enabledCombo");
            // The availability change is sent through activated by hand, as in the paste test.
            enabled->setCurrentIndex(enabled->findText(QStringLiteral("No")));
            emit enabled->activated(enabled->currentIndex());
            QImage img(300, 100, QImage::Format_RGB32);
            img.fill(Qt::gray);
            QGuiApplication::clipboard()->setImage(img);
            press(pictures, "pasteButton");
            sheet.accept();
            return sheet.result();
        });
        page.onView();
    }
    timers.fireAll();
    EXPECT_NE(test::readAll(file), before);
    // A separate document opens the saved file, so the checks see what reached disk and not the
    // workspace's objects.
    CSystemDoc reread;
    reread.setPath(file);
    ASSERT_TRUE(reread.open());
    const auto* fd = reread.foldingDoorSystems.map.get(QStringLiteral("1"));
    ASSERT_NE(fd, nullptr);
    ASSERT_EQ(fd->h.lengthMaterials.map.size(), 1u);
    EXPECT_EQ(fd->h.lengthMaterials.map.get(QStringLiteral("1"))->adjustment, 3);
    EXPECT_DOUBLE_EQ(fd->h.railInsert, 4.5);
    // The total is M40's 40; the adjustment of 3 is not added.
    EXPECT_DOUBLE_EQ(fd->h.totalWidthThickness, 40.0);
    ASSERT_EQ(fd->styleRules.map.size(), 1u);
    EXPECT_EQ(fd->styleRules.map.get(QStringLiteral("1"))->name, QStringLiteral("330"));
    EXPECT_EQ(*fd->styleAvailability.find(QStringLiteral("404")), QStringLiteral("No"));
    // The pasted picture is named from the system name and the style, with the file present in the
    // system folder.
    EXPECT_EQ(*fd->stylePictures.find(QStringLiteral("404")), QStringLiteral("Fold_404.bmp"));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("Fold_404.bmp"))));
}

// The fields both System pages share, in the order Tab reaches them; the
// pages both sheets share, in their place.
TEST_F(SlidingSheets, FoldingDoorAndVerticalSliderShareTheirSystemFieldsAndListPages) {
    struct Case {
        const char* family;
        const char* page;
        // The three pages that must sit one after another, bead page first.
        const char* lists[3];
        const char* shot;
    } cases[] = {
        {"FD", "CFoldingDoorSysPage",
         {"CFoldingDoorSysBeadPage", "CFoldingDoorSysMatQuestPage", "CFoldingDoorSysAttchRulesPage"},
         "fd-system-page.png"},
        {"VS", "CVerSldrSysPage", {"CVerSldrSysBeadPage", "CVerSldrSysMatQuestPage", "CVerSldrSysAttchRulesPage"},
         "vs-system-page.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        auto rec = familyByCode(QLatin1String(c.family))->makeNew(QStringLiteral("1"));
        run(c.family, *rec, [&](CSystemSheet& sheet) {
            CSystemPage* p = show(sheet, c.page);
            QStringList reached;
            child<QWidget>(*p, "nameEdit")->setFocus();
            QWidget* w = child<QWidget>(*p, "nameEdit");
            // Qt's focus chain is circular, so the walk stops after 200 steps. Each listed field
            // is recorded the first time it is reached, which gives the Tab order.
            for (int i = 0; i < 200 && w; ++i, w = w->nextInFocusChain())
                for (const char* name : {"nameEdit", "notesEdit", "outerLabourEdit", "cillLabourEdit",
                                         "panelLabourEdit", "panelGlassCombo"})
                    if (w->objectName() == QLatin1String(name) && !reached.contains(w->objectName()))
                        reached << w->objectName();
            EXPECT_EQ(reached, (QStringList{"nameEdit", "notesEdit", "outerLabourEdit", "cillLabourEdit",
                                            "panelLabourEdit", "panelGlassCombo"}));
            const int bead = sheet.pageIndex(QLatin1String(c.lists[0]));
            ASSERT_GE(bead, 0);
            // The material questions and attachment rules pages must directly follow the bead
            // page.
            EXPECT_EQ(sheet.pageIndex(QLatin1String(c.lists[1])), bead + 1);
            EXPECT_EQ(sheet.pageIndex(QLatin1String(c.lists[2])), bead + 2);
            // A screenshot is saved only when QEL_SHOT_DIR is set and not empty.
            if (const QByteArray shots = qgetenv("QEL_SHOT_DIR"); !shots.isEmpty())
                sheet.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(QLatin1String(c.shot)));
            sheet.reject();
        });
    }
}

}  // namespace
}  // namespace qel::systems
