/*
 * Keeps the low-threshold types of a door system as a plain vector of rows and turns the page's
 * three buttons into edits of it. `load` copies the stored types in, and `add`, `update` and
 * `remove` change the vector and return a `RowsResult` for the page to report. `write` stores the
 * vector back. Each type's label lists the codes chosen for it, and each found code also adds a
 * material line numbered from the type's own counter. Every number is kept at the two decimals the
 * list shows.
 */
#include "systems/door/LowThreshold.h"

#include <cstdio>
#include <memory>

#include "data/MaterialObject.h"
#include "data/RecordRows.h"
#include "takeoff/TakeoffServices.h"

namespace qel::systems {

namespace {

// A selected code that starts with this prefix makes add and update refuse the whole selection.
bool anyComposite(const std::vector<SelectedMaterial>& selected) {
    for (const SelectedMaterial& m : selected)
        if (m.code.startsWith(QLatin1String("KPMX"))) return true;
    return false;
}

// A material line for each code the database still has.
void addLines(CMatLowThresholdQObject& t, const std::vector<SelectedMaterial>& selected,
              const TakeoffServices* services) {
    // Without takeoff services the type gets no material lines, although its label still lists the
    // codes.
    if (!services) return;
    for (const SelectedMaterial& s : selected) {
        const CMaterialObject* m = services->GetMaterialObject(s.code);
        // Codes that the database no longer has are skipped, so a label can name more codes than
        // there are lines.
        if (!m) continue;
        auto line = std::make_unique<COrderMaterialObject>();
        line->code = m->code;
        line->thickness = static_cast<std::int32_t>(m->thickness);
        line->description = m->description;
        line->pictureName = m->pictureName;
        line->category = m->surchargeCategory;
        // The counter is incremented before use, so lines get keys "1", "2", ... and later updates
        // continue after the highest key used so far.
        t.materials.map.insert(QString::number(++t.materials.counter), std::move(line));
    }
}

// The list shows two decimals, and what it shows is what is stored.
double shown(double v) { return lowThresholdNumber(v).toDouble(); }

void appendCodes(QString& text, const std::vector<SelectedMaterial>& selected) {
    for (const SelectedMaterial& s : selected) {
        // Codes are joined by ", ", and the separator is added only after existing text, so
        // appending to a label keeps its earlier codes.
        if (!text.isEmpty()) text += QStringLiteral(", ");
        text += s.code;
    }
}

}  // namespace

QString lowThresholdNumber(double v) {
    char buffer[64];
    // Rounds to two decimals, for example 0.666 gives "0.67".
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return QString::fromLatin1(buffer);
}

void LowThresholdRows::load(const Collection<CMatLowThresholdQObject>& stored) {
    rows = rowsOf(stored);
}

void LowThresholdRows::write(Collection<CMatLowThresholdQObject>& stored) const {
    storeRows(stored, rows);
}

RowsResult LowThresholdRows::add(const LowThresholdInput& in, const std::vector<SelectedMaterial>& selected,
                                 const TakeoffServices* services) {
    // The type check comes before the composite check, so an empty type is rejected without a
    // message.
    if (in.type.isEmpty()) return {{}, false, true};
    if (anyComposite(selected)) return {kCompositeAnswer, false, false};
    CMatLowThresholdQObject t;
    t.type = in.type;
    appendCodes(t.label, selected);
    for (const SelectedMaterial& s : selected) t.thickness += s.thickness;
    // The summed thickness is rounded to what the list shows. For example, 0.333 + 0.333 = 0.666
    // is stored as 0.67.
    t.thickness = shown(t.thickness);
    t.frameAdjustment = shown(in.frameAdjustment);
    t.overlap = shown(in.overlap);
    t.midRailAdjustment = shown(in.midRailAdjustment);
    addLines(t, selected, services);
    rows.push_back(std::move(t));
    return {{}, true, true};
}

RowsResult LowThresholdRows::update(std::optional<int> row, const LowThresholdInput& in,
                                    const std::vector<SelectedMaterial>& selected, const TakeoffServices* services) {
    // Only the case with no selected row and an empty type gets the nothing-to-update message. A
    // missing or out-of-range row with a type typed is rejected silently.
    if (!row && in.type.isEmpty()) return {kNothingToUpdate, false, false};
    if (anyComposite(selected)) return {kCompositeAnswer, false, false};
    if (!row || *row < 0 || *row >= static_cast<int>(rows.size()) || in.type.isEmpty()) return {{}, false, true};
    CMatLowThresholdQObject& t = rows[static_cast<std::size_t>(*row)];
    t.type = in.type;
    // Codes are appended to the existing label and lines, never replacing them, while the
    // thickness comes from the typed field rather than from the materials.
    appendCodes(t.label, selected);
    addLines(t, selected, services);
    t.thickness = shown(in.thickness);
    t.frameAdjustment = shown(in.frameAdjustment);
    t.overlap = shown(in.overlap);
    t.midRailAdjustment = shown(in.midRailAdjustment);
    return {{}, true, true};
}

RowsResult LowThresholdRows::remove(std::optional<int> row) {
    // A missing or out-of-range row leaves the rows untouched.
    if (!row || *row < 0 || *row >= static_cast<int>(rows.size())) return {kNothingToUpdate, false, false};
    rows.erase(rows.begin() + *row);
    return {{}, true, true};
}

QStringList LowThresholdRows::texts(const CMatLowThresholdQObject& t) {
    // One text per list column, in the column order of the page's table.
    return {t.type,
            t.label,
            lowThresholdNumber(t.thickness),
            lowThresholdNumber(t.frameAdjustment),
            lowThresholdNumber(t.overlap),
            lowThresholdNumber(t.midRailAdjustment)};
}

LowThresholdInput LowThresholdRows::fieldsOf(const CMatLowThresholdQObject& t) {
    // The label is left out because the page has no field for it.
    return {t.type, t.thickness, t.frameAdjustment, t.overlap, t.midRailAdjustment};
}

}  // namespace qel::systems
