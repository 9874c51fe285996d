#include "app/ui/MainFrame.h"

#include "app/WorkspaceReportHost.h"
#include "reports/ReportKinds.h"
#include "reports/ui/ReportView.h"
#include "reports/ui/ReportViews.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/ui/AboutDlg.h"
#include "app/ui/NewReportDlg.h"
#include "app/ui/SplashWnd.h"
#include "platform/LongWork.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "shell/CommandBinders.h"
#include "shell/ui/Artwork.h"

namespace qel::app::ui {
namespace {

// The client area behind the report windows: a calm gradient.
class MdiClient final : public QMdiArea {
public:
    using QMdiArea::QMdiArea;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(viewport());
        QLinearGradient g(0, 0, 0, viewport()->height());
        g.setColorAt(0, QColor(0x5E, 0x70, 0x84));
        g.setColorAt(1, QColor(0x3B, 0x4A, 0x5B));
        p.fillRect(event->rect(), g);
    }
};

constexpr QSize kButtonSize(50, 30);
constexpr QSize kIconSize(24, 24);

// A command reached while long work runs (an accessibility action goes
// past the wait's input filter) does nothing, as behind any modal window:
// the work may hold the data it would use, and carried out afterwards it
// would act on a screen the user has left.
template <class F>
auto unlessWorking(F command) {
    return [command = std::move(command)] {
        if (!platform::longWorkRunning()) command();
    };
}

}  // namespace

CMainFrame::CMainFrame(Options options)
    : m_workspace(std::make_unique<CDataWorkspace>(options.dataRoot, std::move(options.documents))),
      m_instance(options.instanceName.isEmpty() ? SingleInstanceGuard::defaultName() : options.instanceName) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStringLiteral("QEL2022"));
    setWindowIcon(shell::ui::applicationIcon());

    m_mdi = new MdiClient(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdi);

    buildActions();
    buildMenus();
    m_mainBar = buildToolBar(QStringLiteral("mainToolBar"), app::mainToolbar(), Qt::TopToolBarArea);
    m_reportBar = buildToolBar(QStringLiteral("reportToolBar"), app::reportToolbar(), Qt::LeftToolBarArea);
    buildStatusBar();

    m_splash = new CSplashWnd(m_mdi->viewport());
    m_splash->hide();

    m_workspace->hooks.titleChanged = [this](const QString& title) { setWindowTitle(title); };

    bindCommand(ID_FILE_BROWSE, [this] { onBrowse(); });
    bindCommand(ID_APP_EXIT, [this] { close(); });
    bindCommand(ID_APP_ABOUT, [this] { showAboutBox(); });
    bindPrintCommands();
    // Every other subsystem binds its own commands from its own file.
    for (shell::CommandBinder bind : shell::commandBinders()) bind(*this);

    // Report windows take what they need of the data through the host.
    m_reportHost = std::make_unique<WorkspaceReportHost>(*m_workspace);
    setReportOpener(
        [this](const ReportKind& kind) -> QWidget* {
            return makeReportView(kind.command, *m_reportHost);
        },
        &reportAvailable);

    // F6 and Shift+F6 move between the report windows.
    auto* next = new QAction(this);
    next->setShortcut(Qt::Key_F6);
    next->setObjectName(QStringLiteral("nextReportAction"));
    connect(next, &QAction::triggered, m_mdi, unlessWorking([this] { m_mdi->activateNextSubWindow(); }));
    auto* previous = new QAction(this);
    previous->setObjectName(QStringLiteral("previousReportAction"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(previous, &QAction::triggered, m_mdi, unlessWorking([this] { m_mdi->activatePreviousSubWindow(); }));
    // Ctrl+N chooses a report kind to open.
    auto* newReport = new QAction(this);
    newReport->setObjectName(QStringLiteral("newReportAction"));
    newReport->setShortcut(QKeySequence::New);
    connect(newReport, &QAction::triggered, this, unlessWorking([this] {
                CNewReportDlg dlg(this);
                if (platform::runModal(dlg) == QDialog::Accepted && dlg.chosenCommand())
                    openReport(dlg.chosenCommand());
            }));
    addActions({next, previous, newReport});
}

CMainFrame::~CMainFrame() {
    // Report windows die with the frame: they must not call back into it.
    for (QMdiSubWindow* sub : m_mdi->findChildren<QMdiSubWindow*>()) disconnect(sub, nullptr, this, nullptr);
    // Ended without a close (the session ended): the data is still written.
    m_workspace->close(true);
}

void CMainFrame::buildActions() {
    for (const CommandInfo& c : app::commands()) {
        const QString full = QString::fromLatin1(c.text);
        auto* a = new QAction(full.section(QLatin1Char('\t'), 0, 0), this);
        a->setObjectName(QStringLiteral("cmd%1").arg(c.id));
        const QString keys = full.section(QLatin1Char('\t'), 1);
        if (!keys.isEmpty()) a->setShortcut(QKeySequence(keys));
        a->setStatusTip(QString::fromLatin1(c.prompt));
        a->setToolTip(plainText(c));
        // A report's picture is its row's page; the others are drawn by id.
        const ReportKind* report = findReportKind(c.id);
        a->setIcon(report ? shell::ui::pageIcon(report->icon) : shell::ui::commandIcon(c.id));
        a->setIconVisibleInMenu(true);
        a->setEnabled(false);  // until its part of the program binds it
        const int id = c.id;
        const auto run = [this, id] {
            if (auto it = m_handlers.constFind(id); it != m_handlers.constEnd() && *it) (*it)();
        };
        // Exit stays: the close asks whether to cancel the work.
        if (id == ID_APP_EXIT)
            connect(a, &QAction::triggered, this, run);
        else
            connect(a, &QAction::triggered, this, unlessWorking(run));
        m_actions.insert(c.id, a);
    }
    // Keys work without a menu too.
    addActions(m_actions.values());
}

void CMainFrame::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    for (const MenuInfo& m : app::menus()) {
        if (m.command) {
            // A command on the bar itself shows its text, not its picture.
            QAction* command = m_actions.value(m.command);
            auto* entry = new QAction(command->text(), this);
            entry->setObjectName(QStringLiteral("bar%1").arg(m.command));
            entry->setStatusTip(command->statusTip());
            entry->setEnabled(command->isEnabled());
            connect(entry, &QAction::triggered, command, &QAction::trigger);
            connect(command, &QAction::changed, entry, [entry, command] { entry->setEnabled(command->isEnabled()); });
            bar->addAction(entry);
            continue;
        }
        QMenu* menu = bar->addMenu(QString::fromLatin1(m.title));
        QString name = QString::fromLatin1(m.title).remove(QLatin1Char('&')).remove(QLatin1Char(' '));
        menu->setObjectName(QStringLiteral("menu") + name);
        menu->setToolTipsVisible(false);
        for (int id : m.entries) {
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(m_actions.value(id));
        }
    }
}

