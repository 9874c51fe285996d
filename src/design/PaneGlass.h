#pragma once

#include "data/T9Object.h"

namespace qel {

class TakeoffServices;

// The glass entry of every frozen pane, keyed by the pane's index: made
// anew (the design is frozen, the basic parameters changed) or refreshed
// (entries chosen by hand stay). Category and U-glass value come from the
// glass material when services are given.
void InitGlassUpdateObject(CT9Object& item, const TakeoffServices* services);
void UpdateGlassUpdateObject(CT9Object& item, const TakeoffServices* services);

}  // namespace qel
