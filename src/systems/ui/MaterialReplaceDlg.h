#pragma once
#include <QDialog>

#include <memory>

#include "systems/RuleListEngine.h"

namespace qel::shell {
class Workspace;
}

namespace qel::systems {

class CRuleListWidget;

// "Material Replacement Rules": the system document's replacement rules,
// changed in place. "Set Available" toggles only the flag of the selected
// rule. Closing after a change asks for the deferred save of the system
// file.
class CMaterialReplaceDlg : public QDialog {
    Q_OBJECT
public:
    CMaterialReplaceDlg(Collection<CMatRuleObject>& rules, shell::Workspace& ws, QWidget* parent = nullptr);
    ~CMaterialReplaceDlg() override;

    RuleListEngine& engine() { return *m_engine; }
    CRuleListWidget* rules() const { return m_rules; }
    void onSetAvailable();
    void done(int result) override;

private:
    shell::Workspace& m_ws;
    std::unique_ptr<RuleListEngine> m_engine;
    CRuleListWidget* m_rules;
    bool m_changed = false;
};

// Library "Material Replacement Rules".
void runMaterialReplacementRules(shell::Workspace& ws, QWidget* parent);

}  // namespace qel::systems
