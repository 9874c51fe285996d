#include "app/CommandTable.h"
#include "reports/glass/GlassReports.h"
#include "reports/ui/ReportView.h"
#include "reports/ui/ReportViews.h"

namespace qel {

namespace {

class CGlassReportView : public CReportView {
public:
    CGlassReportView(ReportHost& host, GlassReportKind kind)
        : CReportView(host, std::make_unique<GlassReportRecipe>(host, kind)), m_kind(kind) {}

protected:
    // The labels take no note.
    QList<ReportCommand> ownCommands() const override {
        if (m_kind == GlassReportKind::Labels) return {};
        return CReportView::ownCommands();
    }

private:
    GlassReportKind m_kind;
};

ReportViewFactory view(GlassReportKind kind) {
    return [kind](ReportHost& host) -> CReportView* { return new CGlassReportView(host, kind); };
}

[[maybe_unused]] const bool registered =
    registerReportView(app::ID_REPORT_GLASSREPORT, view(GlassReportKind::Glass)) &&
    registerReportView(app::ID_REPORTS_GGIANGLASSREPORT, view(GlassReportKind::Georgian)) &&
    registerReportView(app::ID_REPORTS_GLASSLABELREPORT, view(GlassReportKind::Labels)) &&
    registerReportView(app::ID_REPORTS_INDGLASSREPORT, view(GlassReportKind::Individual));

}  // namespace

}  // namespace qel
