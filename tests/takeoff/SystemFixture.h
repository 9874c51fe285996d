#pragma once
#include <map>
#include <memory>

#include "data/SystemDoc.h"
#include "takeoff/Packing.h"
#include "takeoff/TakeoffFixture.h"

namespace qel::test {

// The material fixture with a system database beside it.
struct SystemFixture : TakeoffFixture {
    CSystemDoc systems;

    SystemFixture() {
        TakeoffSources s = services.sources();
        s.systems = &systems;
        services.setSources(s);
    }

    template <class T>
    static T& put(Collection<T>& c, const QString& key, const QString& name) {
        auto r = std::make_unique<T>();
        r->name = name;
        return c.map.insert(key, std::move(r));
    }

    static COrderMaterialObject& addLine(MaterialList& list, const QString& code, std::int32_t adjustment,
                                         std::int32_t quantity = 0) {
        auto m = std::make_unique<COrderMaterialObject>();
        m->code = code;
        m->adjustment = adjustment;
        m->quantity = quantity;
        COrderMaterialObject& ref = *m;
        list.add(std::move(m));
        return ref;
    }
};

// Cut lists and piece totals by resolved code, for comparing whole maps.
using Cuts = std::map<QString, CutList>;
using Pieces = std::map<QString, std::int64_t>;

inline Cuts cutsOf(const CuttingMap& map) {
    Cuts out;
    map.forEachRecord([&](const QString& key, const CCuttingObject& c) { out[key] = c.cuts; });
    return out;
}

inline Pieces piecesOf(const PieceMap& map) {
    Pieces out;
    map.forEachRecord([&](const QString& key, const CAddMatPcObject& p) { out[key] = p.totalQuantity; });
    return out;
}

}  // namespace qel::test
