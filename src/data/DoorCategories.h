#pragma once
#include <QString>

namespace qel {

class CDoorSystemObject;
class CSystemDoc;

// The window categories a door system serves, split at commas.
bool doorSystemServes(const CDoorSystemObject& system, const QString& category);
// The first default door system serving the category; none: no door may go in.
const CDoorSystemObject* defaultDoorSystemFor(const CSystemDoc& systems, const QString& category);

}  // namespace qel
