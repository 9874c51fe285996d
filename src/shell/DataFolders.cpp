/*
 * Finds the data root and the folder tree under it, and moves paths stored against the Windows
 * default root onto the root in use. bare strips trailing separators and withSeparator adds one,
 * so under and mapStoredPath give the same paths for a root written with or without its last
 * separator.
 */
#include "shell/DataFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace qel::shell {

QString defaultDataRoot() {
    const QString env = qEnvironmentVariable("QEL2022_DATA_ROOT");
    // A set but blank variable falls through to the platform default; the value is trimmed and
    // cleaned of doubled separators.
    if (!env.trimmed().isEmpty()) return QDir::cleanPath(env.trimmed());
#ifdef Q_OS_WIN
    return kWindowsDefaultRoot;
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/QEL2022");
#endif
}

QString withSeparator(const QString& path) {
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) return path;
    return path + QLatin1Char('/');
}

static QString bare(const QString& path) {
    QString p = path;
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))) p.chop(1);
    return p;
}

QString mapStoredPath(const QString& stored, const QString& root) {
    const QString prefix = kWindowsDefaultRoot;
    if (stored.startsWith(prefix, Qt::CaseInsensitive)) {
        // E.g. root "/data/q/" and stored "C:\ProgramData\QEL2022\Order\A.ord": rest
        // "\Order\A.ord" becomes "/Order/A.ord", giving "/data/q/Order/A.ord" in native
        // separators; the prefix match ignores case.
        const QString rest = stored.mid(prefix.size());
        // Only whole folder names match: "C:\ProgramData\QEL2022x" is not under the root.
        if (rest.isEmpty() || rest.startsWith(QLatin1Char('\\')) || rest.startsWith(QLatin1Char('/'))) {
            QString tail = rest;
            tail.replace(QLatin1Char('\\'), QLatin1Char('/'));
            return QDir::toNativeSeparators(bare(QDir::fromNativeSeparators(root)) + tail);
        }
    }
    return stored;
}

DataFolders DataFolders::under(const QString& rootPath) {
    DataFolders f;
    // All tree paths use '/' whatever separators the root came with, each subfolder ending with
    // '/'.
    f.root = withSeparator(QDir::fromNativeSeparators(bare(rootPath)));
    auto sub = [&f](const char* name) { return f.root + QLatin1String(name) + QLatin1Char('/'); };
    f.company = sub("Company");
    f.system = sub("System");
    f.library = sub("Library");
    f.material = sub("Material");
    f.custMat = sub("CustMat");
    f.order = sub("Order");
    f.reports = sub("Reports");
    f.pictures = sub("Pictures");
    f.excel = sub("Excel");
    f.archive = sub("Archive");
    f.backup = sub("Backup");
    f.download = sub("Download");
    return f;
}

QString DataFolders::bareRoot() const { return bare(root); }

}  // namespace qel::shell
