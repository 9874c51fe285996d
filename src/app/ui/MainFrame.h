#pragma once
#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "app/CommandTable.h"
#include "app/DataWorkspace.h"
#include "app/SingleInstance.h"
#include "shell/CommandHost.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace qel {
class ReportHost;
struct ReportKind;
}

namespace qel::app::ui {

class CSplashWnd;

// The main window: menus and toolbars from the command table, the report
// windows as maximised children, the background picture, and the data of
// the run (CDataWorkspace). The subsystems see it as a shell::CommandHost.
class CMainFrame : public QMainWindow, public shell::CommandHost {
    Q_OBJECT
public:
    struct Options {
        QString dataRoot;                           // empty: the default data root
        QString instanceName;                       // empty: the per-user default
        CDataWorkspace::DocumentFactory documents;  // empty: the program's documents
    };
    // The view of one report kind, or null when it opens nothing.
    using ReportOpener = std::function<QWidget*(const ReportKind&)>;

    explicit CMainFrame(Options options = {});
    ~CMainFrame() override;

    // Start-up: refuses a second copy, shows the background picture, the
    // window and the About box, then builds the folders and opens the data.
    // False: the program must end (nothing has been written).
    bool create();
    // The code the program ends with when the window decided it must end
    // (a data file newer than the program, at start-up or Browse).
    std::optional<int> endCode() const { return m_endCode; }

    CDataWorkspace& workspace() override { return *m_workspace; }
    QWidget* mainWindow() override { return this; }
    void showReport(int command) override { openReport(command); }
    void closeMainWindow() override { close(); }

    // Every command of the table has an action; it is enabled once bound.
    // Subsystems bind theirs through shell::registerCommandBinder.
    QAction* commandAction(int id) const override { return m_actions.value(id); }
    void bindCommand(int id, std::function<void()> handler) override;

    // Report commands: hide both toolbars and the background picture, then
    // open the kind's view as a maximised child window. When that window
    // closes, the toolbars and the picture come back.
    // Commands for which available() says no stay disabled.
    void setReportOpener(ReportOpener opener, std::function<bool(int)> available = {});
    QMdiSubWindow* openReport(int command);

    // Background picture on (starting the title timer) or off.
    void setSplashscreen(bool show);
    void showAboutBox();

    QToolBar* mainToolBar() const { return m_mainBar; }
    QToolBar* reportToolBar() const { return m_reportBar; }
    QMdiArea* mdiArea() const { return m_mdi; }
    CSplashWnd* splashWindow() const { return m_splash; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    QToolBar* buildToolBar(const QString& name, std::span<const int> buttons, Qt::ToolBarArea area);
    void buildStatusBar();
    void onBrowse();
    // A newer data file: its message, and the program's end code.
    void endOnNewerFile();
    void restoreAfterReport();
    // File's Print, Print Preview and Print Setup act on the active report
    // window; they are enabled only while there is one.
    void bindPrintCommands();
    void updatePrintCommands();

    std::unique_ptr<CDataWorkspace> m_workspace;
    std::unique_ptr<ReportHost> m_reportHost;
    SingleInstanceGuard m_instance;
    std::optional<int> m_endCode;
    QHash<int, QAction*> m_actions;
    QHash<int, std::function<void()>> m_handlers;
    ReportOpener m_reportOpener;
    QMdiArea* m_mdi = nullptr;
    CSplashWnd* m_splash = nullptr;
    QToolBar* m_mainBar = nullptr;
    QToolBar* m_reportBar = nullptr;
    bool m_askingToQuit = false;  // whether to cancel the running work and quit
};

}  // namespace qel::app::ui
