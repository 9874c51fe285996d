#pragma once
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "costing/TakeoffSink.h"
#include "data/ReportParameters.h"
#include "reports/ReportBudget.h"
#include "reports/ReportFrame.h"

class QTextDocument;

namespace qel {

// The cutting list's sink: lengths only, each cut rounded to the nearest
// millimetre; a code the database lacks is noted once; a call without a cut
// still creates the list. Pieces, labour and glass are not kept. (The family
// builders write their own, truncated, cuts into the same lists.)
//
// The lengths the list prints (a cut longer than its bar prints each bar
// it takes) are counted item by item: past kPrintedCuts the report text
// would outgrow the memory a report is given, and the item that took it
// there is named (tooLargeNote) instead of the list being written.
class CuttingSink : public TakeoffSink {
public:
    // Some 16 million characters of text; an order at the budget of every
    // material (CCuttingObject::kPieceBudget) would print several times that.
    static constexpr std::int64_t kPrintedCuts = 2000000;

    explicit CuttingSink(const TakeoffServices& services, std::int64_t printedCuts = kPrintedCuts)
        : m_services(services),
          m_budget(printedCuts, QStringLiteral("lengths"), QStringLiteral("the cutting list"),
                   QStringLiteral("the list is not written")) {}

    void addLength(const ItemContext& item, const LengthCall& call) override;
    void addPieces(const ItemContext&, const PieceCall&) override {}
    void addLabour(const ItemContext&, const LabourCall&) override {}
    void addGlass(const ItemContext&, const GlassPaneCall&) override {}
    void endItem(const ItemContext& item) override;

    // The lengths the list would print so far.
    std::int64_t printedCuts() const { return m_budget.counted(); }
    // Empty while within the budget; else why the list is not written.
    const QString& tooLargeNote() const { return m_budget.note(); }

private:
    const TakeoffServices& m_services;
    ReportBudget m_budget;
    // Per material list, the cuts already counted.
    std::unordered_map<const CCuttingObject*, std::size_t> m_counted;
};

// One material's cuts as the list prints them, bar by bar: "\t" before each
// line, ",   " between cuts, at most seven cuts a line, and at the end of
// each bar a tab to the offcut column and "OFFCUT = %.0f"; a blank line
// after the last bar. A cut longer than the bar prints the whole bars it
// takes, then what remains.
QString cutLinesText(std::span<const std::int32_t> cuts, std::int32_t bar);

// The totals line of one material's list.
struct CuttingTotals {
    std::int64_t totalLength = 0;
    std::int64_t pieces = 0;
    double chargedBars = 0.0;
};
CuttingTotals cuttingTotals(std::span<const std::int32_t> cuts, std::int32_t bar, bool wholeBarOnly);

// Where the offcut column stands (96-dpi pixels from the left margin): the
// width of 110 blanks in the report font.
double offcutColumn();

// The cutting details report: the order's length materials packed into bars,
// listed per material with its picture, its cuts bar by bar with each
// bar's offcut, and its totals. Plain text, no template, no prices.
class CuttingRecipe : public ReportRecipe {
public:
    explicit CuttingRecipe(ReportHost& host) : m_host(host) {}

    QString templateName() const override { return {}; }
    ReportId reportId() const override { return ReportId::Cutting; }
    ReportFormat format() const override;
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override;

    // The dialog's answers (colour override, replacement); without them, the order's.
    void setParameters(const ReportParameters& p) { m_parameters = p; }
    // The cuts and the materials the last build listed.
    std::int64_t lastCuts() const { return m_lastCuts; }
    std::int64_t lastMaterials() const { return m_lastMaterials; }

private:
    ReportHost& m_host;
    std::optional<ReportParameters> m_parameters;
    std::int64_t m_lastCuts = 0;
    std::int64_t m_lastMaterials = 0;
};

// Writes the packed lists at the end of the text: per material with cuts
// (not one without a bar, nor one sold in pieces) its picture, " key   :
// description", the cut lines and the totals line.
// Returns how many materials were listed.
std::int64_t writeCuttingLists(QTextDocument& text, const CuttingMap& lengths);
// Whether a material's list is printed: it has cuts and a bar, and is not
// sold in pieces.
bool listedOnCuttingList(const CCuttingObject& m);

}  // namespace qel
