#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qel::app {

class CDataWorkspace;

// A value of this program's profile settings; invalid when unset.
QVariant profileValue(const QString& key);

// What a tool starts: the profile setting (a list, or one text split into
// the program and its arguments without a shell), else the first of the
// candidates found on the PATH. Empty when there is neither.
QStringList toolCommand(const QString& settingKey, const QStringList& candidates);

// Tools "&Calculator" and "&NotePad": the desktop's calculator and text
// editor, started detached; a message names the setting when none is found.
bool runCalculator();
bool runTextEditor();
// Tools "E&xcel Report": the Excel folder of the data root in use, shown in
// the desktop's file manager whatever it holds; a message says why when it
// is missing or cannot be shown.
bool openExcelFolder(const CDataWorkspace& ws);

}  // namespace qel::app
