/*
 * Edits lists of rules of four record kinds through one engine and one set of fields. RuleTraits
 * maps each rule record onto the shared RuleFields (its own scalar fields plus up to four attached
 * material lists, in a fixed order), and CollectionStore<R> uses those traits to put a
 * Collection<R> behind the RuleStore interface chosen by the ruleStore overloads. RuleListEngine
 * holds the fields being edited and the selected key: transfer and removeLine fill the attached
 * lists, add writes a new rule, and select must come before update, which first empties the
 * selected rule's lines and then writes the fields into it. The config functions further down
 * decide per page which lists exist, the rule list's columns and row texts, what the key means,
 * the default fields and the checks that may refuse or edit an Add or Update.
 */
#include "systems/RuleListEngine.h"

#include <algorithm>
#include <cmath>

#include "data/RecordRows.h"
#include "platform/Services.h"
#include "takeoff/StyleTables.h"

namespace qel::systems {

// Add refuses a rule for which this is false, and Update then leaves the selected rule without
// lines.
bool RuleFields::hasMaterials() const {
    for (const auto& l : lists)
        if (!l.empty()) return true;
    return false;
}

namespace {

// ---- material lines ----

std::vector<AttachedLine> linesOf(const MaterialList& list, ListKind kind) {
    // The same AttachedLine carries either number: a length list stores it as the material's
    // thickness, a pieces list as its quantity.
    return rowsOf(list, [kind](const COrderMaterialObject& m) {
        return AttachedLine{m.code,        kind == ListKind::InLength ? m.thickness : m.quantity, m.description,
                            m.pictureName, m.category,                                       m.adjustment};
    });
}

// The inverse of linesOf: each line's number goes back into thickness or quantity by the list's
// kind, so loading and writing with the same kind round-trips it.
void rebuild(MaterialList& list, const std::vector<AttachedLine>& lines, ListKind kind) {
    storeRows(list, lines, [kind](const AttachedLine& l, COrderMaterialObject& m) {
        m.code = l.code;
        (kind == ListKind::InLength ? m.thickness : m.quantity) = l.number;
        m.description = l.description;
        m.pictureName = l.picture;
        m.category = l.category;
        m.adjustment = l.adjustment;
    });
}

// Resets the counter together with the map, so the list starts again from zero.
void clear(MaterialList& list) {
    list.map.clear();
    list.counter = 0;
}

// ---- the four rule classes and their lists ----

template <class R>
struct RuleTraits;

// Material rules: the key is the rule's name. write leaves available alone; in this file only
// toggleAvailable changes the stored flag.
template <>
struct RuleTraits<CMatRuleObject> {
    // The position of a member in this array is its index in RuleFields::lists, so the config's
    // list shapes must follow the same order.
    static constexpr std::pair<MaterialList CMatRuleObject::*, ListKind> lists[] = {
        {&CMatRuleObject::inLength, ListKind::InLength}, {&CMatRuleObject::inPiece, ListKind::InPieces}};
    static void load(const CMatRuleObject& r, RuleFields& f) {
        f.key = r.name;
        f.minWidth = r.minWidth;
        f.minHeight = r.minHeight;
        f.available = r.available;
    }
    static void write(CMatRuleObject& r, const RuleFields& f) {
        r.name = f.key;
        r.minWidth = f.minWidth;
        r.minHeight = f.minHeight;
    }
};

// Category rules have no key and one pieces list.
template <>
struct RuleTraits<CRuleObject> {
    static constexpr std::pair<MaterialList CRuleObject::*, ListKind> lists[] = {
        {&CRuleObject::materials, ListKind::InPieces}};
    static void load(const CRuleObject& r, RuleFields& f) {
        f.type = r.type;
        f.widthOrHeight = r.widthOrHeight;
        f.rangeMin = r.rangeMin;
        f.rangeMax = r.rangeMax;
        f.maxWeight = r.maxWeight;
        f.maxHeight = r.maxHeight;
    }
    static void write(CRuleObject& r, const RuleFields& f) {
        r.type = f.type;
        // The fields keep widthOrHeight wider than the record; 0 reads as Width and any other
        // value as Height (see widthOrHeight below).
        r.widthOrHeight = static_cast<std::uint16_t>(f.widthOrHeight);
        r.rangeMin = f.rangeMin;
        r.rangeMax = f.rangeMax;
        r.maxWeight = f.maxWeight;
        r.maxHeight = f.maxHeight;
    }
};

// Length adjustment rules: a type, a multiply factor and one length list.
template <>
struct RuleTraits<CLenAdjRuleObject> {
    static constexpr std::pair<MaterialList CLenAdjRuleObject::*, ListKind> lists[] = {
        {&CLenAdjRuleObject::materials, ListKind::InLength}};
    static void load(const CLenAdjRuleObject& r, RuleFields& f) {
        f.type = r.type;
        f.multiplyBy = r.multiplyBy;
    }
    static void write(CLenAdjRuleObject& r, const RuleFields& f) {
        r.type = f.type;
        r.multiplyBy = f.multiplyBy;
    }
};

// Glass rules: the key is the glass material's code; the four lists run width in length, width in
// pieces, height in length, height in pieces, as glassRuleConfig's shapes do.
template <>
struct RuleTraits<CGlassRuleObject> {
    static constexpr std::pair<MaterialList CGlassRuleObject::*, ListKind> lists[] = {
        {&CGlassRuleObject::widthInLength, ListKind::InLength},
        {&CGlassRuleObject::widthInPiece, ListKind::InPieces},
        {&CGlassRuleObject::heightInLength, ListKind::InLength},
        {&CGlassRuleObject::heightInPiece, ListKind::InPieces}};
    static void load(const CGlassRuleObject& r, RuleFields& f) { f.key = r.materialCode; }
    static void write(CGlassRuleObject& r, const RuleFields& f) { r.materialCode = f.key; }
};

// Holds a reference to the collection, which must outlive the store.
template <class R>
class CollectionStore final : public RuleStore {
public:
    explicit CollectionStore(Collection<R>& c) : m_c(c) {}

