/*
 * Counts what one report adds against a limit and, the first time the total passes it, writes a
 * note that names the item or source that did it. count() keeps the running total and, across
 * consecutive calls for the same item, that item's own total, which the note quotes. A non-empty
 * note is what makes exceeded() true, so every later add() or addFrom() fails until restart()
 * clears it. exceed() also bumps a per-thread tally, which a build compares before and after
 * filling to learn that its text was replaced by a note.
 */
#include "reports/ReportBudget.h"

namespace qel {
namespace {
// Per thread, so builds on different threads never see each other's budgets; nothing resets it,
// and callers compare two readings.
thread_local std::uint64_t t_exceeded = 0;
}  // namespace

std::uint64_t ReportBudget::exceededOnThisThread() { return t_exceeded; }

void ReportBudget::exceed(QString note) {
    m_note = std::move(note);
    ++t_exceeded;
}

// Consecutive calls for the same family and key add up: 60 then 60 for item 4 gives m_itemCount
// 120, while a different item or a null one starts over at count. A total equal to the limit still
// passes.
bool ReportBudget::count(std::int64_t count, const WalkedItem* item) {
    const bool same = item && m_hasItem && item->family == m_item.family && item->key == m_item.key;
    m_itemCount = same ? m_itemCount + count : count;
    m_hasItem = item != nullptr;
    if (item) m_item = *item;
    m_counted += count;
    return m_counted <= m_limit;
}

bool ReportBudget::add(std::int64_t count, const WalkedItem* item) {
    // Once past, nothing more is counted, so the note keeps naming the first item that went over.
    if (exceeded()) return false;
    if (this->count(count, item)) return true;
    // One pass of arg(), so that no text of the data is read as a placeholder.
    if (item)
        exceed(QStringLiteral("%1 item %2 (Ref: %3) adds %4 %5, which takes %6 past the %7 %5 one report prints: "
                              "%8. Check the quantity and the sizes of item %2.")
                   .arg(QString::fromLatin1(familyWord(item->family)), item->key, item->reference,
                        QString::number(m_itemCount), m_unit, m_subject, QString::number(m_limit), m_outcome));
    else
        exceed(QStringLiteral("This order takes %1 past the %2 %3 one report prints: %4.")
                   .arg(m_subject, QString::number(m_limit), m_unit, m_outcome));
    return false;
}

bool ReportBudget::addFrom(std::int64_t count, const QString& source) {
    if (exceeded()) return false;
    // Counted with no item, so a later item's count starts afresh rather than joining the last
    // item's.
    if (this->count(count, nullptr)) return true;
    // The source's name as a sentence begins and as it goes on.
    const QString named = source.left(1).toUpper() + source.mid(1);
    exceed(QStringLiteral("%1 alone takes %2 past the %3 %4 one report prints: %5. Make %6 smaller.")
               .arg(named, m_subject, QString::number(m_limit), m_unit, m_outcome, source));
    return false;
}

// Clears the note, so exceeded() is false again; the per-thread tally keeps its value.
void ReportBudget::restart(std::int64_t limit) {
    m_limit = limit;
    m_counted = 0;
    m_hasItem = false;
    m_itemCount = 0;
    m_note.clear();
}

}  // namespace qel
