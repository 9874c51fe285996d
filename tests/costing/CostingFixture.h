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

    // Lists as they are written: a line with a quantity as a piece
    // material, any other as a profile.
    auto lister() {
        return [this](MaterialList& list, const char* code, int adjustment, int quantity) {
            if (quantity > 0)
                piece(list, code, quantity);
            else
                line(list, code, adjustment);
        };
    }

    // The frame the folding door and slider systems share
    // (sample::leafFrame), with the cill "CL".
    template <class Sys>
    void leafFrame(Sys& s) {
        sample::leafFrame(s, lister());
        addProfile("CL", "CL");
    }
};

}  // namespace qel::test
