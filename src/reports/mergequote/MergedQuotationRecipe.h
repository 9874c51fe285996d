#pragma once
#include <QString>

#include <memory>
#include <optional>

#include "costing/TakeoffSink.h"
#include "reports/ReportFrame.h"
#include "reports/ReportParameters.h"
#include "reports/quotation/QuotationRecipe.h"

namespace qel {

class CostedReportHost;

// "Merge Quotation Report": the quotation over the orders of the merge
// list, all taken off into the same accumulators, so that they share bars.
// It writes the quotation's list in its merged form (QuotationForm::merged):
// no customer words, no report note.
class MergedQuotationRecipe : public ReportRecipe {
public:
    explicit MergedQuotationRecipe(CostedReportHost* host) : m_host(host) {}

    ReportSubject subject() const override { return ReportSubject::MergeList; }
    QString templateName() const override { return QStringLiteral("MQuotView.rtf"); }
    QString title() const override { return QStringLiteral("Merge Quotation Report"); }
    ReportFormat format() const override;
    // Takes off order.merged in list order; an order the host no longer
    // holds is skipped.
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override;

    // The parameter dialog's answer for this view; without one, the defaults.
    // Never those of any order: a merged report stores nothing.
    void setParameters(const ReportParameters& p) { m_parameters = p; }

    // The accumulators of the last build, packed; null before one.
    const WorkingCollections* lastAccumulators() const { return m_last ? &m_last->order() : nullptr; }
    const QuotationTotals& lastTotals() const { return m_totals; }

private:
    CostedReportHost* m_host;
    std::optional<ReportParameters> m_parameters;
    std::unique_ptr<AccumulatingSink> m_last;
    QuotationTotals m_totals;
};

}  // namespace qel
