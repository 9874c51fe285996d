#pragma once
#include "app/DataWorkspace.h"
#include "reports/CostedReportHost.h"
#include "reports/ReportFrame.h"

namespace qel::app {

// What report windows need of the program, answered from the workspace:
// the loaded order, its report note, the common notes of the system file,
// the Reports folder; for priced reports the order record, the take-off
// services and the parameter dialog's choices.
class WorkspaceReportHost final : public ReportHost, public CostedReportHost {
public:
    explicit WorkspaceReportHost(CDataWorkspace& workspace) : m_ws(workspace) {}

    QString currentOrderNumber() const override;
    std::optional<ReportOrder> findOrder(const QString& number) const override;
    void setReportNote(const QString& number, const QString& note) override;
    QStringList commonNotes() const override;
    void setCommonNotes(const QStringList& notes) override;
    QString reportsFolder() const override;
    QString programVersion() const override;
    QString companyName() const override;
    QString companyTelephone() const override;
    QString dataRoot() const override { return m_ws.folders().root; }
    const TakeoffServices* services() const override { return &m_ws.services(); }
    CostedReportHost* costing() override { return this; }
    QStringList mergeList() const override;

    COrderObject* orderRecord(const QString& number) override;
    QString orderFolder() const override { return m_ws.folders().order; }
    QString excelFolder() const override { return m_ws.folders().excel; }
    QList<CustomerTypeAdjustments> customerTypes() const override;
    QStringList colourNames() const override;

private:
    CDataWorkspace& m_ws;
};

}  // namespace qel::app
