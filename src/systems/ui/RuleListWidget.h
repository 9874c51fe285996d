#pragma once
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/RowListEditor.h"
#include "systems/RuleListEngine.h"

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeView;
class QVBoxLayout;

namespace qel::shell {
class Workspace;
}

namespace qel::systems {

class RuleMaterialPicker;

// The rule-list pattern as a widget over a RuleListEngine: the picker on
// the left, the rule key and the editor's own fields, the attached lists
// with their transfer buttons, and the rule list with "&Add", "&Update",
// "&Remove" and "&Select".
class CRuleListWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QWidget* extras = nullptr;                         // the editor's own rule fields
        std::function<void(RuleFields&)> readExtras;       // its fields into the engine
        std::function<void(const RuleFields&)> showExtras;  // the engine into its fields
        QString qtyLabel = QStringLiteral("Qty :");
        QStringList groupTitles;  // one per transfer group
    };

    CRuleListWidget(RuleListEngine& engine, shell::Workspace* ws, Options options, QWidget* parent = nullptr);
    ~CRuleListWidget() override;

    RuleListEngine& engine() { return m_engine; }
    RuleMaterialPicker* picker() const { return m_picker.get(); }
    QTreeView* ruleList() const { return m_ruleView; }
    QTreeView* attachedList(int i) const { return m_lists[static_cast<std::size_t>(i)].view; }

    // Shows the engine's fields and refills the rule list.
    void refresh();
    // The first selected row of the rule list.
    std::optional<QString> selectedRuleKey() const;
    void selectRule(const QString& key);
    // One more button under "&Select" (the replacement rules' "Set Available").
    void addRuleButton(QPushButton* button);
    // What the fields hold, into the engine.
    void readFields();

    void onRuleMaterial();
    void onTransfer(int list);
    void onRemoveLine(int list);
    void onAdd();
    void onUpdate();
    void onRemove();
    void onSelect();

signals:
    // Rules were added, updated or removed.
    void rulesChanged();

private:
    struct AttachedView {
        QTreeView* view = nullptr;
        RowListModel<AttachedLine>* model = nullptr;
    };

    RuleListEngine& m_engine;
    Options m_options;
    std::unique_ptr<RuleMaterialPicker> m_picker;
    QLineEdit* m_ruleMaterial = nullptr;
    std::array<QSpinBox*, 2> m_qty{};
    std::array<QSpinBox*, 2> m_adj{};
    std::vector<AttachedView> m_lists;
    QTreeView* m_ruleView;
    QVBoxLayout* m_ruleButtons;
    RowListModel<RuleListEngine::Row>* m_rules;
};

}  // namespace qel::systems
