#include "takeoff/MaterialIndex.h"

namespace qel {

void MaterialCodeIndex::rebuild(const RecordMap<CMaterialObject>& map) {
    m_byCode.clear();
    m_byCode.reserve(static_cast<qsizetype>(map.size()));
    map.forEachRecord([&](const QString& key, CMaterialObject& m) {
        // The first record met in map order keeps the code.
        if (!m_byCode.contains(m.code)) m_byCode.insert(m.code, Hit{key, &m});
    });
    m_map = &map;
    m_stamp = map.changeStamp();
    ++m_builds;
}

CMaterialObject* MaterialCodeIndex::find(const RecordMap<CMaterialObject>& map, const QString& code) {
    if (m_map != &map || m_stamp != map.changeStamp()) rebuild(map);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto it = m_byCode.constFind(code);
        if (it == m_byCode.constEnd()) return nullptr;
        // The pointer is compared before it is used: a record replaced
        // behind the map's back is never read.
        if (map.get(it->key) == it->record && it->record->code == code) return it->record;
        rebuild(map);
    }
    return nullptr;
}

}  // namespace qel
