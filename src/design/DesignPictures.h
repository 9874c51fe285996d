#pragma once
#include <QString>

#include "design/DesignDrawing.h"

namespace qel {

// The item's two pictures in the order folder: the first under its
// picture name with dimensions and labels ("Remove Visible"), the second
// under its second picture name without them ("Remove All"), each
// "<name>.bmp". A name that is not a bare file name is never used: the
// write-failure message comes back and nothing is written for it.
QString writeDesignPictures(const CT9Object& item, const DesignValues& v, const DrawingContext& context,
                            const QString& orderFolder);

}  // namespace qel
