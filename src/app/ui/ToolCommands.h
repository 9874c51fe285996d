#pragma once

namespace qel::app::ui {

class CMainFrame;

// Binds "&Update Check" (and the start-up check), "System &Integrity
// Check", "&Calculator", "&NotePad" and "E&xcel Report". When new prices
// were installed the main window closes: the program ends.
void bindToolCommands(CMainFrame& frame);
// Binds the Orders menu's commands on the order file and its backups.
void bindOrderFileCommands(CMainFrame& frame);

}  // namespace qel::app::ui
