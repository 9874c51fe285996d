#pragma once
#include <QString>

#include <memory>
#include <span>

namespace qel {

class ReportHost;
class ReportRecipe;

// One report kind in one row: the Reports menu, the "New" list, qelreport
// and the report windows are all made from this table. A new report adds
// its row here, its template to reports.qrc and its window to ReportViews.
struct ReportKind {
    int command;           // its command (shell/Commands.h)
    const char* title;     // the command's text: the menu entry and the "New" list
    const char* prompt;    // what the status bar says while it is highlighted
    bool inMenu;           // on the Reports menu (the summary work order is not)
    const char* name;      // the kind qelreport takes: "quotation", ...
    const char* view;      // its window's class, made by reports/ui/ReportViews
    // A new recipe over the host; the recipe names its template.
    std::unique_ptr<ReportRecipe> (*recipe)(ReportHost& host);
};

// In the order of the Reports menu, the summary work order after the concise one.
std::span<const ReportKind> reportKinds();
const ReportKind* findReportKind(int command);
const ReportKind* reportKindNamed(const QString& name);

}  // namespace qel
