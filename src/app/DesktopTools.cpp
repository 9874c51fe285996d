/*
 * Starts desktop helper programs and shows the workspace's Excel folder in a file manager.
 * toolCommand picks a program from a settings value, or else the first candidate found on the
 * search path; startTool runs it detached. Every failure shows a warning and returns false, so
 * callers only need the result.
 */
#include "app/DesktopTools.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include "app/DataWorkspace.h"
#include "platform/Services.h"

namespace qel::app {

namespace {

// Two refusals: no command could be found (the caller's missing text), or the program would not
// start (its path or name is named).
bool startTool(const QString& settingKey, const QStringList& candidates, const char* missing) {
    const QStringList command = toolCommand(settingKey, candidates);
    if (command.isEmpty()) {
        platform::messageBox(QLatin1String(missing), platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return false;
    }
    if (!platform::programs().startDetached(command.front(), command.mid(1))) {
        platform::messageBox(QStringLiteral("Cannot start %1.!!!").arg(command.front()), platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace

QVariant profileValue(const QString& key) { return QSettings().value(key); }

QStringList toolCommand(const QString& settingKey, const QStringList& candidates) {
    const QVariant set = profileValue(settingKey);
    QStringList command;
    // A list setting is taken word for word; any other stored value is split like a command line,
    // e.g. "xterm -e bc" gives {"xterm", "-e", "bc"}.
    if (set.typeId() == QMetaType::QStringList)
        command = set.toStringList();
    else if (set.isValid())
        command = QProcess::splitCommand(set.toString());
    // A setting that yields no program name falls through to the candidates rather than starting
    // nothing.
    if (!command.isEmpty() && !command.front().isEmpty()) return command;
    // Candidates are tried in order; the first one found is returned as its full path alone, with
    // no arguments.
    for (const QString& name : candidates) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty()) return {found};
    }
    return {};
}

bool runCalculator() {
    return startTool(QStringLiteral("Calculator"),
                     {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                      QStringLiteral("mate-calc"), QStringLiteral("xcalc")},
                     "No calculator program found (setting Calculator).!!!");
}

bool runTextEditor() {
    return startTool(QStringLiteral("TextEditor"),
                     {QStringLiteral("gedit"), QStringLiteral("gnome-text-editor"), QStringLiteral("kate"),
                      QStringLiteral("mousepad"), QStringLiteral("xed"), QStringLiteral("pluma")},
                     "No text editor found (setting TextEditor).!!!");
}

bool openExcelFolder(const CDataWorkspace& ws) {
    const QString folder = ws.folders().excel;
    const auto refuse = [](const QString& text) {
        platform::messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return false;
    };
    const QDir dir(folder);
    // The folder is not made here; only the next start or "Browse" makes it.
    if (!dir.exists())
        return refuse(QStringLiteral("The Excel folder %1 is missing.!!!\n\nIt is made again at the next start "
                                     "(or by \"Browse\").")
                          .arg(QDir::toNativeSeparators(folder)));
    // An empty folder is shown too: it is where the reports will go.
    // The path is the message's last words, selectable, for a file manager the user finds.
    if (!platform::programs().openFolder(folder))
        return refuse(QStringLiteral("No program to open folders was found; the Excel folder is %1.")
                          .arg(QDir::toNativeSeparators(folder)));
    return true;
}

}  // namespace qel::app
