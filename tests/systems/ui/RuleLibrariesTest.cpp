/*
 * Tests the five rule-category libraries listed through CViewRecordListDlg, together with their
 * editor dialogs. PickerScope swaps the rule picker factory for each fixture's lifetime, so every
 * editor gets a FakePicker that offers one known material. The parameterised test walks each
 * library through Add, Copy, Delete and both ways of closing, using a modal script that answers
 * name dialogs and drives each editor to add exactly one rule. The remaining tests cover copy-name
 * uniqueness, defaults of new categories, the attachment rule page, vent and outer switching, name
 * validation, rollback on cancel, the deferred picker fill and the style list.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>

#include <gtest/gtest.h>

#include "app/CommandTable.h"
#include "data/SystemDoc.h"
#include "data/ui/DataWorkspaceFixture.h"
#include "platform/JsonArchive.h"
#include "support/DialogScript.h"
#include "systems/ui/MatRulePage.h"
#include "systems/ui/RuleCategoryEditors.h"
#include "systems/ui/RuleListWidget.h"
#include "systems/ui/RulePicker.h"
#include "systems/ui/ViewRecordListDlg.h"

namespace qel::systems {
namespace {

using test::child;

// A picker that always offers the same material.
class FakePicker : public RuleMaterialPicker {
public:
    // The widget is parented, so its Qt parent owns and deletes it.
    explicit FakePicker(QWidget* parent) : m_widget(new QWidget(parent)) {}
    QWidget* widget() override { return m_widget; }
    void fill() override { ++fills; }
    std::optional<PickedMaterial> selected() const override { return offered; }
    // Ignores the list kind: it returns the offered material as a one-element list, or an empty
    // list when nothing is offered.
    std::vector<PickedMaterial> take(ListKind) override {
        return offered ? std::vector<PickedMaterial>{*offered} : std::vector<PickedMaterial>{};
    }
    // Static so a test can change the offered material after an editor has already built its
    // picker through the factory.
    static inline std::optional<PickedMaterial> offered;
    static inline int fills = 0;

private:
    QWidget* m_widget;
};

// While alive, makes the factory return FakePickers and resets the offered material to M1; the
// destructor restores the previous factory. It does not reset the fill count.
class PickerScope {
public:
    PickerScope() {
        m_old = setRulePickerFactory([](shell::Workspace*, QWidget* parent) {
            return std::make_unique<FakePicker>(parent);
        });
        FakePicker::offered = PickedMaterial{"M1", "Desc M1", "M1.bmp", "Profile", 20};
    }
    ~PickerScope() { setRulePickerFactory(std::move(m_old)); }

private:
    RulePickerFactory m_old;
};

struct Library {
    const char* name;
    RecordListConfig (*config)(shell::Workspace&);
    const char* editor;     // object name of the editor dialog
    // The lengthAdj and styleLength entries set askedName: their Add and Copy open CSystemNameDlg,
    // while the other three name a copy "Copy_" plus the source name.
    bool askedName;         // Add and Copy ask a category name
    const char* copyName;   // for "Old"
};

const Library kLibraries[] = {
    {"rules", &rulesListConfig, "CRuleCategoryDlg", false, "Copy_Old"},
    {"length", &lengthRulesListConfig, "CLengthRuleCategoryDlg", false, "Copy_Old"},
    {"glass", &glassRulesListConfig, "CGlassAttachmentRuleDlg", false, "Copy_Old"},
    {"lengthAdj", &lengthAdjRulesListConfig, "CLengthAdjOnLenRuleCategoryDlg", true, "Asked"},
    {"styleLength", &styleLengthRulesListConfig, "CStyleLengthRuleCategoryDlg", true, "Asked"},
};

class RuleLibraries : public test::DataCommands, public ::testing::WithParamInterface<Library> {
protected:
    void SetUp() override {
        DataCommands::SetUp();
        doc = ws->document<CSystemDoc>(DataFileKind::System);
        ASSERT_NE(doc, nullptr);
    }
    bool savePending() const { return timers.isPending(ws->timerOwner(), app::IDT_SAVE_SYSTEM_DOC); }
    CSystemDoc* doc = nullptr;
    PickerScope picker;
};

// Add (editor adds one rule and ends with its closing button), Copy,
// Delete, then Close asks for the save; Esc does not.
TEST_P(RuleLibraries, AddCopyDeleteAndClose) {
    const Library lib = GetParam();
    // A separate config reaches the document's map and record names; the dialog receives its own
    // config from a second call.
    RecordListConfig config = lib.config(*ws);
    ObjectMap& map = config.map(*doc);
    CViewRecordListDlg dlg(lib.config(*ws), *ws);
    QStringList dialogs;
    // Records every modal's object name in order; the first name dialog gets "Old" and any later
    // one gets "Asked".
    test::ModalScript modal([&](QDialog& d) {
        dialogs << d.objectName();
        if (d.objectName() == "CSystemNameDlg") {
            child<QLineEdit>(d, "nameEdit")->setText(dialogs.size() == 1 ? "Old" : "Asked");
            return test::pressOk(d);
        }
        EXPECT_EQ(d.objectName(), lib.editor);
        auto& editor = static_cast<CRuleCategoryEditor&>(d);
        // Editors whose names come from the name dialog keep the field read-only, so only the
        // other editors get "Old" typed in.
        if (!editor.nameEdit()->isReadOnly()) editor.nameEdit()->setText(QStringLiteral("Old"));
        // One rule: a range or a minimum where the editor has one.
        if (auto* min = d.findChild<QSpinBox*>(QStringLiteral("minWidthEdit"))) min->setValue(100);
        if (auto* max = d.findChild<QSpinBox*>(QStringLiteral("rangeMaxEdit"))) max->setValue(900);
        FakePicker::offered->category = QStringLiteral("GLASS");
        // Only editors with a rule material button take the material here; every editor then
        // transfers it to list 0 and adds one rule from it.
        if (auto* take = d.findChild<QPushButton*>(QStringLiteral("ruleMatBtn"))) take->click();
        child<QPushButton>(d, "transferBtn0")->click();
        child<QPushButton>(d, "addBtn")->click();
        EXPECT_EQ(editor.engine().rows().size(), 1u) << lib.name;
        child<QPushButton>(d, "doneBtn")->click();
        return d.result();
    });
    dlg.onAdd();
    ASSERT_EQ(map.size(), 1u) << dialogs.join(' ').toStdString();
    EXPECT_EQ(config.name(*map.get(QStringLiteral("1"))), "Old");
    EXPECT_EQ(dlg.list()->model()->rowCount(), 1);

    dialogs.clear();
    // The "skip" entry makes the name dialog opened by Copy see a size of 2 and type "Asked";
    // libraries that ask no name open no modal on Copy, leaving only this entry.
    dialogs << "skip";  // the next asked name is "Asked"
    dlg.selectKey(QStringLiteral("1"));
    dlg.onCopy();
    ASSERT_EQ(map.size(), 2u);
    const CObject& copy = *map.get(QStringLiteral("2"));
    EXPECT_EQ(config.name(copy), lib.copyName);
    EXPECT_EQ(dialogs.size(), lib.askedName ? 2 : 1);
    // A deep copy: the same rules, not shared.
    QJsonObject a = JsonArchive::recordToJson(*map.get(QStringLiteral("1")));
    QJsonObject b = JsonArchive::recordToJson(copy);
    EXPECT_EQ(a.value("fields").toObject().value("rules"), b.value("fields").toObject().value("rules"));
    EXPECT_NE(map.get(QStringLiteral("1")), &copy);

    dlg.selectKey(QStringLiteral("1"));
    dlg.onDelete();
    // Delete shows a confirmation and then a report; the last two captured messages are checked.
    EXPECT_EQ(messages.shown.mid(messages.shown.size() - 2), (QStringList{"Are you sure ?", "Deleted.!!"}));
    EXPECT_EQ(map.size(), 1u);
    // The counter stays at 2 after the delete, so the freed key "1" is not handed out again.
    EXPECT_EQ(config.counter(*doc), 2);

    EXPECT_FALSE(savePending());
    // Rejecting, as Esc does, queues no save even after changes; only onClose does.
    dlg.reject();  // Esc
    EXPECT_FALSE(savePending());
    dlg.onClose();
    EXPECT_TRUE(savePending());
}

INSTANTIATE_TEST_SUITE_P(Five, RuleLibraries, ::testing::ValuesIn(kLibraries),
                         [](const auto& info) { return std::string(info.param.name); });

class RuleEditors : public test::DataCommands {
protected:
    void SetUp() override {
        DataCommands::SetUp();
        doc = ws->document<CSystemDoc>(DataFileKind::System);
    }
    CSystemDoc* doc = nullptr;
    PickerScope picker;
};

// A length-adjust copy's name is checked against the length-adjust
// categories, not the style-length ones.
TEST_F(RuleEditors, LengthAdjustCopyNamesAreCheckedInTheirOwnLibrary) {
    // The length-adjust library holds "Taken" and the style-length library holds "Style name"; key
    // "1" is the length-adjust record that gets copied.
    auto adj = std::make_unique<CLenAdjRuleCatgObject>();
    adj->name = QStringLiteral("Taken");
    doc->lengthAdjustRules.add(std::move(adj));
    auto style = std::make_unique<CMatRuleCategoryObject>();
    style->name = QStringLiteral("Style name");
    doc->styleLengthRules.add(std::move(style));
    CViewRecordListDlg dlg(lengthAdjRulesListConfig(*ws), *ws);
    dlg.selectKey(QStringLiteral("1"));
    // Accepting with "Taken" is refused and the dialog stays open; "Style name" is then accepted
    // because only the length-adjust names are checked.
    test::ModalScript modal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Category Name");
        child<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("Taken"));
        d.accept();
        EXPECT_NE(d.result(), QDialog::Accepted);
        child<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("Style name"));
        return test::pressOk(d);
    });
    dlg.onCopy();
    EXPECT_EQ(messages.shown, QStringList{"Category Name not unique.!!!"});
    ASSERT_NE(doc->lengthAdjustRules.map.get(QStringLiteral("2")), nullptr);
    EXPECT_EQ(doc->lengthAdjustRules.map.get(QStringLiteral("2"))->name, "Style name");
}

// A glass category added without a name is "Def#" + its number; an
// attachment rule category keeps the editor's kind and single-select flag.
TEST_F(RuleEditors, NewCategoriesTakeWhatTheEditorSet) {
    {
        CViewRecordListDlg dlg(glassRulesListConfig(*ws), *ws);
        test::ModalScript modal([](QDialog& d) {
            child<QPushButton>(d, "doneBtn")->click();  // "Save" needs no name
            return d.result();
        });
        // With the counter at 4, the new category takes key "5" and, left unnamed, the name
        // "Def#5".
        doc->glassRules.counter = 4;
        dlg.onAdd();
        ASSERT_NE(doc->glassRules.map.get(QStringLiteral("5")), nullptr);
        EXPECT_EQ(doc->glassRules.map.get(QStringLiteral("5"))->name, "Def#5");
    }
    CViewRecordListDlg dlg(rulesListConfig(*ws), *ws);
    // Categories in this library land in ventOuterLengthRules; the outer radio shows as "OUTER" in
    // column 2 and single-select as "Y" in column 4.
    test::ModalScript modal([](QDialog& d) {
        static_cast<CRuleCategoryEditor&>(d).nameEdit()->setText(QStringLiteral("Outer frame"));
        child<QRadioButton>(d, "outerRadio")->click();
        child<QCheckBox>(d, "singleSelectCheck")->setChecked(true);
        child<QPushButton>(d, "doneBtn")->click();
        return d.result();
    });
    dlg.onAdd();
    const CRuleCategoryObject* cat = doc->ventOuterLengthRules.map.get(QStringLiteral("1"));
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->outerRules, 1);
    EXPECT_EQ(cat->singleRuleSelect, 1);
    EXPECT_EQ(dlg.list()->model()->index(0, 2).data().toString(), "OUTER");
    EXPECT_EQ(dlg.list()->model()->index(0, 4).data().toString(), "Y");
}

// The attachment rule page writes into the system's rules at once.
TEST_F(RuleEditors, AttachmentRulePage) {
    // The page writes straight into this local collection, with no list dialog in between.
    Collection<CMatRuleObject> rules;
    CMatRulePage page(rules, ws.get());
    // A code starting with KPMX is refused with a message, and the material field stays empty.
    FakePicker::offered->code = QStringLiteral("KPMX1");
    child<QPushButton>(page, "ruleMatBtn")->click();
    EXPECT_EQ(messages.shown, QStringList{"Cannot add KPMX material.!!!"});
    EXPECT_TRUE(child<QLineEdit>(page, "ruleMatEdit")->text().isEmpty());
    FakePicker::offered->code = QStringLiteral("R1");
    child<QPushButton>(page, "ruleMatBtn")->click();
    EXPECT_EQ(child<QLineEdit>(page, "ruleMatEdit")->text(), "R1");
    // The quantity is set before the transfer to list 1; the transfer resets the spin box to 1,
    // but the transferred line keeps 4, as its inPiece quantity shows.
    child<QSpinBox>(page, "qtyEdit0")->setValue(4);
    child<QPushButton>(page, "transferBtn1")->click();
    EXPECT_EQ(child<QSpinBox>(page, "qtyEdit0")->value(), 1);
    EXPECT_EQ(page.rules()->attachedList(1)->model()->rowCount(), 1);
    // Add creates rule "1" in the collection, sets the counter to 1 and empties the attached list;
    // column 3 shows the material code and column 2 is blank.
    child<QPushButton>(page, "addBtn")->click();
    ASSERT_EQ(rules.map.size(), 1u);
    EXPECT_EQ(rules.counter, 1);
    EXPECT_EQ(rules.map.get(QStringLiteral("1"))->inPiece.map.get(QStringLiteral("1"))->quantity, 4);
    EXPECT_EQ(page.rules()->ruleList()->model()->index(0, 2).data().toString(), "");
    EXPECT_EQ(page.rules()->ruleList()->model()->index(0, 3).data().toString(), "R1");
    EXPECT_EQ(page.rules()->attachedList(1)->model()->rowCount(), 0);
}

TEST_F(RuleEditors, VentOuterRadiosAndRelabelledMaximum) {
    CRuleCategoryObject category;
    category.name = QStringLiteral("Vents");
    auto rule = std::make_unique<CRuleObject>();
    rule->type = QStringLiteral("LEFT HUNG");
    category.rules.add(std::move(rule));
    CRuleCategoryDlg dlg(category, ws.get());
    auto* outer = child<QRadioButton>(dlg, "outerRadio");
    // A category that still holds a vent rule refuses the switch to outer, and the vent radio
    // stays checked.
    outer->click();
    EXPECT_EQ(messages.shown, QStringList{"Delete the Vent Rules first.!!!"});
    EXPECT_FALSE(dlg.outerRules());
    EXPECT_TRUE(child<QRadioButton>(dlg, "ventRadio")->isChecked());

    EXPECT_EQ(child<QLabel>(dlg, "maxHeightLabel")->text(), "Max Height : ");
    // The height radio relabels the maximum field as a width.
    child<QRadioButton>(dlg, "heightRadio")->click();
    EXPECT_EQ(child<QLabel>(dlg, "maxHeightLabel")->text(), "Max Width : ");

    // Without rules the kind changes; outer disables the vent fields.
    category.rules.map.clear();
    // The rules were cleared through the category the dialog references, so the same click now
    // succeeds and disables the vent-only fields.
    outer->click();
    EXPECT_TRUE(dlg.outerRules());
    EXPECT_FALSE(child<QComboBox>(dlg, "typeCombo")->isEnabled());
    EXPECT_FALSE(child<QSpinBox>(dlg, "maxHeightEdit")->isEnabled());
}

TEST_F(RuleEditors, DoneNeedsAName) {
    CLenAdjRuleCatgObject category;
    CLengthAdjOnLenRuleCategoryDlg dlg(category, ws.get());
    // An empty name is refused; once a name is accepted, the dialog writes it into the category.
    child<QPushButton>(dlg, "doneBtn")->click();
    EXPECT_EQ(messages.shown, QStringList{"Category name not valid.!!"});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    dlg.nameEdit()->setText(QStringLiteral("Adj"));
    child<QPushButton>(dlg, "doneBtn")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(category.name, "Adj");
}

// A cancelled editor leaves its category byte-identical, whatever it did.
TEST_F(RuleEditors, CancelLeavesTheCategoryAsItWas) {
    auto cat = std::make_unique<CRuleCategoryObject>();
    cat->name = QStringLiteral("Before");
    auto rule = std::make_unique<CRuleObject>();
    rule->type = QStringLiteral("TOP HUNG");
    rule->rangeMax = 800;
    cat->rules.add(std::move(rule));
    doc->ventOuterLengthRules.add(std::move(cat));
    // A serialized snapshot to compare against after the cancelled edit.
    const QJsonObject before = JsonArchive::recordToJson(*doc->ventOuterLengthRules.map.get(QStringLiteral("1")));

    CViewRecordListDlg dlg(rulesListConfig(*ws), *ws);
    dlg.selectKey(QStringLiteral("1"));
    // The script renames the category, adds a rule and removes rule "1", so one row remains before
    // Cancel.
    test::ModalScript modal([&](QDialog& d) {
        auto& editor = static_cast<CRuleCategoryEditor&>(d);
        editor.nameEdit()->setText(QStringLiteral("After"));
        child<QSpinBox>(d, "rangeMaxEdit")->setValue(100);
        child<QPushButton>(d, "transferBtn0")->click();
        child<QPushButton>(d, "addBtn")->click();
        editor.rules()->selectRule(QStringLiteral("1"));
        child<QPushButton>(d, "removeRuleBtn")->click();
        EXPECT_TRUE(editor.engine().rows().size() == 1u);
        return test::pressCancel(d);
    });
    dlg.onView();
    // The record serializes identically and no save is queued.
    EXPECT_EQ(JsonArchive::recordToJson(*doc->ventOuterLengthRules.map.get(QStringLiteral("1"))), before);
    EXPECT_FALSE(timers.isPending(ws->timerOwner(), app::IDT_SAVE_SYSTEM_DOC));
}

TEST_F(RuleEditors, PickerFillsOneMillisecondAfterOpening) {
    // The fill count is static and carries over between tests, so it is reset here; the fill waits
    // for a timer, so none happens until the timers fire.
    FakePicker::fills = 0;
    CGlassRuleCategoryObject category;
    CGlassAttachmentRuleDlg dlg(category, ws.get());
    EXPECT_EQ(FakePicker::fills, 0);
    timers.fireAll();
    EXPECT_EQ(FakePicker::fills, 1);
    // Each glass group has its own "Adj :" and "Qty :".
    EXPECT_NE(dlg.findChild<QSpinBox*>(QStringLiteral("adjEdit1")), nullptr);
    EXPECT_NE(dlg.findChild<QSpinBox*>(QStringLiteral("qtyEdit1")), nullptr);
}

TEST_F(RuleEditors, StyleListAndAddedName) {
    CMatRuleCategoryObject category;
    category.name = QStringLiteral("Styles");
    // The style editor's name field is read-only; its style list has 42 entries, with the first
    // one selected.
    CStyleLengthRuleCategoryDlg dlg(category, ws.get());
    EXPECT_TRUE(dlg.nameEdit()->isReadOnly());
    auto* styles = child<QComboBox>(dlg, "styleCombo");
    EXPECT_EQ(styles->count(), 42);
    EXPECT_EQ(styles->currentIndex(), 0);
    EXPECT_EQ(styles->itemText(41), "Mitre Top, Square Bottom");
}

}  // namespace
}  // namespace qel::systems
