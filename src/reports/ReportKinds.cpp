/*
 * Holds one row per report kind, in ReportId order. Each row has its command, title, prompt, a
 * flag, a toolbar place, icon letters and tint, a name, and a factory that makes the kind's recipe
 * from the host. A compile-time check makes sure that row i has id i, that its texts are filled,
 * and that no two rows share a command, a non-zero toolbar place or a name. It also checks that
 * the table and ReportId have the same number of entries. Because of that check, reportKind can
 * index the table directly, while command and name lookups scan it.
 */
#include "reports/ReportKinds.h"

#include <iterator>
#include <string_view>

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

namespace qel {
namespace {

// A host without costing gets a recipe that says the order cannot be found.
std::unique_ptr<ReportRecipe> makeQuotation(ReportHost& host) { return std::make_unique<QuotationRecipe>(host.costing()); }

// The concise and summary work orders share one recipe class and differ only in the form passed
// in.
std::unique_ptr<ReportRecipe> makeWorkOrder(ReportHost& host) {
    return std::make_unique<WorkOrderRecipe>(host, WorkOrderForm::Concise);
}
std::unique_ptr<ReportRecipe> makeWorkOrderSummary(ReportHost& host) {
    return std::make_unique<WorkOrderRecipe>(host, WorkOrderForm::Summary);
}

// One instantiation per kind, so each row can hold a plain function pointer with no argument for
// the kind.
template <GlassReportKind K>
std::unique_ptr<ReportRecipe> makeGlass(ReportHost& host) {
    return std::make_unique<GlassReportRecipe>(host, K);
}
template <UValueReportKind K>
std::unique_ptr<ReportRecipe> makeUValue(ReportHost& host) {
    return std::make_unique<UValueReportRecipe>(host, K);
}

// Sales and Detail share SalesRecipe; Detail passes the detail-quotation form. Both take the
// host's costing, which may be null.
std::unique_ptr<ReportRecipe> makeSales(ReportHost& host) { return std::make_unique<SalesRecipe>(host.costing()); }
std::unique_ptr<ReportRecipe> makeDetail(ReportHost& host) {
    return std::make_unique<SalesRecipe>(host.costing(), SalesForm::detailQuotation());
}
std::unique_ptr<ReportRecipe> makeDelivery(ReportHost& host) { return std::make_unique<DeliveryRecipe>(host); }

std::unique_ptr<ReportRecipe> makeCutting(ReportHost& host) { return std::make_unique<CuttingRecipe>(host); }

std::unique_ptr<ReportRecipe> makeFDExcel(ReportHost& host) { return std::make_unique<FDExcelRecipe>(host); }
// Merged quotations also depend on the costing host rather than the host itself.
std::unique_ptr<ReportRecipe> makeMerged(ReportHost& host) {
    return std::make_unique<MergedQuotationRecipe>(host.costing());
}

using namespace shell;
using enum shell::IconTint;

// The toolbar place is the number after the flag. Rows with 0 there (Work Order Summary, Merge
// Quotation, Glass Label) are left out of the uniqueness check, so any number of them may use 0,
// while a repeated non-zero place fails to compile.
constexpr ReportKind kKinds[] = {
    {ReportId::Cutting, ID_REPORT_CUTTINGORDERREPORT, "Cutting Details Report", "Cut lists of the current order",
     true, 22, {"CD", Amber}, "cutting", &makeCutting},
    {ReportId::Quotation, ID_REPORT_QUOTATIONREPORT, "Quotation Report", "Quotation of the current order", true, 11,
     {"Q", Blue}, "quotation", &makeQuotation},
    {ReportId::Glass, ID_REPORT_GLASSREPORT, "Glass Report", "Glass order of the current order", true, 31,
     {"G", Teal}, "glass", &makeGlass<GlassReportKind::Glass>},
    {ReportId::Sales, ID_REPORT_SALESREPORT, "Sales Report", "Priced sales report of the current order", true, 13,
     {"S", Green}, "sales", &makeSales},
    {ReportId::Detail, ID_REPORT_INDQUOTATIONREPORT, "Ind Detail Report", "Window by window detailed quotation",
     true, 12, {"ID", Blue}, "detail", &makeDetail},
    {ReportId::Delivery, ID_REPORTS_DELIVERYREPORT, "Delivery Report", "Delivery note of the current order", true,
     41, {"DL", Purple}, "delivery", &makeDelivery},
    {ReportId::WorkOrder, ID_REPORTS_WORKORDERCONCISE, "Work Order Concise", "Production sheets of the current order",
     true, 21, {"WO", Amber}, "workorder", &makeWorkOrder},
    {ReportId::WorkOrderSummary, ID_REPORTS_WORKORDERSUMMARY, "Work Order Summary",
     "Summary production sheets of the current order", false, 0, {"WS", Amber}, "wosummary",
     &makeWorkOrderSummary},
    {ReportId::UValue, ID_REPORTS_UVALUEREPORT, "UValue Report", "U-values of the current order", true, 42,
     {"U", Red}, "uvalue", &makeUValue<UValueReportKind::Table>},
    {ReportId::UValueIndv, ID_REPORTS_UVALUEINDVREPORT, "UValue Indv Report", "U-value of every item on its own",
     true, 43, {"UI", Red}, "uvalue-indv", &makeUValue<UValueReportKind::Individual>},
    {ReportId::UValuePic, ID_REPORTS_UVALUEPICREPORT, "UValue Pic Report", "U-values with the item pictures", true,
     44, {"UP", Red}, "uvalue-pic", &makeUValue<UValueReportKind::Pictures>},
    {ReportId::Merged, ID_REPORTS_MERGEQUOTATIONREPORT, "Merge Quotation Report", "One quotation over several orders",
     true, 0, {"MQ", Blue}, "merged", &makeMerged},
    {ReportId::Georgian, ID_REPORTS_GGIANGLASSREPORT, "Ggian Glass Report", "Georgian bar glass of the current order",
     true, 33, {"GG", Teal}, "georgian", &makeGlass<GlassReportKind::Georgian>},
    {ReportId::IndGlass, ID_REPORTS_INDGLASSREPORT, "Ind Glass Report", "Glass of every item on its own", true, 32,
     {"IG", Teal}, "indglass", &makeGlass<GlassReportKind::Individual>},
    {ReportId::GlassLabels, ID_REPORTS_GLASSLABELREPORT, "Glass Label Report", "Labels for the glass panes", true, 0,
     {"GL", Teal}, "labels", &makeGlass<GlassReportKind::Labels>},
    {ReportId::FDExcel, ID_REPORTS_FDEXCELREPORT, "FD Excel Report", "Folding door spreadsheet of the current order",
     true, 34, {"FD", Green}, "fdexcel", &makeFDExcel},
};

// A null pointer and an empty string both count as unfilled.
constexpr bool filled(const char* text) { return text && *text; }

// A row is whole when it is built: under its own id, with a title, a
// prompt, a qelreport name and an icon; no two rows share a
// command, a name or a toolbar place.
constexpr bool rowsAreWhole() {
    constexpr std::size_t n = std::size(kKinds);
    for (std::size_t i = 0; i < n; ++i) {
        const ReportKind& k = kKinds[i];
        // Row i must carry id i; otherwise reportKind(id) would return another kind's row.
        if (static_cast<std::size_t>(k.id) != i) return false;
        if (!filled(k.title) || !filled(k.prompt) || !filled(k.name) || !filled(k.icon.letters))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            // Each row is compared only with the rows before it, so every pair is checked exactly
            // once.
            if (kKinds[j].command == k.command) return false;
            if (k.toolbar && kKinds[j].toolbar == k.toolbar) return false;
            if (std::string_view(kKinds[j].name) == k.name) return false;
        }
    }
    // A table shorter or longer than ReportId would leave ids without rows or rows without ids.
    return kReportIdCount == n;
}
static_assert(rowsAreWhole(), "every report kind has one whole row, in the order of ReportId");

}  // namespace

std::span<const ReportKind> reportKinds() { return kKinds; }

// There is no bounds check: it relies on the static_assert and on id being a real ReportId below
// kReportIdCount.
const ReportKind& reportKind(ReportId id) { return kKinds[static_cast<std::size_t>(id)]; }

QString reportTitle(ReportId id) { return QLatin1String(reportKind(id).title); }

// A linear scan; an unknown command gives nullptr.
const ReportKind* findReportKind(int command) {
    for (const ReportKind& k : kKinds)
        if (k.command == command) return &k;
    return nullptr;
}

// An exact, case-sensitive match on the row's Latin-1 name, such as "uvalue-indv"; no match gives
// nullptr.
const ReportKind* reportKindNamed(const QString& name) {
    for (const ReportKind& k : kKinds)
        if (name == QLatin1String(k.name)) return &k;
    return nullptr;
}

}  // namespace qel
