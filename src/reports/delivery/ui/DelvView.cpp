#include "reports/delivery/ui/DelvView.h"

#include "reports/ReportRecipes.h"
#include "reports/delivery/DeliveryRecipe.h"

namespace qel {
namespace {
constexpr int kDeliveryCommand = 32808;
}  // namespace

CDelvView::CDelvView(ReportHost& host, QWidget* parent)
    : CReportView(host, recipeForCommand(kDeliveryCommand)->make(host), parent) {
    setObjectName(QStringLiteral("delvView"));
}

DeliveryRecipe& CDelvView::delivery() { return static_cast<DeliveryRecipe&>(recipe()); }

}  // namespace qel
