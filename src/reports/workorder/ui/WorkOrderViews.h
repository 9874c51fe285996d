#pragma once
#include "reports/ui/ReportView.h"

namespace qel {

class WorkOrderRecipe;

// A production sheet window: asks the report parameters in lock mode once
// (only the colour override can change), then shows the sheet.
class CWorkOrderView : public CReportView {
    Q_OBJECT
public:
    CWorkOrderView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);
    WorkOrderRecipe& workOrder();

protected:
    void prepareReport() override;
};

// The concise work order: "PDF Save" writes the PDF.
class CWorkOrderCView : public CWorkOrderView {
    Q_OBJECT
public:
    CWorkOrderCView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);

protected:
    QList<ReportCommand> ownCommands() const override {
        return {ReportCommand::InsertNote, ReportCommand::PdfSave};
    }
};

// The summary work order: "PDF Save" stays disabled.
class CWorkOrderSView : public CWorkOrderView {
    Q_OBJECT
public:
    CWorkOrderSView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);
};

}  // namespace qel
