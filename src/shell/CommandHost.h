#pragma once
#include <functional>

class QAction;
class QWidget;

namespace qel::shell {

class Workspace;

// What a subsystem's commands may ask of the main window. The main window
// implements it; a subsystem binds its commands through it and never sees
// the window itself.
class CommandHost {
public:
    virtual ~CommandHost() = default;

    // The action of a command (null for an id outside the table); binding
    // a handler enables it.
    virtual QAction* commandAction(int id) const = 0;
    virtual void bindCommand(int id, std::function<void()> handler) = 0;

    // The data of the run.
    virtual Workspace& workspace() = 0;
    // The window dialogs open over.
    virtual QWidget* mainWindow() = 0;
    // Opens the window of a report command as its menu entry would.
    virtual void showReport(int command) = 0;
    // Ends the run as File, Exit would.
    virtual void closeMainWindow() = 0;

protected:
    CommandHost() = default;
    CommandHost(const CommandHost&) = default;
    CommandHost& operator=(const CommandHost&) = default;
};

}  // namespace qel::shell
