#include "reports/ReportKinds.h"

#include "reports/CostedReportHost.h"
#include "reports/cutting/CuttingRecipe.h"
#include "reports/delivery/DeliveryRecipe.h"
#include "reports/fdexcel/FDExcelRecipe.h"
#include "reports/glass/GlassReports.h"
#include "reports/mergequote/MergedQuotationRecipe.h"
#include "reports/quotation/QuotationRecipe.h"
#include "reports/sales/SalesRecipe.h"
#include "reports/uvalue/UValueReports.h"
#include "reports/workorder/WorkOrderRecipe.h"
#include "shell/Commands.h"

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

using namespace shell;

constexpr ReportKind kKinds[] = {
    {ID_REPORT_CUTTINGORDERREPORT, "Cutting Details Report", "Cut lists of the current order", true, "cutting",
     "CCuttingOrderView", &makeCutting},
    {ID_REPORT_QUOTATIONREPORT, "Quotation Report", "Quotation of the current order", true, "quotation",
     "CQuotationView", &makeQuotation},
    {ID_REPORT_GLASSREPORT, "Glass Report", "Glass order of the current order", true, "glass", "CGlassDView",
     &makeGlass<GlassReportKind::Glass>},
    {ID_REPORT_SALESREPORT, "Sales Report", "Priced sales report of the current order", true, "sales", "CSalesView",
     &makeSales},
    {ID_REPORT_INDQUOTATIONREPORT, "Ind Detail Report", "Window by window detailed quotation", true, "detail",
     "CIndDetQuotView", &makeDetail},
    {ID_REPORTS_DELIVERYREPORT, "Delivery Report", "Delivery note of the current order", true, "delivery",
     "CDelvView", &makeDelivery},
    {ID_REPORTS_WORKORDERCONCISE, "Work Order Concise", "Production sheets of the current order", true, "workorder",
     "CWorkOrderCView", &makeWorkOrder},
    {ID_REPORTS_WORKORDERSUMMARY, "Work Order Summary", "Summary production sheets of the current order", false,
     "wosummary", "CWorkOrderSView", &makeWorkOrderSummary},
    {ID_REPORTS_UVALUEREPORT, "UValue Report", "U-values of the current order", true, "uvalue", "CUValueView",
     &makeUValue<UValueReportKind::Table>},
    {ID_REPORTS_UVALUEINDVREPORT, "UValue Indv Report", "U-value of every item on its own", true, "uvalue-indv",
     "CUValueIndvView", &makeUValue<UValueReportKind::Individual>},
    {ID_REPORTS_UVALUEPICREPORT, "UValue Pic Report", "U-values with the item pictures", true, "uvalue-pic",
     "CUValuePicView", &makeUValue<UValueReportKind::Pictures>},
    {ID_REPORTS_MERGEQUOTATIONREPORT, "Merge Quotation Report", "One quotation over several orders", true, "merged",
     "CQuotMergeView", &makeMerged},
    {ID_REPORTS_GGIANGLASSREPORT, "Ggian Glass Report", "Georgian bar glass of the current order", true, "georgian",
     "CGgianGlassView", &makeGlass<GlassReportKind::Georgian>},
    {ID_REPORTS_INDGLASSREPORT, "Ind Glass Report", "Glass of every item on its own", true, "indglass",
     "CIndGlassView", &makeGlass<GlassReportKind::Individual>},
    {ID_REPORTS_GLASSLABELREPORT, "Glass Label Report", "Labels for the glass panes", true, "labels",
     "CGlassLabelView", &makeGlass<GlassReportKind::Labels>},
    {ID_REPORTS_FDEXCELREPORT, "FD Excel Report", "Folding door spreadsheet of the current order", true, "fdexcel",
     "CFDExcelView", &makeFDExcel},
};

}  // namespace

std::span<const ReportKind> reportKinds() { return kKinds; }

const ReportKind* findReportKind(int command) {
    for (const ReportKind& k : kKinds)
        if (k.command == command) return &k;
    return nullptr;
}

const ReportKind* reportKindNamed(const QString& name) {
    for (const ReportKind& k : kKinds)
        if (name == QLatin1String(k.name)) return &k;
    return nullptr;
}

}  // namespace qel
