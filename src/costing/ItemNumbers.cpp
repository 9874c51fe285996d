#include "costing/ItemNumbers.h"

#include "data/FamilyOrderItems.h"
#include "data/SystemDoc.h"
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

// The frozen panes the passes walk, by the names of their fields: the
// fixed region is stored as plain ints, so the walk alone could only give
// their places.
std::optional<NumberProblem> paneProblem(const CT9Object& item) {
    const std::size_t n = item.paneCount > 0 ? std::min(std::size_t(item.paneCount), item.frozenPanes.size()) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        const auto field = [&](const char* name) { return QStringLiteral("frozen pane %1 %2").arg(i + 1).arg(QLatin1String(name)); };
        const struct {
            const char* name;
            NumberKind kind;
            double value;
        } fields[] = {{"glassWidth", NumberKind::Size, double(p.glassWidth)},
                      {"glassHeight", NumberKind::Size, double(p.glassHeight)},
                      {"width", NumberKind::Size, double(p.width)},
                      {"height", NumberKind::Size, double(p.height)},
                      {"openingWidth", NumberKind::Size, double(p.openingWidth)},
                      {"openingHeight", NumberKind::Size, double(p.openingHeight)},
                      {"number", NumberKind::Count, double(p.number)}};
        for (const auto& f : fields)
            if (auto problem = checkNumber(field(f.name), f.kind, f.value)) return problem;
        // A pane holds at most four dummy bars each way.
        for (const auto& [name, count] : {std::pair{"dummyMullionCount", p.dummyMullionCount},
                                          std::pair{"dummyTransomCount", p.dummyTransomCount}})
            if (count < 0 || count > PaneRecord::kMaxDummyBars) return NumberProblem{field(name), double(count)};
        for (int b = 0; b < PaneRecord::kMaxDummyBars; ++b) {
            const auto bar = [&](const char* name, std::int32_t v) {
                return checkNumber(field(name) + QStringLiteral("[%1]").arg(b), NumberKind::Offset, double(v));
            };
            for (auto problem : {bar("dummyMullionFromFrame", p.dummyMullionFromFrame[std::size_t(b)]),
                                 bar("dummyTransomFromFrame", p.dummyTransomFromFrame[std::size_t(b)]),
                                 bar("dummyMullionInSash", p.dummyMullionInSash[std::size_t(b)]),
                                 bar("dummyTransomInSash", p.dummyTransomInSash[std::size_t(b)])})
                if (problem) return problem;
        }
    }
    return std::nullopt;
}

std::optional<NumberProblem> designItemProblem(const CT9Object& item) {
    if (auto p = paneProblem(item)) return p;
    // Writing a design item stamps the current layout version on it: keep
    // the one it was read with.
    const std::int32_t version = item.itemVersion;
    auto p = recordNumberProblem(item);
    const_cast<CT9Object&>(item).itemVersion = version;
    return p;
}

}  // namespace

const std::optional<NumberProblem>& ItemNumberCheck::shared(const CObject& record) {
    const auto at = m_shared.find(&record);
    if (at != m_shared.end()) return at->second;
    return m_shared[&record] = recordNumberProblem(record);
}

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

bool ItemNumberCheck::leftOut(const char* familyName, const QString& key, const QString& reference,
                              const QString& problem, Problems& problems) {
    // One pass of arg(), so that no text of the data is read as a placeholder.
    problems.add(QStringLiteral("%1 item %2 (Ref: %3): %4: it is left out.")
                     .arg(QString::fromLatin1(familyName), key, reference, problem));
    return false;
}

bool ItemNumberCheck::designItem(const CT9Object& item, const QString& key, Problems& problems, bool& close) {
    if (const auto rules = rulesProblem()) {
        problems.add(*rules);
        close = true;
        return false;
    }
    if (const auto p = designItemProblem(item)) return leftOut("Window", key, item.reference, p->text(), problems);
    if (const auto p = systemProblem(m_services.GetSystemObject(item.systemName), item.systemName))
        return leftOut("Window", key, item.reference, *p, problems);
    bool usable = true;
    item.doors.map.forEachRecord([&](const QString&, const CDoorOrderObject& door) {
        if (!usable) return;
        if (const auto p = systemProblem(m_services.GetDoorSystemObject(door.systemName), door.systemName))
            usable = leftOut("Window", key, item.reference, QStringLiteral("door ") + *p, problems);
    });
    return usable;
}

bool ItemNumberCheck::familyItem(const CFamilyOrderItem& item, const CObject* system, const char* familyName,
                                 const QString& key, Problems& problems, bool& close) {
    if (const auto rules = rulesProblem()) {
        problems.add(*rules);
        close = true;
        return false;
    }
    if (const auto p = shared(item)) return leftOut(familyName, key, item.reference, p->text(), problems);
    if (const auto p = systemProblem(system, item.systemName)) return leftOut(familyName, key, item.reference, *p, problems);
    return true;
}

bool ItemNumberCheck::usable(const CT9Object& item, const QString& key, Problems& problems, bool* close) {
    bool asked = false;
    return closing(designItem(item, key, problems, asked), asked, close);
}

bool ItemNumberCheck::usable(const CFoldingDoorOrderObject& item, const QString& key, Problems& problems, bool* close) {
    bool asked = false;
    return closing(familyItem(item, m_services.GetFDSystemObject(item.systemName), "Folding door", key, problems, asked),
                   asked, close);
}

bool ItemNumberCheck::usable(const CSecGlzOrderObject& item, const QString& key, Problems& problems, bool* close) {
    bool asked = false;
    return closing(
        familyItem(item, m_services.GetSGSystemObject(item.systemName), "Horizontal slider", key, problems, asked),
        asked, close);
}

bool ItemNumberCheck::usable(const CVerSldrOrderObject& item, const QString& key, Problems& problems, bool* close) {
    bool asked = false;
    return closing(
        familyItem(item, m_services.GetVSSystemObject(item.systemName), "Vertical slider", key, problems, asked),
        asked, close);
}

bool ItemNumberCheck::usable(const CPatioOrderObject& item, const QString& key, Problems& problems, bool* close) {
    bool asked = false;
    return closing(familyItem(item, m_services.GetPSystemObject(item.systemName), "Patio", key, problems, asked), asked,
                   close);
}

}  // namespace qel
