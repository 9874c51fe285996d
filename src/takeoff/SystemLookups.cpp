/*
 * Finds systems, doors, cut lengths, U-values, questions and rules by a field value, mostly
 * through firstRecord. firstRecord walks a record map in its internal order and returns the first
 * record the test accepts, or null when none does. Lookups in the systems document also give null
 * when none is loaded. CopySysObValToT9Ob seeds an item from a system with default answers, copies
 * of its question and U-value records, and its default glass; the item overload of GetUVObject
 * later reads those copies. The pane helpers look only at the frozen panes in use, either to find
 * the first door pane or to judge the fill on both sides of a transom.
 */
#include <algorithm>

#include "data/MaterialDoc.h"
#include "data/SystemDoc.h"
#include "data/T9Object.h"
#include "takeoff/TakeoffServices.h"

#include "data/OrderFamilies.h"

namespace qel {

namespace {

// The first record of the map, in its internal order, that the test
// accepts. The stored maps decide a first match by that order, not by key.
template <class T, class Pred>
T* firstRecord(const RecordMap<T>& map, Pred&& accepts, QString* key = nullptr) {
    // Once found is set, the early return skips every later record, so the first accepted record
    // stays; key is written only for that record and is left untouched when nothing matches.
    T* found = nullptr;
    map.forEachRecord([&](const QString& k, T& r) {
        if (found || !accepts(r)) return;
        found = &r;
        if (key) *key = k;
    });
    return found;
}

template <class T>
T* systemNamed(const Collection<T>* systems, const QString& name) {
    if (!systems) return nullptr;
    return firstRecord(systems->map, [&](const T& s) { return s.name == name; });
}

// Frozen panes in use: the item's pane count of them, never beyond the
// records it holds (the rest would be empty records that match nothing).
std::size_t frozenPanesInUse(const CT9Object& item) {
    // A pane count of zero or below means no panes are in use; a count of 5 with 3 records held
    // gives 3.
    if (item.paneCount <= 0) return 0;
    return std::min(static_cast<std::size_t>(item.paneCount), item.frozenPanes.size());
}

constexpr std::int32_t kDoorFill = 6;
constexpr std::int32_t kMemberSide = 2;
constexpr std::int32_t kPlainFill = 0;
constexpr std::int32_t kZTransomRebateChangerFill = 9;

// Only the plain fill and the Z transom rebate changer fill count as fixed glass in the transom
// check.
bool fixedGlassFill(std::int32_t fill) { return fill == kPlainFill || fill == kZTransomRebateChangerFill; }

const QString kNotRequired = QStringLiteral("Not Required");

void copyFirstAnswers(const TextMap& questions, TextMap& answers) {
    // The answers are cleared first, so a question the system no longer has leaves no stale
    // answer; each question gets the result of firstAnswerOrNotRequired on its answer list.
    answers.clear();
    questions.forEach([&](const QString& q, const QString& list) { answers.set(q, firstAnswerOrNotRequired(list)); });
}

}  // namespace

CSystemObject* TakeoffServices::GetSystemObject(const QString& name) const {
    return systemNamed(m_src.systems ? &m_src.systems->windowSystems : nullptr, name);
}

CDoorSystemObject* TakeoffServices::GetDoorSystemObject(const QString& name) const {
    return systemNamed(m_src.systems ? &m_src.systems->doorSystems : nullptr, name);
}

CFoldingDoorSystemObject* TakeoffServices::GetFDSystemObject(const QString& name) const {
    return familySystemNamed<ItemFamily::FoldingDoor>(m_src.systems, name);
}

CSecGlzSystemObject* TakeoffServices::GetSGSystemObject(const QString& name) const {
    return familySystemNamed<ItemFamily::HorizontalSlider>(m_src.systems, name);
}

CVerSldrSystemObject* TakeoffServices::GetVSSystemObject(const QString& name) const {
    return familySystemNamed<ItemFamily::VerticalSlider>(m_src.systems, name);
}

CPatioSystemObject* TakeoffServices::GetPSystemObject(const QString& name) const {
    return familySystemNamed<ItemFamily::Patio>(m_src.systems, name);
}

QString TakeoffServices::GetSystemCategory(const QString& name) const {
    const CSystemObject* s = GetSystemObject(name);
    return s ? s->category1 : QString();
}

std::int32_t TakeoffServices::GetCategorySystemCount(const QString& category) const {
    if (!m_src.systems) return 0;
    std::int32_t count = 0;
    m_src.systems->windowSystems.map.forEachRecord([&](const QString&, const CSystemObject& s) {
        // The category test is a substring match, so an empty category counts every system whose
        // default flag is nonzero.
        if (s.defaultFlag != 0 && s.category1.contains(category)) ++count;
    });
    return count;
}

CDoorOrderObject* TakeoffServices::GetDoorObject(const QString& doorKey, const CT9Object& item) {
    // Door numbers are compared as text; GetFirstDoorSystemName passes QString::number of the pane
    // number, so pane 7 matches only a door numbered exactly "7".
    return firstRecord(item.doors.map, [&](const CDoorOrderObject& d) { return d.doorNumber == doorKey; });
}

QString TakeoffServices::GetFirstDoorSystemName(const CT9Object& item) {
    const std::size_t n = frozenPanesInUse(item);
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& pane = item.frozenPanes[i];
        if (pane.fill != kDoorFill) continue;
        const CDoorOrderObject* door = GetDoorObject(QString::number(pane.number), item);
        // Only the first door-fill pane decides the result: if its door record is missing, empty
        // text is returned without trying later door panes.
        return door ? door->systemName : QString();
    }
    return {};
}

