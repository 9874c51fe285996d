#pragma once
#include <QString>
#include <array>
#include <span>

namespace qel::app {

// The program's version date: shown in the About box and printed after
// "QELVer:" in report headers.
inline constexpr const char* kVersionDate = "12-Mar-2022";

// The colour choices offered wherever a colour is picked.
inline constexpr std::array<const char*, 7> kDefaultColours = {"White", "Brown", "Black", "Silver",
                                                               "RAL",   "Mill",  "7016"};

// Command ids of the main window.
enum CommandId : int {
    ID_ORDERS_ADDNEWWORKORDER = 32769,
    ID_ORDERS_LOADWORKORDER = 32770,
    ID_ORDERS_VIEWWORKORDER = 32771,
    ID_ORDERS_DELETEWORKORDER = 32772,
    ID_COMPANYINFORMATION = 32773,
    ID_MATERIALDATABASE = 32775,
    ID_CUSTOMERDATABASE = 32776,
    ID_TOOLS_CALCULATOR = 32779,
    ID_TOOLS_NOTEPAD = 32780,
    ID_REPORT_CUTTINGORDERREPORT = 32781,
    ID_REPORT_GLASSREPORT = 32783,
    ID_SYSTEMDATABASE = 32786,
    ID_LIBRARY_REPORTPARAMETERS = 32795,
    ID_LIBRARY_VIEWLIBRARY = 32796,
    ID_LIBRARY_RULESDATABASE = 32797,
    ID_FILE_BROWSE = 32798,
    ID_LIBRARY_LENGTHRULESDATABASE = 32799,
    ID_REPORT_SALESREPORT = 32801,
    ID_REPORT_QUOTATIONREPORT = 32803,
    ID_REPORT_INDQUOTATIONREPORT = 32804,
    ID_REPORTS_DELIVERYREPORT = 32808,
    ID_REPORTS_WORKORDERCONCISE = 32810,
    ID_ORDERS_COPYORDERFROMARCHIVE = 32811,
    ID_REPORTS_UVALUEREPORT = 32813,
    ID_REPORTS_UVALUEINDVREPORT = 32814,
    ID_REPORTS_UVALUEPICREPORT = 32815,
    ID_ORDERS_ARCHIVESELECTEDORDERS = 32816,
    ID_REPORTS_MERGEQUOTATIONREPORT = 32817,
    ID_REPORTS_GGIANGLASSREPORT = 32818,
    ID_REPORTS_INDGLASSREPORT = 32819,
    ID_REPORTS_GLASSLABELREPORT = 32820,
    ID_HELP_GENERALNOTES = 32821,
    ID_DATABASE_SYSTEMINTEGRITYCHECK = 32825,
    ID_REPORTS_FDEXCELREPORT = 32826,
    ID_LIBRARY_GLASSRULESDATABASE = 32827,
    ID_TOOLS_EXCELREPORT = 32829,
    ID_ORDERS_SWITCHORDERFOLDER = 32835,
    ID_ORDERS_SETSWITCHORDERFOLDERPATH = 32836,
    ID_ORDERS_SELECTDIFFERENTORDERFOLDER = 32837,
    ID_LIBRARY_MATERIALREPLACEMENTRULES = 32840,
    ID_LIBRARY_BALANCERULESDATABASE = 32842,
    ID_LIBRARY_STYLELENGTHRULESDATABASE = 32848,
    ID_REPORTS_WORKORDERSUMMARY = 32849,
    ID_ORDERS_BACKUPFOLDERS = 32850,
    ID_ORDERS_OPENBACKUPFOLDERPATH = 32852,
    ID_LIBRARY_LENGTHADJONLENGTHRULESDATABASE = 32854,
    ID_DATABASE_UPDATECHECK = 32856,
    ID_ORDERS_RESTOREORDERFILE = 32857,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
};

// One command: its menu text ("\t" and a key after it where the menu shows
// one) and the prompt the status bar shows while it is highlighted.
struct CommandInfo {
    int id;
    const char* text;
    const char* prompt;
};

// A menu of the menu bar. A menu with a command id is a command on the bar
// itself. Entries are command ids; 0 is a separator.
struct MenuInfo {
    const char* title;
    int command;
    std::span<const int> entries;
};

// One report kind: its command, its menu text (null: in no menu), the
// handler and view of its window.
struct ReportKind {
    int command;
    const char* menuText;
    const char* handler;
    const char* viewClass;
};

std::span<const CommandInfo> commands();
const CommandInfo* findCommand(int id);
// The text without its key part and without the '&' marks.
QString plainText(const CommandInfo& c);

std::span<const MenuInfo> menus();
// Buttons left to right (main) and top to bottom (report); 0 is a separator.
std::span<const int> mainToolbar();
std::span<const int> reportToolbar();

// The sixteen report kinds in the order their windows are registered.
std::span<const ReportKind> reportKinds();
const ReportKind* findReportKind(int command);

// Timers of the main window.
enum TimerId : int {
    IDT_STARTUP_CHECK = 55,
    IDT_SAVE_ORDER_DOC = 57,
    IDT_SAVE_SYSTEM_DOC = 59,
    IDT_SAVE_MATERIAL_DOC = 61,
    IDT_SAVE_LIBRARY_DOC = 63,
    IDT_RESTORE_TITLE = 65,
    IDT_SAVE_CUSTMAT_DOC = 67,
};

}  // namespace qel::app
