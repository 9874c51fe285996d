#pragma once
#include "data/ItemFamily.h"
#include "data/OrderFamilies.h"
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/LongWork.h"
#include "takeoff/NumberChecks.h"

namespace qel {

class CObject;
class CT9Object;
class CFamilyOrderItem;
class CFoldingDoorOrderObject;
class CSecGlzOrderObject;
class CVerSldrOrderObject;
class CPatioOrderObject;
class Problems;
class TakeoffServices;

// The item a report's walk over an order has in hand, so that a note
// raised while its text goes in can name it (ReportBudget). Per thread: a
// report is built on one. Null outside any walk.
struct WalkedItem {
    ItemFamily family = ItemFamily::Design;
    QString key;
    QString reference;
};
const WalkedItem* walkedItem();

// Makes an item the walked one for its scope; the one before comes back after.
class WalkingItem {
public:
    WalkingItem(ItemFamily family, const QString& key, const QString& reference);
    ~WalkingItem();
    WalkingItem(const WalkingItem&) = delete;
    WalkingItem& operator=(const WalkingItem&) = delete;

private:
    WalkedItem m_item;
    const WalkedItem* m_outer;
};

// Where an order item's numbers enter the take-off and the reports: the
// item's own record (a design item's frozen panes by name), the system it
// names, the door systems of its doors, and the shared rule libraries of
// the system file, each against the ranges of takeoff/NumberChecks.h.
//
// An item with a number out of range is left out, as an item whose system
// is missing is: its note names the item and the field, once. A system
// shared by several items is named with the first and referred to after.
// A number out of range in the shared rule libraries is a fault of the
// system file: the note asks the report to close.
//
// One check serves one report run: the records are judged once each.
class ItemNumberCheck {
public:
    explicit ItemNumberCheck(const TakeoffServices& services) : m_services(services) {}

    // Whether the design item under key may be used; when not, its note is
    // added to problems (and close set for the rule libraries).
    bool designItem(const CT9Object& item, const QString& key, Problems& problems, bool& close);
    // The same for an item of a sliding or folding family on its system
    // (null: not checked; the caller notes a missing system).
    bool familyItem(const CFamilyOrderItem& item, const CObject* system, const char* familyName, const QString& key,
                    Problems& problems, bool& close);

    // For a report's own walk over the items: the item's system found
    // here (a missing one is the caller's to note), the note added, a
    // close asked for by the system file set in close when given.
    bool usable(const CT9Object& item, const QString& key, Problems& problems, bool* close = nullptr);
    // An item of a family list, against its family's system.
    template <FamilyRecord Record>
    bool usable(const Record& item, const QString& key, Problems& problems, bool* close = nullptr) {
        bool asked = false;
        return closing(familyItem(item, familySystem(systemFile(), item), familyWord(familyOf<Record>()), key,
                                  problems, asked),
                       asked, close);
    }

    // The gate every report's walk over an order passes: the items of one
    // family that may be used, in key order with their running numbers (a
    // left-out item keeps its number, as the take-off counts it), the
    // others noted in problems. An item is judged and noted once however
    // often it is asked about, so a report and the engine under it share
    // one check.
    template <class Items, class Fn>
    void forEachUsable(const Items& items, Problems& problems, bool& close, Fn&& fn) {
        std::int32_t number = 0;
        for (const auto& [key, item] : items.map.inKeyOrder()) {
            ++number;
            platform::workStep();  // Cancel is seen at every item of every report
            if (!usable(*item, key, problems, &close)) continue;
            using Record = std::remove_cvref_t<decltype(*item)>;
            const WalkingItem walking(familyOf<Record>() == ItemFamily::OrderLines ? ItemFamily::Design
                                                                                    : familyOf<Record>(),
                                      key, item->reference);
            fn(key, *item, number);
        }
    }

private:
    const CSystemDoc* systemFile() const;
    bool closing(bool usable, bool closeAsked, bool* close) {
        if (close && closeAsked) *close = true;
        return usable;
    }
    // The first problem of a shared record (a system, the rule libraries),
    // worked out once.
    const std::optional<NumberProblem>& shared(const CObject& record);
    std::optional<QString> rulesProblem();
    // The system's problem as the item names it: in full the first time.
    std::optional<QString> systemProblem(const CObject* system, const QString& name);
    bool leftOut(const char* familyName, const QString& key, const QString& reference, const QString& problem,
                 Problems& problems);

    struct Verdict {
        bool usable;
        bool close;
    };
    // An item judged before: its verdict, not noted again.
    const Verdict* judged(const CObject& item) const {
        const auto at = m_verdicts.find(&item);
        return at == m_verdicts.end() ? nullptr : &at->second;
    }
    bool remember(const CObject& item, bool usable, bool close, bool& closeOut) {
        m_verdicts[&item] = {usable, close};
        closeOut = closeOut || close;
        return usable;
    }

    const TakeoffServices& m_services;
    std::unordered_map<const CObject*, Verdict> m_verdicts;
    std::unordered_map<const CObject*, std::optional<NumberProblem>> m_shared;
    std::unordered_map<const CObject*, bool> m_named;
    std::optional<std::optional<QString>> m_rules;
};

}  // namespace qel
