/*
 * Keeps problem texts once per key, in the order added, and shows them together in one message
 * box.
 */
#include "platform/Problems.h"

#include "platform/Services.h"

namespace qel {

bool Problems::add(const QString& text, const QString& key) {
    // Empty text is refused, and its key stays unrecorded.
    if (text.isEmpty() || m_keys.contains(key)) return false;
    m_keys.insert(key);
    m_texts.append(text);
    return true;
}

void Problems::clear() {
    m_texts.clear();
    m_keys.clear();
}

bool showProblems(const Problems& problems) {
    if (problems.isEmpty()) return false;
    platform::messageBox(problems.text());
    return true;
}

}  // namespace qel
