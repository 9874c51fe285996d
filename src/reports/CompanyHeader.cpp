#include "reports/CompanyHeader.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "platform/Services.h"
#include "reports/ReportTemplates.h"
#include "takeoff/PictureUtils.h"
#include "takeoff/TextUtils.h"

namespace qel {

namespace {

QFont headerFont(int pixelSize, bool bold) {
    // Without Verdana the font system's substitute takes its place at the same size.
    QFont f(QStringLiteral("Verdana"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setItalic(true);
    f.setBold(bold);
    return f;
}

// The points are the top-left corners of the text cells; Qt draws at the baseline.
void drawCell(QPainter& p, int x, int y, const QString& text) {
    p.drawText(QPointF(x, y + QFontMetrics(p.font()).ascent()), text);
}

}  // namespace

QImage drawCompanyHeader(const CompanyHeaderTexts& texts) {
    QImage img(kCompanyHeaderWidth, kCompanyHeaderHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::black);

    const std::array<QString, 3> lines = BreakAddressLines(texts.address);
    p.setFont(headerFont(36, false));
    drawCell(p, 1074, 68, QStringLiteral("Address : ") + lines[0]);
    drawCell(p, 1074, 104, QStringLiteral("            : ") + lines[1]);
    drawCell(p, 1074, 140, QStringLiteral("            : ") + lines[2]);
    drawCell(p, 1074, 176, QStringLiteral("       Tel : ") + texts.telephone);
    drawCell(p, 1074, 212, QStringLiteral("   Email : ") + texts.email);

    p.setFont(headerFont(96, true));
    drawCell(p, 165, 110, texts.name);
    p.end();
    return img;
}

CompanyHeaderResult updateCompanyHeader(const QString& reportsFolder, const CompanyHeaderTexts& texts) {
    const QString path = reportFilePath(reportsFolder, QStringLiteral("company.bmp"));
    if (texts.name.isEmpty()) {
        if (QFile::exists(path)) QFile::remove(path);
        return CompanyHeaderResult::Deleted;
    }
    if (!WriteDIB(path, DDBToDIB(drawCompanyHeader(texts), kDibRgb, nullptr))) {
        platform::messageBox(QStringLiteral("Error writing file.. Company header file will be incorrect!!"),
                             platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return CompanyHeaderResult::Failed;
    }
    return CompanyHeaderResult::Written;
}

}  // namespace qel
