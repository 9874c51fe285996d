#pragma once
#include <QString>

#include <cstdint>
#include <memory>
#include <span>

#include "shell/Commands.h"

namespace qel {

class ReportHost;
class ReportRecipe;

// Every report kind by name, in the order of the rows of reportKinds().
enum class ReportId {
    Cutting,
    Quotation,
    Glass,
    Sales,
    Detail,
    Delivery,
    WorkOrder,
    WorkOrderSummary,
    UValue,
    UValueIndv,
    UValuePic,
    Merged,
    Georgian,
    IndGlass,
    GlassLabels,
    FDExcel,
    Count  // not a report: the number of ids, which the table of kinds must match; a new id goes before it
};
inline constexpr std::size_t kReportIdCount = static_cast<std::size_t>(ReportId::Count);

// One report kind in one row: the Reports menu, the report toolbar, the
// "New" list, qelreport, the recipes' and windows' titles and the icons are
// all made from this table.
//
// A 17th report needs exactly:
//  - its recipe (reports/<kind>/), whose reportId() returns its id;
//  - its window, if it has one, in reports/ui/ReportViews.cpp (a switch over
//    ReportId: a new id does not compile without its case, null for none);
//  - its template, in resources/reports/ and listed in reports.qrc;
//  - its id above and its row in ReportKinds.cpp, its command number from
//    shell/Commands.h (a row is checked when it is built: a title, a prompt,
//    a qelreport name, an icon; no command, name or toolbar place twice).
struct ReportKind {
    ReportId id;
    int command;           // its command (shell/Commands.h)
    const char* title;     // the command's text, the menu entry, the "New" list, the window's caption
    const char* prompt;    // what the status bar says while it is highlighted
    bool inMenu;           // on the Reports menu, in the rows' order (the summary work order is not)
    // Its place on the report toolbar, top to bottom: the tens are its group
    // (a line between groups), 0 not on the toolbar.
    int toolbar;
    shell::PageIcon icon;  // its picture on the menu and the toolbar
    const char* name;      // the kind qelreport takes: "quotation", ...
    // A new recipe over the host; the recipe names its template.
    std::unique_ptr<ReportRecipe> (*recipe)(ReportHost& host);
};

// In the order of the Reports menu, the summary work order after the concise one.
std::span<const ReportKind> reportKinds();
const ReportKind& reportKind(ReportId id);
const ReportKind* findReportKind(int command);
const ReportKind* reportKindNamed(const QString& name);
// The kind's title, as its recipe and its window give it.
QString reportTitle(ReportId id);

}  // namespace qel
