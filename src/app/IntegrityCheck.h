#pragma once
#include <QString>

namespace qel {
class CSystemDoc;
class TakeoffServices;
}

namespace qel::app {

class CDataWorkspace;

// The materials of the window/shopfront, door and folding-door systems
// that the material database lacks, one line each naming the system and
// the list; empty when every code is found. Sliding systems and the rule
// libraries are not looked at.
QString systemIntegrityMessage(const CSystemDoc& systems, const TakeoffServices& materials);

// Database "System &Integrity Check": the lines above, or "No Errors found.!!!".
void runSystemIntegrityCheck(CDataWorkspace& ws);

}  // namespace qel::app
