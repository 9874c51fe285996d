/*
 * Shows the delivery report over its recipe with no parameter dialog; delivery() returns that
 * recipe as a DeliveryRecipe.
 */
#include "reports/delivery/ui/DelvView.h"

#include "reports/delivery/DeliveryRecipe.h"

namespace qel {

CDelvView::CDelvView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CReportView(host, std::move(recipe), parent) {
    setObjectName(QStringLiteral("delvView"));
}

DeliveryRecipe& CDelvView::delivery() { return static_cast<DeliveryRecipe&>(recipe()); }

}  // namespace qel
