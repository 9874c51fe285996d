#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {

// Working records of a report run. A report view collects the take-off of
// an order in maps of these and throws them away with the view; they are
// never written (serialize does nothing). Their sums and piece counts are
// 64-bit. A cut list grows with the order; only a list past kPieceBudget
// pieces, which no real order reaches (10,000 items of 1,000,000 pieces
// would), stops, and the reports leave its material out with a note naming
// the item that took it there rather than run out of memory. A cut longer
// than its bar is split where it is packed, into at most 1,000 pieces
// (100 m of a 100 mm bar).

// Whole millimetres or pieces from a double, truncated toward zero; values
// beyond the 32-bit range are held at its ends, and NaN is 0.
std::int32_t truncToInt(double value);
// The same in 64 bits, for counts that multiply an item's quantity.
std::int64_t truncToInt64(double value);

// A material in one colour as the take-off found it: what the coloured
// material look-up gives and what every cut list and piece record carries.
struct ColouredMaterialFields {
    QString colour;        // the colour asked for
    QString materialCode;  // the code asked for
    QString resolvedCode;  // the colour variant's code (the base code for an empty colour)
    QString description;   // of the coloured material
    QString picturePath;   // Material folder + picture name + ".bmp"; empty without a picture
    QString unit;
    QString supplierCode;
    QString displayCategory;
    double sellingPrice = 0.0;
    double costPrice = 0.0;
    double weightPerMetre = 0.0;
    double setupCharge = 0.0;
    double rollingCharge = 0.0;
    std::int32_t barLength = 0;  // truncated
    std::int32_t quantityPerUnit = 0;
    std::int16_t pieceFlag = 0;  // override cutting order set, or bar length below 1.0
    std::int16_t overrideQuarterCuts = 0;
    std::int32_t materialInPieces = 0;
    std::int32_t accessory = 0;
    std::int32_t paintSurcharge = 0;
};

// The cut list of one material in length.
class CCuttingObject : public CObject, public ColouredMaterialFields {
    QEL_RECORD(CCuttingObject)
public:
    std::vector<std::int32_t> cuts;  // whole millimetres, in the order added
    std::int64_t totalCutLength = 0;
    // The marks with which firstCutOfItem was last set, and that index.
    QString currentOrderMark;
    QString currentItemMark;
    std::int32_t firstCutOfItem = 0;

    // The most pieces one material's list holds (20 MB of cuts), also once
    // its cuts longer than the bar are split: far beyond any real order.
    static constexpr std::int64_t kPieceBudget = 5000000;
    // Cuts asked for beyond kPieceBudget, never added: the material is left
    // out. The item whose cuts first did not fit, and how many it asked for.
    std::int64_t refusedCuts = 0;
    QString refusedItem;
    std::int64_t refusedItemCuts = 0;

    std::int32_t cutCount() const { return static_cast<std::int32_t>(cuts.size()); }

    // Appends count cuts of the length truncated to whole millimetres. A
    // length below 1 mm or a count below 1 adds nothing. When the marks
    // differ from the current ones, the cuts about to be added start a new
    // item: firstCutOfItem moves to the present cut count. Cuts that would
    // take the list past kPieceBudget are counted in refusedCuts, not added.
    // Returns whether anything was added.
    bool addCuts(double length, std::int64_t count, const QString& orderMark, const QString& itemMark);
};

// The pieces of one material in piece, per reference key (what they are
// for, for example an item).
class CAddMatPcObject : public CObject, public ColouredMaterialFields {
    QEL_RECORD(CAddMatPcObject)
public:
    struct Entry {
        QString key;
        std::int64_t quantity = 0;
    };
    std::int64_t totalQuantity = 0;  // always the sum of the entries
    std::vector<Entry> entries;      // one per distinct key, in the order first met

    CAddMatPcObject() {
        materialInPieces = 1;
        accessory = 1;
    }

    std::int32_t entryCount() const { return static_cast<std::int32_t>(entries.size()); }
    const Entry* find(const QString& key) const;

    // The first quantity of a new record (truncated toward zero); on a
    // record that already holds entries it is the same as update().
    void add(double quantity, const QString& key);
    // Adds a further quantity (truncated) under a key: to its entry when
    // the key is there (exact, case-sensitive match), else as a new entry.
    void update(double quantity, const QString& key);
};

// One labour line.
class CLabourStorageObject : public CObject {
    QEL_RECORD(CLabourStorageObject)
public:
    std::int64_t quantity = 0;
    double unitPrice = 0.0;
    double total = 0.0;
    QString description;
};

// One pane of a glass material.
struct GlassPane {
    QString sizeText;  // "%d * %d" of width and height
    std::int32_t width = 0;   // whole millimetres
    std::int32_t height = 0;  // whole millimetres
    std::int32_t quantity = 0;
    std::int32_t number = 0;       // the report's own number, e.g. the item number
    std::array<QString, 4> texts;  // item and position descriptions of the report
};

// The panes of one glass material.
class CGlassStorageObject : public CObject {
    QEL_RECORD(CGlassStorageObject)
public:
    QString unit;  // "SqM"
    double pricePerSquareMetre = 0.0;
    double largestValue = 0.0;  // largest thickness or minimum area passed in
    double totalArea = 0.0;     // square metres
    double totalPrice = 0.0;
    std::vector<GlassPane> panes;

    std::int32_t paneCount() const { return static_cast<std::int32_t>(panes.size()); }

    // Appends one pane: sizes truncated to whole millimetres for the entry,
    // the area from the sizes as given.
    void addPane(double width, double height, std::int32_t quantity, std::int32_t number,
                 const std::array<QString, 4>& texts, double largest);
};

using CuttingMap = RecordMap<CCuttingObject>;
using PieceMap = RecordMap<CAddMatPcObject>;
using LabourMap = RecordMap<CLabourStorageObject>;
using GlassMap = RecordMap<CGlassStorageObject>;

// A new name starts the line with the quantity, unit price and quantity x
// unit price; a known one adds the quantity and quantity x the price given
// (its unit price stays that of the first call).
CLabourStorageObject& addLabour(LabourMap& map, const QString& name, std::int64_t quantity, double unitPrice,
                                const QString& description);

// A new glass code starts a record with unit "SqM" and the price per
// square metre; every call appends one pane to that code's record.
CGlassStorageObject& addGlassPane(GlassMap& map, const QString& glassCode, double pricePerSquareMetre, double width,
                                  double height, std::int32_t quantity, std::int32_t number,
                                  const std::array<QString, 4>& texts, double largest);

}  // namespace qel
