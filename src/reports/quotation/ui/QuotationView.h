#pragma once
#include <functional>

#include "reports/ui/ReportView.h"

namespace qel {

class COrderObject;
class QuotationRecipe;
struct WorkingCollections;

// The order's material dialogs that the quotation's menu opens. The
// subsystem that builds them sets them; an empty one leaves its command
// disabled. Each returns true when it changed the order (the quotation is
// then rebuilt).
struct QuotationMaterialDialogs {
    // "&Update Materials": the additional materials in update mode, offered
    // the last take-off's length and piece accumulators (null before one).
    std::function<bool(QWidget* parent, COrderObject& order, const WorkingCollections* last)> update;
    // "&Add Materials": the additional materials of the order.
    std::function<bool(QWidget* parent, COrderObject& order)> add;
    // "Add &Ext Materials": the external materials of the order.
    std::function<bool(QWidget* parent, COrderObject& order)> addExternal;
};
void setQuotationMaterialDialogs(QuotationMaterialDialogs dialogs);

// The quotation report: asks the report parameters in quotation mode once,
// then shows the priced quotation of the loaded order.
class CQuotationView : public CReportView {
    Q_OBJECT
public:
    // Over its kind's recipe (ReportKinds).
    CQuotationView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);

    QuotationRecipe& quotation();

protected:
    QList<ReportCommand> ownCommands() const override;
    void prepareReport() override;
    bool runCommand(ReportCommand command) override;

private:
    COrderObject* order();
};

}  // namespace qel
