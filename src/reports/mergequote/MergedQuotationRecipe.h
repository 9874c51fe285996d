#pragma once
#include <QString>

#include <memory>
#include <optional>

#include "costing/TakeoffSink.h"
#include "data/ReportParameters.h"
#include "reports/ReportFrame.h"
#include "reports/quotation/QuotationRecipe.h"

namespace qel {

class CostedReportHost;

// The merged quotation: the quotation over the orders of the merge
// list, all taken off into the same accumulators, so that they share bars.
// It writes the quotation's list in its merged form (QuotationForm::merged):
// no customer words, no report note.
class MergedQuotationRecipe : public QuotationRecipeBase {
public:
    using QuotationRecipeBase::QuotationRecipeBase;

    ReportSubject subject() const override { return ReportSubject::MergeList; }
    QString templateName() const override { return QStringLiteral("MQuotView.rtf"); }
    ReportId reportId() const override { return ReportId::Merged; }
    ReportFormat format() const override { return quotationFormat(FooterStyle::Merged); }
    // Takes off order.merged in list order; an order the host no longer
    // holds is skipped. Without the dialog's parameters, the defaults; never
    // those of any order: a merged report stores nothing.
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override;
};

}  // namespace qel
