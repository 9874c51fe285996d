/*
 * Defines the program's command table: menu text and status prompt for each command id, the layout
 * of the menu bar and the two toolbars. The fixed rows are joined with the rows the report kinds
 * supply. Each composite list is built once, on first use, in a function-local static vector. The
 * public functions return spans over those statics or over constexpr arrays, so the spans stay
 * valid for the life of the program. Any entry of 0 in a menu or toolbar list is a separator, and
 * lookups go by command id.
 */
#include "app/CommandTable.h"

#include <algorithm>
#include <vector>

#include "reports/ReportKinds.h"

namespace qel::app {
namespace {

// The commands other than the reports (ReportKinds gives those).
constexpr CommandInfo kCommands[] = {
    {ID_FILE_BROWSE, "Browse", "Open the data of another data folder"},
    {ID_FILE_PRINT, "&Print...\tCtrl+P", "Print the active report"},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Show the active report page by page as it will print"},
    {ID_FILE_PRINT_SETUP, "P&rint Setup...", "Choose the printer and the paper"},
    {ID_APP_EXIT, "E&xit", "Save all data and close the program"},
    {ID_COMPANYINFORMATION, "Company &Information", "Company details and the report header picture"},
    {ID_MATERIALDATABASE, "&Material Database", "Materials, colours and prices"},
    {ID_SYSTEMDATABASE, "&System Database", "Systems of every product family"},
    {ID_CUSTOMERDATABASE, "&Customer Database", "Customers and their addresses"},
    {ID_DATABASE_SYSTEMINTEGRITYCHECK, "System &Integrity Check",
     "List system materials missing from the material database"},
    {ID_DATABASE_UPDATECHECK, "&Update Check", "Look for newer prices and a newer program"},
    {ID_ORDERS_ADDNEWWORKORDER, "&Add New Work Order", "Start a new order"},
    {ID_ORDERS_LOADWORKORDER, "&Load Work Order", "Choose the order to work on"},
    {ID_ORDERS_VIEWWORKORDER, "&View Work Order", "List the items of the current order"},
    {ID_ORDERS_DELETEWORKORDER, "&Delete Work Order", "Delete orders"},
    {ID_ORDERS_COPYORDERFROMARCHIVE, "&Copy Order from Archive", "Copy an archived order back into the orders"},
    {ID_ORDERS_ARCHIVESELECTEDORDERS, "Archive Selected Orders", "Move orders into a new archive folder"},
    {ID_ORDERS_SETSWITCHORDERFOLDERPATH, "Set Switch Order Folder Path", "Choose the shared order folder"},
    {ID_ORDERS_SWITCHORDERFOLDER, "Switch Order Folder", "Switch between this machine's orders and the shared orders"},
    {ID_ORDERS_SELECTDIFFERENTORDERFOLDER, "Select Different Order Folder", "Work on the orders of another folder"},
    {ID_ORDERS_BACKUPFOLDERS, "Backup Folders", "Copy the order, system and material folders into the Backup folder"},
    {ID_ORDERS_OPENBACKUPFOLDERPATH, "Open Backup Folder Path", "Delete backups from the Backup folder"},
    {ID_ORDERS_RESTOREORDERFILE, "Restore Order File", "Put a backup of the order file back and close the program"},
    {ID_LIBRARY_REPORTPARAMETERS, "Customer Type Report Parameters", "Report parameters of each customer type"},
    {ID_LIBRARY_VIEWLIBRARY, "View Library", "Browse the design library"},
    {ID_LIBRARY_RULESDATABASE, "Rules Database", "Material attachment rule libraries"},
    {ID_LIBRARY_LENGTHRULESDATABASE, "Length Rules Database", "Length rule libraries"},
    {ID_LIBRARY_GLASSRULESDATABASE, "Glass Rules Database", "Glass rule libraries"},
    {ID_LIBRARY_MATERIALREPLACEMENTRULES, "Material Replacement Rules", "Replacement materials by length"},
    {ID_LIBRARY_BALANCERULESDATABASE, "Balance Rules Database", "Balance rules of sliding sashes"},
    {ID_LIBRARY_STYLELENGTHRULESDATABASE, "Folding Door Style Length Rules Database",
     "Length rules of the folding door styles"},
    {ID_LIBRARY_LENGTHADJONLENGTHRULESDATABASE, "Length Adj on Length Rules Database",
     "Length adjustments that depend on the length"},
    {ID_TOOLS_CALCULATOR, "&Calculator", "Start the calculator"},
    {ID_TOOLS_NOTEPAD, "&NotePad", "Start the text editor"},
    {ID_TOOLS_EXCELREPORT, "E&xcel Report", "Open the Excel folder"},
    {ID_APP_ABOUT, "&About QEL2022...", "Program version"},
    {ID_HELP_GENERALNOTES, "General &Notes", "Notes kept with the company details"},
};

// In these menu arrays, 0 marks a separator, as MenuInfo's entries are read.
constexpr int kFileMenu[] = {ID_FILE_BROWSE,      0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
                             ID_FILE_PRINT_SETUP, 0, ID_APP_EXIT};
constexpr int kDatabaseMenu[] = {
    ID_MATERIALDATABASE,    ID_SYSTEMDATABASE, ID_CUSTOMERDATABASE, 0, ID_DATABASE_SYSTEMINTEGRITYCHECK,
    ID_DATABASE_UPDATECHECK};
constexpr int kOrdersMenu[] = {ID_ORDERS_ADDNEWWORKORDER,
                               ID_ORDERS_LOADWORKORDER,
                               ID_ORDERS_VIEWWORKORDER,
                               ID_ORDERS_DELETEWORKORDER,
                               0,
                               ID_ORDERS_COPYORDERFROMARCHIVE,
                               ID_ORDERS_ARCHIVESELECTEDORDERS,
                               0,
                               ID_ORDERS_SETSWITCHORDERFOLDERPATH,
                               ID_ORDERS_SWITCHORDERFOLDER,
                               ID_ORDERS_SELECTDIFFERENTORDERFOLDER,
                               0,
                               ID_ORDERS_BACKUPFOLDERS,
                               ID_ORDERS_OPENBACKUPFOLDERPATH,
                               ID_ORDERS_RESTOREORDERFILE};
constexpr int kLibraryMenu[] = {ID_LIBRARY_REPORTPARAMETERS,
                                ID_LIBRARY_VIEWLIBRARY,
                                0,
                                ID_LIBRARY_RULESDATABASE,
                                ID_LIBRARY_LENGTHRULESDATABASE,
                                ID_LIBRARY_GLASSRULESDATABASE,
                                ID_LIBRARY_MATERIALREPLACEMENTRULES,
                                ID_LIBRARY_BALANCERULESDATABASE,
                                ID_LIBRARY_STYLELENGTHRULESDATABASE,
                                ID_LIBRARY_LENGTHADJONLENGTHRULESDATABASE};
constexpr int kToolsMenu[] = {ID_TOOLS_CALCULATOR, ID_TOOLS_NOTEPAD, ID_TOOLS_EXCELREPORT};
constexpr int kHelpMenu[] = {ID_APP_ABOUT, 0, ID_HELP_GENERALNOTES};

// The rows above, then the report commands in the order of their kinds.
const std::vector<CommandInfo>& allCommands() {
    // The fixed rows come first and the report kinds follow in their own order. findCommand
    // returns the first match, so a report kind that repeated a fixed id would never be found by
    // id.
    static const std::vector<CommandInfo> all = [] {
        std::vector<CommandInfo> out(std::begin(kCommands), std::end(kCommands));
        for (const ReportKind& k : reportKinds()) out.push_back({k.command, k.title, k.prompt});
        return out;
    }();
    return all;
}

// The Reports menu: the kinds on it, in their order.
const std::vector<int>& reportsMenu() {
    // Only the kinds marked inMenu are kept, in the order reportKinds() gives them.
    static const std::vector<int> ids = [] {
        std::vector<int> out;
        for (const ReportKind& k : reportKinds())
            if (k.inMenu) out.push_back(k.command);
        return out;
    }();
    return ids;
}

// Company Information has its command id and no entries, which makes it a command on the bar
// itself. The Reports entry is a span over the static vector from reportsMenu(), so it never
// dangles.
const std::vector<MenuInfo>& allMenus() {
    static const std::vector<MenuInfo> all = {
        {"&File", 0, kFileMenu},         {"Company &Information", ID_COMPANYINFORMATION, {}},
        {"&Database", 0, kDatabaseMenu}, {"&Orders Management", 0, kOrdersMenu},
        {"&Library", 0, kLibraryMenu},   {"&Reports", 0, reportsMenu()},
        {"&Tools", 0, kToolsMenu},       {"&Help", 0, kHelpMenu},
    };
    return all;
}

// Buttons run left to right, and 0 is a separator.
constexpr int kMainToolbar[] = {ID_APP_ABOUT,
                                0,
                                ID_COMPANYINFORMATION,
                                ID_MATERIALDATABASE,
                                ID_SYSTEMDATABASE,
                                ID_CUSTOMERDATABASE,
                                ID_LIBRARY_RULESDATABASE,
                                ID_LIBRARY_LENGTHRULESDATABASE,
                                ID_LIBRARY_GLASSRULESDATABASE,
                                ID_LIBRARY_REPORTPARAMETERS,
                                0,
                                ID_LIBRARY_VIEWLIBRARY,
                                0,
                                ID_ORDERS_ADDNEWWORKORDER,
                                ID_ORDERS_DELETEWORKORDER,
                                ID_ORDERS_LOADWORKORDER,
                                ID_ORDERS_VIEWWORKORDER,
                                0,
                                ID_ORDERS_BACKUPFOLDERS,
                                ID_ORDERS_OPENBACKUPFOLDERPATH,
                                0,
                                ID_ORDERS_ARCHIVESELECTEDORDERS,
                                ID_ORDERS_COPYORDERFROMARCHIVE,
                                ID_ORDERS_SWITCHORDERFOLDER,
                                ID_ORDERS_SELECTDIFFERENTORDERFOLDER,
                                0,
                                ID_TOOLS_CALCULATOR};

// The report toolbar: the kinds by their places, a line between groups,
// then the Excel folder.
const std::vector<int>& reportToolbarIds() {
    // The kinds with a nonzero toolbar place are kept and sorted by place. A separator goes in
    // wherever the tens digit changes: places 11, 12 and 21 give [cmd11, cmd12, 0, cmd21]. The
    // Excel Report button is always last.
    static const std::vector<int> ids = [] {
        std::vector<const ReportKind*> placed;
        for (const ReportKind& k : reportKinds())
            if (k.toolbar) placed.push_back(&k);
        std::sort(placed.begin(), placed.end(), [](const auto* a, const auto* b) { return a->toolbar < b->toolbar; });
        std::vector<int> out;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (i > 0 && placed[i]->toolbar / 10 != placed[i - 1]->toolbar / 10) out.push_back(0);
            out.push_back(placed[i]->command);
        }
        out.push_back(ID_TOOLS_EXCELREPORT);
        return out;
    }();
    return ids;
}

}  // namespace

// A span over the static vector, which is valid for the whole program.
std::span<const CommandInfo> commands() { return allCommands(); }

// The search is linear over all commands, fixed and report rows. It returns the first row with the
// id, or nullptr when there is none; that includes 0, since no row uses it.
const CommandInfo* findCommand(int id) {
    const auto& all = allCommands();
    const auto it = std::find_if(all.begin(), all.end(), [id](const auto& c) { return c.id == id; });
    return it == all.end() ? nullptr : &*it;
}

// Keeps the text before the first tab, then removes every '&': "&Print...\tCtrl+P" gives
// "Print...".
QString plainText(const CommandInfo& c) {
    QString t = QString::fromLatin1(c.text).section(QLatin1Char('\t'), 0, 0);
    t.remove(QLatin1Char('&'));
    return t;
}

std::span<const MenuInfo> menus() { return allMenus(); }
// The main toolbar is a span over the constexpr array. The report toolbar is a span over the
// vector built once in reportToolbarIds().
std::span<const int> mainToolbar() { return kMainToolbar; }
std::span<const int> reportToolbar() { return reportToolbarIds(); }

}  // namespace qel::app
