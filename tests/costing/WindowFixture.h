#pragma once
#include <QStringList>
#include <memory>

#include "costing/RecordingSink.h"
#include "data/T9Object.h"
#include "data/WinSystemObject.h"
#include "takeoff/SystemFixture.h"

namespace qel::test {

// A window system whose values are distinct odd numbers, so each term of
// a pass shows: outer labour 11, vent labour 13 (width thickness 17,
// height 19), cill labour 23, mitre insert 29; glass inserts (height,
// width) fixed 3, 5; vent 7, 9; RC 31, 37; Z 41, 43. Materials: outer pieces "OP" 3,
// vent width "VW" (adjustment 1), vent height "VH" (3), vent pieces "VP"
// 5, cill "CM" (7).
struct EngineFixture : SystemFixture {
    CSystemObject* system = nullptr;

    EngineFixture() {
        auto s = std::make_unique<CSystemObject>();
        s->name = "Alu";
        s->outer.labour = 11;
        s->vent.labour = 13;
        s->vent.widthThickness = 17;
        s->vent.heightThickness = 19;
        s->cill.labour = 23;
        s->transom.mitreInsert = 29;
        s->fixedGlassInsert = {3, 5};  // height, width
        s->ventGlassInsert = {7, 9};
        s->rcGlassInsert = {31, 37};
        s->zTransomGlassInsert = {41, 43};
        addLine(s->outer.materials.perBox, "OP", 0, 3);
        addLine(s->vent.materials.width, "VW", 1);
        addLine(s->vent.materials.height, "VH", 3);
        addLine(s->vent.materials.perBox, "VP", 0, 5);
        addLine(s->cill.materials.inLength, "CM", 7);
        s->fixedGlassBead.labour = 31;
        s->fixedGlassBead.insertWidth = 3;
        s->fixedGlassBead.insertHeight = 5;
        addLine(s->fixedGlassBead.materials.width, "FBW", 0);
        addLine(s->fixedGlassBead.materials.height, "FBH", 0);
        addLine(s->fixedGlassBead.materials.perBox, "FBP", 0, 1);
        s->ventBead.labour = 37;
        s->ventBead.insertWidth = 7;
        s->ventBead.insertHeight = 9;
        addLine(s->ventBead.materials.width, "VBW", 0);
        addLine(s->ventBead.materials.height, "VBH", 0);
        system = &systems.windowSystems.map.insert("1", std::move(s));
    }

    static CLengthObject& member(CT9Object& item, const QString& name, int kind, int number, int length, int thickness,
                                 const char* code, int adjustment) {
        auto m = std::make_unique<CLengthObject>();
        m->memberName = name;
        m->kind = kind;
        m->number = number;
        m->length = length;
        m->thickness = thickness;
        addLine(m->materials, code, adjustment);
        return item.cutLengths.insert(name, std::move(m));
    }

    // 1201 x 1001, quantity 3: outer members 1 to 4 (thicknesses 51, 53,
    // 55, 57), one fixed pane FG1 (glass 501 x 401) over a vent VG1 (glass
    // 301 x 201, opening 1).
    static std::unique_ptr<CT9Object> window(const QString& style) {
        auto item = std::make_unique<CT9Object>();
        item->systemName = "Alu";
        item->width = 1201;
        item->height = 1001;
        item->quantity = 3;
        item->cutStyle = style;
        item->reference = "Kitchen";
        item->defaultFixedGlass = "G4 - 4mm";
        item->defaultVentGlass = "G6 - 6mm";
        member(*item, "Outer Top 1", CLengthObject::OuterTop, 1, 1201, 51, "OT", 1);
        member(*item, "Outer Bottom 1", CLengthObject::OuterBottom, 2, 1201, 53, "OB", 0);
        member(*item, "Outer Left 1", CLengthObject::OuterLeft, 3, 1001, 55, "OL", 0);
        member(*item, "Outer Right 1", CLengthObject::OuterRight, 4, 1001, 57, "OR", 0);
        PaneRecord fixed;
        fixed.number = 1;
        fixed.glassWidth = 501;
        fixed.glassHeight = 401;
        fixed.topMember = 1;
        fixed.leftMember = 3;
        PaneRecord vent;
        vent.kind = 1;
        vent.number = 1;
        vent.ventType = 1;
        vent.glassWidth = 301;
        vent.glassHeight = 201;
        vent.bottomMember = 2;
        vent.rightMember = 4;
        item->frozenPanes = {fixed, vent};
        item->paneCount = 2;
        return item;
    }
};

// A recording sink that also writes down what only the pane records and the
// item texts carry.
class PaneRecordingSink : public RecordingSink {
public:
    QStringList panes;  // "kind number/index sub leaf/row glassText"
    QStringList texts;

    void addGlass(const ItemContext& item, const GlassPaneCall& c) override {
        RecordingSink::addGlass(item, c);
        static const char* const kinds[] = {"fixed", "vent", "dummy vent", "dummy bar", "door"};
        panes << QStringLiteral("%1 %2/%3 %4 %5/%6 %7")
                     .arg(QString::fromLatin1(kinds[int(c.kind)]))
                     .arg(c.paneNumber)
                     .arg(c.paneIndex)
                     .arg(c.subPane.isNull() ? QStringLiteral("-") : QString(c.subPane))
                     .arg(c.doorLeaf)
                     .arg(c.doorRow)
                     .arg(c.glassText);
    }
    void addItemText(const ItemContext&, const QString& text) override { texts << text; }
};

}  // namespace qel::test
