#pragma once
// The rule-list pattern shared by the attachment rule pages, the rule
// library editors and the replacement rules: a rule key (a material, a
// style or a glass) with its own fields, one to four attached material
// lists, and a rule list with Add, Update, Remove and Select. The engine
// holds what the fields show and works on any collection of rule records;
// a configuration says what differs. No widgets here.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/Rules.h"

namespace qel::systems {

// A material as the picker hands it over (kind check and composite
// expansion already done by the picker).
struct PickedMaterial {
    QString code;
    QString description;
    QString picture;
    QString category;
    double thickness = 0.0;
};

enum class ListKind { InLength, InPieces };

// One row of an attached list.
struct AttachedLine {
    QString code;
    std::int32_t number = 0;  // thickness (in length) or quantity (in pieces)
    QString description;
    QString picture;
    QString category;
    std::int32_t adjustment = 0;
    bool operator==(const AttachedLine&) const = default;
};

constexpr int kMaxAttachedLists = 4;

// What the fields of one rule hold.
struct RuleFields {
    QString key;  // rule material, style or glass
    QString type;
    std::int32_t widthOrHeight = 0;  // 0 width, 1 height
    std::int32_t rangeMin = 0;
    std::int32_t rangeMax = 0;
    double maxWeight = 0.0;
    std::int32_t maxHeight = 0;
    double multiplyBy = 0.0;
    std::int32_t minWidth = 0;
    std::int32_t minHeight = 0;
    std::int32_t available = 1;  // replacement rules; shown, never written by Update
    std::array<std::vector<AttachedLine>, kMaxAttachedLists> lists;

    bool hasMaterials() const;
};

// Typed access to a collection of rule records.
class RuleStore {
public:
    virtual ~RuleStore() = default;
    // Keys "1", "2", ... in number order.
    virtual std::vector<QString> keys() const = 0;
    virtual RuleFields load(const QString& key) const = 0;
    // A new rule under the counter + 1 (never a taken key); its key.
    virtual QString add(const RuleFields& fields) = 0;
    // Deletes the rule's material lines and sets their counters to 0.
    virtual void clearLines(const QString& key) = 0;
    // Writes the fields and rebuilds the lines with keys from "1".
    virtual void write(const QString& key, const RuleFields& fields) = 0;
    virtual bool remove(const QString& key) = 0;
    // Replacement rules: 1 becomes 0, anything else 1. False for other rules.
    virtual bool toggleAvailable(const QString&) { return false; }
};

// The store over a collection of one of the four rule record classes.
std::unique_ptr<RuleStore> ruleStore(Collection<CMatRuleObject>& rules);
std::unique_ptr<RuleStore> ruleStore(Collection<CRuleObject>& rules);
std::unique_ptr<RuleStore> ruleStore(Collection<CLenAdjRuleObject>& rules);
std::unique_ptr<RuleStore> ruleStore(Collection<CGlassRuleObject>& rules);

enum class RuleKeyKind {
    None,      // the rule has no key (vent/outer and length rules)
    Material,  // "Rule for Material >>": any material but a composite
    Glass,     // "Rule for Material >>": a glass material only
    Style,     // a drop-down list of styles
};

// One attached list: its kind and which "Adj :"/"Qty :" pair feeds it.
struct AttachedListShape {
    ListKind kind;
    int group = 0;               // the glass rule's width (0) and height (1) groups
    bool adjustmentShown = false;  // an "Adj" column (hidden "LenAdj" otherwise)
};

// A refusal: the message to show, or none for a silent one.
struct Refusal {
    QString message;
};
class RuleStore;
// May refuse the typed fields, or change what is stored (and say so).
using Check = std::function<std::optional<Refusal>(RuleFields& typed, const RuleStore& rules)>;

struct RuleListConfig {
    RuleKeyKind keyKind = RuleKeyKind::Material;
    std::vector<AttachedListShape> lists;
    QStringList ruleColumns;
    std::function<QStringList(const QString& key, const RuleFields& rule)> rowTexts;
    // Before Add: may refuse, or change what is stored (and say so).
    Check checkAdd;
    // Before Update: may refuse; then nothing changes.
    Check checkUpdate;
    // What the fields return to after an accepted Add or Update.
    std::function<void(RuleFields&)> reset;
    // Whether the "Adj :" transfer field takes part (shown).
    bool adjustmentField = false;
};

// The engine over one rule collection.
class RuleListEngine {
public:
    RuleListEngine(RuleListConfig config, std::unique_ptr<RuleStore> store);

    const RuleListConfig& config() const { return m_config; }
    RuleStore& store() { return *m_store; }

    RuleFields& fields() { return m_fields; }
    const RuleFields& fields() const { return m_fields; }
    // The rule taken by Select, remembered for Update.
    const std::optional<QString>& selected() const { return m_selected; }

    // The transfer values of each group: quantity (starts at 1) and
    // adjustment (starts at 0).
    std::array<std::int32_t, 2> quantity{1, 1};
    std::array<std::int32_t, 2> adjustment{0, 0};

    // "Rule for Material >>" with the picker's selected material (none:
    // nothing happens). A composite is refused and empties the key; a glass
    // rule takes only a material of category "GLASS".
    void takeRuleMaterial(const std::optional<PickedMaterial>& picked);
    // "in Length >>" / "in Pieces >>" into list: the picker's materials,
    // with the list group's quantity or adjustment. A quantity below 1
    // adds nothing. Every transfer puts the quantities back to 1 and the
    // adjustments to 0.
    void transfer(int list, const std::vector<PickedMaterial>& picked);
    // "<< Remove" of a list's row.
    void removeLine(int list, int row);

    // The rule list: key and shown texts.
    struct Row {
        QString key;
        QStringList texts;
    };
    std::vector<Row> rows() const;

    // True when something was stored.
    bool add();
    bool update();
    void select(const QString& key);
    // "&Remove": forgets the rule if it was the selected one.
    bool remove(const QString& key);
    // "Set Available": toggles only the flag.
    bool toggleAvailable(const QString& key);

    // Codes of a list joined by ", ".
    static QString codes(const std::vector<AttachedLine>& lines);

private:
    bool refused(const Check& check, RuleFields& typed) const;
    void resetFields();

    RuleListConfig m_config;
    std::unique_ptr<RuleStore> m_store;
    RuleFields m_fields;
    std::optional<QString> m_selected;
};

// ---- configurations ----

// The material attachment rules of a system (CMatRuleObject); the door
// editor's carries the in-length adjustment in a hidden "LenAdj" column.
RuleListConfig matRuleConfig(bool lengthAdjustment = false);
// CRuleCategoryDlg: isOuter tells whether the category holds outer rules.
RuleListConfig ruleCategoryConfig(std::function<bool()> isOuter);
RuleListConfig lengthRuleCategoryConfig();
RuleListConfig lengthAdjRuleCategoryConfig();
RuleListConfig styleLengthRuleCategoryConfig();
// A sliding or folding system's style attachment rules; with minimums its
// style-length rules (a rule counts only with a minimum width or height).
RuleListConfig styleRuleConfig(bool minimums);
// categoryName: the name typed so far ("Enter Rule name." when empty).
RuleListConfig glassRuleConfig(std::function<QString()> categoryName);
RuleListConfig replacementRuleConfig();

// The styles a style-length rule may name: the folding-door styles in
// table order, then the three cut styles.
QStringList styleLengthStyles();
bool isCutStyle(const QString& style);

}  // namespace qel::systems
