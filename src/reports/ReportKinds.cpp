#include "reports/ReportRecipes.h"

#include "reports/CostedReportHost.h"
#include "reports/cutting/CuttingRecipe.h"
#include "reports/fdexcel/FDExcelRecipe.h"
#include "reports/glass/GlassReports.h"
#include "reports/quotation/QuotationRecipe.h"
#include "reports/workorder/WorkOrderRecipe.h"
#include "reports/uvalue/UValueReports.h"
#include "reports/sales/SalesRecipe.h"
#include "reports/delivery/DeliveryRecipe.h"
#include "reports/mergequote/MergedQuotationRecipe.h"

namespace qel {
namespace {

// A host without costing gets a recipe that says the order cannot be found.
std::unique_ptr<ReportRecipe> makeQuotation(ReportHost& host) { return std::make_unique<QuotationRecipe>(host.costing()); }

std::unique_ptr<ReportRecipe> makeWorkOrder(ReportHost& host) {
    return std::make_unique<WorkOrderRecipe>(host, WorkOrderForm::Concise);
}
std::unique_ptr<ReportRecipe> makeWorkOrderSummary(ReportHost& host) {
    return std::make_unique<WorkOrderRecipe>(host, WorkOrderForm::Summary);
}

template <GlassReportKind K>
std::unique_ptr<ReportRecipe> makeGlass(ReportHost& host) {
    return std::make_unique<GlassReportRecipe>(host, K);
}
template <UValueReportKind K>
std::unique_ptr<ReportRecipe> makeUValue(ReportHost& host) {
    return std::make_unique<UValueReportRecipe>(host, K);
}

std::unique_ptr<ReportRecipe> makeSales(ReportHost& host) { return std::make_unique<SalesRecipe>(host.costing()); }
std::unique_ptr<ReportRecipe> makeDetail(ReportHost& host) {
    return std::make_unique<SalesRecipe>(host.costing(), SalesForm::detailQuotation());
}
std::unique_ptr<ReportRecipe> makeDelivery(ReportHost& host) { return std::make_unique<DeliveryRecipe>(host); }

std::unique_ptr<ReportRecipe> makeCutting(ReportHost& host) { return std::make_unique<CuttingRecipe>(host); }

std::unique_ptr<ReportRecipe> makeFDExcel(ReportHost& host) { return std::make_unique<FDExcelRecipe>(host); }
std::unique_ptr<ReportRecipe> makeMerged(ReportHost& host) {
    return std::make_unique<MergedQuotationRecipe>(host.costing());
}

constexpr ReportRecipeEntry kRecipes[] = {
    {32803, "quotation", &makeQuotation},
    {32810, "workorder", &makeWorkOrder},
    {32849, "wosummary", &makeWorkOrderSummary},
    {32783, "glass", &makeGlass<GlassReportKind::Glass>},
    {32818, "georgian", &makeGlass<GlassReportKind::Georgian>},
    {32820, "labels", &makeGlass<GlassReportKind::Labels>},
    {32819, "indglass", &makeGlass<GlassReportKind::Individual>},
    {32813, "uvalue", &makeUValue<UValueReportKind::Table>},
    {32814, "uvalue-indv", &makeUValue<UValueReportKind::Individual>},
    {32815, "uvalue-pic", &makeUValue<UValueReportKind::Pictures>},
    {32801, "sales", &makeSales},
    {32804, "detail", &makeDetail},
    {32808, "delivery", &makeDelivery},
    {32781, "cutting", &makeCutting},
    {32826, "fdexcel", &makeFDExcel},
    {32817, "merged", &makeMerged},
};

}  // namespace

std::span<const ReportRecipeEntry> reportRecipes() { return kRecipes; }

const ReportRecipeEntry* recipeForCommand(int command) {
    for (const ReportRecipeEntry& e : kRecipes)
        if (e.command == command) return &e;
    return nullptr;
}

const ReportRecipeEntry* recipeForKind(const QString& kind) {
    for (const ReportRecipeEntry& e : kRecipes)
        if (kind == QLatin1String(e.kind)) return &e;
    return nullptr;
}

}  // namespace qel
