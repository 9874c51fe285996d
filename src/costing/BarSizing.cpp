/*
 * Counts the stock bars a material's cut lengths use and how much of the last bar is charged,
 * packs each material's cutting list, and orders list keys for display. walkBars does the
 * counting; chargedBars feeds it the cuts as given, while individualBars first packs them
 * longest-first with SortIndvCuttingMaterial. Both then turn the full bars and the leftover into a
 * charge of whole or quarter bars. SortCuttingMaterial moves cuts to replacement materials, drops
 * lists past the piece budget, writes notes to Problems and tells whether the report must close.
 */
#include "costing/BarSizing.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <map>

#include "platform/Cp1252.h"
#include "platform/Problems.h"
#include "takeoff/Packing.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// This bar length is used when a material's own is below 1, so that packing can go on.
constexpr std::int32_t kMissingBarLength = 10000;

struct DisplayRecord {
    QString key;
    QByteArray sortText;
};

// Records are compared as raw bytes, and a stable sort keeps records with equal text in the order
// they were gathered.
std::vector<QString> sortedKeys(std::vector<DisplayRecord> records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const DisplayRecord& a, const DisplayRecord& b) { return a.sortText < b.sortText; });
    std::vector<QString> out;
    out.reserve(records.size());
    for (DisplayRecord& r : records) out.push_back(std::move(r.key));
    return out;
}

DisplayRecord displayRecord(const QString& key, const QString& displayCategory) {
    // Example: category "Frame" and key "A12" sort as the Windows-1252 bytes of "Frame-A12".
    return {key, toCp1252((displayCategory + QLatin1Char('-') + key).trimmed())};
}

}  // namespace

QString barLengthZeroNote(const QString& code) {
    return QStringLiteral("Material %1 with bar length 0.\nIncorrect material. Ignore the report").arg(code);
}

// Example with a 6000 bar and cuts {4000,3000,2000}: after 4000, rest is 2000, too short for 3000,
// so one bar counts as full and rest goes back to 6000. Then 3000 leaves 3000 and 2000 leaves
// 1000, giving fullBars 1, rest 1000 and totalLength 9000.
BarWalk walkBars(std::span<const std::int32_t> cuts, std::int32_t bar) {
    BarWalk w;
    // A bar below 1 returns a default walk; below, a zero bar would never shrink a long cut.
    if (bar < 1) return w;
    w.rest = bar;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        std::int64_t c = cuts[i];
        w.totalLength += c;
        // Each whole bar length inside a long cut counts as a full bar, and the remainder starts
        // the current bar. Example: 14000 on 6000 gives two full bars and leaves rest 4000.
        if (c > bar) {
            while (c > bar) {
                c -= bar;
                ++w.fullBars;
            }
            w.rest = bar - c;
        } else {
            w.rest -= c;
        }
        // The last bar is never counted as full here; its use shows only in rest.
        if (i + 1 < cuts.size() && w.rest < cuts[i + 1]) {
            ++w.fullBars;
            w.rest = bar;
        }
    }
    return w;
}

// rest is the unused part of the last bar. Example: bar 6000, one full bar and rest 5000 (over
// 4500) charge 1.25 with quarterCut, otherwise 2.
double DetermineBarSize(double rest, double bars, double barLength, BarCharging charging) {
    if (charging.wholeBarOnly) return bars + 1;
    if (rest > 0.75 * barLength) return charging.quarterCut ? bars + 0.25 : bars + 1;
    if (rest > 0.5 * barLength) return charging.quarterCut ? bars + 0.5 : bars + 1;
    return bars + 1;
}

double DetermineCuttingBarSize(double rest, double bars, double barLength, bool wholeBarOnly) {
    if (wholeBarOnly) return bars + 1;
    return DetermineIndvBarSize(rest, bars, barLength);
}

// Cuts are walked in the order given, without packing.
double chargedBars(std::span<const std::int32_t> cuts, std::int32_t bar, BarCharging charging) {
    if (cuts.empty() || bar < 1) return 0.0;
    const BarWalk w = walkBars(cuts, bar);
    return DetermineBarSize(double(w.rest), double(w.fullBars), double(bar), charging);
}

