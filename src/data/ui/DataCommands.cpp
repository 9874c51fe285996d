/*
 * Connects the data menu commands to functions that open their dialogs on the workspace's
 * documents. It also registers this binder and the material binder with the shell. Each run
 * function returns at once when its document is not loaded. Only an accepted dialog leads to a
 * save or a store, though the customer list changes its document as it goes. After OK, the
 * customer database saves the company file at once, and company information copies the five texts
 * into the document and then calls companyChanged. Notes, customer types and balance rules are
 * only updated in memory.
 */
#include "data/ui/DataCommands.h"
#include "data/ui/MaterialCommands.h"
#include "data/ui/Registration.h"

#include "data/CompanyDoc.h"
#include "data/DialogRules.h"
#include "data/MaterialDoc.h"
#include "data/SystemDoc.h"
#include "data/ui/BalanceRuleDlg.h"
#include "data/ui/CustTypeReportParamDlg.h"
#include "data/ui/CustomerDlgs.h"
#include "data/ui/NotesDlg.h"
#include "platform/ui/WidgetServices.h"
#include "shell/CommandBinders.h"
#include "shell/CommandHost.h"
#include "shell/Commands.h"
#include "shell/Workspace.h"

namespace qel {

void bindDataCommands(shell::CommandHost& frame) {
    using namespace shell;
    // The workspace and main window are looked up each time a command runs, not when it is bound.
    // frame is captured by reference, so it must outlive its bound commands.
    const auto bind = [&frame](int id, void (*run)(shell::Workspace&, QWidget*)) {
        frame.bindCommand(id, [&frame, run] { run(frame.workspace(), frame.mainWindow()); });
    };
    bind(ID_CUSTOMERDATABASE, &runCustomerDatabase);
    bind(ID_COMPANYINFORMATION, &runCompanyInformation);
    bind(ID_HELP_GENERALNOTES, &runGeneralNotes);
    bind(ID_LIBRARY_REPORTPARAMETERS, &runCustomerTypeReportParameters);
    bind(ID_LIBRARY_BALANCERULESDATABASE, &runBalanceRulesDatabase);
}

void registerDataUi() {
    shell::registerCommandBinder(&bindDataCommands);
    shell::registerCommandBinder(&bindMaterialCommands);
}

void runCustomerDatabase(shell::Workspace& ws, QWidget* parent) {
    CCompanyDoc* company = ws.company();
    if (!company) return;
    CViewCustomerDlg dlg(*company, parent);
    // Accepted means the Close button. Adds, edits and deletes were already made in the document
    // while the dialog was open.
    if (platform::runModal(dlg) == QDialog::Accepted) ws.saveDocumentNow(DataFileKind::Company);
}

void runCompanyInformation(shell::Workspace& ws, QWidget* parent) {
    CCompanyDoc* company = ws.company();
    if (!company) return;
    // The dialog starts from copies of the company's five texts, so cancelling leaves the document
    // unchanged.
    CCompanyInfoDlg dlg({company->companyName, company->address, company->telephone, company->fax, company->email},
                        parent);
    if (platform::runModal(dlg) != QDialog::Accepted) return;
    const CompanyInfo info = dlg.info();
    company->companyName = info.name;
    company->address = info.address;
    company->telephone = info.telephone;
    company->fax = info.fax;
    company->email = info.email;
    // companyChanged is called only after all five fields are assigned, so whatever it triggers
    // sees the complete new texts.
    ws.companyChanged();
}

void runGeneralNotes(shell::Workspace& ws, QWidget* parent) {
    CCompanyDoc* company = ws.company();
    if (!company) return;
    CNotesDlg dlg(company->notes, parent);
    if (platform::runModal(dlg) == QDialog::Accepted) company->notes = dlg.notes();
}

void runCustomerTypeReportParameters(shell::Workspace& ws, QWidget* parent) {
    auto* systems = ws.document<CSystemDoc>(DataFileKind::System);
    if (!systems) return;
    // The dialog works on rows converted from the system document. On OK, storeCustomerTypes
    // writes the rows back into the document's customer types.
    CCustTypeReportParamDlg dlg(customerTypeRows(systems->customerTypes), parent);
    if (platform::runModal(dlg) == QDialog::Accepted) storeCustomerTypes(dlg.rows(), systems->customerTypes);
}

void runBalanceRulesDatabase(shell::Workspace& ws, QWidget* parent) {
    auto* systems = ws.document<CSystemDoc>(DataFileKind::System);
    if (!systems) return;
    // The material document is optional. Without it the material drop-down is empty, so any row
    // shown has no material selected.
    const auto* materials = ws.document<CMaterialDoc>(DataFileKind::Material);
    CBalanceRuleDlg dlg(balanceRuleRows(systems->balanceRules),
                        materials ? balanceMaterialEntries(*materials) : QStringList(), parent);
    // On OK, storeBalanceRules writes the rows back into the system document's balance rules.
    if (platform::runModal(dlg) == QDialog::Accepted) storeBalanceRules(dlg.rows(), systems->balanceRules);
}

}  // namespace qel
