/*
 * Shows a system document's replacement rules in a rule-list widget with one extra button, which
 * toggles the selected rule's available flag. Every stored change, whether from the widget's
 * rulesChanged signal or from the toggle, sets m_changed. When the dialog finishes, for any
 * result, a pending change asks the workspace to save the system file. runMaterialReplacementRules
 * opens the dialog modally on the workspace's system document and does nothing when there is none.
 */
#include "systems/ui/MaterialReplaceDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/SystemDoc.h"
#include "platform/ui/WidgetServices.h"
#include "shell/Workspace.h"
#include "systems/ui/RuleListWidget.h"

namespace qel::systems {

CMaterialReplaceDlg::CMaterialReplaceDlg(Collection<CMatRuleObject>& rules, shell::Workspace& ws, QWidget* parent)
    : QDialog(parent), m_ws(ws), m_engine(std::make_unique<RuleListEngine>(replacementRuleConfig(), ruleStore(rules))) {
    setObjectName(QStringLiteral("CMaterialReplaceDlg"));
    setWindowTitle(QStringLiteral("Material Replacement Rules"));
    m_rules = new CRuleListWidget(*m_engine, &ws, {}, this);
    auto* available = new QPushButton(QStringLiteral("Set Available"));
    available->setObjectName(QStringLiteral("setAvailableBtn"));
    available->setAutoDefault(false);
    m_rules->addRuleButton(available);
    connect(available, &QPushButton::clicked, this, &CMaterialReplaceDlg::onSetAvailable);
    connect(m_rules, &CRuleListWidget::rulesChanged, this, [this] { m_changed = true; });
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rules, 1);
    layout->addWidget(box);
    resize(1100, 700);
}

CMaterialReplaceDlg::~CMaterialReplaceDlg() = default;

void CMaterialReplaceDlg::onSetAvailable() {
    const std::optional<QString> key = m_rules->selectedRuleKey();
    if (!key) return;
    // Field edits on screen reach the engine first, so the refresh after the toggle does not
    // overwrite them with the values last shown.
    m_rules->readFields();
    // A refused toggle leaves m_changed as it was and skips the refresh.
    if (!m_engine->toggleAvailable(*key)) return;
    m_changed = true;
    m_rules->refresh();
}

void CMaterialReplaceDlg::done(int result) {
    // Escape, the Close button and the window's close all end in reject and then done, so this is
    // the single place the save is requested. Clearing the flag keeps a second done from asking
    // again.
    if (m_changed) m_ws.requestSave(DataFileKind::System);
    m_changed = false;
    QDialog::done(result);
}

void runMaterialReplacementRules(shell::Workspace& ws, QWidget* parent) {
    auto* doc = ws.document<CSystemDoc>(DataFileKind::System);
    // With no system document loaded, nothing opens.
    if (!doc) return;
    CMaterialReplaceDlg dlg(doc->replacementRules, ws, parent);
    platform::runModal(dlg);
}

}  // namespace qel::systems
