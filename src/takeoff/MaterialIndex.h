#pragma once
#include <QHash>
#include <QString>

#include <cstdint>

#include "data/MaterialObject.h"
#include "platform/RecordMap.h"

namespace qel {

// Materials by code, for look-ups that run hundreds of thousands of times
// in one report. For every code it holds the record a walk of the map in
// its internal order would meet first, so it answers exactly as that walk.
//
// Keeping in step: the index remembers which map it was built from and
// that map's change stamp. Any insert, replace, remove or clear of the map
// (opening a file, merging user materials, the material dialogs) changes
// the stamp and the next look-up rebuilds the index, in one walk. Editing
// a record in place does not change the stamp, so whoever changes a
// material's code in place calls touch() on the map afterwards. As a
// further guard a hit is checked against the map (same record still under
// its key, still with that code) before it is returned.
class MaterialCodeIndex {
public:
    CMaterialObject* find(const RecordMap<CMaterialObject>& map, const QString& code);

    // Drops what was built; the next look-up rebuilds.
    void reset() { m_map = nullptr; }
    // How often the index was built (for tests and benchmarks).
    std::int64_t builds() const { return m_builds; }

private:
    struct Hit {
        QString key;
        CMaterialObject* record = nullptr;
    };
    void rebuild(const RecordMap<CMaterialObject>& map);

    const RecordMap<CMaterialObject>* m_map = nullptr;
    std::uint64_t m_stamp = 0;
    QHash<QString, Hit> m_byCode;
    std::int64_t m_builds = 0;
};

}  // namespace qel
