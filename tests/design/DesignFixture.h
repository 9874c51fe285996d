#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "data/WinSystemObject.h"
#include "design/DesignGrid.h"
#include "platform/Archive.h"
#include "support/SampleData.h"

namespace qel::test {

// A window system whose dimensions are distinct odd numbers, so that a
// value taken from the wrong member shows in every size.
inline CSystemObject oddSystem() {
    CSystemObject s;
    s.name = QStringLiteral("Odd");
    sample::setOddDimensions(s);
    const auto line = [](MaterialList& list, const char* code) { sample::addLine(list, QString::fromLatin1(code), 0); };
    line(s.mullion.materials.inLength, "MUL");
    line(s.transom.materials.inLength, "TRA");
    line(s.outer.materials.width, "OW");
    line(s.outer.materials.height, "OH");
    line(s.zTransom.materials.inLength, "ZT1");
    line(s.zTransom.materials.inLength, "ZT2");
    return s;
}

// A design as the library leaves it (the grid laid out, the listed
// segments present, not frozen).
using sample::DesignShape;
using sample::gridItem;

inline std::string itemBytes(const CT9Object& item) {
    CT9Object copy(item);
    ArchiveWriter w;
    copy.serialize(w);
    return w.bytes();
}

}  // namespace qel::test
