#pragma once
#include <QString>

#include "costing/TakeoffSink.h"
#include "data/WorkingRecords.h"

namespace qel {

class COrderObject;
class CT9Object;

// How the glass reports name their panes: the glass and Georgian reports
// write "Door - %d", the labels and the individual report "Door-%d"; the
// Georgian report writes "SL-2 Glass" where the others write "SL-2".
enum class GlassLabelStyle { Table, Georgian, Card };

// The glass walk: the take-off engine's pane records turned into the glass
// reports' entries, one accumulator record per glass type (the text after
// the first " - " of the pane's glass) in the record map's order. Lengths,
// pieces and labour are not kept.
class GlassSink : public TakeoffSink {
public:
    GlassSink(const TakeoffServices& services, const COrderObject& order, GlassLabelStyle style)
        : m_services(services), m_order(order), m_style(style) {}

    void addLength(const ItemContext&, const LengthCall&) override {}
    void addPieces(const ItemContext&, const PieceCall&) override {}
    void addLabour(const ItemContext&, const LabourCall&) override {}
    void addGlass(const ItemContext& item, const GlassPaneCall& call) override;

    // The entries so far; a per-item report empties them before each item.
    GlassMap& glass() { return m_glass; }
    const GlassMap& glass() const { return m_glass; }
    // Every pane entry's quantity, over the whole walk.
    double pieces() const { return m_pieces; }
    // How many entries the accumulators hold.
    std::size_t entries() const;

    // The label of a pane as this report writes it.
    QString label(const ItemContext& item, const GlassPaneCall& call) const;

private:
    const CT9Object* designItem(const ItemContext& item) const;

    const TakeoffServices& m_services;
    const COrderObject& m_order;
    GlassLabelStyle m_style;
    GlassMap m_glass;
    double m_pieces = 0.0;
};

// The Georgian bar positions of one pane: as many as the design's bars
// less one, up to the first below 1, each "%.0f", joined by " ,".
QString georgianPositions(const CT9Object& item, std::size_t paneIndex, bool vertical);

// The glass type of a glass text: the text after its first " - " (the
// whole text when it has none).
QString glassType(const QString& glassText);

// The engine's settings of the glass walk: its glass passes only.
struct EngineSettings;
EngineSettings glassWalkSettings();

}  // namespace qel
