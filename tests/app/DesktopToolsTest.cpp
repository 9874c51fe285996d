// The tools: programs from the profile or the PATH, started through the
// program seam without a shell; the Excel folder of the data root in use.
#include <QDir>
#include <functional>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "app/DataWorkspace.h"
#include "app/DesktopTools.h"
#include "support/Seams.h"

namespace qel::test {
namespace {

// Points PATH at a fresh bin folder in a temporary directory, so only scripts a test writes there
// can be found by name. It also clears both tool settings before and after each test, so no
// profile value leaks from one test into the next.
class DesktopTools : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // The old PATH is kept so TearDown can put it back; a test that needs ordinary commands
        // such as mv restores it itself.
        oldPath = qgetenv("PATH");
        bin = tmp.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        // From here on PATH holds only the test folder, so a tool not written there really is
        // absent.
        qputenv("PATH", QFile::encodeName(bin));
        clearSettings();
    }
    void TearDown() override {
        qputenv("PATH", oldPath);
        clearSettings();
    }
    // Removes both keys the tools read; with a key absent, the PATH search decides which program
    // runs.
    static void clearSettings() {
        QSettings s;
        s.remove(QStringLiteral("Calculator"));
        s.remove(QStringLiteral("TextEditor"));
    }
    // An executable script on the test PATH.
    QString program(const QString& name, const QByteArray& body = "#!/bin/sh\nexit 0\n") {
        // The script is written and made executable by its owner only, which is enough both for
        // the PATH lookup and for starting it.
        const QString path = bin + QLatin1Char('/') + name;
        writeAll(path, body);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir tmp;
    QByteArray oldPath;
    QString bin;
    // Collects the messages shown instead of displaying them; each test reads its shown list.
    ScriptedMessages messages;
};

TEST_F(DesktopTools, FirstProgramOnThePathFromTheList) {
    RecordedPrograms programs;
    // xcalc exists too, yet kcalc is expected, so kcalc must come before it among the candidates
    // searched, whatever order the files were made in.
    program(QStringLiteral("xcalc"));
    const QString kcalc = program(QStringLiteral("kcalc"));
    const QString pluma = program(QStringLiteral("pluma"));
    EXPECT_TRUE(app::runCalculator());
    EXPECT_TRUE(app::runTextEditor());
    ASSERT_EQ(programs.started.size(), 2u);
    // Each started program is recorded as its argument list, here just the full path found on
    // PATH.
    EXPECT_EQ(programs.started[0], QStringList{kcalc});
    EXPECT_EQ(programs.started[1], QStringList{pluma});
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DesktopTools, SettingsWinAndCarryArguments) {
    RecordedPrograms programs;
    // A calculator is on PATH, yet the setting's program is the one expected, so a setting takes
    // precedence over the search.
    program(QStringLiteral("gnome-calculator"));
    // A list setting is used item by item: the first is the program, the rest are its arguments.
    QSettings().setValue(QStringLiteral("Calculator"), QStringList{QStringLiteral("/opt/calc/bin/calc"),
                                                                   QStringLiteral("--mode=scientific")});
    // A single string setting is split into words, and the double quotes keep the path with a
    // space as one word.
    QSettings().setValue(QStringLiteral("TextEditor"), QStringLiteral("\"/opt/my editor/edit\" --new-window; rm -rf"));
    EXPECT_TRUE(app::runCalculator());
    EXPECT_TRUE(app::runTextEditor());
    ASSERT_EQ(programs.started.size(), 2u);
    EXPECT_EQ(programs.started[0], (QStringList{"/opt/calc/bin/calc", "--mode=scientific"}));
    // Split into words, never handed to a shell: ";" is only a character.
    EXPECT_EQ(programs.started[1], (QStringList{"/opt/my editor/edit", "--new-window;", "rm", "-rf"}));
}

TEST_F(DesktopTools, NothingFoundNamesTheSetting) {
    RecordedPrograms programs;
    // With no settings and nothing usable on PATH, each tool returns false, starts nothing and
    // shows one message naming the setting to fill in.
    EXPECT_FALSE(app::runCalculator());
    EXPECT_FALSE(app::runTextEditor());
    EXPECT_TRUE(programs.started.empty());
    EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("No calculator program found (setting Calculator).!!!"),
                                           QStringLiteral("No text editor found (setting TextEditor).!!!")}));
}

TEST_F(DesktopTools, ExcelFolderOfTheRootInUse) {
    RecordedPrograms programs;
    ManualTimers timers;
    ScriptedPickers pickers;
    app::CDataWorkspace ws(tmp.filePath(QStringLiteral("first")));
    ASSERT_TRUE(ws.checkAndCreateFolders());
    const QString second = tmp.filePath(QStringLiteral("second root"));
    // The scripted picker answers the folder dialog that browse opens, moving the workspace to the
    // second root.
    pickers.answers.push_back(second);
    ASSERT_TRUE(ws.browse());
    // The expected path is built from the second root and keeps its trailing slash, so opening the
    // first root's folder would fail the comparison.
    const QString excel = second + QStringLiteral("/Excel/");
    writeAll(excel + QStringLiteral("Ord_17_Smith.xlsx"), "PK");
    EXPECT_TRUE(app::openExcelFolder(ws));
    EXPECT_EQ(programs.opened, QStringList{excel});
    EXPECT_TRUE(messages.shown.isEmpty());
    ws.close();
}

