#pragma once

class QWidget;

namespace qel::shell {
class Workspace;
}
namespace qel::shell {
class CommandHost;
}

namespace qel {

// Binds the data subsystem's commands of the main window: "&Customer
// Database", "Company &Information", "General &Notes", "Customer Type Report
// Parameters" and "Balance Rules Database".
void bindDataCommands(shell::CommandHost& frame);

// The commands themselves, on the workspace's documents.
// The customer list; its "&Close" writes QELComp.dat at once, closing the
// window leaves the changes for the next save.
void runCustomerDatabase(shell::Workspace& ws, QWidget* parent);
// Company texts and general notes: in memory; written with the next save.
// The company texts also redraw the header picture of the Reports folder
// (an empty company name deletes it).
void runCompanyInformation(shell::Workspace& ws, QWidget* parent);
void runGeneralNotes(shell::Workspace& ws, QWidget* parent);
// The system file's customer types and balance rules: rebuilt on OK, in
// memory until the system file is next written.
void runCustomerTypeReportParameters(shell::Workspace& ws, QWidget* parent);
void runBalanceRulesDatabase(shell::Workspace& ws, QWidget* parent);

}  // namespace qel
