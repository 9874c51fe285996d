#pragma once
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "data/WorkingRecords.h"

namespace qel {

class Problems;
class TakeoffServices;

// How many stock bars a length material is charged: the walk over its
// packed cuts, the charging of the last bar, the packing of the order's
// length materials (with their replacement materials) and the order in
// which materials are listed. Pure functions over the working records; the
// sales and cutting reports use the walk with their own charging.

// Bars a walk over a cut list in bar-by-bar order fills: the full bars,
// what is left of the last bar and the length of all cuts.
struct BarWalk {
    std::int64_t fullBars = 0;
    std::int64_t rest = 0;  // millimetres left of the last bar
    std::int64_t totalLength = 0;
};
// A cut longer than the bar takes whole bars off until what remains fits;
// a bar closes when what is left of it is less than the next cut. A bar
// below 1 walks nothing.
BarWalk walkBars(std::span<const std::int32_t> cuts, std::int32_t bar);

// How the last bar is charged.
struct BarCharging {
    bool wholeBarOnly = false;  // the material's quarter-cut override
    bool quarterCut = true;     // the report's "quarter cut" answer is "YES"
};
// The bars charged for bars full bars and a last bar with rest left of
// barLength: a quarter above 0.75 of the bar left, a half above 0.5 (both
// strict), a whole bar otherwise or whenever quarter cuts are off or the
// material is sold in whole bars only.
double DetermineBarSize(double rest, double bars, double barLength, BarCharging charging);
// The cutting list's charging of the last bar: a material sold in whole
// bars only is charged the whole bar; otherwise a quarter above 0.75 of the
// bar left, a half above 0.5, three quarters above 0.25, else the whole bar
// (the report's quarter-cut answer plays no part).
double DetermineCuttingBarSize(double rest, double bars, double barLength, bool wholeBarOnly);
// walkBars then DetermineBarSize; 0 for a list without cuts (not priced).
double chargedBars(std::span<const std::int32_t> cuts, std::int32_t bar, BarCharging charging);

// One unit's cuts in the order they are charged: a cut longer than the
// bar becomes whole bars and the rest, all longest first, then each bar
// filled first fit (a cut that does not fit what is left of the bar is
// swapped for the first later cut that does).
std::vector<std::int32_t> SortIndvCuttingMaterial(std::vector<std::int32_t> cuts, std::int32_t bar);
// One unit's charging of the last bar: a quarter above 0.75 of it left, a
// half above 0.5, three quarters above 0.25, else whole, whatever the
// order's quarter-cut answer.
double DetermineIndvBarSize(double rest, double bars, double barLength);
// The bars one unit's cuts are charged (sorted, walked, charged as
// above); a list without cuts is charged nothing.
double individualBars(const std::vector<std::int32_t>& cuts, std::int32_t bar);

// "Material %s with bar length 0. ...": a length material without a bar length.
QString barLengthZeroNote(const QString& code);

// Whether a material's cut list stays within CCuttingObject::kPieceBudget,
// also once its cuts longer than the bar are split; when not, its note
// (naming the material and what made it so large: the item whose cuts did
// not fit, or the bar length) is added and false returned.
bool cutsFitList(const CCuttingObject& material, std::int32_t bar, Problems& problems);

// The bar length to pack and charge with: a bar below 1 is taken as 10000.
// For a material not sold in pieces that is a fault of the material file: it is
// noted ("Material %s with bar length 0. ...") and closeReport is set.
std::int32_t usableBarLength(const CCuttingObject& material, Problems& problems, bool& closeReport);

struct PackingSettings {
    QString replacementAnswer = QStringLiteral("NO");  // "Replacement Material ?"
    bool colourOverride = false;
    QString overrideColour;
    // Materials without a bar (the no-bar flag: no bar length, or kept off
    // the cutting order) stay as they are, unpacked and unreported.
    bool skipNoBar = false;
};

// Packs every length material of the order into bars, in the map's order:
// first the replacement materials are found (unless the answer is "NO")
// and their cut lists created, so that a replacement is packed in its own
// turn; then each list is split, sorted and packed bar by bar, a bar going
// to the replacement when that leaves the smaller offcut. A replacement
// that is the material itself is noted and that material keeps its own
// bars; every other material is still packed. Returns whether the report
// must close itself (a bar length of 0).
bool SortCuttingMaterial(const TakeoffServices& services, CuttingMap& lengths, const PackingSettings& settings,
                         Problems& problems);

// The display order of the materials: length materials whose accessory
// flag equals accessory (0 profiles, 1 accessories sold in lengths), or
// every piece material; ascending by display category, "-" and key
// (trimmed), compared as the bytes of their Windows-1252 text.
std::vector<QString> SortLengthMaterial(const CuttingMap& lengths, std::int32_t accessory);
std::vector<QString> SortPiecesMaterial(const PieceMap& pieces);

}  // namespace qel
