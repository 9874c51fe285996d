/*
 * Checks names taken from data files and turns them into paths inside a given folder, and copies
 * one file over another as a single atomic write. fileInFolder and pictureFile return an empty
 * path for any name that isBareFileName refuses.
 */
#include "data/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include "platform/AtomicFile.h"

namespace qel {

bool isBareFileName(const QString& name) {
    // Any name containing "..", even inside as in "a..b", is refused.
    if (name.isEmpty() || name.contains(QLatin1String(".."))) return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    // A lone "." passes the character scan, so it is refused here.
    return name != QLatin1String(".");
}

QString fileInFolder(const QString& folder, const QString& name) {
    if (!isBareFileName(name)) return {};
    return QDir(folder).filePath(name);
}

QString pictureFile(const QString& folder, const QString& name) {
    if (!isBareFileName(name)) return {};
    return fileInFolder(folder, name + QStringLiteral(".bmp"));
}

bool copyFileReplacing(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    return writeFileAtomically(to, [&in](QFileDevice& out, QString*) {
        char buf[64 * 1024];
        for (;;) {
            const qint64 n = in.read(buf, sizeof buf);
            // A read error makes the writer return false, so writeFileAtomically is handed a
            // failure. A read of zero bytes is end of file and ends the copy as a success.
            if (n < 0) return false;
            if (n == 0) return true;
            if (out.write(buf, n) != n) return false;
        }
    });
}

}  // namespace qel
