#include "reports/ReportBudget.h"

namespace qel {

bool ReportBudget::add(std::int64_t count, const WalkedItem* item) {
    if (exceeded()) return false;
    const bool same = item && m_hasItem && item->family == m_item.family && item->key == m_item.key;
    m_itemCount = same ? m_itemCount + count : count;
    m_hasItem = item != nullptr;
    if (item) m_item = *item;
    m_counted += count;
    if (m_counted <= m_limit) return true;
    // One pass of arg(), so that no text of the data is read as a placeholder.
    if (item)
        m_note = QStringLiteral("%1 item %2 (Ref: %3) adds %4 %5, which takes %6 past the %7 %5 one report prints: "
                                "%8. Check the quantity and the sizes of item %2.")
                     .arg(QString::fromLatin1(familyWord(item->family)), item->key, item->reference,
                          QString::number(m_itemCount), m_unit, m_subject, QString::number(m_limit), m_outcome);
    else
        m_note = QStringLiteral("This order takes %1 past the %2 %3 one report prints: %4.")
                     .arg(m_subject, QString::number(m_limit), m_unit, m_outcome);
    return false;
}

void ReportBudget::restart(std::int64_t limit) {
    m_limit = limit;
    m_counted = 0;
    m_hasItem = false;
    m_itemCount = 0;
    m_note.clear();
}

}  // namespace qel
