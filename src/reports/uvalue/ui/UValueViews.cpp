#include "reports/uvalue/ui/UValueViews.h"

#include "reports/ui/ReportView.h"

namespace qel {

namespace {

// The U-value reports take no note: Insert Note stays disabled.
class CUValueReportView : public CReportView {
public:
    CUValueReportView(ReportHost& host, UValueReportKind kind)
        : CReportView(host, std::make_unique<UValueReportRecipe>(host, kind)) {}

protected:
    QList<ReportCommand> ownCommands() const override { return {}; }
};

}  // namespace

CReportView* newUValueReportView(ReportHost& host, UValueReportKind kind) { return new CUValueReportView(host, kind); }

}  // namespace qel
