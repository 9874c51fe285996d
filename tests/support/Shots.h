#pragma once
// Pictures of windows for a person to look at: saved only when QEL_SHOT_DIR
// names a folder (a run under a real display); otherwise nothing happens,
// so no test depends on them.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QWidget>

#include "platform/ui/WidgetServices.h"

namespace qel::test {

inline QString shotFolder() { return QString::fromLocal8Bit(qgetenv("QEL_SHOT_DIR")); }

// The widget as it stands, shown first when it is not yet.
inline void saveShot(QWidget& w, const char* name) {
    const QString folder = shotFolder();
    if (folder.isEmpty()) return;
    if (!w.isVisible()) w.show();
    QApplication::processEvents();
    w.grab().save(QDir(folder).filePath(QLatin1String(name)));
}

// A message as the program's message boxes show it (plain text, OK).
inline void saveMessageShot(const QString& text, const char* name,
                            QMessageBox::Icon icon = QMessageBox::NoIcon) {
    if (shotFolder().isEmpty()) return;
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(QStringLiteral("QEL2022"));
    box.setIcon(icon);
    box.setStandardButtons(QMessageBox::Ok);
    platform::keepWordsWhole(box);
    saveShot(box, name);
}

}  // namespace qel::test
