/*
 * Drives the whole main window through CQEL2022App in a temporary data root, with messages,
 * timers, pickers, programs and modal dialogs scripted through test seams, and checks it against
 * the command, menu, toolbar and report-kind tables. Each test builds an app, calls initInstance,
 * which shows the About box once, acts through command actions found by the object name "cmd" plus
 * the command id, and closes the frame, which writes the data files. Tests about long work install
 * their own WorkWaiter to act on the window's thread while work runs, restoring the previous
 * waiter when it leaves scope.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUuid>
#include <numeric>
#include <set>

#include "app/CommandTable.h"
#include "app/TestDocuments.h"
#include "app/WorkspaceReportHost.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/QelApp.h"
#include "app/ui/SplashWnd.h"
#include "orders/OrderFileLock.h"
#include "shell/DataFolders.h"
#include "reports/ReportKinds.h"
#include "reports/quotation/ui/QuotationView.h"
#include "reports/ui/ReportView.h"
#include "reports/ui/ReportViews.h"
#include "platform/ui/WidgetServices.h"
#include "platform/LongWork.h"
#include "support/DialogScript.h"
#include "support/LongWorkFakes.h"
#include "support/SampleData.h"
#include "support/Seams.h"

namespace qel::app::ui {
namespace {

// A unique instance name per fixture keeps each app's single-instance check apart from other
// tests; the modal script confirms the About box with OK and hands every other dialog to onDialog,
// or returns its result untouched when none is set.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
    }
    // Clears the dialog parent, so no frame from this test stays the parent of dialogs in the next
    // one.
    void TearDown() override { platform::setDialogParent(nullptr); }
    QString root() const { return tmp.filePath(QStringLiteral("QEL2022")); }
    CMainFrame::Options options() const { return {root(), instanceName, test::testDocuments()}; }

    QTemporaryDir tmp;
    test::ScriptedMessages messages;
    test::ManualTimers timers;
    test::ScriptedPickers pickers;
    test::ModalScript modal{[this](QDialog& dlg) {
        if (dlg.objectName() == QLatin1String("aboutDialog")) {
            ++aboutShown;
            if (onAbout) onAbout(dlg);
            // OK is clicked only after onAbout has run, so a test can try other ways of closing
            // the box first.
            if (auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("okButton"))) ok->click();
        } else if (onDialog) {
            return onDialog(dlg);
        }
        return dlg.result();
    }};
    // Id128 gives the uuid as 32 hex digits without braces or dashes, so the name stays a plain
    // identifier.
    QString instanceName = QStringLiteral("KWQEL22-test-") + QUuid::createUuid().toString(QUuid::Id128);
    int aboutShown = 0;
    std::function<void(QDialog&)> onAbout;
    std::function<int(QDialog&)> onDialog;  // every other dialog
};

// The actions of a menu or toolbar as command ids, 0 for a separator.
std::vector<int> idsOf(const QList<QAction*>& actions) {
    std::vector<int> ids;
    for (QAction* a : actions) {
        // A separator gives 0 and an action not named after a command gives -1, so a stray entry
        // makes the comparison with the table fail.
        if (a->isSeparator())
            ids.push_back(0);
        else if (a->objectName().startsWith(QStringLiteral("cmd")))
            ids.push_back(a->objectName().mid(3).toInt());
        else
            ids.push_back(-1);
    }
    return ids;
}

TEST_F(MainWindow, EveryCommandOfTheTableIsThereWithItsText) {
    CQEL2022App app(options());
    ASSERT_TRUE(app.initInstance());
    CMainFrame* frame = app.mainFrame();
    EXPECT_EQ(aboutShown, 1);  // confirmed at every start
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("QEL2022 - ")));
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral(" - Order Path - ")));

    for (const CommandInfo& c : commands()) {
        QAction* a = frame->findChild<QAction*>(QStringLiteral("cmd%1").arg(c.id));
        ASSERT_NE(a, nullptr) << c.id;
        // A command's text holds the label and, after a tab, its shortcut; for example
        // "Label\tCtrl+X" gives the text "Label" and the shortcut Ctrl+X, and a text without a tab
        // gives an empty shortcut.
        const QString full = QString::fromLatin1(c.text);
        EXPECT_EQ(a->text(), full.section(QLatin1Char('\t'), 0, 0)) << c.id;
        EXPECT_EQ(a->shortcut(), QKeySequence(full.section(QLatin1Char('\t'), 1))) << c.id;
        EXPECT_EQ(a, frame->commandAction(c.id));
    }
    EXPECT_EQ(plainText(*findCommand(ID_FILE_PRINT)), QStringLiteral("Print..."));

    // Menus in order, with their entries and separators.
    const QList<QAction*> bar = frame->menuBar()->actions();
    ASSERT_EQ(static_cast<std::size_t>(bar.size()), menus().size());
    for (std::size_t i = 0; i < menus().size(); ++i) {
        const MenuInfo& m = menus()[i];
        QAction* entry = bar[static_cast<qsizetype>(i)];
        // A menu row with a command is a plain action on the bar, not a submenu, so only its text
        // is compared.
        if (m.command) {
            EXPECT_EQ(entry->text(), QString::fromLatin1(findCommand(m.command)->text));
            continue;
        }
        ASSERT_NE(entry->menu(), nullptr) << m.title;
        EXPECT_EQ(entry->menu()->title(), QString::fromLatin1(m.title));
        EXPECT_EQ(idsOf(entry->menu()->actions()), std::vector<int>(m.entries.begin(), m.entries.end())) << m.title;
    }
    // Toolbar contents are compared with the tables in order, separators included as 0.
    EXPECT_EQ(idsOf(frame->mainToolBar()->actions()), std::vector<int>(mainToolbar().begin(), mainToolbar().end()));
    EXPECT_EQ(idsOf(frame->reportToolBar()->actions()),
              std::vector<int>(reportToolbar().begin(), reportToolbar().end()));
    // Every button shows its picture: the reports' from their rows, the rest drawn by id.
    for (QToolBar* bar : {frame->mainToolBar(), frame->reportToolBar()})
        for (QAction* a : bar->actions())
            if (!a->isSeparator()) {
                EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            }
    EXPECT_EQ(frame->toolBarArea(frame->mainToolBar()), Qt::TopToolBarArea);
    EXPECT_EQ(frame->toolBarArea(frame->reportToolBar()), Qt::LeftToolBarArea);

    // The summary work order is on no menu (Ctrl+N reaches it).
    const auto reports = idsOf(bar[5]->menu()->actions());
    EXPECT_EQ(std::count(reports.begin(), reports.end(), ID_REPORTS_WORKORDERSUMMARY), 0);

    // What this build can do is enabled; the rest waits for its part of the program.
    const std::set<int> live = {ID_FILE_BROWSE,
                                ID_APP_EXIT,
                                ID_APP_ABOUT,
                                ID_ORDERS_BACKUPFOLDERS,
                                ID_ORDERS_OPENBACKUPFOLDERPATH,
                                ID_ORDERS_RESTOREORDERFILE,
                                ID_CUSTOMERDATABASE,
                                ID_COMPANYINFORMATION,
                                ID_HELP_GENERALNOTES,
                                ID_LIBRARY_REPORTPARAMETERS,
                                ID_LIBRARY_BALANCERULESDATABASE,
                                ID_MATERIALDATABASE,
                                ID_DATABASE_UPDATECHECK,
                                ID_DATABASE_SYSTEMINTEGRITYCHECK,
                                ID_TOOLS_CALCULATOR,
                                ID_TOOLS_NOTEPAD,
                                ID_TOOLS_EXCELREPORT,
                                ID_ORDERS_ADDNEWWORKORDER,
                                ID_ORDERS_LOADWORKORDER,
                                ID_ORDERS_VIEWWORKORDER,
                                ID_ORDERS_DELETEWORKORDER,
                                ID_ORDERS_COPYORDERFROMARCHIVE,
                                ID_ORDERS_ARCHIVESELECTEDORDERS,
                                ID_ORDERS_SETSWITCHORDERFOLDERPATH,
                                ID_ORDERS_SWITCHORDERFOLDER,
                                ID_ORDERS_SELECTDIFFERENTORDERFOLDER,
                                ID_SYSTEMDATABASE,
                                ID_LIBRARY_RULESDATABASE,
                                ID_LIBRARY_LENGTHRULESDATABASE,
                                ID_LIBRARY_GLASSRULESDATABASE,
                                ID_LIBRARY_LENGTHADJONLENGTHRULESDATABASE,
                                ID_LIBRARY_STYLELENGTHRULESDATABASE,
                                ID_LIBRARY_MATERIALREPLACEMENTRULES,
                                ID_REPORT_QUOTATIONREPORT,
                                ID_REPORTS_WORKORDERCONCISE,
                                ID_REPORTS_WORKORDERSUMMARY,
                                ID_LIBRARY_VIEWLIBRARY,
                                ID_REPORTS_UVALUEREPORT,
                                ID_REPORTS_UVALUEINDVREPORT,
                                ID_REPORTS_UVALUEPICREPORT,
                                ID_REPORT_GLASSREPORT,
                                ID_REPORTS_GGIANGLASSREPORT,
                                ID_REPORTS_GLASSLABELREPORT,
                                ID_REPORTS_INDGLASSREPORT,
                                ID_REPORT_SALESREPORT,
                                ID_REPORT_INDQUOTATIONREPORT,
                                ID_REPORTS_DELIVERYREPORT,
                                ID_REPORT_CUTTINGORDERREPORT,
                                ID_REPORTS_FDEXCELREPORT,  // the report views registered so far
                                ID_REPORTS_MERGEQUOTATIONREPORT};  // the report views registered so far
    // Each command is enabled exactly when it is in the live set, so a command newly wired up must
    // be added to it.
    for (const CommandInfo& c : commands())
        EXPECT_EQ(frame->commandAction(c.id)->isEnabled(), live.count(c.id) == 1) << c.id;

    // Help "About" shows the box again; closing the window writes the data.
    frame->commandAction(ID_APP_ABOUT)->trigger();
    EXPECT_EQ(aboutShown, 2);
    // close returns true when the window accepts it; the company and order data files must then
    // exist under the root.
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/Company/QELComp.dat")));
    EXPECT_TRUE(QFileInfo::exists(root() + QStringLiteral("/Order/QELOrd.dat")));
}

TEST_F(MainWindow, UpdateCheckAndToolsRunFromTheirCommands) {
    test::RecordedPrograms programs;
    // With the update site variable unset, the start-up check says nothing and the menu command
    // says no site is set.
    qunsetenv("QEL2022_UPDATE_SITE");
    CQEL2022App app(options());
    ASSERT_TRUE(app.initInstance());
    CMainFrame* frame = app.mainFrame();
    timers.fireAll();  // the start-up check: no site, nothing said
    EXPECT_TRUE(messages.shown.isEmpty());
    frame->commandAction(ID_DATABASE_UPDATECHECK)->trigger();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("No update site is set.!!!")});
    frame->commandAction(ID_TOOLS_EXCELREPORT)->trigger();  // nothing in it yet: shown all the same
    EXPECT_EQ(programs.opened, QStringList{root() + QStringLiteral("/Excel/")});
    // Opening the Excel folder adds no message, so the update check's is still the only one.
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(frame->close());
}

namespace {
// Runs work as the blocking waiter does, something done on the window's
// thread (the main window asked to close, a command triggered) once while
// the first work runs.
class DuringWork : public platform::WorkWaiter {
public:
    // Installs itself as the global waiter and keeps the previous one, which the destructor puts
    // back, so it acts only within its scope.
    DuringWork(std::function<void()> act, test::SteppedWork& work) : m_act(std::move(act)), m_work(work) {
        m_old = platform::setWorkWaiter(this);
    }
    ~DuringWork() override { platform::setWorkWaiter(m_old); }
    // Only for the first task: it is started, the act runs on the test's thread, one step of the
    // stepped work is released so it can finish, and the call then blocks until the task ends.
    void run(platform::LongTask& task) override {
        task.start();
        if (!m_done) {
            m_done = true;
            m_act();
            m_work.release(1);
        }
        task.waitBlocking();
    }

private:
    std::function<void()> m_act;
    test::SteppedWork& m_work;
    bool m_done = false;
    platform::WorkWaiter* m_old;
};
}  // namespace

// A close during work asks first: No goes on with the work and the program;
// Yes cancels the work, waits for its end and then closes as any close does,
// every file written.
TEST_F(MainWindow, CloseDuringWorkAsksWhetherToCancelAndQuit) {
    // Both ways of closing with both answers, each round on a fresh app.
    for (const bool exitCommand : {true, false})
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(exitCommand ? "File > Exit" : "the window's close") + (yes ? ", Yes" : ", No"));
            CQEL2022App app(options());
            ASSERT_TRUE(app.initInstance());
            CMainFrame* frame = app.mainFrame();
            messages.shown.clear();
            // The next message box is answered with the chosen button.
            messages.answer(yes ? platform::MsgResult::Yes : platform::MsgResult::No);
            // Resets the documents' write counters so the sum below counts only this round's
            // writes.
            test::TestDoc::writes = {};
            test::SteppedWork work(1);
            bool cancelled = false;
            {
                DuringWork waiter(
                    [&] {
                        if (exitCommand)
                            frame->commandAction(ID_APP_EXIT)->trigger();
                        else
                            frame->close();
                    },
                    work);
                try {
                    // runLongWork throws WorkCancelled when the close during the work is answered
                    // Yes.
                    platform::runLongWork(QStringLiteral("Building the report..."), [&] { work.run(); });
                } catch (const platform::WorkCancelled&) {
                    cancelled = true;
                }
                EXPECT_TRUE(frame->isVisible()) << "not while the work runs";
                // Processing events here lets a close queued during the work take place before the
                // checks below.
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Work is still running.\nCancel it and quit ?")});
            EXPECT_EQ(cancelled, yes);
            EXPECT_EQ(frame->isVisible(), !yes);
            // Sums the writes of every test document; any positive total shows the close saved
            // data.
            const int written = std::accumulate(test::TestDoc::writes.begin(), test::TestDoc::writes.end(), 0);
            if (yes) {
                EXPECT_GT(written, 0) << "the data is written at the close";
            } else {
                EXPECT_EQ(written, 0);
                // After No the program goes on, so the test closes the window itself.
                EXPECT_TRUE(frame->close());
            }
        }
}

// A command reached while work runs (as an accessibility action reaches it,
// past the wait's input filter) does nothing, then or after the work;
// once the work has ended it runs again.
TEST_F(MainWindow, CommandsTriggeredDuringWorkDoNothing) {
    CQEL2022App app(options());
    ASSERT_TRUE(app.initInstance());
    CMainFrame* frame = app.mainFrame();
    // The start-up timers are fired first so that what they do is out of the way.
    timers.fireAll();
    QStringList dialogs;
    onDialog = [&](QDialog& dlg) {
        dialogs << dlg.objectName();
        // Every other dialog is refused at once; its recorded name is the sign that it opened.
        return int(QDialog::Rejected);
    };
    const struct {
        const char* name;
        std::function<QAction*()> action;
        std::function<bool()> happened;
    } cases[] = {
        {"Help > About", [&] { return frame->commandAction(ID_APP_ABOUT); }, [&] { return aboutShown > 1; }},
        {"the update check", [&] { return frame->commandAction(ID_DATABASE_UPDATECHECK); },
         [&] { return !messages.shown.isEmpty(); }},
        {"Ctrl+N", [&] { return frame->findChild<QAction*>(QStringLiteral("newReportAction")); },
         [&] { return !dialogs.isEmpty(); }},
    };
    qunsetenv("QEL2022_UPDATE_SITE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // aboutShown goes back to 1, its count after start-up, so happened() looks only for a
        // further About box.
        aboutShown = 1;
        messages.shown.clear();
        dialogs.clear();
        QAction* action = c.action();
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        test::SteppedWork work(1);
        bool during = true;
        {
            DuringWork waiter(
                [&] {
                    action->trigger();
                    // Checked inside the act, while the work is still running.
                    during = c.happened();
                },
                work);
            platform::runLongWork(QStringLiteral("Building the report..."), [&] { work.run(); });
        }
        // Posted events are delivered before the checks, so a command queued during the work would
        // show up here.
        QCoreApplication::processEvents();
        EXPECT_FALSE(during);
        EXPECT_FALSE(c.happened()) << "not carried out after the work either";
        // With no work running, the same action must now have its effect.
        action->trigger();
        EXPECT_TRUE(c.happened()) << "runs once no work runs";
    }
    EXPECT_TRUE(frame->close());
}

TEST_F(MainWindow, AboutBoxClosesOnlyWithOk) {
    // Only the first 17 characters, the length of the expected stamp, are compared.
    EXPECT_EQ(CAboutDlg::versionText().left(17), QStringLiteral("QEL2022v12Mar2022"));
    bool stayedOpen = false;
    // Escape and close are both tried on the shown box; it must stay visible with no result, and
    // the fixture's OK then closes it.
    onAbout = [&](QDialog& dlg) {
        dlg.show();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &esc);
        dlg.close();
        stayedOpen = dlg.isVisible() && dlg.result() == QDialog::Rejected;
    };
    CQEL2022App app(options());
    ASSERT_TRUE(app.initInstance());
    EXPECT_TRUE(stayedOpen);
    // Each refused way of closing shows the same prompt, so the first two messages are that
    // prompt.
    EXPECT_EQ(messages.shown.mid(0, 2), (QStringList{QStringLiteral("Please press OK to proceed.!!"),
                                                     QStringLiteral("Please press OK to proceed.!!")}));
    app.mainFrame()->close();
}

TEST_F(MainWindow, SecondCopyIsRefusedAndTouchesNoFile) {
    CQEL2022App first(options());
    ASSERT_TRUE(first.initInstance());
    // Saving and finishing the first app's backup leaves nothing still being written when the
    // snapshot is taken.
    first.mainFrame()->workspace().saveOpenDocuments();
    first.mainFrame()->workspace().finishStartUpBackup();  // its own backup, finished in the background
    const auto before = test::snapshot(root());
    messages.shown.clear();
    aboutShown = 0;
    {
        // The second app has the same instance name, so initInstance refuses it before showing
        // anything.
        CQEL2022App second(options());
        EXPECT_FALSE(second.initInstance());
        EXPECT_FALSE(second.mainFrame()->isVisible());
    }
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("QEL2022 Already Open!!!")});
    EXPECT_EQ(aboutShown, 0);
    // Timers are fired after the refusal, so any file work they would start shows up in the second
    // snapshot.
    timers.fireAll();
    EXPECT_EQ(test::snapshot(root()), before);
    first.mainFrame()->close();
}

// A newer order file at start-up: its message, then the program's own end
// with 18 and nothing left behind: the lock released, the start-up backup
// finished under its name, the file as it was.
TEST_F(MainWindow, NewerOrderFileEndsTheProgramWith18AndReleasesAll) {
    const shell::DataFolders folders = shell::DataFolders::under(root());
    const QString orderFile = folders.order + QLatin1String(dataFileName(DataFileKind::Order));
    QDir().mkpath(folders.order);
    // Eight bytes the program is expected to read as an order file of a newer version and to leave
    // unchanged.
    const QByteArray newer("\x63\0\0\0\0\0\0\0", 8);
    test::writeAll(orderFile, newer);
    // runProgram runs start-up to the end and returns the exit code; the empty documents field
    // means the real documents.
    EXPECT_EQ(runProgram({root(), instanceName, {}}), 18);
    EXPECT_EQ(aboutShown, 1);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Order Version 99 Incompatible!!!")});
    // The lock file beside the order file must be gone after the exit.
    EXPECT_FALSE(QFile::exists(orders::OrderFileLock::lockPath(orderFile)));
    EXPECT_EQ(test::readAll(orderFile), newer);
    // Hidden files are listed too, so a leftover temporary copy would raise the count above one.
    const QStringList backups = QDir(folders.backup).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(backups.size(), 1) << backups.join(' ').toStdString();
    EXPECT_TRUE(backups[0].endsWith(QStringLiteral(".dat"))) << backups[0].toStdString();
    EXPECT_EQ(test::readAll(folders.backup + backups[0]), newer);
}

TEST_F(MainWindow, ReportCommandsOpenMaximisedChildrenThroughOneFunction) {
    CQEL2022App app(options());
    ASSERT_TRUE(app.initInstance());
    CMainFrame* frame = app.mainFrame();
    // A report with a registered view is there from the start; the others
    // (the first still without one, if any) wait for one.
    EXPECT_TRUE(frame->commandAction(ID_REPORT_QUOTATIONREPORT)->isEnabled());
    // The first report kind without a view, or 0 when every kind has one.
    int waiting = 0;
    for (const ReportKind& k : reportKinds())
        if (!waiting && !reportAvailable(k.command)) waiting = k.command;
    if (waiting) {
        EXPECT_FALSE(frame->commandAction(waiting)->isEnabled());
    }
    QStringList opened;
    // With an opener set, any report kind can open, so a command that waited becomes enabled.
    app.setReportOpener([&](const ReportKind& kind) -> QWidget* {
        opened << QLatin1String(kind.name);
        return new QLabel(QLatin1String(kind.name));
    });
    if (waiting) {
        EXPECT_TRUE(frame->commandAction(waiting)->isEnabled());
    }
    EXPECT_TRUE(frame->splashWindow()->isVisible());

    frame->commandAction(ID_REPORT_QUOTATIONREPORT)->trigger();
    frame->commandAction(ID_REPORTS_WORKORDERSUMMARY)->trigger();  // in no menu, still routed
    EXPECT_EQ(opened, (QStringList{QStringLiteral("quotation"), QStringLiteral("wosummary")}));
    const auto subs = frame->mdiArea()->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    // The newest report window is maximised, and while reports are open both toolbars and the
    // splash picture are hidden.
    EXPECT_TRUE(subs.last()->isMaximized());
    EXPECT_TRUE(frame->mainToolBar()->isHidden());
    EXPECT_TRUE(frame->reportToolBar()->isHidden());
    EXPECT_FALSE(frame->splashWindow()->isVisible());

    // One report closes: the toolbars and the picture come back, the title follows.
    subs.first()->close();
    // A closed subwindow is deleted later; delivering DeferredDelete now makes the list shrink
    // before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(frame->mainToolBar()->isHidden());
    EXPECT_FALSE(frame->reportToolBar()->isHidden());
    EXPECT_TRUE(frame->splashWindow()->isVisible());
    // The title is cleared and the restore-title timer fired by hand; the title then comes back as
    // the workspace's general title.
    frame->setWindowTitle(QString());
    EXPECT_TRUE(timers.fire(frame->workspace().timerOwner(), IDT_RESTORE_TITLE));
    EXPECT_EQ(frame->windowTitle(), frame->workspace().generalTitle());
    frame->close();
}

// The quotation's material commands open the order's own lists in the
// running program.
TEST_F(MainWindow, QuotationMaterialCommandsOpenTheOrdersMaterialLists) {
    QString error;
    // Writes a sample data set so the real documents hold an order to report on.
    ASSERT_TRUE(sample::writeSampleDataSet(root(), &error)) << error.toStdString();
    QStringList shown;
    onDialog = [&](QDialog& d) {
        shown << d.objectName();
        return test::pressOk(d);
    };
    {
        CQEL2022App app(CMainFrame::Options{root(), instanceName, {}});  // the real documents
        ASSERT_TRUE(app.initInstance());
        CMainFrame* frame = app.mainFrame();
        // Selects the sample order first so the quotation is built for it.
        frame->workspace().setCurrentOrderKey(sample::kOrderNumber);
        frame->commandAction(ID_REPORT_QUOTATIONREPORT)->trigger();
        QCoreApplication::processEvents();
        auto* view = frame->mdiArea()->findChild<CQuotationView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(QLatin1Char('|')).toStdString();
        for (ReportCommand c : {ReportCommand::UpdateMaterials, ReportCommand::AddMaterials, ReportCommand::AddExtMaterials})
            EXPECT_TRUE(view->action(c)->isEnabled());
        shown.clear();
        view->action(ReportCommand::AddExtMaterials)->trigger();
        view->action(ReportCommand::AddMaterials)->trigger();
        // Dialogs open in trigger order; only the first two names are compared.
        EXPECT_EQ(shown.mid(0, 2), (QStringList{QStringLiteral("externalMaterialDlg"), QStringLiteral("additionalMaterialDlg")}));
        frame->close();
    }
}

// The long work started, in order with the dialogs.
class RecordedProgress : public platform::WorkWaiter {
public:
    // Records each task's label before starting it and then blocks, so the event list shows
    // dialogs and long work in the order they happened.
    explicit RecordedProgress(QStringList& events) : m_events(events) { m_old = platform::setWorkWaiter(this); }
    ~RecordedProgress() override { platform::setWorkWaiter(m_old); }
    void run(platform::LongTask& task) override {
        m_events << QStringLiteral("started ") + task.label();
        task.start();
        task.waitBlocking();
    }

private:
    QStringList& m_events;
    platform::WorkWaiter* m_old;
};

// The title names the order loaded; File's Print, Print Preview and Print
// Setup are enabled while a report window is up and act on it; the report's
// parameter dialog is gone before its build starts.
TEST_F(MainWindow, PrintCommandsActOnTheActiveReportAndTheTitleNamesTheOrder) {
    QString error;
    ASSERT_TRUE(sample::writeSampleDataSet(root(), &error)) << error.toStdString();
    QStringList events;
    RecordedProgress progress(events);
    onDialog = [&](QDialog& d) {
        events << QStringLiteral("dialog ") + d.objectName();
        // The preview dialog is refused so the test can go on; every other dialog is confirmed
        // with OK.
        if (d.objectName() == QLatin1String("printPreviewDialog")) return int(QDialog::Rejected);
        return test::pressOk(d);
    };
    CQEL2022App app(CMainFrame::Options{root(), instanceName, {}});
    ASSERT_TRUE(app.initInstance());
    CMainFrame* frame = app.mainFrame();
    // No order is loaded at start, so the title names none.
    EXPECT_FALSE(frame->windowTitle().contains(QStringLiteral("Order No")));
    const int printIds[] = {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP};
    for (int id : printIds) EXPECT_FALSE(frame->commandAction(id)->isEnabled()) << id;

    frame->commandAction(ID_ORDERS_LOADWORKORDER)->trigger();  // OK on the first row
    EXPECT_EQ(frame->workspace().currentOrderKey(), sample::kOrderNumber);
    EXPECT_TRUE(frame->windowTitle().endsWith(
        QStringLiteral(" - Order No : %1 - Customer : %2").arg(sample::kOrderNumber, sample::kCustomerName)))
        << frame->windowTitle().toStdString();

    events.clear();
    frame->commandAction(ID_REPORT_QUOTATIONREPORT)->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(frame->mdiArea()->findChild<CQuotationView*>(), nullptr);
    // The parameter dialog must come first and the build second.
    ASSERT_GE(events.size(), 2);
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("dialog "))) << events.join('|').toStdString();
    EXPECT_EQ(events[1], QStringLiteral("started Building the report..."));
    for (int id : printIds) EXPECT_TRUE(frame->commandAction(id)->isEnabled()) << id;

    events.clear();
    frame->commandAction(ID_FILE_PRINT_PREVIEW)->trigger();
    // The preview opens at once on its first pages and counts the rest as it shows them.
    EXPECT_EQ(events, (QStringList{QStringLiteral("dialog printPreviewDialog")}));
    // One Ctrl+P: the frame's, which reaches the report.
    EXPECT_EQ(frame->commandAction(ID_FILE_PRINT)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    // The report's own Print action carries no shortcut, so Ctrl+P is not claimed twice.
    EXPECT_TRUE(frame->mdiArea()->findChild<CQuotationView*>()->action(ReportCommand::Print)->shortcut().isEmpty());

    // Once the only report window is deleted, the print commands are disabled again.
    frame->mdiArea()->subWindowList().first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int id : printIds) EXPECT_FALSE(frame->commandAction(id)->isEnabled()) << id;
    frame->close();
}

// A report view builds its report only once its window is up.
class FirstUpdateProbe : public QLabel, public OpenedWhenShown {
    Q_OBJECT
public:
    bool opened = false;
    bool shownWhenOpened = false;
    // Records whether the widget was already shown inside a parent when open was called.
    void open() override {
        opened = true;
        shownWhenOpened = isVisible() && parentWidget() != nullptr;
    }
};

TEST_F(MainWindow, ReportViewOpensAfterItsWindowIsUp) {
    CQEL2022App app(options());
    ASSERT_TRUE(app.initInstance());
    FirstUpdateProbe* probe = nullptr;
    // The opener returns the probe, which implements OpenedWhenShown, so the frame calls open
    // after showing its window.
    app.setReportOpener([&](const ReportKind&) -> QWidget* { return probe = new FirstUpdateProbe; });
    app.mainFrame()->commandAction(ID_REPORT_QUOTATIONREPORT)->trigger();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->opened);
    EXPECT_TRUE(probe->shownWhenOpened);
    app.mainFrame()->close();
}

// The table of report kinds makes the Reports menu, the "New" list,
// qelreport's kinds and the report windows: all four list the same kinds.
TEST_F(MainWindow, MenuNewListQelreportAndWindowsListTheSameReportKinds) {
    CQEL2022App app(options());
    ASSERT_TRUE(app.initInstance());
    CMainFrame* frame = app.mainFrame();

    std::set<int> all;
    std::set<int> onMenu;
    QStringList names;
    for (const ReportKind& k : reportKinds()) {
        // insert returns false in its second member for a command already in the set.
        EXPECT_TRUE(all.insert(k.command).second) << "command written twice: " << k.command;
        if (k.inMenu) onMenu.insert(k.command);
        EXPECT_FALSE(names.contains(QLatin1String(k.name))) << k.name;
        names << QLatin1String(k.name);
        // Its command carries its title.
        ASSERT_NE(findCommand(k.command), nullptr) << k.command;
        EXPECT_STREQ(findCommand(k.command)->text, k.title);
    }

    QMenu* reportsMenu = nullptr;
    for (QAction* a : frame->menuBar()->actions())
        if (a->menu() && a->menu()->title() == QLatin1String("&Reports")) reportsMenu = a->menu();
    ASSERT_NE(reportsMenu, nullptr);
    const std::vector<int> menuIds = idsOf(reportsMenu->actions());
    // Comparing as sets and by size together catches both missing and repeated menu entries.
    EXPECT_EQ(std::set<int>(menuIds.begin(), menuIds.end()), onMenu);
    EXPECT_EQ(menuIds.size(), onMenu.size());

    std::set<int> listed;
    onDialog = [&](QDialog& d) {
        auto* list = test::child<QListWidget>(d, "reportKindList");
        for (int i = 0; i < list->count(); ++i) {
            // Each list row carries its command id as UserRole data, and its text must be the
            // kind's title.
            const int command = list->item(i)->data(Qt::UserRole).toInt();
            listed.insert(command);
            EXPECT_EQ(list->item(i)->text(), QLatin1String(findReportKind(command)->title));
        }
        return test::pressCancel(d);
    };
    frame->findChild<QAction*>(QStringLiteral("newReportAction"))->trigger();
    EXPECT_EQ(listed, all);

    // Every kind now has a view, so each view can be made and each command is enabled.
    WorkspaceReportHost host(frame->workspace());
    for (const ReportKind& k : reportKinds()) {
        EXPECT_TRUE(reportAvailable(k.command)) << k.name;
        std::unique_ptr<CReportView> view(makeReportView(k.command, host));
        EXPECT_NE(view, nullptr) << k.name;
        EXPECT_TRUE(frame->commandAction(k.command)->isEnabled()) << k.name;
    }

    QProcess qelreport;
    // QEL_REPORT holds the path of qelreport; run with no arguments it prints its usage to
    // standard error.
    qelreport.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), {});
    ASSERT_TRUE(qelreport.waitForFinished(60000));
    const QString usage = QString::fromLocal8Bit(qelreport.readAllStandardError());
    const qsizetype at = usage.indexOf(QStringLiteral("(KIND: "));
    ASSERT_GE(at, 0) << usage.toStdString();
    // Takes the text after the 7-character "(KIND: " up to the closing parenthesis, a
    // comma-separated list in table order.
    const QString kinds = usage.mid(at + 7).section(QLatin1Char(')'), 0, 0);
    EXPECT_EQ(kinds.split(QStringLiteral(", ")), names);
    frame->close();
}

// Ctrl+N lists every report kind by its title and opens the chosen one,
// the summary work order included (no menu sends it).
TEST_F(MainWindow, NewChoosesAnyReportKind) {
    CQEL2022App app(options());
    ASSERT_TRUE(app.initInstance());
    QStringList opened;
    app.setReportOpener([&](const ReportKind& kind) -> QWidget* {
        opened << QLatin1String(kind.name);
        return new QLabel(QLatin1String(kind.name));
    });
    QAction* action = app.mainFrame()->findChild<QAction*>(QStringLiteral("newReportAction"));
    ASSERT_NE(action, nullptr);
    // Ctrl+N is the platform's standard New key sequence.
    EXPECT_EQ(action->shortcut(), QKeySequence(QKeySequence::New));
    QStringList listed;
    {
        test::ModalScript script([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), "CNewReportDlg");
            auto* list = test::child<QListWidget>(d, "reportKindList");
            for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
            // The Work Order Summary row is chosen by its title.
            list->setCurrentRow(int(listed.indexOf(QStringLiteral("Work Order Summary"))));
            return test::pressOk(d);
        });
        action->trigger();
    }
    // The list has one row per report kind.
    EXPECT_EQ(listed.size(), qsizetype(reportKinds().size()));
    EXPECT_TRUE(listed.contains(QStringLiteral("Quotation Report")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("wosummary")});
    {
        test::ModalScript script([](QDialog& d) { return test::pressCancel(d); });
        action->trigger();
    }
    // Cancel opens nothing, so opened still has one entry.
    EXPECT_EQ(opened.size(), 1);
    app.mainFrame()->close();
}

}  // namespace
}  // namespace qel::app::ui

#include "MainFrameTest.moc"
