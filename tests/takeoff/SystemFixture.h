#pragma once
#include <map>
#include <memory>
#include <optional>

#include "data/SystemDoc.h"
#include "support/SampleData.h"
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
        return sample::put(c, key, name);
    }

    static COrderMaterialObject& addLine(MaterialList& list, const QString& code, std::int32_t adjustment,
                                         std::int32_t quantity = 0) {
        return sample::addLine(list, code, adjustment, quantity);
    }
};

// What an item's lists go into: the first and second lengths and pieces,
// and the messages.
struct Outputs {
    CuttingMap lengths, secondLengths;
    PieceMap pieces, secondPieces;
    Problems messages;

    // Into every map.
    ItemOutputs all(const QString& colour, std::optional<HardwareColours> hardware = {}) {
        return {messages, &lengths, &pieces, &secondLengths, &secondPieces, colour, {}, std::move(hardware)};
    }
    ItemOutputs lengthsOnly(const QString& colour) { return {messages, &lengths, nullptr, nullptr, nullptr, colour}; }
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
