#pragma once
#include <QString>

#include <cstdint>

#include "costing/ItemNumbers.h"

namespace qel {

// What one report may print, counted as its text is decided, item by item:
// past the limit the text would outgrow the memory a report is given, so
// the report stops and its note names the item that took it there
// ("Window item 4 (Ref: A) adds 120 labels, which takes the glass labels
// past the 100 labels one report prints: no label is written. Check the
// quantity and the sizes of item 4."). The cutting list counts its lengths,
// the glass labels their labels, and every report text its characters.
class ReportBudget {
public:
    // unit: what is counted ("lengths"); subject: what it takes past
    // ("the cutting list"); outcome: what then happens ("the list is not
    // written").
    ReportBudget(std::int64_t limit, QString unit, QString subject, QString outcome)
        : m_limit(limit), m_unit(std::move(unit)), m_subject(std::move(subject)), m_outcome(std::move(outcome)) {}

    // Counts what the item (null: none in hand) adds. False once past the
    // limit, from then on; the note names the first item past it.
    bool add(std::int64_t count, const WalkedItem* item);
    // Counts what a source that is no item adds (a report template: "the
    // report template WO.rtf"); a note it causes blames that source.
    bool addFrom(std::int64_t count, const QString& source);

    // Counts from nothing again, to the limit given.
    void restart(std::int64_t limit);

    bool exceeded() const { return !m_note.isEmpty(); }
    std::int64_t counted() const { return m_counted; }
    std::int64_t limit() const { return m_limit; }
    // Empty while within the limit; else why the report stops.
    const QString& note() const { return m_note; }

    // How many budgets have gone past their limit on this thread so far: a
    // build that sees it grow knows its text was replaced by a note.
    static std::uint64_t exceededOnThisThread();

private:
    bool count(std::int64_t count, const WalkedItem* item);
    void exceed(QString note);

    std::int64_t m_limit;
    QString m_unit, m_subject, m_outcome;
    std::int64_t m_counted = 0;
    // What the item last counted for has added so far: an item may be
    // counted in several steps.
    WalkedItem m_item;
    bool m_hasItem = false;
    std::int64_t m_itemCount = 0;
    QString m_note;
};

}  // namespace qel
