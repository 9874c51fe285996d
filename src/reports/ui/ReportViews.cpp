/*
 * Maps a report command to a window factory in two steps: findReportKind turns the command into a
 * row of the kinds table, and viewOf turns that row's id into a function that builds the window.
 * reportAvailable only asks whether both steps succeed. makeReportView also asks the kind for its
 * recipe, built against the host, and hands ownership of that recipe to the new view.
 */
#include "reports/ui/ReportViews.h"

#include "reports/ReportKinds.h"
#include "reports/cutting/ui/CuttingOrderView.h"
#include "reports/delivery/ui/DelvView.h"
#include "reports/detailquote/ui/IndDetQuotView.h"
#include "reports/fdexcel/ui/FDExcelView.h"
#include "reports/glass/ui/GlassViews.h"
#include "reports/mergequote/ui/QuotMergeView.h"
#include "reports/quotation/ui/QuotationView.h"
#include "reports/sales/ui/SalesView.h"
#include "reports/ui/ReportView.h"
#include "reports/uvalue/ui/UValueViews.h"
#include "reports/workorder/ui/WorkOrderViews.h"

namespace qel {
namespace {

using MakeView = CReportView* (*)(ReportHost& host, std::unique_ptr<ReportRecipe> recipe);

// One instantiation per view class, so each case of the switch can return a plain function pointer
// of the MakeView type; the view takes over the recipe.
template <class View>
CReportView* overRecipe(ReportHost& host, std::unique_ptr<ReportRecipe> recipe) {
    return new View(host, std::move(recipe));
}

// Each kind's window over the kind's recipe; a kind without one would
// return null here. Every kind has its case: a new one does not compile
// without it.
MakeView viewOf(ReportId id) {
    switch (id) {
        case ReportId::Quotation: return &overRecipe<CQuotationView>;
        case ReportId::WorkOrder: return &overRecipe<CWorkOrderCView>;
        case ReportId::WorkOrderSummary: return &overRecipe<CWorkOrderSView>;
        case ReportId::Sales: return &overRecipe<CSalesView>;
        case ReportId::Detail: return &overRecipe<CIndDetQuotView>;
        case ReportId::Delivery: return &overRecipe<CDelvView>;
        case ReportId::Cutting: return &overRecipe<CCuttingOrderView>;
        case ReportId::FDExcel: return &overRecipe<CFDExcelView>;
        case ReportId::Merged: return &overRecipe<CQuotMergeView>;
        case ReportId::Glass:
        case ReportId::Georgian:
        case ReportId::GlassLabels:
        case ReportId::IndGlass: return &newGlassReportView;
        case ReportId::UValue:
        case ReportId::UValueIndv:
        case ReportId::UValuePic: return &newUValueReportView;
        // Count is the size of the table, not a kind, so it breaks out and gives null like a kind
        // without a window.
        case ReportId::Count: break;
    }
    return nullptr;
}

}  // namespace

// An unknown command and a kind without a window both give false.
bool reportAvailable(int command) {
    const ReportKind* kind = findReportKind(command);
    return kind && viewOf(kind->id);
}

CReportView* makeReportView(int command, ReportHost& host) {
    const ReportKind* kind = findReportKind(command);
    const MakeView make = kind ? viewOf(kind->id) : nullptr;
    // The recipe is built only once a factory has been found, so an unavailable command asks
    // nothing of the host.
    return make ? make(host, kind->recipe(host)) : nullptr;
}

}  // namespace qel