// Every cut longer than the bar is cut down to the bar, and its overflow is appended as bar-length
// pieces plus a remainder. Example: 14000 on a 6000 bar becomes 6000, 6000 and 2000. Afterwards no
// cut exceeds the bar.
std::vector<std::int32_t> SortIndvCuttingMaterial(std::vector<std::int32_t> cuts, std::int32_t bar) {
    if (bar < 1 || cuts.empty()) return cuts;
    const std::size_t given = cuts.size();
    for (std::size_t i = 0; i < given; ++i) {
        if (cuts[i] <= bar) continue;
        std::int32_t rest = cuts[i] - bar;
        cuts[i] = bar;
        for (; rest > bar; rest -= bar) cuts.push_back(bar);
        cuts.push_back(rest);
    }
    // Sorted longest first, a cut that does not fit what is left of the bar
    // swapped for the first later one that does: each step takes the
    // longest cut still fitting, or, when none fits, the longest of all on
    // a new bar. Kept as counts per length, that is n log n.
    std::map<std::int32_t, std::size_t, std::greater<>> left;
    for (std::int32_t c : cuts) ++left[c];
    std::vector<std::int32_t> out;
    out.reserve(cuts.size());
    std::int64_t r = bar;
    while (!left.empty()) {
        // The longest length not above r.
        auto take = left.lower_bound(std::int32_t(std::min<std::int64_t>(r, std::numeric_limits<std::int32_t>::max())));
        // When nothing fits, the current bar is closed and the longest remaining cut opens a new
        // one. Example: a 6000 bar with {4000,3000,2000,1500} yields 4000, 2000, 3000, 1500.
        if (take == left.end()) {
            take = left.begin();
            r = bar;
        }
        out.push_back(take->first);
        r -= take->first;
        if (--take->second == 0) left.erase(take);
    }
    return out;
}

// Charges the last bar in quarters of its used length. Example: bar 6000, one full bar and rest
// 1500 is not above 1500, so the charge is 2.0; rest 1501 gives 1.75.
double DetermineIndvBarSize(double rest, double bars, double barLength) {
    if (rest > 0.75 * barLength) return bars + 0.25;
    if (rest > 0.5 * barLength) return bars + 0.5;
    if (rest > 0.25 * barLength) return bars + 0.75;
    return bars + 1.0;
}

double individualBars(const std::vector<std::int32_t>& cuts, std::int32_t bar) {
    if (cuts.empty() || bar < 1) return 0.0;
    // Past the budget the order's packing leaves the material out with its
    // note (cutsFitList), so the item prices none of it either.
    constexpr std::int64_t limit = CCuttingObject::kPieceBudget;
    if (piecesAfterSplitting(bar, cuts, 0, true, limit) > limit) return 0.0;
    // Unlike chargedBars, cuts are packed longest-first before the walk.
    const BarWalk w = walkBars(SortIndvCuttingMaterial(cuts, bar), bar);
    return DetermineIndvBarSize(double(w.rest), double(w.fullBars), double(bar));
}

bool cutsFitList(const CCuttingObject& m, std::int32_t bar, Problems& problems) {
    constexpr std::int64_t limit = CCuttingObject::kPieceBudget;
    // Cuts refused earlier win over the budget check. The item is named by the text after the
    // first colon of refusedItem, or by all of it when it has no colon.
    if (m.refusedCuts > 0) {
        // What took it there: one item's quantity of this material.
        const qsizetype colon = m.refusedItem.indexOf(QLatin1Char(':'));
        const QString item = colon < 0 ? m.refusedItem : m.refusedItem.mid(colon + 1);
        problems.add(QStringLiteral("Material %1: item %2 asks for %3 cuts of it, which takes the order past the %4 "
                                    "pieces one material's cutting list holds: it is left out. Check the quantity of "
                                    "item %2 and the quantities of its materials.")
                         .arg(m.resolvedCode, item)
                         .arg(m.refusedItemCuts)
                         .arg(limit));
        return false;
    }
    if (piecesAfterSplitting(bar, m.cuts, 0, m.accessory != 0, limit) <= limit) return true;
    problems.add(QStringLiteral("Material %1: its %2 cuts split into more than %3 pieces of its %4 mm bar: it is left "
                                "out. Check its Bar Length in the Material Database.")
                     .arg(m.resolvedCode)
                     .arg(m.cuts.size())
                     .arg(limit)
                     .arg(bar));
    return false;
}

