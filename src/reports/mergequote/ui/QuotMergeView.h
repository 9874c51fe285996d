#pragma once
#include "reports/ui/ReportView.h"

namespace qel {

class MergedQuotationRecipe;

// The merged quotation: one quotation over the orders chosen with
// "Merge Orders". It asks the report parameters in quotation mode on an
// order record of its own that is thrown away, so every run starts from the
// defaults and no order is changed. No note and no material commands.
class CQuotMergeView : public CReportView {
    Q_OBJECT
public:
    // Over its kind's recipe (ReportKinds).
    CQuotMergeView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);

    MergedQuotationRecipe& merged();

protected:
    QList<ReportCommand> ownCommands() const override { return {}; }
    void prepareReport() override;
};

}  // namespace qel
