/*
 * Checks the basic-parameters step of designing an item. It covers the BasicParams refusals and
 * how applyTo writes breaks, add-ons and the system onto an item. It also covers system choice,
 * cut styles and material entries, then the CBasicParamDlg dialog, runBasicParameters, the
 * CT9QADlg answer dialog, the number prompt and PropertyList. Systems builds a system document and
 * material map for each test, and designItem builds an item naming one of its systems. Modal
 * dialogs and message boxes go through test::ModalScript and test::ScriptedMessages, so tests
 * script or read them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include "DesignFixture.h"
#include "data/SystemDoc.h"
#include "design/AnswerLists.h"
#include "design/BasicParams.h"
#include "design/ui/BasicParamDlg.h"
#include "design/ui/NumberPrompt.h"
#include "design/ui/PropertyList.h"
#include "design/ui/T9QADlg.h"
#include "support/DialogScript.h"
#include "support/Seams.h"

namespace qel {
namespace {

using test::child;
using test::choose;
using test::itemBytes;

// Owns the system document and material map a dialog reads, so both live as long as the test.
struct Systems {
    CSystemDoc doc;
    RecordMap<CMaterialObject> materials;

    // Inserts a copy of test::oddSystem under the key and returns a reference to the stored
    // system, which tests then change in place, as with defaultFlag or allowZTransom.
    CSystemObject& add(const QString& key, const QString& name, const QString& category, int type = 0,
                       const QString& outer = QStringLiteral("O1")) {
        auto s = std::make_unique<CSystemObject>(test::oddSystem());
        s->name = name;
        s->category1 = category;
        s->systemType = static_cast<std::uint16_t>(type);
        s->outerCategory = outer;
        // Every system offers Handles as Chrome or Gold; designItem answers Gold, so a test can
        // tell a kept answer from one reset to Chrome.
        s->generalQuestions.set(QStringLiteral("Handles"), QStringLiteral("Chrome,Gold"));
        // The lip allowance shows in the dialog test: clearing the lip on a 1201 by 1501 item
        // gives 1191 by 1481.
        s->lipWidth = 10;
        s->lipHeight = 20;
        return doc.windowSystems.map.insert(key, std::move(s));
    }
    // The description is "Desc " plus the code, which the entry strings below repeat; special
    // becomes the category materialEntries filters on.
    void material(const QString& key, const QString& code, const QString& special, double thickness = 0) {
        auto m = std::make_unique<CMaterialObject>();
        m->code = code;
        m->description = QStringLiteral("Desc ") + code;
        m->materialCategory = special;
        m->thickness = thickness;
        materials.insert(key, std::move(m));
    }
};

// The single door is there so the dialog test can see that accepting drops it.
std::unique_ptr<CT9Object> designItem(const QString& system) {
    auto item = std::make_unique<CT9Object>();
    item->width = 1201;
    item->height = 1501;
    item->systemName = system;
    item->generalAnswers.set(QStringLiteral("Handles"), QStringLiteral("Gold"));
    auto door = std::make_unique<CDoorOrderObject>();
    door->doorNumber = QStringLiteral("1");
    item->doors.add(std::move(door));
    return item;
}

// ---- core rules

TEST(BasicParamsRules, RefusalsAndBreaks) {
    // A baseline that passes every check, so each case below shows its one change alone causes its
    // message.
    BasicParams p;
    p.systemText = QStringLiteral("3 - Odd");
    p.width = 1201;
    p.height = 1501;
    p.cutStyle = QStringLiteral("FHLM");
    EXPECT_TRUE(p.refusal().isEmpty());
    struct Case {
        void (*change)(BasicParams&);
        const char* message;
    } cases[] = {
        {[](BasicParams& b) { b.width = 0; }, "Enter the Width to Proceed.!!"},
        {[](BasicParams& b) { b.height = 0; }, "Enter the Height to Proceed.!!"},
        {[](BasicParams& b) { b.systemText.clear(); }, "Select the System Name to Proceed.!!"},
        {[](BasicParams& b) { b.cill = 1501; }, "The Cill Thickness must be less than the Height.!!"},
        {[](BasicParams& b) {
             b.addOnText = QStringLiteral("AO - Add on - 601");
             b.addOnLeft = b.addOnRight = true;
         },
         "The Add On leaves no width or height for the design.!!"},
    };
    for (const Case& c : cases) {
        // Each case works on a copy, keeping p valid for the next; a cill of 1501 equal to the
        // height is refused.
        BasicParams q = p;
        c.change(q);
        EXPECT_EQ(q.refusal(), QString::fromLatin1(c.message));
    }

    // At a height of 4800, under 5 m, the flag, the first break and the extension gap are all
    // cleared and one message is returned.
    const CSystemObject system = test::oddSystem();
    CT9Object item;
    BasicParams b = p;
    b.breakHeight = true;
    b.breaks = {1200, 2400, 0, 0, 0};
    b.extensionGap = 9;
    b.height = 4800;
    EXPECT_EQ(b.applyTo(item, system), QStringList{QStringLiteral("Will not break height less than 5m")});
    EXPECT_EQ(item.breakHeightFlag, 0);
    EXPECT_EQ(item.breakHeights[0], 0);
    EXPECT_EQ(item.extensionGap, 0);
    b.height = 5200;
    // At 5200 a first break of 900, under 1 m, sets all five breaks to 1000 while the gap of 9 is
    // kept.
    b.breaks[0] = 900;
    EXPECT_EQ(b.applyTo(item, system),
              QStringList{QStringLiteral("Since 1st Break height is less than 1m defaulting all to 1m")});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(item.breakHeights[static_cast<std::size_t>(i)], 1000);
    EXPECT_EQ(item.extensionGap, 9);
    // Breaking needs the FHLM cut style; with MLM the flag is cleared again.
    b.cutStyle = QStringLiteral("MLM");
    EXPECT_EQ(b.applyTo(item, system),
              QStringList{QStringLiteral("Cannot not break height if cut style is not FHLM")});
    EXPECT_EQ(item.breakHeightFlag, 0);

    // No add-on material: no sides.
    b.addOnLeft = true;
    // addOnLeft stays 0 with no add-on entry chosen, and the system text "3 - Odd" is stored as
    // the name Odd.
    b.applyTo(item, system);
    EXPECT_EQ(item.addOnLeft, 0);
    EXPECT_EQ(item.systemName, QStringLiteral("Odd"));
    EXPECT_EQ(item.colour, QStringLiteral("White"));
}

TEST(BasicParamsRules, CascadeAndCutStyles) {
    Systems s;
    s.add(QStringLiteral("1"), QStringLiteral("Win A"), QStringLiteral("Window"), 0, QStringLiteral("O1"));
    s.add(QStringLiteral("2"), QStringLiteral("Win B"), QStringLiteral("Window"), 0, QStringLiteral("O2"));
    s.add(QStringLiteral("3"), QStringLiteral("Shop"), QStringLiteral("Shop"), 1, QStringLiteral("O2"));
    s.add(QStringLiteral("4"), QStringLiteral("Door A"), QStringLiteral("Door"), 1);
    s.add(QStringLiteral("5"), QStringLiteral("Slider"), QStringLiteral("VS"), 0).defaultFlag = 0;
    // Of the five systems the unfiltered choice lists three, and the categories come back as Shop
    // then Window.
    SystemChoices all = systemChoices(s.doc, false, false, {});
    EXPECT_EQ(all.systems.size(), 3u);
    EXPECT_EQ(all.categories, (QStringList{"Shop", "Window"}));
    // Of the three listed, Win B and Shop have outer category O2.
    SystemChoices o2 = systemChoices(s.doc, false, false, {.outer = QStringLiteral("O2")});
    EXPECT_EQ(o2.systems.size(), 2u);
    EXPECT_EQ(systemChoices(s.doc, true, false, {}).systems.size(), 1u);
    EXPECT_TRUE(systemChoices(s.doc, false, true, {}).systems.empty());  // not a default system

    const CSystemObject& window = *s.doc.windowSystems.map.get(QStringLiteral("1"));
    const CSystemObject& shop = *s.doc.windowSystems.map.get(QStringLiteral("3"));
    // A style the system's type allows is kept; otherwise FHLM becomes MLM for the type 0 window
    // and MLM becomes FHLM for the type 1 shop.
    EXPECT_EQ(cutStyleFor(window, QStringLiteral("MLT")), QStringLiteral("MLT"));
    EXPECT_EQ(cutStyleFor(window, QStringLiteral("FHLM")), QStringLiteral("MLM"));
    EXPECT_EQ(cutStyleFor(shop, QStringLiteral("FWLT")), QStringLiteral("FWLT"));
    EXPECT_EQ(cutStyleFor(shop, QStringLiteral("MLM")), QStringLiteral("FHLM"));

    s.material(QStringLiteral("1"), QStringLiteral("C1"), QStringLiteral("Cill"), 85);
    s.material(QStringLiteral("2"), QStringLiteral("G1"), QStringLiteral("Glass"));
    // Cill entries start with an empty choice and read code, description and thickness joined by "
    // - "; thicknessOfEntry reads the trailing 85 even with a dash inside the code.
    EXPECT_EQ(materialEntries(s.materials, QStringLiteral("Cill")), (QStringList{"", "C1 - Desc C1 - 85"}));
    EXPECT_EQ(thicknessOfEntry(QStringLiteral("C-1 - Desc - 85")), 85);
    // Glass entries have neither the empty first choice nor a thickness.
    EXPECT_EQ(glassChoices(s.materials), QStringList{QStringLiteral("G1 - Desc G1")});
}

// ---- the dialog

TEST(BasicParamDlgTest, LastSystemLeftKeepsTheAnswersAndCancelLeavesTheItem) {
    test::ScriptedMessages messages;
    Systems s;
    s.add(QStringLiteral("1"), QStringLiteral("Win A"), QStringLiteral("Window"));
    auto item = designItem(QStringLiteral("Win A"));
    item->addLip = 1;
    // itemBytes snapshots the whole item, so the cancel check covers every field, not only the
    // width.
    const std::string before = itemBytes(*item);
    {
        CBasicParamDlg dlg(*item, s.doc, s.materials, false);
        EXPECT_EQ(test::comboOf(dlg, "systemCombo")->currentText(), QStringLiteral("1 - Win A"));
        EXPECT_EQ(child<QLineEdit>(dlg, "systemCode")->text(), QStringLiteral("1"));
        child<QSpinBox>(dlg, "widthEdit")->setValue(999);
        // Cancel discards the width of 999 typed above.
        test::pressCancel(dlg);
    }
    EXPECT_EQ(itemBytes(*item), before);

    CBasicParamDlg dlg(*item, s.doc, s.materials, false);
    // Clearing the lip takes the system's allowance off again.
    child<QCheckBox>(dlg, "addLipCheck")->setChecked(false);
    EXPECT_EQ(child<QSpinBox>(dlg, "widthEdit")->value(), 1191);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Win A is the only system, so its Handles answer Gold survives the accept.
    EXPECT_EQ(*item->generalAnswers.find(QStringLiteral("Handles")), QStringLiteral("Gold"));
    EXPECT_EQ(item->width, 1191);
    EXPECT_EQ(item->height, 1481);
    EXPECT_EQ(item->doors.map.size(), 0u);  // frozen again: the doors go
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(BasicParamDlgTest, ChosenSystemIsCopiedInOnOk) {
    test::ScriptedMessages messages;
    Systems s;
    s.add(QStringLiteral("1"), QStringLiteral("Win A"), QStringLiteral("Window"));
    s.add(QStringLiteral("2"), QStringLiteral("Shop"), QStringLiteral("Shop"), 1);
    auto item = designItem(QStringLiteral("Win A"));
    CBasicParamDlg dlg(*item, s.doc, s.materials, false);
    QComboBox* systems = test::comboOf(dlg, "systemCombo");
    ASSERT_EQ(systems->count(), 2);
    // Type 0 Win A allows MLM but not FHLM.
    EXPECT_TRUE(child<QToolButton>(dlg, "cutMLM")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(dlg, "cutFHLM")->isEnabled());
    // Filtering to Shop leaves one system, which is selected and switches the cut buttons to the
    // type 1 styles.
    choose(dlg, "categoryFilter", QStringLiteral("Shop"));
    EXPECT_EQ(systems->count(), 1);  // the one left is chosen
    EXPECT_EQ(systems->currentText(), QStringLiteral("2 - Shop"));
    EXPECT_TRUE(child<QToolButton>(dlg, "cutFHLM")->isChecked());
    EXPECT_FALSE(child<QToolButton>(dlg, "cutMLM")->isEnabled());
    EXPECT_EQ(*item->generalAnswers.find(QStringLiteral("Handles")), QStringLiteral("Gold"));  // not yet

    // A cill at the height is refused and nothing is written.
    child<QSpinBox>(dlg, "cillThicknessEdit")->setValue(1501);
    // The refused accept shows the cill message and leaves the item on Win A.
    dlg.accept();
    EXPECT_EQ(messages.shown.last(), QStringLiteral("The Cill Thickness must be less than the Height.!!"));
    EXPECT_EQ(item->systemName, QStringLiteral("Win A"));
    child<QSpinBox>(dlg, "cillThicknessEdit")->setValue(31);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(item->systemName, QStringLiteral("Shop"));
    EXPECT_EQ(item->cutStyle, QStringLiteral("FHLM"));
    EXPECT_EQ(item->cill, 31);
    // Moving to Shop replaced the answer with Chrome, the first entry of its Handles list.
    EXPECT_EQ(*item->generalAnswers.find(QStringLiteral("Handles")), QStringLiteral("Chrome"));
}

TEST(BasicParamDlgTest, PaneOptionsOneAtATimeAndNoSystems) {
    test::ScriptedMessages messages;
    Systems none;
    auto item = designItem(QString());
    // With no systems, runBasicParameters returns no name and shows a single message.
    EXPECT_FALSE(runBasicParameters(*item, none.doc, none.materials, false, nullptr).has_value());
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Please Create System First.!!!")});

    Systems s;
    CSystemObject& sys = s.add(QStringLiteral("1"), QStringLiteral("Win A"), QStringLiteral("Window"));
    // allowZTransom lets the z-transom box be ticked in this dialog.
    sys.allowZTransom = 1;
    CBasicParamDlg dlg(*item, s.doc, s.materials, false);
    // Dummy vent, z-transom and vent RC exclude one another: ticking each clears the one before,
    // and vent RC also disables rcFixedCheck.
    child<QCheckBox>(dlg, "dummyVentCheck")->setChecked(true);
    child<QCheckBox>(dlg, "zTransomCheck")->setChecked(true);
    EXPECT_FALSE(child<QCheckBox>(dlg, "dummyVentCheck")->isChecked());
    child<QCheckBox>(dlg, "ventRCCheck")->setChecked(true);
    EXPECT_FALSE(child<QCheckBox>(dlg, "zTransomCheck")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dlg, "rcFixedCheck")->isEnabled());

    // The script runs on the modal dialog runBasicParameters opens; it ticks break height, sets
    // 4800 and accepts.
    test::ModalScript script([](QDialog& d) {
        auto* b = d.findChild<QCheckBox*>(QStringLiteral("breakHeightCheck"));
        b->setChecked(true);
        d.findChild<QSpinBox*>(QStringLiteral("heightEdit"))->setValue(4800);
        d.accept();
        return d.result();
    });
    messages.shown.clear();
    // The run still returns the system name, with the under-5 m message as the only one shown and
    // the break flag left at 0.
    const auto chosen = runBasicParameters(*item, s.doc, s.materials, false, nullptr);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QStringLiteral("Win A"));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Will not break height less than 5m")});
    EXPECT_EQ(item->breakHeightFlag, 0);
}

// ---- answers, prompts, property list

TEST(AnswerDialog, CodesToTheirSourcesAndSplitting) {
    Systems s;
    CSystemObject& sys = s.add(QStringLiteral("1"), QStringLiteral("Win A"), QStringLiteral("Window"));
    // The "\r\n" after the comma checks that splitAnswerList drops line breaks as well as commas.
    sys.ventQuestions.set(QStringLiteral("Hinge"), QStringLiteral("Yes,\r\nNo"));
    auto lq = std::make_unique<CMatInLenQObject>();
    lq->question = QStringLiteral("Seal");
    lq->answers = QStringLiteral("S1, S2");
    sys.lengthQuestions.add(std::move(lq));
    CDoorSystemObject door;
    door.doorQuestions.set(QStringLiteral("Hinge"), QStringLiteral("Door hinge"));
    CPatioSystemObject patio;
    patio.outerQuestions.set(QStringLiteral("Track"), QStringLiteral("T1"));
    // Slider and vertical systems are null; the patio system holds only outer questions.
    AnswerSources src{&sys, &door, nullptr, &patio, nullptr, false};
    EXPECT_EQ(splitAnswerList(answerListFor(QStringLiteral("VQ"), QStringLiteral("Hinge"), src)),
              (QStringList{"Yes", "No"}));
    // answerListFor returns the list text as stored, leaving the split to splitAnswerList.
    EXPECT_EQ(answerListFor(QStringLiteral("MATINLEN"), QStringLiteral("Seal"), src), QStringLiteral("S1, S2"));
    EXPECT_EQ(answerListFor(QStringLiteral("P-OQ"), QStringLiteral("Track"), src), QStringLiteral("T1"));
    // With no slider system an SG code finds nothing, though the patio system has a Track
    // question.
    EXPECT_TRUE(answerListFor(QStringLiteral("SG-OQ"), QStringLiteral("Track"), src).isEmpty());
    src.doorFlag = true;
    EXPECT_EQ(answerListFor(QStringLiteral("VQ"), QStringLiteral("Hinge"), src), QStringLiteral("Door hinge"));

    s.material(QStringLiteral("1"), QStringLiteral("S2"), QString());
    src.doorFlag = false;
    // The last argument "3" shows in the title as V3, and S2 is the current answer.
    CT9QADlg dlg(s.materials, src, QStringLiteral("MATINLEN"), QStringLiteral("Seal"), QStringLiteral("S2"),
                 QStringLiteral("3"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Select Answer for Seal for V3"));
    EXPECT_EQ(test::comboOf(dlg, "answerCombo")->count(), 2);
    QTableView* list = child<QTableView>(dlg, "answerMaterialList");
    // The combo offers both S1 and S2, but the material list only entries found in the material
    // map, here S2.
    EXPECT_EQ(list->model()->rowCount(), 1);  // only S2 is a material
    // The brace list sets the material question's fields; its size of 300 and right are read back
    // after accept.
    dlg.setMaterialQuestion({true, 2, 300, true, false, false, true});
    dlg.accept();
    EXPECT_EQ(dlg.answer(), QStringLiteral("S2"));
    EXPECT_EQ(dlg.materialQuestion().size, 300);
    EXPECT_TRUE(dlg.materialQuestion().right);

    // COL has no system list; the combo offers colours, and an empty current answer takes the
    // first, White.
    CT9QADlg colours(s.materials, src, QStringLiteral("COL"), QStringLiteral("OrderColour"), QString());
    EXPECT_EQ(colours.windowTitle(), QStringLiteral("Select Answer for OrderColour"));
    EXPECT_EQ(colours.answer(), QStringLiteral("White"));  // empty: the first is taken
    test::choose(colours, "answerCombo", QStringLiteral("7016"));
    colours.accept();
    EXPECT_EQ(colours.answer(), QStringLiteral("7016"));
}

TEST(SmallPrompts, NumberPromptAndPropertyList) {
    test::ModalScript script([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Number of Vents"));
        auto* n = d.findChild<QSpinBox*>(QStringLiteral("numberEdit"));
        EXPECT_EQ(n->minimum(), 0);
        // 250 lies above the upper bound of 20 given to askNumber, which returns 20.
        n->setValue(250);  // held to the bound
        d.accept();
        return d.result();
    });
    EXPECT_EQ(askNumber(nullptr, QStringLiteral("Number of Vents"), QStringLiteral("Vents : "), 0, 20), 20);
    CColourSurchargeDlg surcharge;
    EXPECT_EQ(surcharge.windowTitle(), QStringLiteral("Surcharge"));
    EXPECT_EQ(surcharge.value(), 0);

    PropertyList list;
    std::vector<QString> edits;
    int answered = -1;
    // onEdited sees every edit and returns whether to keep it; only "5" on row 1 is kept.
    list.onEdited = [&](int row, const QString& text) {
        edits.push_back(text);
        return row == 1 && text == QLatin1String("5");
    };
    list.onAnswer = [&](int row) { answered = row; };
    // The third row, with no name or value, shows "*" in its value column, and row 0 is not
    // editable.
    list.setRows({{QStringLiteral("Width"), QStringLiteral("1201")},
                  {QStringLiteral("Quantity"), QStringLiteral("1"), true},
                  {{}, {}, false, true},
                  {QStringLiteral("OrderColour"), QStringLiteral("White"), false, false, QStringLiteral("COL")}});
    auto* model = list.view()->model();
    EXPECT_EQ(model->data(model->index(2, 1)).toString(), QStringLiteral("*"));
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    model->setData(model->index(1, 0), QStringLiteral("abc"));
    // Events are processed before each check so any queued handling of the edit has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QStringLiteral("1"));  // refused: shown as before
    model->setData(model->index(1, 0), QStringLiteral("5"));
    QCoreApplication::processEvents();
    EXPECT_EQ(edits, (std::vector<QString>{"abc", "5"}));
    // Double-clicking row 3, which carries a code, calls onAnswer with 3; row 0 leaves answered
    // unchanged.
    emit list.view()->doubleClicked(model->index(3, 0));
    EXPECT_EQ(answered, 3);
    emit list.view()->doubleClicked(model->index(0, 0));
    EXPECT_EQ(answered, 3);
    // An arrow key edits the row it lands on, a tick later (timer 50).
    {
        // ManualTimers holds timers until fireAll, so the test decides when the delayed edit
        // starts.
        test::ManualTimers timers;
        list.selectRow(0);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(list.view(), &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(list.view(), &up);
        EXPECT_EQ(list.currentRow(), 1);
        // Exactly one timer was pending after the key, and firing it opens an editor on the row
        // landed on.
        EXPECT_EQ(timers.fireAll(), 1);
        EXPECT_NE(list.view()->viewport()->findChild<QLineEdit*>(), nullptr);  // its editor is open
    }
    QuestionFilter seen = QuestionFilter::All;
    list.onFilterChanged = [&](QuestionFilter f) { seen = f; };
    // Unchecked reports Answered and relabels the box; partially checked switches the label again.
    list.filterBox()->setCheckState(Qt::Unchecked);
    EXPECT_EQ(seen, QuestionFilter::Answered);
    EXPECT_EQ(list.filterBox()->text(), QStringLiteral("Hidden Not Required"));
    list.filterBox()->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(list.filterBox()->text(), QStringLiteral("Display Not Required"));
}

}  // namespace
}  // namespace qel
