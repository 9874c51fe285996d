/*
 * Keeps one editor per family code in a static map. Registering an editor replaces any earlier one
 * and returns it; an empty editor only removes. A lookup returns a pointer into the map, and that
 * pointer dies when its family is registered again.
 */
#include "systems/ui/SystemEditors.h"

#include <map>

namespace qel::systems {

namespace {
std::map<QString, SystemEditor>& editors() {
    static std::map<QString, SystemEditor> all;
    return all;
}
}  // namespace

SystemEditor registerSystemEditor(const QString& familyCode, SystemEditor editor) {
    SystemEditor old;
    auto it = editors().find(familyCode);
    if (it != editors().end()) {
        old = std::move(it->second);
        editors().erase(it);
    }
    if (editor) editors().emplace(familyCode, std::move(editor));
    return old;
}

const SystemEditor* systemEditor(const QString& familyCode) {
    auto it = editors().find(familyCode);
    return it == editors().end() ? nullptr : &it->second;
}

}  // namespace qel::systems
