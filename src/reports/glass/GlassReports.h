#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

#include "reports/QEL2022Doc.h"
#include "reports/ReportFrame.h"

namespace qel {

class COrderObject;
class GlassSink;

enum class GlassReportKind {
    Glass,       // The glass report: one table per glass type, areas and totals
    Georgian,    // The Georgian glass report: per design item its picture and its panes' bar positions
    Labels,      // The glass labels: one label per glass piece, two to a row
    Individual,  // The glass report per item: per item its card and its pane table
};

// The four glass reports over the glass walk; they read the order through
// the host's services.
class GlassReportRecipe : public ReportRecipe {
public:
    GlassReportRecipe(const ReportHost& host, GlassReportKind kind) : m_host(host), m_kind(kind) {}
    GlassReportKind kind() const { return m_kind; }

    QString templateName() const override;
    ReportId reportId() const override;
    ReportFormat format() const override;
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override;

    // The labels one report prints: past them the item that took the order
    // there is named and no label is written. A label takes some ten
    // paragraphs and cells of the text, so the text's own budget bounds it.
    static constexpr std::int64_t kLabels = CQEL2022Doc::kTextBlocks / 10;
    void setLabelBudget(std::int64_t labels) { m_labels = labels; }

private:
    bool fillGlass(CQEL2022Doc& doc, const COrderObject& order, const ReportOrder& texts, ReportMessages& messages);
    bool fillGeorgian(CQEL2022Doc& doc, const COrderObject& order, const ReportOrder& texts, ReportMessages& messages);
    bool fillLabels(CQEL2022Doc& doc, const COrderObject& order, const ReportOrder& texts, ReportMessages& messages);
    bool fillIndividual(CQEL2022Doc& doc, const COrderObject& order, const ReportOrder& texts,
                        ReportMessages& messages);

    const ReportHost& m_host;
    GlassReportKind m_kind;
    std::int64_t m_labels = kLabels;
};

// One row of the individual glass report: the item's card (its picture
// with its lines beside it) in the first cell, its pane table one pane a
// line in the cells after it.
struct GlassPaneRow {
    QString ref;  // "%d-%s"
    int quantity = 0;
    QString type;
    QString size;  // "%d X %d"
};
// The pane cells after the card: references, quantities, glass types (cut
// at 21 characters) and sizes, one line per pane.
QStringList individualGlassCells(const std::vector<GlassPaneRow>& panes);

// The seven lines of one glass label.
QStringList glassLabelLines(const QString& customer, const QString& orderNumber, const QString& reference,
                            int itemWidth, int itemHeight, double itemQuantity, int itemNumber, const QString& label,
                            int paneQuantity, const QString& glassType, int width, int height);

}  // namespace qel
