#pragma once
#include "reports/ui/ReportView.h"

namespace qel {

class WorkOrderRecipe;

// A production sheet window: asks the report parameters in lock mode once
// (only the colour override can change), then shows the sheet.
class CWorkOrderView : public CReportView {
    Q_OBJECT
public:
    CWorkOrderView(ReportHost& host, int command, QWidget* parent = nullptr);
    WorkOrderRecipe& workOrder();

protected:
    void prepareReport() override;
};

// "Work Order Concise" (32810): "PDF Save" writes the PDF.
class CWorkOrderCView : public CWorkOrderView {
    Q_OBJECT
public:
    explicit CWorkOrderCView(ReportHost& host, QWidget* parent = nullptr);

protected:
    QList<ReportCommand> ownCommands() const override {
        return {ReportCommand::InsertNote, ReportCommand::PdfSave};
    }
};

// "Work Order Summary" (32849): "PDF Save" stays disabled.
class CWorkOrderSView : public CWorkOrderView {
    Q_OBJECT
public:
    explicit CWorkOrderSView(ReportHost& host, QWidget* parent = nullptr);
};

}  // namespace qel
