/*
 * Checks that an item's stored numbers, its system's and the system file's rules are in range
 * before the item is costed, noting any item left out. ItemNumberCheck caches as it goes: a
 * verdict per item (judged/remember), each record's problem by address, one rules result for the
 * whole system file, and whether a system's problem was already named. designItem and familyItem
 * test in the same order: an earlier verdict, then the rules, the item's own numbers, its system
 * and, for design items, each door's system. WalkingItem keeps a per-thread pointer to the item
 * being walked, and nested walks restore the outer item.
 */
#include "costing/ItemNumbers.h"
#include "costing/Registration.h"

#include "data/FamilyOrderItems.h"
#include "data/ItemFamily.h"
#include "data/SystemDoc.h"
#include "data/PaneLabel.h"
#include "data/T9Object.h"
#include "data/WinSystemObject.h"
#include "data/DoorSystemObject.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/PatioSystemObject.h"
#include "data/SecGlzSystemObject.h"
#include "data/VerSldrSystemObject.h"
#include "platform/Problems.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// A design item's own numbers as the basic parameters dialog labels them.
std::optional<FieldPlace> designItemFieldPlace(const CObject& record, const void* field) {
    // Records of any other type get no place from this namer.
    const auto* item = dynamic_cast<const CT9Object*>(&record);
    if (!item) return std::nullopt;
    return placeAmong(field,
                      {{&item->width, "Width"},
                       {&item->height, "Height"},
                       {&item->quantity, "Qty"},
                       {&item->cill, "Cill Thickness"},
                       {&item->cillWidthAddition, "Cill Width = (Outer Width + )"}},
                      QStringLiteral("Baisc Parameters Dialog"));
}

}  // namespace

void registerCostingParts() { registerFieldNamer(&designItemFieldPlace); }

namespace {

// The frozen panes the passes walk, their fields named as the design
// editor shows them: the fixed region is stored as plain ints, so the walk
// alone could only give their places.
std::optional<NumberProblem> paneProblem(const CT9Object& item) {
    // The walk is capped by both paneCount and the stored panes, so a paneCount of 5 with 3 panes
    // stored checks 3, and a paneCount of 0 or less checks none.
    const std::size_t n = item.paneCount > 0 ? std::min(std::size_t(item.paneCount), item.frozenPanes.size()) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        // Builds two names for one field: the walk's by 1-based position ("frozen pane 2 Width")
        // and the design editor's by the pane's label.
        const auto problem = [&](const QString& caption, double value) {
            NumberProblem out{QStringLiteral("frozen pane %1 %2").arg(i + 1).arg(caption), value};
            out.named = FieldPlace{QStringLiteral("pane %1 %2").arg(paneLabel(p), caption), QStringLiteral("Design Editor")};
            return out;
        };
        const struct {
            const char* caption;
            NumberKind kind;
            double value;
        } fields[] = {{"Glass Width", NumberKind::Length, double(p.glassWidth)},
                      {"Glass Height", NumberKind::Length, double(p.glassHeight)},
                      {"Width", NumberKind::Length, double(p.width)},
                      {"Height", NumberKind::Length, double(p.height)},
                      {"Opening Width", NumberKind::Length, double(p.openingWidth)},
                      {"Opening Height", NumberKind::Length, double(p.openingHeight)},
                      {"Number", NumberKind::Choice, double(p.number)}};
        // The first field out of bounds ends the whole check; later fields and panes are not
        // looked at.
        for (const auto& f : fields)
            if (!withinBounds(f.kind, f.value)) return problem(QLatin1String(f.caption), f.value);
        // A pane holds at most four dummy bars each way.
        for (const auto& [caption, count] : {std::pair{"Dummy Mullions", p.dummyMullionCount},
                                             std::pair{"Dummy Transoms", p.dummyTransomCount}})
            if (count < 0 || count > PaneRecord::kMaxDummyBars) return problem(QLatin1String(caption), double(count));
        // Every slot up to kMaxDummyBars is tested, whatever the pane's bar counts are, so an
        // unused slot holding an out-of-range offset still fails the item.
        for (std::size_t b = 0; b < std::size_t(PaneRecord::kMaxDummyBars); ++b) {
            const struct {
                const char* caption;
                std::int32_t value;
            } bars[] = {{"Dummy Mullion %1 from Frame", p.dummyMullionFromFrame[b]},
                        {"Dummy Transom %1 from Frame", p.dummyTransomFromFrame[b]},
                        {"Dummy Mullion %1 in Sash", p.dummyMullionInSash[b]},
                        {"Dummy Transom %1 in Sash", p.dummyTransomInSash[b]}};
            for (const auto& bar : bars)
                if (!withinBounds(NumberKind::Offset, double(bar.value)))
                    return problem(QString::fromLatin1(bar.caption).arg(b + 1), double(bar.value));
        }
    }
    return std::nullopt;
}

// Pane problems are reported before the record's general number problems.
std::optional<NumberProblem> designItemProblem(const CT9Object& item) {
    if (auto p = paneProblem(item)) return p;
    return recordNumberProblem(item);
}

}  // namespace

// Memoized by record address, including a clean result, so a system shared by many items is
// checked only once.
const std::optional<NumberProblem>& ItemNumberCheck::shared(const CObject& record) {
    const auto at = m_shared.find(&record);
    if (at != m_shared.end()) return at->second;
    return m_shared[&record] = recordNumberProblem(record);
}

