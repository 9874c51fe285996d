#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

namespace qel {

// The non-fatal problems a calculation meets (a take-off, a report run),
// collected in the order met and each once, for the caller to show when
// the work is done. Nothing here shows anything: the calculations run
// without a window.
class Problems {
public:
    // Adds the text unless a problem under the same key was added before
    // (exact, case-sensitive match). Without a key the text is its own
    // key. Returns whether it was added.
    bool add(const QString& text) { return add(text, text); }
    bool add(const QString& text, const QString& key);
    bool contains(const QString& key) const { return m_keys.contains(key); }

    bool isEmpty() const { return m_texts.isEmpty(); }
    qsizetype size() const { return m_texts.size(); }
    const QStringList& texts() const { return m_texts; }
    // All texts, one after the other on their own lines.
    QString text() const { return m_texts.join(u'\n'); }
    void clear();

private:
    QStringList m_texts;
    QSet<QString> m_keys;
};

// Shows what was collected in one message box; nothing when there is
// nothing. Returns whether a box was shown.
bool showProblems(const Problems& problems);

}  // namespace qel
