// qeldump: prints a data file as JSON, and can write it back.
//   qeldump FILE [--rewrite OUT]
// Exit codes: 0 done, 1 cannot read or write, 18 a file newer than this program.
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>

#include "app/DataFiles.h"
#include "app/ProgramParts.h"
#include "platform/JsonArchive.h"

using namespace qel;

namespace {
constexpr int kNewerFile = 18;

int fail(const QString& message, int code = 1) {
    std::fprintf(stderr, "qeldump: %s\n", message.toLocal8Bit().constData());
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qel::app::registerCoreParts();
    const QStringList args = app.arguments().mid(1);
    QString file, rewrite;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rewrite") && i + 1 < args.size())
            rewrite = args[++i];
        else if (file.isEmpty())
            file = args[i];
        else
            return fail(QStringLiteral("usage: qeldump FILE [--rewrite OUT]"));
    }
    if (file.isEmpty()) return fail(QStringLiteral("usage: qeldump FILE [--rewrite OUT]"));

    const QFileInfo info(file);
    const auto kind = dataFileKind(info.fileName());
    if (!kind) return fail(QStringLiteral("%1: not a known data file name").arg(info.fileName()));
    auto doc = makeDocument(*kind);

    // Records of one file are read against versions held by others.
    doc->setFileVersions(versionsFromFolder(info.absolutePath()));
    doc->setPath(info.absoluteFilePath());
    QString error;
    if (!info.exists()) return fail(QStringLiteral("%1: no such file").arg(file));
    if (!doc->open(&error)) return fail(error, doc->newerFile() ? kNewerFile : 1);

    JsonArchive json;
    doc->serialize(json);
    QJsonObject root;
    root.insert(QStringLiteral("file"), info.fileName());
    root.insert(QStringLiteral("content"), json.result());
    const QByteArray out = QJsonDocument(root).toJson(QJsonDocument::Indented);
    std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);

    if (!rewrite.isEmpty() && !doc->saveTo(rewrite, &error)) return fail(error);
    return 0;
}
