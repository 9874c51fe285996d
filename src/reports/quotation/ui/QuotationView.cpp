/*
 * Shows the priced quotation of the loaded order and offers the material commands. One shared set
 * of dialog callbacks decides which commands appear and what each runs, and
 * setQuotationMaterialDialogs replaces the whole set. prepareReport passes the parameter dialog's
 * answer to the recipe before it builds.
 */
#include "reports/quotation/ui/QuotationView.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/quotation/QuotationRecipe.h"
#include "reports/ui/ReportParameterDlg.h"

namespace qel {
namespace {

QuotationMaterialDialogs& dialogs() {
    // A function-local static, so every quotation view reads the same callbacks.
    static QuotationMaterialDialogs d;
    return d;
}

}  // namespace

void setQuotationMaterialDialogs(QuotationMaterialDialogs d) { dialogs() = std::move(d); }

CQuotationView::CQuotationView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CReportView(host, std::move(recipe), parent) {
    setObjectName(QStringLiteral("quotationView"));
}

// The cast is unchecked, so the view must be built over a QuotationRecipe.
QuotationRecipe& CQuotationView::quotation() { return static_cast<QuotationRecipe&>(recipe()); }

// Null when the host has no costing side or no record for the view's order number.
COrderObject* CQuotationView::order() {
    CostedReportHost* costing = host().costing();
    return costing ? costing->orderRecord(orderNumber()) : nullptr;
}

// "Insert note" is always offered, and each material command only when its callback is set.
QList<ReportCommand> CQuotationView::ownCommands() const {
    QList<ReportCommand> out{ReportCommand::InsertNote};
    const QuotationMaterialDialogs& d = dialogs();
    if (d.update) out << ReportCommand::UpdateMaterials;
    if (d.add) out << ReportCommand::AddMaterials;
    if (d.addExternal) out << ReportCommand::AddExtMaterials;
    return out;
}

void CQuotationView::prepareReport() {
    CostedReportHost* costing = host().costing();
    COrderObject* o = order();
    // Without a costing host or an order, no dialog runs, and the recipe keeps whatever parameters
    // it already had.
    if (!costing || !o) return;
    quotation().setParameters(runReportParameterDlg(*o, ParameterMode::Quotation, costing->customerTypes(),
                                                    costing->colourNames(), this));
}

bool CQuotationView::runCommand(ReportCommand command) {
    const QuotationMaterialDialogs& d = dialogs();
    COrderObject* o = order();
    switch (command) {
    case ReportCommand::UpdateMaterials:
        // Each command needs both its callback and the order, and returns true only when the order
        // changed; Update Materials gets null accumulators before the first build.
        return d.update && o && d.update(this, *o, quotation().lastAccumulators());
    case ReportCommand::AddMaterials:
        return d.add && o && d.add(this, *o);
    case ReportCommand::AddExtMaterials:
        return d.addExternal && o && d.addExternal(this, *o);
    default:
        return CReportView::runCommand(command);
    }
}

}  // namespace qel