// m_rules holds the answer once computed; emplace stores an empty inner value first, so a missing
// system file, or a file with no problem, is still cached. Each walk stops at the first problem,
// and the library order decides which one is reported.
std::optional<QString> ItemNumberCheck::rulesProblem() {
    if (m_rules) return *m_rules;
    m_rules.emplace();
    const CSystemDoc* doc = m_services.sources().systems;
    if (!doc) return *m_rules;
    const auto walk = [&](const char* library, const auto& collection) {
        if (*m_rules) return;
        collection.map.forEach([&](const QString& key, const std::unique_ptr<CObject>& rule) {
            if (*m_rules || !rule) return;
            if (const auto p = recordNumberProblem(*rule))
                *m_rules = QStringLiteral("System file: %1 \"%2\" %3. Ignore the Report..!!!")
                               .arg(QLatin1String(library), key, p->text());
        });
    };
    walk("vent and outer rules", doc->ventOuterLengthRules);
    walk("length rules", doc->lengthRules);
    walk("style length rules", doc->styleLengthRules);
    walk("length adjustment rules", doc->lengthAdjustRules);
    walk("glass rules", doc->glassRules);
    walk("replacement rules", doc->replacementRules);
    walk("balance rules", doc->balanceRules);
    return *m_rules;
}

// The first item using a faulty system gets the full text; later items get the short form pointing
// back to it, since the flag is set only after the text is built.
std::optional<QString> ItemNumberCheck::systemProblem(const CObject* system, const QString& name) {
    if (!system) return std::nullopt;
    const std::optional<NumberProblem>& p = shared(*system);
    if (!p) return std::nullopt;
    bool& named = m_named[system];
    const QString text = named ? QStringLiteral("system \"%1\" has a number out of range (named above)").arg(name)
                               : QStringLiteral("system \"%1\" %2").arg(name, p->text());
    named = true;
    return text;
}

namespace {
// Thread-local, so each thread tracks its own walk.
thread_local const WalkedItem* t_walked = nullptr;
}  // namespace

const WalkedItem* walkedItem() { return t_walked; }

// The constructor saves the pointer it replaces and the destructor puts it back, so walks must end
// in the reverse order they began.
WalkingItem::WalkingItem(ItemFamily family, const QString& key, const QString& reference)
    : m_item{family, key, reference}, m_outer(t_walked) {
    t_walked = &m_item;
}

WalkingItem::~WalkingItem() { t_walked = m_outer; }

// Returns false so callers can pass the note straight on as the item's verdict.
bool ItemNumberCheck::leftOut(const char* familyName, const QString& key, const QString& reference,
                              const QString& problem, Problems& problems) {
    // One pass of arg(), so that no text of the data is read as a placeholder.
    problems.add(QStringLiteral("%1 item %2 (Ref: %3): %4: it is left out.")
                     .arg(QString::fromLatin1(familyName), key, reference, problem));
    return false;
}

// close is only ever set, never cleared. A rules problem is the only path remembered with its
// third argument true, and it fails every item until the cached rules result changes.
bool ItemNumberCheck::designItem(const CT9Object& item, const QString& key, Problems& problems, bool& close) {
    if (const Verdict* v = judged(item)) {
        close = close || v->close;
        return v->usable;
    }
    if (const auto rules = rulesProblem()) {
        problems.add(*rules);
        return remember(item, false, true, close);
    }
    if (const auto p = designItemProblem(item))
        return remember(item, leftOut("Window", key, item.reference, p->text(), problems), false, close);
    if (const auto p = systemProblem(m_services.GetSystemObject(item.systemName), item.systemName))
        return remember(item, leftOut("Window", key, item.reference, *p, problems), false, close);
    bool usable = true;
    // forEachRecord cannot stop early, so the usable flag skips the remaining doors; only the
    // first failing door is noted.
    item.doors.map.forEachRecord([&](const QString&, const CDoorOrderObject& door) {
        if (!usable) return;
        if (const auto p = systemProblem(m_services.GetDoorSystemObject(door.systemName), door.systemName))
            usable = leftOut("Window", key, item.reference, QStringLiteral("door ") + *p, problems);
    });
    return remember(item, usable, false, close);
}

bool ItemNumberCheck::familyItem(const CFamilyOrderItem& item, const CObject* system, const char* familyName,
                                 const QString& key, Problems& problems, bool& close) {
    if (const Verdict* v = judged(item)) {
        close = close || v->close;
        return v->usable;
    }
    if (const auto rules = rulesProblem()) {
        problems.add(*rules);
        return remember(item, false, true, close);
    }
    if (const auto p = shared(item))
        return remember(item, leftOut(familyName, key, item.reference, p->text(), problems), false, close);
    if (const auto p = systemProblem(system, item.systemName))
        return remember(item, leftOut(familyName, key, item.reference, *p, problems), false, close);
    return remember(item, true, false, close);
}

// A fresh flag isolates this item's close from the caller's before closing combines the verdict
// with it.
bool ItemNumberCheck::usable(const CT9Object& item, const QString& key, Problems& problems, bool* close) {
    bool asked = false;
    return closing(designItem(item, key, problems, asked), asked, close);
}

const CSystemDoc* ItemNumberCheck::systemFile() const { return m_services.sources().systems; }

}  // namespace qel