CLengthObject* TakeoffServices::GetLengthObject(std::int32_t number, const CT9Object& item) {
    return firstRecord(item.cutLengths, [&](const CLengthObject& l) { return l.number == number; });
}

CUValueObject* TakeoffServices::GetUVObject(const QString& jointCode, const CSystemObject& system) {
    return firstRecord(system.uValues.map, [&](const CUValueObject& u) { return u.jointCode == jointCode; });
}

// This overload searches the item's own U-value copies, which CopySysObValToT9Ob made, and writes
// the matched map key through key when one is given.
CUValueObject* TakeoffServices::GetUVObject(const QString& jointCode, const CT9Object& item, QString* key) {
    return firstRecord(
        item.uValues.map, [&](const CUValueObject& u) { return u.jointCode == jointCode; }, key);
}

QString TakeoffServices::GetDefaultMatInPieceAnswer(const QString& question, const CSystemObject& system) {
    const CMatInPieceQObject* q =
        firstRecord(system.pieceQuestions.map, [&](const CMatInPieceQObject& p) { return p.question == question; });
    // The default answer is taken from the first piece question with exactly this text; when none
    // matches, the result is empty text.
    return q ? q->GetDefaultAnswer() : QString();
}

CGlassRuleCategoryObject* TakeoffServices::GetGlassRuleCategoryObject(const QString& name) const {
    if (!m_src.systems) return nullptr;
    return firstRecord(m_src.systems->glassRules.map,
                       [&](const CGlassRuleCategoryObject& c) { return c.name == name; });
}

CGlassRuleObject* TakeoffServices::GetGlassRuleObject(const QString& glass, const CGlassRuleCategoryObject& category) {
    return firstRecord(category.rules.map, [&](const CGlassRuleObject& r) { return r.materialCode == glass; });
}

bool TakeoffServices::StyleLengthCategoryExist(const QString& name) const {
    if (!m_src.systems) return false;
    return firstRecord(m_src.systems->styleLengthRules.map,
                       [&](const CMatRuleCategoryObject& c) { return c.name == name; }) != nullptr;
}

