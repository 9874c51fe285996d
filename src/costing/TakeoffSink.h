#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/ItemFamily.h"
#include "data/WorkingRecords.h"
#include "platform/Problems.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

// What every call of a take-off knows of the item it is for.
struct ItemContext {
    QString orderNo;
    ItemFamily family = ItemFamily::OrderLines;
    QString key;              // the item's key in its family's map
    std::int32_t number = 0;  // the running number within the family
    QString reference;
    QString colour;  // the colour in force (the override applied); empty is "White"
    HardwareColours hardware{QStringLiteral("Default"), QStringLiteral("Default")};
    std::optional<HardwareColours> doorHardware;  // of the door being taken off, if any
    std::int32_t quantity = 1;
    std::int32_t door = 0;  // the pane number of the door being taken off; 0 outside doors

    // The mark of the item's cuts: the family and key (the order number is
    // marked beside it), so that design item "1" and slider "1" never share
    // a mark.
    QString itemMark() const;
    QString colourOrWhite() const;
};

struct LengthCall {
    QString code;
    double length = 0.0;  // mm, unrounded
    std::int64_t orderQuantity = 0;
    std::int64_t unitQuantity = 0;  // for one of the item
    bool noCut = false;             // the list only, no cut
    bool onDoor = false;
    QString keyText;
    QString section;
};

struct PieceCall {
    QString code;
    double orderQuantity = 0.0;
    double unitQuantity = 0.0;
    bool onDoor = false;  // a handle or hinge takes the door's colours
    QString keyText;
    QString section;
};

struct LabourCall {
    QString name;
    double unitPrice = 0.0;
    std::int64_t orderQuantity = 0;
    std::int64_t unitQuantity = 0;
    QString unitText;
};

enum class PaneKind { Fixed, Vent, DummyVent, DummyBar, DoorSubPane };

// One glass pane as the glass reports need it.
struct GlassPaneCall {
    QString glassText;  // as the item holds it: code " - " description
    QString glassCode;
    double width = 0.0;  // mm, unrounded
    double height = 0.0;
    std::int64_t orderQuantity = 0;
    std::int64_t unitQuantity = 0;
    std::int32_t itemNumber = 0;
    PaneKind kind = PaneKind::Fixed;
    std::int32_t paneNumber = 0;
    std::int32_t paneIndex = 0;
    QChar subPane;  // 'a', 'b', ... of a split pane; null otherwise
    std::int32_t doorLeaf = 0;
    std::int32_t doorRow = 0;
    QString printedName;  // "FG%d", "VG%d(%c)", "(%c)%d * %d"
    QString paneText;
    double minimumArea = 0.0;
};

// The four kinds of working collection of a take-off.
struct WorkingCollections {
    CuttingMap lengths;
    PieceMap pieces;
    LabourMap labour;
    GlassMap glass;
    void clear();
};

// Where a take-off goes. Every call carries the order quantity and the
// quantity for one of the item, both worked out by the pass; nothing here
// divides by the item quantity. The order and per-item collections are
// the sink's own (the family builders write into them and attachment rules
// read them back); a report that keeps something else overrides the calls.
class TakeoffSink {
public:
    virtual ~TakeoffSink() = default;

    // Around every item of every family, and around the order's own lines.
    // The per-item collections are emptied at every item start.
    virtual void beginItem(const ItemContext& item);
    virtual void endItem(const ItemContext&) {}

    virtual void addLength(const ItemContext& item, const LengthCall& call) = 0;
    virtual void addPieces(const ItemContext& item, const PieceCall& call) = 0;
    virtual void addLabour(const ItemContext& item, const LabourCall& call) = 0;
    virtual void addGlass(const ItemContext& item, const GlassPaneCall& call) = 0;
    // What the question, glass and door passes chose, as text.
    virtual void addItemText(const ItemContext&, const QString&) {}

    WorkingCollections& order() { return m_order; }
    WorkingCollections& item() { return m_item; }
    Problems& messages() { return m_messages; }
    void requestClose() { m_close = true; }
    bool closeRequested() const { return m_close; }

private:
    WorkingCollections m_order;
    WorkingCollections m_item;
    Problems m_messages;
    bool m_close = false;

public:
    // Whether the family builders also feed the per-item collections from
    // the passes the quotation keeps to the order's (folding-door and
    // vertical-slider members, the sliding families' glass rules): a report
    // that prices one unit of each item asks for it.
    virtual bool itemListsFromEveryPass() const { return false; }
};

// The quotation's sink: the whole-order and per-item accumulators. A code
// or colour the database lacks is noted once and left out; a material of
// the other kind is noted once per code and taken over in its own kind
// (pieces: quantity × its pieces multiplier; lengths: as many 1 mm cuts
// under its code with "*" appended); lengths below 1 mm and quantities
// below 1 add nothing, cuts are truncated to whole millimetres.
class AccumulatingSink : public TakeoffSink {
public:
    explicit AccumulatingSink(const TakeoffServices& services) : m_services(services) {}

    void addLength(const ItemContext& item, const LengthCall& call) override;
    void addPieces(const ItemContext& item, const PieceCall& call) override;
    void addLabour(const ItemContext& item, const LabourCall& call) override;
    void addGlass(const ItemContext& item, const GlassPaneCall& call) override;

    // Every pane as it came, for the glass reports.
    const std::vector<GlassPaneCall>& panes() const { return m_panes; }

private:
    void lengthsAsPieces(const ColouredMaterial& m, const LengthCall& call);
    void piecesAsLengths(const ItemContext& item, const ColouredMaterial& m, const PieceCall& call);

    const TakeoffServices& m_services;
    std::vector<GlassPaneCall> m_panes;
};

// The price a labour line prints: its total over its count; a line with a
// count of 0 its stored price.
double labourUnitPrice(const CLabourStorageObject& line);

// The cuts of the current item in a cut list of the order (they already
// include the item's quantity): those from the item's first cut when the
// list's marks are the item's, else none.
std::span<const std::int32_t> cutsOfItem(const CCuttingObject& list, const ItemContext& item);

}  // namespace qel
