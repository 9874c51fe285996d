#include "reports/ui/ReportViews.h"

#include <cstring>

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

struct ViewEntry {
    const char* viewClass;
    CReportView* (*make)(ReportHost& host, std::unique_ptr<ReportRecipe> recipe);
};

template <class View>
CReportView* overRecipe(ReportHost& host, std::unique_ptr<ReportRecipe> recipe) {
    return new View(host, std::move(recipe));
}

// Each window by the view class its kind names, over the kind's recipe.
constexpr ViewEntry kViews[] = {
    {"CQuotationView", &overRecipe<CQuotationView>},
    {"CWorkOrderCView", &overRecipe<CWorkOrderCView>},
    {"CWorkOrderSView", &overRecipe<CWorkOrderSView>},
    {"CSalesView", &overRecipe<CSalesView>},
    {"CIndDetQuotView", &overRecipe<CIndDetQuotView>},
    {"CDelvView", &overRecipe<CDelvView>},
    {"CCuttingOrderView", &overRecipe<CCuttingOrderView>},
    {"CFDExcelView", &overRecipe<CFDExcelView>},
    {"CQuotMergeView", &overRecipe<CQuotMergeView>},
    {"CGlassDView", &newGlassReportView},
    {"CGgianGlassView", &newGlassReportView},
    {"CGlassLabelView", &newGlassReportView},
    {"CIndGlassView", &newGlassReportView},
    {"CUValueView", &newUValueReportView},
    {"CUValueIndvView", &newUValueReportView},
    {"CUValuePicView", &newUValueReportView},
};

const ViewEntry* viewOf(const char* viewClass) {
    for (const ViewEntry& v : kViews)
        if (std::strcmp(v.viewClass, viewClass) == 0) return &v;
    return nullptr;
}

}  // namespace

bool reportAvailable(int command) {
    const ReportKind* kind = findReportKind(command);
    return kind && viewOf(kind->view);
}

CReportView* makeReportView(int command, ReportHost& host) {
    const ReportKind* kind = findReportKind(command);
    const ViewEntry* view = kind ? viewOf(kind->view) : nullptr;
    return view ? view->make(host, kind->recipe(host)) : nullptr;
}

}  // namespace qel
