/*
 * Maps numeric commands and kind names to factories that build report recipes for a host. Both
 * lookups scan the same constant table in order and return the first matching entry, or null when
 * nothing matches.
 */
#include "reports/ReportRecipes.h"

#include "reports/CostedReportHost.h"
#include "reports/quotation/QuotationRecipe.h"
#include "reports/workorder/WorkOrderRecipe.h"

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

// The order of this table is the order reportRecipes() exposes. Because lookups stop at the first
// match, a repeated command or kind would hide any later entry.
constexpr ReportRecipeEntry kRecipes[] = {
    {32803, "quotation", &makeQuotation},
    {32810, "workorder", &makeWorkOrder},
    {32849, "wosummary", &makeWorkOrderSummary},
};

}  // namespace

std::span<const ReportRecipeEntry> reportRecipes() { return kRecipes; }

const ReportRecipeEntry* recipeForCommand(int command) {
    for (const ReportRecipeEntry& e : kRecipes)
        if (e.command == command) return &e;
    return nullptr;
}

// The comparison is exact and case-sensitive, so "Quotation" does not find "quotation".
const ReportRecipeEntry* recipeForKind(const QString& kind) {
    for (const ReportRecipeEntry& e : kRecipes)
        if (kind == QLatin1String(e.kind)) return &e;
    return nullptr;
}

}  // namespace qel