CMaterialObject* TakeoffServices::GetReplacementMaterialObject(const QString& code, const QString& answer) const {
    // Only the exact, upper-case answer "NO" turns replacement off.
    if (answer == QLatin1String("NO") || !m_src.systems) return nullptr;
    // Rules by their numbers; the first available rule for the code that
    // names another material decides.
    for (const auto& [key, rule] : m_src.systems->replacementRules.map.inKeyOrder()) {
        // A rule is skipped when it names another code, when its available field is anything but
        // 1, or when its in-length list is empty.
        if (rule->name != code || rule->available != 1 || rule->inLength.map.isEmpty()) continue;
        const COrderMaterialObject* other =
            firstRecord(rule->inLength.map, [&](const COrderMaterialObject& m) { return m.code != code; });
        // The result of GetMaterialObject is returned as it is, even if null, and no later rule is
        // tried.
        if (other) return GetMaterialObject(other->code);
    }
    return nullptr;
}

// The item's answers, question copies and U-values are overwritten, so earlier edits to them on
// the item are lost; the result is always 1.
std::int32_t TakeoffServices::CopySysObValToT9Ob(const CSystemObject& system, CT9Object& item) {
    copyFirstAnswers(system.generalQuestions, item.generalAnswers);
    copyFirstAnswers(system.ventQuestions, item.ventAnswers);
    copyFirstAnswers(system.outerQuestions, item.outerAnswers);

    // An answer list that starts with a comma leaves nothing before it; an
    // empty answer is taken as "Not Required", as the design editor does,
    // so that the take-off never looks for a material without a code.
    item.inPieceQuestions.clear();
    system.pieceQuestions.map.forEachRecord([&](const QString& key, const CMatInPieceQObject& q) {
        auto copy = std::make_unique<CMatInPieceQObject>(q);
        // A piece question is not required when its required field is 0 or its quantity is below
        // 1, whatever its answer list holds.
        copy->answers = (q.required == 0 || q.quantity < 1) ? kNotRequired : firstAnswerOrNotRequired(q.answers);
        item.inPieceQuestions.insert(key, std::move(copy));
    });

    item.inLengthQuestions.clear();
    system.lengthQuestions.map.forEachRecord([&](const QString& key, const CMatInLenQObject& q) {
        auto copy = std::make_unique<CMatInLenQObject>(q);
        // When any side is set, a length question goes by its required field alone; with no side
        // set, a size below 1 also makes it not required. For example, required 1, top 1 and size
        // 0 still take the first answer.
        const bool noSide = q.top == 0 && q.bottom == 0 && q.left == 0 && q.right == 0;
        copy->answers =
            (q.required == 0 || (noSide && q.size < 1)) ? kNotRequired : firstAnswerOrNotRequired(q.answers);
        item.inLengthQuestions.insert(key, std::move(copy));
    });

    // The item's U-values are cleared before the copy, so the item holds exactly the system's
    // U-values under the same keys.
    item.uValues.map.clear();
    system.uValues.map.forEachRecord([&](const QString& key, const CUValueObject& u) {
        item.uValues.map.insert(key, std::make_unique<CUValueObject>(u));
    });

    item.defaultFixedGlass = system.outer.defaultGlass;
    item.defaultVentGlass = system.vent.defaultGlass;
    return 1;
}

bool TakeoffServices::CheckTransomeNeighboursForFG(std::int32_t transom, const CT9Object& item) {
    const std::size_t n = frozenPanesInUse(item);
    const auto first = [&](auto&& onTransom) -> const PaneRecord* {
        for (std::size_t i = 0; i < n; ++i)
            if (onTransom(item.frozenPanes[i])) return &item.frozenPanes[i];
        return nullptr;
    };
    const PaneRecord* below =
        first([&](const PaneRecord& p) { return p.topSide == kMemberSide && p.topMember == transom; });
    // A pane below with any other fill fails the check at once; when there is no pane below, only
    // the pane above decides.
    if (below && !fixedGlassFill(below->fill)) return false;
    const PaneRecord* above =
        first([&](const PaneRecord& p) { return p.bottomSide == kMemberSide && p.bottomMember == transom; });
    // A fixed-glass pane above is always required. Fill 0 below with fill 9 above gives true, and
    // a fixed-glass pane below with no pane above gives false.
    return above && fixedGlassFill(above->fill);
}

}  // namespace qel
