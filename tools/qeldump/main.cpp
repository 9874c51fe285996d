// qeldump: prints a data file as JSON, and can write it back.
//   qeldump FILE [--rewrite OUT]
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>

#include "app/DataFiles.h"
#include "platform/JsonArchive.h"
#include "platform/Services.h"

using namespace qel;

namespace {
int fail(const QString& message) {
    std::fprintf(stderr, "qeldump: %s\n", message.toLocal8Bit().constData());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
    // A newer file ends the program; say so on one line.
    platform::setExitHandler([](int code) {
        std::fflush(stdout);
        std::_Exit(code);
    });

    doc->setPath(info.absoluteFilePath());
    QString error;
    if (!info.exists()) return fail(QStringLiteral("%1: no such file").arg(file));
    if (!doc->open(&error)) return fail(error);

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
