/*
 * Tests the material replacement dialog against a system document seeded with one rule, "A", which
 * holds one length material, "B". Table cells are read through the dialog's rule list, and pending
 * saves are checked on the workspace's timer owner. One test checks that toggling availability
 * leaves the rule loaded by Select as the one Update writes to. The other checks that only closing
 * after a real change leaves a save pending.
 */
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include "app/CommandTable.h"
#include "data/SystemDoc.h"
#include "data/ui/DataWorkspaceFixture.h"
#include "support/DialogScript.h"
#include "systems/ui/MaterialReplaceDlg.h"
#include "systems/ui/RuleListWidget.h"

namespace qel::systems {
namespace {

using test::child;

class ReplacementDialog : public test::DataCommands {
protected:
    // The seeded rule becomes key "1", and its single inLength line is what the first test expects
    // to survive Update.
    void SetUp() override {
        DataCommands::SetUp();
        doc = ws->document<CSystemDoc>(DataFileKind::System);
        auto rule = std::make_unique<CMatRuleObject>();
        rule->name = QStringLiteral("A");
        auto line = std::make_unique<COrderMaterialObject>();
        line->code = QStringLiteral("B");
        rule->inLength.add(std::move(line));
        doc->replacementRules.add(std::move(rule));
    }
    // True when the system-document save timer is queued for the workspace's timer owner.
    bool savePending() const { return timers.isPending(ws->timerOwner(), app::IDT_SAVE_SYSTEM_DOC); }
    // Reads the display text of one rule-list cell; column 2 holds the availability flag as "Y" or
    // "N".
    QString cell(CMaterialReplaceDlg& d, int row, int column) const {
        return d.rules()->ruleList()->model()->index(row, column).data().toString();
    }
    CSystemDoc* doc = nullptr;
};

// "Set Available" toggles only the flag; the rule that "&Select" loaded
// stays the target of "&Update".
TEST_F(ReplacementDialog, SetAvailableOnlyTogglesTheFlag) {
    // A second rule with no lengths becomes key "2"; its inLength staying empty after Update shows
    // Update wrote only to rule "1".
    auto second = std::make_unique<CMatRuleObject>();
    second->name = QStringLiteral("C");
    doc->replacementRules.add(std::move(second));
    CMaterialReplaceDlg dlg(doc->replacementRules, *ws);
    EXPECT_EQ(cell(dlg, 0, 2), "Y");
    dlg.rules()->selectRule(QStringLiteral("1"));
    child<QPushButton>(dlg, "selectBtn")->click();
    dlg.rules()->selectRule(QStringLiteral("2"));
    child<QPushButton>(dlg, "setAvailableBtn")->click();
    EXPECT_EQ(cell(dlg, 1, 2), "N");
    EXPECT_EQ(doc->replacementRules.map.get(QStringLiteral("2"))->available, 0);
    child<QPushButton>(dlg, "setAvailableBtn")->click();
    EXPECT_EQ(cell(dlg, 1, 2), "Y");
    EXPECT_EQ(dlg.engine().selected(), QStringLiteral("1"));
    child<QPushButton>(dlg, "updateBtn")->click();
    EXPECT_EQ(doc->replacementRules.map.get(QStringLiteral("2"))->inLength.map.size(), 0u);
    EXPECT_EQ(doc->replacementRules.map.get(QStringLiteral("1"))->inLength.map.size(), 1u);
    EXPECT_EQ(doc->replacementRules.map.get(QStringLiteral("1"))->name, "A");
}

TEST_F(ReplacementDialog, ClosingAfterAChangeAsksForTheSave) {
    {
        CMaterialReplaceDlg dlg(doc->replacementRules, *ws);
        dlg.reject();
        EXPECT_FALSE(savePending());
    }
    CMaterialReplaceDlg dlg(doc->replacementRules, *ws);
    dlg.rules()->selectRule(QStringLiteral("1"));
    // Calling the slot directly flips the flag, but the save request is deferred until the dialog
    // is rejected.
    dlg.onSetAvailable();
    EXPECT_FALSE(savePending());
    dlg.reject();
    EXPECT_TRUE(savePending());
}

}  // namespace
}  // namespace qel::systems
