#pragma once
// Hand-built design items for the U-value tests: a frozen frame in drawing
// units, panes, members and cut-length records set field by field, so that
// every expected value can be worked out from the numbers here.
#include <memory>

#include "data/SystemSmallRecords.h"
#include "data/T9Object.h"
#include "reports/uvalue/UValueCalculation.h"

namespace qel::test {

struct UValueItem {
    CT9Object item;

    // A frame of width x height mm drawn from (100, 100) to (600, 700).
    UValueItem(int width = 1000, int height = 1200) {
        item.width = width;
        item.height = height;
        item.frozen = 1;
        item.frozenFrameRect = {100, 100, 600, 700};
        item.frozenPanes.reserve(kPanes);  // pane() hands out references
    }
    static constexpr std::size_t kPanes = 64;

    void cutLength(int number, int thickness) {
        auto r = std::make_unique<CLengthObject>();
        r->number = number;
        r->thickness = thickness;
        const QString name = QStringLiteral("L%1").arg(number);
        r->memberName = name;
        item.cutLengths.insert(name, std::move(r));
    }

    // A frozen pane; its four sides are outer sides unless a member is named.
    PaneRecord& pane(RectRecord r, int kind = 0, int fill = 0) {
        PaneRecord p;
        p.x1 = r.left;
        p.y1 = r.top;
        p.x2 = r.right;
        p.y2 = r.bottom;
        p.kind = kind;
        p.fill = fill;
        p.number = item.paneCount + 1;
        item.frozenPanes.push_back(p);
        ++item.paneCount;
        return item.frozenPanes.back();
    }

    static void sizes(PaneRecord& p, int width, int height, int glassWidth, int glassHeight) {
        p.width = width;
        p.height = height;
        p.glassWidth = glassWidth;
        p.glassHeight = glassHeight;
    }
    static void outerSides(PaneRecord& p, bool left, bool right, bool top, bool bottom, int member) {
        p.leftSide = left;
        p.rightSide = right;
        p.topSide = top;
        p.bottomSide = bottom;
        p.leftMember = p.rightMember = p.topMember = p.bottomMember = member;
    }

    void mullion(int x, int y1, int y2, int position) {
        SectionRecord s;
        s.present = 1;
        s.x1 = s.x2 = x;
        s.y1 = y1;
        s.y2 = y2;
        s.position = position;
        s.number = static_cast<int>(item.mullionSections.size()) + 1;
        item.mullionSections.push_back(s);
        ++item.mullionSectionCount;
    }
    void transom(int y, int x1, int x2, int position) {
        SectionRecord s;
        s.present = 1;
        s.y1 = s.y2 = y;
        s.x1 = x1;
        s.x2 = x2;
        s.position = position;
        s.number = static_cast<int>(item.transomSections.size()) + 1;
        item.transomSections.push_back(s);
        ++item.transomSectionCount;
    }

    void glass(int paneIndex, const QString& text, double u, int kind = CGlassUpdateObject::FixedGlass) {
        auto g = std::make_unique<CGlassUpdateObject>();
        g->glass = text;
        g->uGlass = u;
        g->kind = kind;
        item.glass.insert(QString::number(paneIndex), std::move(g));
    }

    void uValue(const QString& jointCode, double frame, double linear, const QString& picture = QString()) {
        auto u = std::make_unique<CUValueObject>();
        u->jointCode = jointCode;
        u->condition = jointCode + QStringLiteral(" joint");
        u->frameUValue = frame;
        u->linearUValue = linear;
        u->pictureName = picture;
        item.uValues.add(std::move(u));
    }
};

// Working sizes of the item itself, no cill, every triple zero.
inline UValueInputs plainInputs(const CT9Object& item) {
    UValueInputs in;
    in.workingWidth = item.width;
    in.workingHeight = item.height;
    return in;
}

// Two fixed panes beside one full-height mullion (cut length 5, 75 thick),
// outer members 1 (70 thick); pane glass entries "0" and "1".
inline UValueItem twoPaneItem() {
    UValueItem u;
    u.cutLength(1, 70);
    u.cutLength(5, 75);
    PaneRecord& a = u.pane({100, 100, 350, 700});
    UValueItem::sizes(a, 500, 1200, 420, 1100);
    UValueItem::outerSides(a, true, false, true, true, 1);
    a.rightMember = 5;
    PaneRecord& b = u.pane({350, 100, 600, 700}, 1);
    UValueItem::sizes(b, 500, 1200, 400, 1080);
    UValueItem::outerSides(b, false, true, true, true, 1);
    b.leftMember = 5;
    u.mullion(350, 100, 700, 500);
    u.glass(0, QStringLiteral("4-16-4 - Clear Unit"), 1.2);
    u.glass(1, QStringLiteral("4-16-4 - Clear Unit"), 1.4, CGlassUpdateObject::VentGlass);
    for (const char* code : {"OF", "OV", "FMF", "FMV", "VMV", "ORC", "OVRC", "FMVRC", "VMFRC", "FRCMFRC", "VRCMVRC",
                             "FMRC"})
        u.uValue(QString::fromLatin1(code), 0, 0);
    return u;
}

}  // namespace qel::test
