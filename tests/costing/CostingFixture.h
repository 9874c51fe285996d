#pragma once
#include <QStringList>
#include <string>

#include "takeoff/SystemFixture.h"

namespace qel::test {

// Lists compared as lines, so that a failure reads as text.
inline std::string lines(const QStringList& l) { return l.join(u'\n').toStdString(); }

// The system fixture with materials made as they are listed.
struct CostingFixture : SystemFixture {
    // A profile under its own code as key, listed with its adjustment.
    void line(MaterialList& list, const char* code, int adjustment) {
        addProfile(code, code);
        addLine(list, code, adjustment);
    }
    // A piece material, listed with its quantity.
    void piece(MaterialList& list, const char* code, int quantity) {
        addPiece(code, code);
        addLine(list, code, 0, quantity);
    }

    // What the folding door and slider systems share, in distinct odd
    // numbers: outer top 41, bottom 43; glass insert 7; rails top 23 and
    // bottom 29 with overlaps 9 and 11; bead inserts 5 (width) and 7
    // (height); labour outer 11, panel 13, L 17, cill 19. Lists: outer top
    // "OT" (adjustment 1), bottom "OB", sides "OH", pieces "OP" (3); rails
    // "RT", "RB"; beads "BW", "BH", pieces "BP" (3); the cill "CL".
    template <class Sys>
    void leafFrame(Sys& s) {
        s.outer.topWidthThickness = 41;
        s.outer.bottomWidthThickness = 43;
        s.glassInsert = 7;
        s.rails.topRailThickness = 23;
        s.rails.bottomRailThickness = 29;
        s.topOverlap = 9;
        s.bottomOverlap = 11;
        s.beads.insertWidth = 5;
        s.beads.insertHeight = 7;
        s.outerLabour = 11;
        s.panelLabour = 13;
        s.lLabour = 17;
        s.cillLabour = 19;
        line(s.outer.topWidthMaterials, "OT", 1);
        line(s.outer.bottomWidthMaterials, "OB", 0);
        line(s.outer.heightMaterials, "OH", 0);
        piece(s.outer.perBoxMaterials, "OP", 3);
        line(s.rails.topRailMaterials, "RT", 0);
        line(s.rails.bottomRailMaterials, "RB", 0);
        line(s.beads.materials.width, "BW", 0);
        line(s.beads.materials.height, "BH", 0);
        piece(s.beads.materials.perBox, "BP", 3);
        addProfile("CL", "CL");
    }
};

}  // namespace qel::test