QToolBar* CMainFrame::buildToolBar(const QString& name, std::span<const int> buttons, Qt::ToolBarArea area) {
    auto* bar =
        new QToolBar(name == QLatin1String("mainToolBar") ? QStringLiteral("Main") : QStringLiteral("Reports"), this);
    bar->setObjectName(name);
    bar->setIconSize(kIconSize);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* a = m_actions.value(id);
        bar->addAction(a);
        if (QWidget* w = bar->widgetForAction(a)) {
            w->setFixedSize(kButtonSize);
            w->setObjectName(QStringLiteral("button%1").arg(id));
        }
    }
    addToolBar(area, bar);
    return bar;
}

void CMainFrame::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    auto* message = new QLabel(QStringLiteral("Ready"), bar);
    message->setObjectName(QStringLiteral("statusMessage"));
    bar->addWidget(message, 1);
    // The key indicators of the platform's status bar; Qt cannot read the
    // lock keys, so they stay as plain panes.
    for (const char* text : {"CAP", "NUM", "SCRL"}) {
        auto* pane = new QLabel(QString::fromLatin1(text), bar);
        pane->setObjectName(QStringLiteral("indicator") + QString::fromLatin1(text));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(44);
        pane->setEnabled(false);
        bar->addPermanentWidget(pane);
    }
}

void CMainFrame::bindCommand(int id, std::function<void()> handler) {
    QAction* a = m_actions.value(id);
    if (!a) return;
    a->setEnabled(static_cast<bool>(handler));
    m_handlers.insert(id, std::move(handler));
}

