#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>

#include "data/T9Object.h"

namespace qel {

class CSystemObject;
struct DesignValues;

// Georgian bars of a design item: their positions across the frame, the
// panes they are set out by and the positions inside each pane. No widgets.

// The position (mm) of the mullion section whose drawn left x equals x, or
// of the transom section whose drawn top y equals y; the last such section
// wins; 0 when none.
std::int32_t FindWindowWidthFromLeft(const CT9Object& item, int x);
std::int32_t FindWindowHeightFromTop(const CT9Object& item, int y);

// "FG%d" for a fixed pane, "VG%d" for a vent, with the pane's number.
QString georgianPaneName(const PaneRecord& pane);
// The panes the bars may be set out by: top on the frame, and at least one
// of left and right and one of top and bottom on the frame; in pane order.
QStringList georgianReferenceChoices(const CT9Object& item);

// What a computation shows: the error that switched the bars off, or the
// three messages (box sizes, bar positions, the per-pane listing).
struct GeorgianOutcome {
    QString error;
    QStringList messages;
};

// The bar positions from the item's counts, thickness, frame-only flag
// and reference pane, then the per-pane positions.
GeorgianOutcome UpdateGeorgian(CT9Object& item, const DesignValues& v, const CSystemObject& system);
// The per-pane positions (every pane, in memory) and their listing.
QString CalcGgianOnIndWndGlass(CT9Object& item, const DesignValues& v, const CSystemObject& system);
// Clears the bar, row, column and per-pane values; remove switches the
// bars off, otherwise bars that are on are computed again.
GeorgianOutcome ResetGeorgian(CT9Object& item, const DesignValues& v, const CSystemObject& system, bool remove);

// What the Georgian dialog sets: box counts (1 to 16), thickness, frame-only
// flag, reference pane. The refusal to show, empty when it may be stored.
struct GeorgianSettings {
    int widthBoxes = 1, heightBoxes = 1;
    int thickness = 0;
    bool frameOnly = false;
    QString reference;
};
QString georgianSettingsProblem(const GeorgianSettings& s);
GeorgianSettings georgianSettingsOf(const CT9Object& item);
// Stores the settings, switches the bars on and computes them.
GeorgianOutcome applyGeorgian(CT9Object& item, const DesignValues& v, const CSystemObject& system,
                              const GeorgianSettings& s);

}  // namespace qel
