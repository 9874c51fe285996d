#pragma once
#include <QString>

#include "data/T9Object.h"

namespace qel {

// The pane's name in the design editor's drawing (V1, DC2, FG3); notes use
// it too, so that the user finds the pane they name.
inline QString paneLabel(const PaneRecord& p) {
    if (p.kind == 1) return QStringLiteral("V%1").arg(p.number);
    if (p.fill == 4 || p.fill == 8) return QStringLiteral("DC%1").arg(p.number);
    return QStringLiteral("FG%1").arg(p.number);
}

}  // namespace qel