bool CMainFrame::create() {
    if (!m_instance.acquire()) {
        platform::messageBox(QStringLiteral("QEL2022 Already Open!!!"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Error);
        m_workspace->setTerminate();
        return false;
    }
    platform::setDialogParent(this);
    m_splash->splashScreenOnTop(true);
    // Without a window manager maximising does nothing: start screen-sized.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
    showAboutBox();
    if (!m_workspace->checkAndCreateFolders()) {
        endOnNewerFile();
        hide();
        return false;
    }
    return true;
}

void CMainFrame::endOnNewerFile() {
    if (const auto& newer = m_workspace->newerFile()) {
        app::announceNewerFile(*newer);
        m_endCode = app::kNewerFileExitCode;
    }
}

void CMainFrame::showAboutBox() {
    CAboutDlg dlg(this);
    platform::runModal(dlg);
}

void CMainFrame::setSplashscreen(bool show) {
    m_splash->splashScreenOnTop(show);
    if (show) m_workspace->requestTitleRefresh();
}

void CMainFrame::setReportOpener(ReportOpener opener, std::function<bool(int)> available) {
    m_reportOpener = std::move(opener);
    for (const ReportKind& kind : reportKinds()) {
        const int command = kind.command;
        if (m_reportOpener && (!available || available(command)))
            bindCommand(command, [this, command] { openReport(command); });
        else
            bindCommand(command, {});
    }
}

QMdiSubWindow* CMainFrame::openReport(int command) {
    const ReportKind* kind = findReportKind(command);
    if (!kind || !m_reportOpener) return nullptr;
    m_mainBar->hide();
    m_reportBar->hide();
    setSplashscreen(false);
    QWidget* view = m_reportOpener(*kind);
    if (!view) {
        restoreAfterReport();
        return nullptr;
    }
    // Report views sit in the report child frame; anything else in a plain one.
    QMdiSubWindow* sub = nullptr;
    if (auto* report = qobject_cast<CReportView*>(view)) {
        // The frame's Ctrl+P reaches it through File > Print; one key, one action.
        if (QAction* print = report->action(ReportCommand::Print)) print->setShortcut({});
        sub = new CChildFrame(report);
        m_mdi->addSubWindow(sub);
    } else {
        sub = m_mdi->addSubWindow(view);
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    connect(sub, &QObject::destroyed, this, [this] { restoreAfterReport(); });
    sub->showMaximized();
    updatePrintCommands();
    // A report view builds its report once its window is up (its first update).
    if (auto* opens = dynamic_cast<OpenedWhenShown*>(view)) opens->open();
    return sub;
}

namespace {
// The report in the active child window, if it is one.
CReportView* activeReport(QMdiArea* mdi) {
    auto* frame = qobject_cast<CChildFrame*>(mdi->currentSubWindow());
    return frame ? frame->view() : nullptr;
}
}  // namespace

void CMainFrame::bindPrintCommands() {
    const std::pair<int, ReportCommand> commands[] = {{ID_FILE_PRINT, ReportCommand::Print},
                                                      {ID_FILE_PRINT_PREVIEW, ReportCommand::PrintPreview},
                                                      {ID_FILE_PRINT_SETUP, ReportCommand::PrintSetup}};
    for (const auto& [id, command] : commands)
        bindCommand(id, [this, command] {
            if (CReportView* view = activeReport(m_mdi))
                if (QAction* a = view->action(command)) a->trigger();
        });
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { updatePrintCommands(); });
    updatePrintCommands();
}

void CMainFrame::updatePrintCommands() {
    const bool report = activeReport(m_mdi) != nullptr;
    for (int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP})
        if (QAction* a = m_actions.value(id)) a->setEnabled(report);
}

void CMainFrame::restoreAfterReport() {
    updatePrintCommands();
    m_mainBar->show();
    m_reportBar->show();
    setSplashscreen(true);
}

void CMainFrame::onBrowse() {
    if (!m_workspace->browse()) {
        endOnNewerFile();
        close();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (platform::longWorkRunning()) {
        // The work must end first: it may be reading or writing the data.
        event->ignore();
        if (m_askingToQuit) return;
        m_askingToQuit = true;
        const bool quit = platform::askYesNo(QStringLiteral("Work is still running.\nCancel it and quit ?"));
        m_askingToQuit = false;
        // Closed again, as any close, once no work runs.
        if (quit)
            platform::cancelLongWork([frame = QPointer<CMainFrame>(this)] {
                if (frame) frame->close();
            });
        return;
    }
    if (!m_workspace->close()) {
        if (!platform::askYesNo(QStringLiteral("Not every file could be saved.\n"
                                               "Close anyway and lose the changes that were not saved ?"),
                                platform::MsgIcon::Warning)) {
            event->ignore();
            return;
        }
        m_workspace->close(true);
    }
    m_mdi->closeAllSubWindows();
    event->accept();
}

}  // namespace qel::app::ui
