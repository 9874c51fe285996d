#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "data/WinSystemObject.h"
#include "design/DesignGrid.h"
#include "platform/Archive.h"

namespace qel::test {

// A window system whose dimensions are distinct odd numbers, so that a
// value taken from the wrong member shows in every size.
inline CSystemObject oddSystem() {
    CSystemObject s;
    s.name = QStringLiteral("Odd");
    s.outer.heightThickness = 47;  // sides
    s.outer.widthThickness = 53;   // top and bottom
    s.mullion.totalThickness = 61;
    s.transom.totalThickness = 67;
    s.vent.overlap = 9;
    s.vent.widthThickness = 13;
    s.vent.heightThickness = 17;
    s.rcVent.overlap = 5;
    s.rcVent.widthThickness = 3;
    s.rcVent.heightThickness = 7;
    s.rebateChanger.overlap = 11;
    s.rebateChanger.widthThickness = 19;
    s.rebateChanger.heightThickness = 23;
    s.pivotTransfer.overlap = 29;
    s.pivotTransfer.widthThickness = 31;
    s.pivotTransfer.heightThickness = 37;
    s.rcZTransom.insert = 41;
    s.rcZTransom.heightThickness = 43;
    s.spTransom.adjustment = 21;
    s.spTransom.totalThickness = 101;
    s.zTransom.totalThickness = 71;
    const auto line = [](MaterialList& list, const char* code) {
        auto m = std::make_unique<COrderMaterialObject>();
        m->code = QString::fromLatin1(code);
        list.add(std::move(m));
    };
    line(s.mullion.materials.inLength, "MUL");
    line(s.transom.materials.inLength, "TRA");
    line(s.outer.materials.width, "OW");
    line(s.outer.materials.height, "OH");
    line(s.zTransom.materials.inLength, "ZT1");
    line(s.zTransom.materials.inLength, "ZT2");
    return s;
}

// A design as the library leaves it: the grid laid out, the listed
// segments present, not frozen. Segments are given as (row, line) for
// mullions and (line, column) for transoms.
struct DesignShape {
    std::int32_t width = 1801, height = 1203, cill = 31;
    std::int32_t mullions = 0, transoms = 0;
    QString cutStyle = QStringLiteral("MLM");
    bool allPresent = true;
    std::initializer_list<std::pair<int, int>> mullionSegments{};
    std::initializer_list<std::pair<int, int>> transomSegments{};
};

inline std::unique_ptr<CT9Object> gridItem(const DesignShape& d) {
    auto item = std::make_unique<CT9Object>();
    item->width = d.width;
    item->height = d.height;
    item->cill = d.cill;
    item->mullionCount = d.mullions;
    item->transomCount = d.transoms;
    item->cutStyle = d.cutStyle;
    CalculateWindow(*item);
    const int m = d.mullions;
    if (d.allPresent) {
        for (auto& s : item->mullionSegments) s.present = 1;
        for (auto& s : item->transomSegments) s.present = 1;
    } else {
        for (auto [r, c] : d.mullionSegments) item->mullionSegments[static_cast<std::size_t>(r * m + c - 1)].present = 1;
        for (auto [r, c] : d.transomSegments)
            item->transomSegments[static_cast<std::size_t>((r - 1) * (m + 1) + c)].present = 1;
    }
    CalculateBoundWindows(*item);
    return item;
}

inline std::string itemBytes(const CT9Object& item) {
    CT9Object copy(item);
    ArchiveWriter w;
    copy.serialize(w);
    return w.bytes();
}

}  // namespace qel::test
