#include "reports/glass/ui/GlassViews.h"

#include "reports/ui/ReportView.h"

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

}  // namespace

CReportView* newGlassReportView(ReportHost& host, GlassReportKind kind) { return new CGlassReportView(host, kind); }

}  // namespace qel
