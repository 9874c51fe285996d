/*
 * Finds report files in a user folder, falling back to templates built into the resources. It also
 * reads RTF template blocks, picks a header picture and draws a default header when none exists.
 * It installs shipped templates into the folder without overwriting copies the user has changed,
 * and reports each name as installed, edited or failed.
 */
#include "reports/ReportTemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QFileDevice>

#include "platform/AtomicFile.h"
#include "reports/ItemCard.h"

namespace qel {
namespace {

// This name is the fallback header read by loadHeaderPicture. It is also the file the installer
// creates when the folder has no header.
const QString kHeaderName = QStringLiteral("Header.bmp");

// The installed header is a plain 24-bit BMP, read without Qt's reader as
// item pictures are.
QImage readImage(const QString& path) {
    // An empty path or a path that is not a regular file gives a null image, which callers treat
    // as "no picture".
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    return readPictureFile(path);
}

}  // namespace

QString reportFilePath(const QString& reportsFolder, const QString& name) {
    const QDir dir(reportsFolder);
    // Only the last path component of name is kept, so "sub/Quote.rtf" is looked up as Quote.rtf
    // inside reportsFolder.
    const QString bare = QFileInfo(name).fileName();
    const QString exact = dir.filePath(bare);
    if (QFileInfo::exists(exact)) return exact;
    // If no exact match exists, a case-insensitive scan lets "header.BMP" find "Header.bmp". When
    // nothing matches, the exact path is returned anyway, so a caller can create the file there.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(bare, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return exact;
}

QString reportTemplatePath(const QString& reportsFolder, const QString& name) {
    const QString own = reportFilePath(reportsFolder, name);
    if (QFileInfo::exists(own)) return own;
    // A file in the user's folder wins over the resource copy. If neither exists, the user-folder
    // path is returned and opening it fails later.
    const QString installed = QStringLiteral(":/reports/") + QFileInfo(name).fileName();
    return QFileInfo::exists(installed) ? installed : own;
}

rtf::ReadResult readTemplateBlock(const QString& reportsFolder, const QString& name) {
    QFile file(reportTemplatePath(reportsFolder, name));
    // Open and parse errors are both prefixed with the resolved file name, so the message shows
    // which copy was used.
    if (!file.open(QIODevice::ReadOnly)) return {{}, QStringLiteral("%1: %2").arg(file.fileName(), file.errorString())};
    rtf::ReadResult block = rtf::read(file.readAll());
    if (!block.ok()) block.error = QStringLiteral("%1: %2").arg(file.fileName(), block.error);
    return block;
}

QImage loadHeaderPicture(const QString& reportsFolder) {
    // Company.bmp takes precedence over Header.bmp. A null image means neither could be read.
    QImage company = readImage(reportFilePath(reportsFolder, QStringLiteral("Company.bmp")));
    if (!company.isNull()) return company;
    return readImage(reportFilePath(reportsFolder, kHeaderName));
}

QImage defaultHeaderPicture() {
    QImage img(1653, 316, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0x1F, 0x3A, 0x5F);
    const QColor sky(0x6C, 0x9B, 0xD2);

    // A window: outer frame, one mullion, one transom, four panes.
    const QRectF frame(70, 40, 200, 200);
    QLinearGradient glass(frame.topLeft(), frame.bottomRight());
    glass.setColorAt(0, QColor(0xDD, 0xEB, 0xF7));
    glass.setColorAt(1, sky);
    p.fillRect(frame, glass);
    p.setPen(QPen(navy, 12, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    p.setPen(QPen(navy, 8));
    p.drawLine(QPointF(frame.center().x(), frame.top()), QPointF(frame.center().x(), frame.bottom()));
    // The transom sits 80 px below the top of the 200 px frame, leaving upper panes 80 px tall and
    // lower panes 120 px tall.
    p.drawLine(QPointF(frame.left(), frame.top() + 80), QPointF(frame.right(), frame.top() + 80));

    QFont big(QStringLiteral("Verdana"));
    big.setPixelSize(70);
    big.setBold(true);
    p.setFont(big);
    p.setPen(navy);
    p.drawText(QRectF(330, 40, 1300, 110), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Windows \u00B7 Doors \u00B7 Shopfronts"));
    QFont small(QStringLiteral("Verdana"));
    small.setPixelSize(42);
    p.setFont(small);
    p.setPen(QColor(0x55, 0x5F, 0x6B));
    p.drawText(QRectF(334, 150, 1300, 70), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Folding Doors \u00B7 Sliders \u00B7 Patio Doors"));

    // Two bands span the full image width below the text: a thin sky line and a thicker navy rule.
    p.fillRect(QRectF(0, 262, 1653, 6), sky);
    p.fillRect(QRectF(0, 274, 1653, 18), navy);
    p.end();
    return img;
}

TemplateInstall installReportTemplates(const QString& reportsFolder, const QString& sourceDir) {
    TemplateInstall out;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(reportsFolder)) {
        out.failed << QStringLiteral("%1: the folder cannot be created").arg(reportsFolder);
        return out;
    }
    const QDir target(reportsFolder);
    const QDir source(sourceDir);
    // A missing source folder installs no templates, but the default header below is still
    // written.
    const QStringList names = source.exists() ? source.entryList(QDir::Files, QDir::Name) : QStringList();
    for (const QString& name : names) {
        QFile shippedFile(source.filePath(name));
        if (!shippedFile.open(QIODevice::ReadOnly)) {
            out.failed << QStringLiteral("%1: %2").arg(name, shippedFile.errorString());
            continue;
        }
        const QByteArray shipped = shippedFile.readAll();
        QString dest = reportFilePath(reportsFolder, name);
        removeAbandonedTemporaries(dest);
        if (QFileInfo::exists(dest)) {
            QFile own(dest);
            // An existing copy that cannot be read is treated as identical to the shipped bytes,
            // so it is skipped and left untouched.
            const QByteArray have = own.open(QIODevice::ReadOnly) ? own.readAll() : shipped;
            if (have == shipped) continue;
            // The user's edit stays. Only a copy an earlier install left cut
            // short (the start of the shipped bytes) is no one's edit.
            if (!shipped.startsWith(have)) {
                out.edited << name;
                continue;
            }
        }
        QString why;
        if (writeFileAtomically(dest, shipped, &why))
            out.installed << name;
        else
            out.failed << QStringLiteral("%1: %2").arg(name, why);
    }
    // The header is only created when no file of that name exists in any letter case, so a user's
    // own header is never replaced.
    if (!QFileInfo::exists(reportFilePath(reportsFolder, kHeaderName))) {
        // The BMP is encoded straight into the atomic file. The write counts as done only if
        // QImageWriter succeeds and the atomic write completes.
        const bool written = writeFileAtomically(target.filePath(kHeaderName), [](QFileDevice& f, QString*) {
            QImageWriter w(&f, "bmp");
            return w.write(defaultHeaderPicture());
        });
        if (written)
            out.installed << kHeaderName;
        else
            out.failed << QStringLiteral("%1: cannot be written").arg(kHeaderName);
    }
    return out;
}

}  // namespace qel
