#include "reports/uvalue/ui/UValueViews.h"

#include "reports/ui/ReportView.h"

namespace qel {

namespace {

// The U-value reports take no note: Insert Note stays disabled.
class CUValueReportView : public CReportView {
public:
    CUValueReportView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe) : CReportView(host, std::move(recipe)) {}

protected:
    QList<ReportCommand> ownCommands() const override { return {}; }
};

}  // namespace

CReportView* newUValueReportView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe) {
    return new CUValueReportView(host, std::move(recipe));
}

}  // namespace qel
