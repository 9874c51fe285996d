#pragma once
#include "app/DataWorkspace.h"
#include "reports/ReportFrame.h"

namespace qel::app {

// What report windows need of the program, answered from the workspace:
// the loaded order, its report note, the common notes of the system file,
// the Reports folder.
class WorkspaceReportHost final : public ReportHost {
public:
    explicit WorkspaceReportHost(CDataWorkspace& workspace) : m_ws(workspace) {}

    QString currentOrderNumber() const override;
    std::optional<ReportOrder> findOrder(const QString& number) const override;
    void setReportNote(const QString& number, const QString& note) override;
    QStringList commonNotes() const override;
    void setCommonNotes(const QStringList& notes) override;
    QString reportsFolder() const override;
    QString programVersion() const override;
    const TakeoffServices* services() const override { return &m_ws.services(); }
    QString orderFolder() const override { return m_ws.folders().order; }
    QString dataRoot() const override { return m_ws.folders().root; }

private:
    CDataWorkspace& m_ws;
};

}  // namespace qel::app
