/*
 * Builds a glass report's view from a recipe that must be a GlassReportRecipe; the labels' view
 * offers no commands of its own.
 */
#include "reports/glass/ui/GlassViews.h"

#include "reports/ui/ReportView.h"

namespace qel {

namespace {

class CGlassReportView : public CReportView {
public:
    CGlassReportView(ReportHost& host, std::unique_ptr<GlassReportRecipe> recipe)
        : CReportView(host, std::move(recipe)), m_kind(static_cast<GlassReportRecipe&>(this->recipe()).kind()) {}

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

CReportView* newGlassReportView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe) {
    // A recipe of another type yields null and is destroyed with its pointer. Otherwise ownership
    // moves from the generic pointer to the typed one, so the recipe is deleted only once.
    auto* glass = dynamic_cast<GlassReportRecipe*>(recipe.get());
    if (!glass) return nullptr;
    recipe.release();
    return new CGlassReportView(host, std::unique_ptr<GlassReportRecipe>(glass));
}

}  // namespace qel
