#pragma once
#include <QWidget>

#include <memory>

#include "systems/RuleListEngine.h"

namespace qel::shell {
class Workspace;
}

namespace qel::systems {

class CRuleListWidget;

// "Material Attachment Rules": a system's attachment rules. Its changes go
// into the rule collection at once. The door editor's page carries the
// in-length adjustment ("LenAdj").
class CMatRulePage : public QWidget {
    Q_OBJECT
public:
    CMatRulePage(Collection<CMatRuleObject>& rules, shell::Workspace* ws, bool lengthAdjustment = false,
                 QWidget* parent = nullptr);
    ~CMatRulePage() override;

    RuleListEngine& engine() { return *m_engine; }
    CRuleListWidget* rules() const { return m_widget; }

private:
    std::unique_ptr<RuleListEngine> m_engine;
    CRuleListWidget* m_widget;
};

}  // namespace qel::systems
