/*
 * Wraps one rule-list widget in a page. The page owns the engine, which is built from the material
 * rule configuration and a store over the caller's rule collection. The widget, parented to the
 * page, works on that engine.
 */
#include "systems/ui/MatRulePage.h"

#include <QVBoxLayout>

#include "systems/ui/RuleListWidget.h"

namespace qel::systems {

CMatRulePage::CMatRulePage(Collection<CMatRuleObject>& rules, shell::Workspace* ws, bool lengthAdjustment,
                           QWidget* parent)
    : QWidget(parent),
      m_engine(std::make_unique<RuleListEngine>(matRuleConfig(lengthAdjustment), ruleStore(rules))) {
    setObjectName(QStringLiteral("CMatRulePage"));
    setWindowTitle(QStringLiteral("Material Attachment Rules"));
    m_widget = new CRuleListWidget(*m_engine, ws, {}, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_widget);
}

CMatRulePage::~CMatRulePage() = default;

}  // namespace qel::systems