// An empty folder is opened (it shows where the reports will go); one that
// is missing or cannot be shown is a message saying so.
TEST_F(DesktopTools, ExcelFolderOpensWhateverItHoldsOrSaysWhyNot) {
    // The workspace's timers fire only when the test fires them.
    ManualTimers timers;
    app::CDataWorkspace ws(tmp.filePath(QStringLiteral("root")));
    ASSERT_TRUE(ws.checkAndCreateFolders());
    const QString excel = ws.folders().excel;
    // Messages show the folder with the platform's separators, while the opener is asked with the
    // path exactly as the workspace holds it.
    const QString shown = QDir::toNativeSeparators(excel);
    const struct {
        const char* name;
        std::function<void(RecordedPrograms&)> setUp;
        QString message;  // empty: opened
        bool asked;       // the file manager was asked to show it
    } cases[] = {
        {"empty", [](RecordedPrograms&) {}, QString(), true},
        {"no file manager",
         [&](RecordedPrograms& p) {
             writeAll(excel + QStringLiteral("Ord_17_Smith.xlsx"), "PK");
             p.folderOpens = false;
         },
         QStringLiteral("No program to open folders was found; the Excel folder is %1.").arg(shown),
         true},
        {"holding a report", [](RecordedPrograms&) {}, QString(), true},
        {"missing", [&](RecordedPrograms&) { QDir(excel).removeRecursively(); },
         QStringLiteral("The Excel folder %1 is missing.!!!\n\nIt is made again at the next start (or by \"Browse\").")
             .arg(shown),
         false},
    };
    // Cases run in order on one workspace: the report written by "no file manager" is still there
    // for "holding a report", and "missing" comes last because it deletes the folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so folderOpens starts at its default and opened holds
        // only this case's request.
        RecordedPrograms programs;
        messages.shown.clear();
        c.setUp(programs);
        // Success is expected exactly when the case expects no message.
        EXPECT_EQ(app::openExcelFolder(ws), c.message.isEmpty());
        EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(programs.opened, c.asked ? QStringList{excel} : QStringList());
    }
    ws.close();
}

// The real opener: xdg-open's exit status decides, as a desktop without a
// file manager makes it fail after it has started.
TEST_F(DesktopTools, ExcelFolderByTheDesktopOpenerItsExitStatusDecides) {
    ManualTimers timers;
    app::CDataWorkspace ws(tmp.filePath(QStringLiteral("root")));
    ASSERT_TRUE(ws.checkAndCreateFolders());
    const QString missing = QStringLiteral("No program to open folders was found; the Excel folder is %1.")
                                .arg(QDir::toNativeSeparators(ws.folders().excel));
    const struct {
        const char* name;
        QByteArray opener;  // empty: none on the PATH
        bool opens;
    } cases[] = {
        {"an opener that finds a file manager", "#!/bin/sh\nexit 0\n", true},
        {"an opener that finds none", "#!/bin/sh\necho 'no method available for opening' >&2\nexit 3\n", false},
        {"no opener", QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's opener is removed first, so "no opener" really finds none on PATH.
        QFile::remove(bin + QStringLiteral("/xdg-open"));
        if (!c.opener.isEmpty()) program(QStringLiteral("xdg-open"), c.opener);
        messages.shown.clear();
        EXPECT_EQ(app::openExcelFolder(ws), c.opens);
        // An opener that exits with a non-zero status gives the same message as having no opener
        // at all.
        EXPECT_EQ(messages.shown, c.opens ? QStringList() : QStringList{missing});
    }
    ws.close();
}

TEST_F(DesktopTools, RealStartPassesAFolderWithSpacesAsOneArgument) {
    const QString out = tmp.filePath(QStringLiteral("args.txt"));
    // The script writes each argument on its own line to a .part file and then renames it, so the
    // poll below never reads a half-written file.
    const QString script = program(QStringLiteral("record-args"),
                                   "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                       QFile::encodeName(out) + ".part\"\nmv \"" + QFile::encodeName(out) +
                                       ".part\" \"" + QFile::encodeName(out) + "\"\n");
    // The folder name has a space and a semicolon; arriving as one line shows it was passed as one
    // argument and no shell ran the echo.
    const QString folder = tmp.filePath(QStringLiteral("Order Folder; echo hacked"));
    QSettings().setValue(QStringLiteral("TextEditor"), QStringList{script, folder});
    // The setting names the script by full path, so no search is needed and the real PATH can come
    // back for mv.
    qputenv("PATH", oldPath);  // the script needs mv
    ASSERT_TRUE(app::runTextEditor());
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(out) && t.elapsed() < 10000) QThread::msleep(20);
    EXPECT_EQ(readAll(out), folder.toUtf8() + '\n');
}

}  // namespace
}  // namespace qel::test