std::int32_t usableBarLength(const CCuttingObject& material, Problems& problems, bool& closeReport) {
    // closeReport is only ever set, never cleared, so over many materials it ends true if any of
    // them needed it. A material in pieces takes the fallback length without a note.
    if (material.barLength >= 1) return material.barLength;
    if (material.materialInPieces == 0) {
        problems.add(barLengthZeroNote(material.resolvedCode));
        closeReport = true;
    }
    return kMissingBarLength;
}

bool SortCuttingMaterial(const TakeoffServices& services, CuttingMap& lengths, const PackingSettings& settings,
                         Problems& problems) {
    bool close = false;
    // Replacement codes by the resolved code of the material they serve.
    QHash<QString, QString> replacementOf;
    // Replacements are used unless the answer is exactly "NO". Materials with a nonzero pieceFlag
    // get none.
    if (settings.replacementAnswer != QLatin1String("NO")) {
        struct Pair {
            QString code, colour;
        };
        std::vector<Pair> pairs;
        lengths.forEachRecord([&](const QString& key, const CCuttingObject& m) {
            if (m.pieceFlag != 0) return;
            const CMaterialObject* repl =
                services.GetReplacementMaterialObject(m.materialCode, settings.replacementAnswer);
            if (!repl) return;
            const QString colour = settings.colourOverride ? settings.overrideColour : m.colour;
            // A replacement whose coloured code equals the material's own resolved code is noted
            // and not used.
            if (services.GetColouredMaterialCode(repl->code, colour) == m.resolvedCode) {
                problems.add(QStringLiteral("Replacment material is same as coloured material : ") + m.materialCode +
                             QStringLiteral("\nIgnore report.!!!!"));
                return;
            }
            replacementOf.insert(key, repl->code);
            pairs.push_back({repl->code, colour});
        });
        // CutListFor takes lengths, so these calls wait until the walk over lengths has ended.
        for (const Pair& p : pairs) services.CutListFor(p.code, p.colour, lengths);
    }

    // The keys first: moving cuts may create lists, and each list is
    // packed in its own turn.
    std::vector<QString> keys;
    lengths.forEachRecord([&](const QString& key, const CCuttingObject&) { keys.push_back(key); });
    for (const QString& key : keys) {
        CCuttingObject* m = lengths.get(key);
        // A key whose list is gone or empty is skipped.
        if (!m || m->cuts.empty()) continue;
        if (settings.skipNoBar && m->pieceFlag != 0) continue;
        const std::int32_t bar = usableBarLength(*m, problems, close);
        // A list past the budget is removed from lengths; cutsFitList has already written its
        // note.
        if (!cutsFitList(*m, bar, problems)) {
            lengths.remove(key);
            continue;
        }
        const auto repl = replacementOf.constFind(key);
        if (repl == replacementOf.cend()) {
            // A material with no replacement is split and sorted for its own bar size only.
            FixVeryLongMaterialAndSort(bar, m->cuts, 0, m->accessory != 0);
            SortSingleBarsize(bar, m->cuts);
            continue;
        }
        const QString colour = settings.colourOverride ? settings.overrideColour : m->colour;
        const ReplacementOutcome out = services.PackWithReplacementMaterial(*m, bar, *repl, colour, lengths);
        problems.add(out.problem);
    }
    // True when any material with zero bar length is not kept in pieces.
    return close;
}

std::vector<QString> SortLengthMaterial(const CuttingMap& lengths, std::int32_t accessory) {
    std::vector<DisplayRecord> records;
    lengths.forEachRecord([&](const QString& key, const CCuttingObject& m) {
        // Only records whose accessory value equals the argument are listed.
        if (m.accessory == accessory) records.push_back(displayRecord(key, m.displayCategory));
    });
    return sortedKeys(std::move(records));
}

// Piece materials sort the same way, by category and key.
std::vector<QString> SortPiecesMaterial(const PieceMap& pieces) {
    std::vector<DisplayRecord> records;
    pieces.forEachRecord([&](const QString& key, const CAddMatPcObject& p) {
        records.push_back(displayRecord(key, p.displayCategory));
    });
    return sortedKeys(std::move(records));
}

}  // namespace qel
