#pragma once
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>

namespace qel::test {

// One run of qelreport (QEL_REPORT): its exit status (-1 on a crash) and
// its own lines on standard error, not the platform's notes.
struct ToolResult {
    int exitCode;
    QStringList messages;
    QString err() const { return messages.join('\n'); }
};

inline ToolResult qelreport(const QStringList& args) {
    QProcess p;
    p.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), args);
    p.waitForFinished(300000);
    ToolResult r{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, {}};
    for (const QString& line : QString::fromUtf8(p.readAllStandardError()).split('\n'))
        if (line.startsWith(QLatin1String("qelreport:"))) r.messages << line;
    return r;
}

// Every file under root with its bytes, to show the tool wrote nothing there.
inline std::map<QString, QByteArray> filesUnder(const QString& root) {
    std::map<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) out[QDir(root).relativeFilePath(path)] = f.readAll();
    }
    return out;
}

// A PDF's text as laid out, with the font's "ff", "fi", "fl" ligatures as letters.
inline QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const auto& [glyph, letters] : {std::pair{u'\uFB00', "ff"}, {u'\uFB01', "fi"}, {u'\uFB02', "fl"},
                                         {u'\uFB03', "ffi"}, {u'\uFB04', "ffl"}})
        text.replace(QChar(glyph), QLatin1String(letters));
    return text;
}

}  // namespace qel::test
