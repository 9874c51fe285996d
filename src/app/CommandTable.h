#pragma once
#include <QString>
#include <array>
#include <span>

#include "shell/Commands.h"

namespace qel::app {

// The ids are the shell's; the table names them as its own.
using enum shell::CommandId;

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

// The rows of the report commands come from the table of report kinds.
std::span<const CommandInfo> commands();
const CommandInfo* findCommand(int id);
// The text without its key part and without the '&' marks.
QString plainText(const CommandInfo& c);

std::span<const MenuInfo> menus();
// Buttons left to right (main) and top to bottom (report); 0 is a separator.
std::span<const int> mainToolbar();
std::span<const int> reportToolbar();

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
