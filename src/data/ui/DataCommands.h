#pragma once

class QWidget;

namespace qel::app {
class CDataWorkspace;
}
namespace qel::app::ui {
class CMainFrame;
}

namespace qel {

// Binds the data subsystem's commands of the main window: "&Customer
// Database", "Company &Information", "General &Notes", "Customer Type Report
// Parameters" and "Balance Rules Database".
void bindDataCommands(app::ui::CMainFrame& frame);

// The commands themselves, on the workspace's documents.
// The customer list; its "&Close" writes QELComp.dat at once, closing the
// window leaves the changes for the next save.
void runCustomerDatabase(app::CDataWorkspace& ws, QWidget* parent);
// Company texts and general notes: in memory; written with the next save.
void runCompanyInformation(app::CDataWorkspace& ws, QWidget* parent);
void runGeneralNotes(app::CDataWorkspace& ws, QWidget* parent);
// The system file's customer types and balance rules: rebuilt on OK, in
// memory until the system file is next written.
void runCustomerTypeReportParameters(app::CDataWorkspace& ws, QWidget* parent);
void runBalanceRulesDatabase(app::CDataWorkspace& ws, QWidget* parent);

}  // namespace qel
