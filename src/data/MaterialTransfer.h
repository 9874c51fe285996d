#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "data/MaterialDoc.h"

namespace qel {

// The twelve material categories of the editor, in its order.
const QStringList& materialCategories();

// The first colour named "White" in the colour map's order, or null.
CMaterialColourObject* firstWhiteColour(CMaterialObject& material);
// A new selling price also prices the first "White" colour.
void setSellingPriceWithWhite(CMaterialObject& material, double price);

// Every empty text among code, description, surcharge category, supplier
// code, supplier name, material category, display category and unit
// becomes "*". True when the code changed (its index must be told).
bool starEmptyTexts(CMaterialObject& material);

// ---- export ----

// The export's first line (without line end).
QString materialExportHeader();
// One material's line (without line end): the 26 fields, then four per colour.
QString materialExportLine(const CMaterialObject& material);
// Writes every material in key order as Windows-1252 text with CR LF, "*"
// for an empty text. Reads the records only, so it can run on a worker
// while the list paints; a step per material and per block written
// (platform::workStep). The file is replaced whole or not at all: a
// cancelled export leaves the old one. False when it could not be written.
bool exportMaterials(const RecordMap<CMaterialObject>& materials, const QString& path);
// After an export the records hold the "*" it wrote (the map is touched
// when a code changed).
void starEmptyTexts(RecordMap<CMaterialObject>& materials);

// ---- import ----

enum class ImportMode { AddAll, UpdateExisting, Short };
// From the "Update Type" text: "UPDATE..." updates existing materials,
// "ADD..." adds all, anything else is the short update.
ImportMode importModeFromChoice(const QString& choice);

struct ImportProblem {
    int line = 0;
    QString code;
    QString text;
};

struct ImportColour {
    QString name, code, description;
    double sellingPrice = 0.0;
};

// What an import will do, read and checked in full before anything
// changes. Applied only when it has no problems.
struct MaterialImportPlan {
    struct Step {
        int line = 0;
        QString key;        // an existing material, or
        int newIndex = -1;  // the n-th material this import adds
        bool full = false;
        std::unique_ptr<CMaterialObject> values;  // the line's fields (no colours)
        bool hasColours = false;
        std::vector<ImportColour> colours;
    };
    ImportMode mode = ImportMode::AddAll;
    std::vector<Step> steps;
    int newMaterials = 0;
    std::vector<std::int32_t> newNumbers;  // the maker numbers they take, in order
    std::vector<ImportProblem> problems;
    QStringList warnings;  // "Code length too long" lines: shown, not refused
    int skipped = 0;       // lines whose code is not in the database

    bool ok() const { return problems.empty(); }
};

// Reads the document only, a step per line (platform::workStep).
MaterialImportPlan planMaterialImport(const CMaterialDoc& doc, const QString& text, ImportMode mode);
// The lines of a refused import, one each, at most maxLines and a count of the rest.
QString importProblemsText(const MaterialImportPlan& plan, int maxLines = 40);

struct ImportOutcome {
    int updated = 0;
    std::vector<QString> addedKeys;
};
// What a plan makes, whole, before anything changes: each material it
// changes or adds as it will be. Made on a worker from the database as it
// stands (read only, a step per line), then put in place at once: a
// cancelled import leaves the database as it was, and the window's thread
// only swaps the new values in.
struct PreparedImport {
    struct Record {
        QString key;  // the material changed; empty for a new one
        std::unique_ptr<CMaterialObject> record;
    };
    PreparedImport();
    ~PreparedImport();
    PreparedImport(PreparedImport&&) noexcept;
    PreparedImport& operator=(PreparedImport&&) noexcept;
    bool ok = false;
    int updated = 0;
    std::vector<Record> records;
};
PreparedImport prepareMaterialImport(const CMaterialDoc& doc, const MaterialImportPlan& plan);
// Puts the prepared materials in place (once); the records left in
// prepared then hold the old values.
ImportOutcome commitMaterialImport(CMaterialDoc& doc, PreparedImport& prepared);
// Applies a plan without problems (prepared and committed at once). New materials are maker materials with
// the picture "MAT" plus their number; when pictureFolder is given each
// gets the built-in icon as its picture file (writeNewMaterialIcons).
ImportOutcome applyMaterialImport(CMaterialDoc& doc, const MaterialImportPlan& plan,
                                  const QString& pictureFolder = {});
// The built-in icon written as the picture file of each material the plan
// adds. Touches no record, so it can run on a worker before the plan is
// applied.
void writeNewMaterialIcons(const MaterialImportPlan& plan, const QString& pictureFolder);

// ---- price update ----

enum class PriceUpdateMode { None, Value, Percent, Swap };
PriceUpdateMode priceUpdateModeFromChoice(const QString& choice);

struct PriceUpdateOutcome {
    int updated = 0;
    QStringList skipped;  // codes of materials whose markup has no price
};
// Cost prices of the given materials moved by the mode, then selling
// prices from cost and markup (the first "White" colour follows).
PriceUpdateOutcome updateMaterialPrices(RecordMap<CMaterialObject>& materials, const std::vector<QString>& keys,
                                        PriceUpdateMode mode, double amount);
// "%d Material object(s) updated.!!" and the materials left out.
QString priceUpdateMessage(const PriceUpdateOutcome& outcome);

}  // namespace qel
