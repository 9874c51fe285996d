#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <memory>
#include <vector>

#include "support/Seams.h"
#include "support/PdfTools.h"

namespace qel::test {

inline QByteArray reportFixture(const QString& name) { return readAll(fixturePath(QStringLiteral("reports/") + name)); }

inline QByteArray pngHex(const QImage& img) {
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png.toHex();
}

inline QImage solidImage(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A PDF writer into memory at the layout's 1200 dots per inch, on a page
// without margins.
struct MemoryPdf {
    QBuffer sink;
    bool opened = sink.open(QIODevice::WriteOnly);
    QPdfWriter device{&sink};
    explicit MemoryPdf(QPageSize::PageSizeId size = QPageSize::A4) {
        device.setResolution(1200);
        device.setPageSize(QPageSize(size));
        device.setPageMargins(QMarginsF());
    }
};

// Every top-level table of a document, in order.
inline std::vector<QTextTable*> tablesOf(QTextDocument& doc) {
    std::vector<QTextTable*> out;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) out.push_back(t);
    return out;
}

// Lines "Line 1" to "Line n" in 10 pt, each a paragraph: enough for
// several layout windows.
inline std::unique_ptr<QTextDocument> numberedLines(int n) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Verdana"), 10));
    QTextCursor at(doc.get());
    for (int i = 1; i <= n; ++i) {
        if (i > 1) at.insertBlock();
        at.insertText(QStringLiteral("Line %1").arg(i));
    }
    return doc;
}

inline QString cellText(QTextTable* t, int row, int col) {
    const QTextTableCell c = t->cellAt(row, col);
    QTextCursor cur = c.firstCursorPosition();
    cur.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cur.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

// The text pdftotext finds in a PDF file.
inline QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace qel::test
