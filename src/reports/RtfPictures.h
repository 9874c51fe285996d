#pragma once
#include <QByteArray>

#include "reports/RtfReader.h"

namespace qel::rtf {

// A picture as the reader collects it from a \pict group.
struct PictState {
    enum Kind { None, Png, Jpeg, Dib, Ddb, Other } kind = None;
    int picw = 0, pich = 0, goalw = 0, goalh = 0;
    int scalex = 100, scaley = 100;
    int bpp = 1, widthBytes = 0, planes = 1;
    QByteArray data;
    int highNibble = -1;
};

// Decodes the collected bytes into a shown picture: PNG, JPEG, packed and
// device-dependent bitmaps (metafiles are not drawn). False when nothing
// can be shown.
bool decodePicture(const PictState& p, Picture& out);

}  // namespace qel::rtf