    // Keys in the map's key order; the engine uses them both for the rows and to check a key
    // before select.
    std::vector<QString> keys() const override {
        std::vector<QString> out;
        for (const auto& [key, r] : m_c.map.inKeyOrder()) out.push_back(key);
        return out;
    }
    // An unknown key gives default fields. i walks RuleFields::lists in step with the traits'
    // lists array.
    RuleFields load(const QString& key) const override {
        RuleFields f;
        const R* r = m_c.map.get(key);
        if (!r) return f;
        RuleTraits<R>::load(*r, f);
        std::size_t i = 0;
        for (const auto& [member, kind] : RuleTraits<R>::lists) f.lists[i++] = linesOf(r->*member, kind);
        return f;
    }
    // Returns the key the collection gives the new record.
    QString add(const RuleFields& f) override {
        auto r = std::make_unique<R>();
        writeAll(*r, f);
        return m_c.add(std::move(r));
    }
    // Empties every attached list of the rule but keeps its scalar fields; an unknown key does
    // nothing.
    void clearLines(const QString& key) override {
        if (R* r = m_c.map.get(key))
            for (const auto& [member, kind] : RuleTraits<R>::lists) clear(r->*member);
    }
    void write(const QString& key, const RuleFields& f) override {
        if (R* r = m_c.map.get(key)) writeAll(*r, f);
    }
    // The engine drops its selection only when this returns true.
    bool remove(const QString& key) override { return m_c.map.remove(key); }
    // Only material rules carry availability; the flag becomes 0 from 1 and 1 from anything else,
    // so 0 and 2 both become 1. Other kinds, and unknown keys, return false.
    bool toggleAvailable(const QString& key) override {
        if constexpr (std::is_same_v<R, CMatRuleObject>) {
            if (R* r = m_c.map.get(key)) {
                r->available = r->available == 1 ? 0 : 1;
                return true;
            }
        }
        return false;
    }

private:
    static void writeAll(R& r, const RuleFields& f) {
        RuleTraits<R>::write(r, f);
        std::size_t i = 0;
        for (const auto& [member, kind] : RuleTraits<R>::lists) rebuild(r.*member, f.lists[i++], kind);
    }
    Collection<R>& m_c;
};

// Codes starting with KPMX are composites, which cannot become a rule's key.
bool isComposite(const QString& code) { return code.startsWith(QLatin1String("KPMX")); }

}  // namespace

// One overload per rule record kind, each wrapping the collection in the matching CollectionStore.
std::unique_ptr<RuleStore> ruleStore(Collection<CMatRuleObject>& rules) {
    return std::make_unique<CollectionStore<CMatRuleObject>>(rules);
}
std::unique_ptr<RuleStore> ruleStore(Collection<CRuleObject>& rules) {
    return std::make_unique<CollectionStore<CRuleObject>>(rules);
}
std::unique_ptr<RuleStore> ruleStore(Collection<CLenAdjRuleObject>& rules) {
    return std::make_unique<CollectionStore<CLenAdjRuleObject>>(rules);
}
std::unique_ptr<RuleStore> ruleStore(Collection<CGlassRuleObject>& rules) {
    return std::make_unique<CollectionStore<CGlassRuleObject>>(rules);
}

// ---- the engine ----

RuleListEngine::RuleListEngine(RuleListConfig config, std::unique_ptr<RuleStore> store)
    : m_config(std::move(config)), m_store(std::move(store)) {
    // Resetting here applies the config's defaults (such as the starting type) before the page
    // shows the fields.
    resetFields();
}

// An empty list gives an empty text; two lines A and B give "A, B".
QString RuleListEngine::codes(const std::vector<AttachedLine>& lines) {
    QStringList out;
    for (const AttachedLine& l : lines) out << l.code;
    return out.join(QStringLiteral(", "));
}

// Plain defaults first, then the config's hook sets its page-specific values on top.
void RuleListEngine::resetFields() {
    m_fields = RuleFields();
    if (m_config.reset) m_config.reset(m_fields);
}

// Pages keyed by nothing or by a style ignore picked materials. A composite empties the key with a
// warning; a glass page silently empties it for a material whose category is not GLASS in any
// case, so "glass" is accepted.
void RuleListEngine::takeRuleMaterial(const std::optional<PickedMaterial>& picked) {
    if (!picked || m_config.keyKind == RuleKeyKind::None || m_config.keyKind == RuleKeyKind::Style) return;
    if (isComposite(picked->code)) {
        m_fields.key.clear();
        platform::messageBox(QStringLiteral("Cannot add KPMX material.!!!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
        return;
    }
    if (m_config.keyKind == RuleKeyKind::Glass && picked->category.toUpper() != QLatin1String("GLASS")) {
        m_fields.key.clear();
        return;
    }
    m_fields.key = picked->code;
}

// Reads the quantity and adjustment of the list's group, then resets both groups to 1 and 0 before
// anything else, so even a pieces transfer refused for a quantity below 1 resets them. Glass pages
// use group 0 for width lists and group 1 for height lists.
void RuleListEngine::transfer(int list, const std::vector<PickedMaterial>& picked) {
    if (list < 0 || list >= static_cast<int>(m_config.lists.size())) return;
    const AttachedListShape& shape = m_config.lists[static_cast<std::size_t>(list)];
    const auto group = static_cast<std::size_t>(shape.group);
    const std::int32_t qty = quantity[group];
    const std::int32_t adj = adjustment[group];
    quantity = {1, 1};
    adjustment = {0, 0};
    if (shape.kind == ListKind::InPieces && qty < 1) return;
    auto& lines = m_fields.lists[static_cast<std::size_t>(list)];
    for (const PickedMaterial& m : picked) {
        AttachedLine l{m.code, 0, m.description, m.picture, m.category, 0};
        if (shape.kind == ListKind::InPieces) {
            l.number = qty;
        } else {
            // Rounds half up: a thickness of 12.5 gives 13 and 12.4 gives 12. Only length lines
            // take the group's adjustment; pieces lines keep 0.
            l.number = static_cast<std::int32_t>(std::floor(m.thickness + 0.5));
            l.adjustment = adj;
        }
        lines.push_back(std::move(l));
    }
}

// Bounds the list by kMaxAttachedLists, not by the page's list count; a row outside the list is
// ignored.
void RuleListEngine::removeLine(int list, int row) {
    if (list < 0 || list >= kMaxAttachedLists) return;
    auto& lines = m_fields.lists[static_cast<std::size_t>(list)];
    if (row >= 0 && row < static_cast<int>(lines.size())) lines.erase(lines.begin() + row);
}

// Loads every rule through the store and lets the config turn key and fields into the row's cells.
std::vector<RuleListEngine::Row> RuleListEngine::rows() const {
    std::vector<Row> out;
    for (const QString& key : m_store->keys()) out.push_back({key, m_config.rowTexts(key, m_store->load(key))});
    return out;
}

// The check works on the caller's copy and may edit it (drop lengths, force a type). A refusal
// with an empty message refuses without a box, as styleRuleConfig's minimum checks do.
bool RuleListEngine::refused(const Check& check, RuleFields& typed) const {
    if (!check) return false;
    const std::optional<Refusal> r = check(typed, *m_store);
    if (!r) return false;
    if (!r->message.isEmpty())
        platform::messageBox(r->message, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
    return true;
}

// Works on a copy so a refused Add leaves the fields as typed; a rule without materials is refused
// with no message. After adding, the selection goes and the fields return to defaults.
bool RuleListEngine::add() {
    RuleFields typed = m_fields;
    if (!typed.hasMaterials()) return false;
    if (refused(m_config.checkAdd, typed)) return false;
    typed.available = 1;
    m_store->add(typed);
    m_selected.reset();
    resetFields();
    return true;
}

// The check runs before clearLines, so a refused Update changes nothing in the stored rule.
bool RuleListEngine::update() {
    if (!m_selected) {
        platform::messageBox(QStringLiteral("No Rule selected for Update.!!!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
        return false;
    }
    RuleFields typed = m_fields;
    if (refused(m_config.checkUpdate, typed)) return false;
    m_store->clearLines(*m_selected);
    // Without attached materials the rule is left without lines; the
    // fields and the selection stay.
    if (!typed.hasMaterials()) return true;
    m_store->write(*m_selected, typed);
    m_selected.reset();
    resetFields();
    return true;
}

// An unknown key is ignored, keeping the current fields and selection.
void RuleListEngine::select(const QString& key) {
    const std::vector<QString> keys = m_store->keys();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return;
    m_fields = m_store->load(key);
    m_selected = key;
}

// A failed removal leaves the selection as it is.
bool RuleListEngine::remove(const QString& key) {
    if (!m_store->remove(key)) return false;
    // Update must never write into a rule that is gone.
    if (m_selected == key) m_selected.reset();
    return true;
}

bool RuleListEngine::toggleAvailable(const QString& key) { return m_store->toggleAvailable(key); }

// ---- configurations ----

namespace {

// 0 is Width; any other value shows as Height.
QString widthOrHeight(const RuleFields& r) {
    return r.widthOrHeight == 0 ? QStringLiteral("Width") : QStringLiteral("Height");
}

// Equal bounds pass: Min 5 and Max 5 is accepted, Min 10 and Max 5 refused.
std::optional<Refusal> rangeCheck(const RuleFields& f) {
    if (f.rangeMax < f.rangeMin) return Refusal{QStringLiteral("Range Max cannot be less than Range Min.!!")};
    return std::nullopt;
}

}  // namespace

// Both lists belong to group 0 and show no adjustment column; lengthAdjustment only turns on the
// adjustment field.
RuleListConfig matRuleConfig(bool lengthAdjustment) {
    RuleListConfig c;
    c.keyKind = RuleKeyKind::Material;
    c.lists = {{ListKind::InLength, 0, false}, {ListKind::InPieces, 0, false}};
    c.adjustmentField = lengthAdjustment;
    c.ruleColumns = {"Ref No", "Name", "Material in Length", "Material in Piece"};
    c.rowTexts = [](const QString& key, const RuleFields& r) {
        return QStringList{key, r.key, RuleListEngine::codes(r.lists[0]), RuleListEngine::codes(r.lists[1])};
    };
    return c;
}

// Add and Update share one check. The range check runs first; when isOuter is set and returns
// true, the rule becomes OUTER with weight and height limits zeroed, whatever was typed.
RuleListConfig ruleCategoryConfig(std::function<bool()> isOuter) {
    RuleListConfig c;
    c.keyKind = RuleKeyKind::None;
    c.lists = {{ListKind::InPieces, 0, false}};
    c.ruleColumns = {"Ref No", "Type", "Width / Height", "Min", "Max", "Additional Material"};
    c.rowTexts = [](const QString& key, const RuleFields& r) {
        return QStringList{key,
                           r.type,
                           widthOrHeight(r),
                           QString::number(r.rangeMin),
                           QString::number(r.rangeMax),
                           RuleListEngine::codes(r.lists[0])};
    };
    const auto kind = [isOuter](RuleFields& f, const RuleStore&) -> std::optional<Refusal> {
        if (auto r = rangeCheck(f)) return r;
        if (isOuter && isOuter()) {
            f.type = QStringLiteral("OUTER");
            f.maxWeight = 0.0;
            f.maxHeight = 0;
        }
        return std::nullopt;
    };
    c.checkAdd = kind;
    c.checkUpdate = kind;
    // A new or reset rule starts as LEFT HUNG.
    c.reset = [](RuleFields& f) { f.type = QStringLiteral("LEFT HUNG"); };
    return c;
}

// Same range check as the category page, with no forced type and OUTER as the default.
RuleListConfig lengthRuleCategoryConfig() {
    RuleListConfig c;
    c.keyKind = RuleKeyKind::None;
    c.lists = {{ListKind::InPieces, 0, false}};
    // The rules hold no name: the column stays empty.
    c.ruleColumns = {"Ref No", "Name", "Type", "Width / Height", "Min", "Max", "Additional Material"};
    c.rowTexts = [](const QString& key, const RuleFields& r) {
        return QStringList{key,
                           QString(),
                           r.type,
                           widthOrHeight(r),
                           QString::number(r.rangeMin),
                           QString::number(r.rangeMax),
                           RuleListEngine::codes(r.lists[0])};
    };
    c.checkAdd = [](RuleFields& f, const RuleStore&) { return rangeCheck(f); };
    c.checkUpdate = c.checkAdd;
    c.reset = [](RuleFields& f) { f.type = QStringLiteral("OUTER"); };
    return c;
}

// No checks: Add needs only attached materials, Update only a selection.
RuleListConfig lengthAdjRuleCategoryConfig() {
    RuleListConfig c;
    c.keyKind = RuleKeyKind::None;
    c.lists = {{ListKind::InLength, 0, true}};
    c.adjustmentField = true;
    c.ruleColumns = {"Ref No", "Name", "Length Type", "Multiply Factor", "Additional Material"};
    c.rowTexts = [](const QString& key, const RuleFields& r) {
        return QStringList{key, QString(), r.type, QString::number(r.multiplyBy),
                           RuleListEngine::codes(r.lists[0])};
    };
    c.reset = [](RuleFields& f) { f.type = QStringLiteral("OUTER WIDTH"); };
    return c;
}

// The non-empty style rows' codes come first, then the three cut styles that isCutStyle
// recognises.
QStringList styleLengthStyles() {
    QStringList out;
    for (const StyleRow& row : GetFDStylesArray())
        if (!row.empty()) out << row.code();
    out << QStringLiteral("Mitre") << QStringLiteral("Square") << QStringLiteral("Mitre Top, Square Bottom");
    return out;
}

// Exact, case-sensitive match on the three cut styles appended by styleLengthStyles.
bool isCutStyle(const QString& style) {
    return style == QLatin1String("Mitre") || style == QLatin1String("Square") ||
           style == QLatin1String("Mitre Top, Square Bottom");
}

// Rules keyed by style, with an adjustment shown on the length list. Update checks only the
// minimums; Add also refuses a duplicate style and handles cut styles.
RuleListConfig styleLengthRuleCategoryConfig() {
    RuleListConfig c;
    c.keyKind = RuleKeyKind::Style;
    c.lists = {{ListKind::InLength, 0, true}, {ListKind::InPieces, 0, false}};
    c.adjustmentField = true;
    c.ruleColumns = {"Ref No", "Name", ">Width", ">Height", "Material in Length", "Material in Piece"};
    c.rowTexts = [](const QString& key, const RuleFields& r) {
        return QStringList{key,
                           r.key,
                           QString::number(r.minWidth),
                           QString::number(r.minHeight),
                           RuleListEngine::codes(r.lists[0]),
                           RuleListEngine::codes(r.lists[1])};
    };
    // Refused only when both minimums are below 1: width 0 with height 5 passes.
    const auto minimums = [](const RuleFields& f) -> std::optional<Refusal> {
        if (f.minWidth < 1 && f.minHeight < 1)
            return Refusal{QStringLiteral("Enter Min Width or Min Height of at least 1.!!")};
        return std::nullopt;
    };
    c.checkUpdate = [minimums](RuleFields& f, const RuleStore&) { return minimums(f); };
    // Add also keeps only pieces for a cut style and refuses a style that
    // already has a rule.
    c.checkAdd = [minimums](RuleFields& f, const RuleStore& store) -> std::optional<Refusal> {
        if (auto r = minimums(f)) return r;
        // Finds a duplicate by loading every stored rule and comparing keys, one load per rule.
        for (const QString& key : store.keys())
            if (store.load(key).key == f.key)
                return Refusal{QStringLiteral("Style already present, Use Update Button.!!")};
        // Here a cut style without pieces is refused before its lengths are looked at, so the
        // lengths message only appears when the rule will be added.
        if (isCutStyle(f.key)) {
            if (f.lists[1].empty()) return Refusal{QStringLiteral("Only Pieces allowed for cut style.!!")};
            if (!f.lists[0].empty()) {
                platform::messageBox(QStringLiteral("Only Pieces will be added for cut style.!! \nIgnoring Lengths.!!"),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Information);
                f.lists[0].clear();
            }
        }
        return std::nullopt;
    };
    return c;
}

// Starts from the style-length config or the plain material config and keys both by style, so
// takeRuleMaterial ignores picked materials. Refusals for missing minimums carry no message and
// refuse silently.
RuleListConfig styleRuleConfig(bool minimums) {
    RuleListConfig c = minimums ? styleLengthRuleCategoryConfig() : matRuleConfig();
    c.keyKind = RuleKeyKind::Style;
    c.adjustmentField = true;
    c.lists[0].adjustmentShown = true;
    // Never true without minimums, so the material-config variant never refuses on them.
    const auto noMinimum = [minimums](const RuleFields& f) { return minimums && f.minWidth < 1 && f.minHeight < 1; };
    // Update without materials empties the rule whatever the minimums say.
    c.checkUpdate = [noMinimum](RuleFields& f, const RuleStore&) -> std::optional<Refusal> {
        // An Update that would empty the rule passes even without minimums.
        if (f.hasMaterials() && noMinimum(f)) return Refusal{};
        return std::nullopt;
    };
    c.checkAdd = [noMinimum](RuleFields& f, const RuleStore& store) -> std::optional<Refusal> {
        if (noMinimum(f)) return Refusal{};
        // Unlike the style-length page, lengths are dropped (with the message) before the pieces
        // check, so a cut style with only lengths shows the message and is then refused.
        if (isCutStyle(f.key)) {
            if (!f.lists[0].empty()) {
                platform::messageBox(QStringLiteral("Only Pieces will be added for cut style.!! \nIgnoring Lengths.!!"),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Information);
                f.lists[0].clear();
            }
            if (f.lists[1].empty()) return Refusal{QStringLiteral("Only Pieces allowed for cut style.!!")};
        }
        // The duplicate check runs last, after a cut style's lengths have been dropped.
        for (const QString& key : store.keys())
            if (store.load(key).key == f.key)
                return Refusal{QStringLiteral("Style already present, Use Update Button.!!")};
        return std::nullopt;
    };
    return c;
}

// Width lists use group 0 and height lists group 1, so each side has its own quantity and
// adjustment. Only Add is checked; a null categoryName skips the name check.
RuleListConfig glassRuleConfig(std::function<QString()> categoryName) {
    RuleListConfig c;
    c.keyKind = RuleKeyKind::Glass;
    c.lists = {{ListKind::InLength, 0, true},
               {ListKind::InPieces, 0, false},
               {ListKind::InLength, 1, true},
               {ListKind::InPieces, 1, false}};
    c.adjustmentField = true;
    c.ruleColumns = {"Ref No",
                     "Name",
                     "Width Material in Length",
                     "Width Material in Piece",
                     "Height Material in Length",
                     "Height Material in Piece"};
    c.rowTexts = [](const QString& key, const RuleFields& r) {
        return QStringList{key,
                           r.key,
                           RuleListEngine::codes(r.lists[0]),
                           RuleListEngine::codes(r.lists[1]),
                           RuleListEngine::codes(r.lists[2]),
                           RuleListEngine::codes(r.lists[3])};
    };
    c.checkAdd = [categoryName](RuleFields& f, const RuleStore&) -> std::optional<Refusal> {
        if (categoryName && categoryName().isEmpty()) return Refusal{QStringLiteral("Enter Rule name.")};
        if (f.key.isEmpty()) return Refusal{QStringLiteral("Enter Glass name.")};
        return std::nullopt;
    };
    return c;
}

// One length list with its adjustment shown; the piece column always stays empty, and Available
// shows Y only for exactly 1.
RuleListConfig replacementRuleConfig() {
    RuleListConfig c;
    c.keyKind = RuleKeyKind::Material;
    c.lists = {{ListKind::InLength, 0, true}};
    c.ruleColumns = {"Ref No", "Name", "Available", "Material in Length", "Material in Piece"};
    c.rowTexts = [](const QString& key, const RuleFields& r) {
        return QStringList{key, r.key, r.available == 1 ? QStringLiteral("Y") : QStringLiteral("N"),
                           RuleListEngine::codes(r.lists[0]), QString()};
    };
    return c;
}

}  // namespace qel::systems
