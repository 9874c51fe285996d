#include "app/CommandTable.h"
#include "reports/ui/ReportView.h"
#include "reports/ui/ReportViews.h"
#include "reports/uvalue/UValueReports.h"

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

ReportViewFactory view(UValueReportKind kind) {
    return [kind](ReportHost& host) -> CReportView* { return new CUValueReportView(host, kind); };
}

[[maybe_unused]] const bool registered = registerReportView(app::ID_REPORTS_UVALUEREPORT, view(UValueReportKind::Table)) &&
                                         registerReportView(app::ID_REPORTS_UVALUEINDVREPORT,
                                                            view(UValueReportKind::Individual)) &&
                                         registerReportView(app::ID_REPORTS_UVALUEPICREPORT,
                                                            view(UValueReportKind::Pictures));

}  // namespace

}  // namespace qel
