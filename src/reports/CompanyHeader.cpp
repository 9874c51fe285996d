#include "reports/CompanyHeader.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/PictureUtils.h"
#include "platform/Services.h"
#include "platform/TextUtils.h"
#include "reports/ReportTemplates.h"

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

constexpr int kAddressX = 1074;
constexpr int kAddressTop = 68;
constexpr int kAddressStep = 36;
constexpr int kNameX = 165;
constexpr int kNameY = 110;
constexpr int kNameSize = 96;
constexpr int kMargin = 16;  // kept clear at the right edge and before the address

// The width a text takes, an italic's overhang included.
int advance(const QFont& f, const QString& text) {
    const QFontMetrics m(f);
    return std::max(m.horizontalAdvance(text), m.boundingRect(text).right() + 1);
}

// The largest size from `from` down to `least` at which every text fits the width.
int fittingSize(int from, int least, bool bold, int width, const QStringList& texts) {
    for (int size = from; size > least; --size) {
        const QFont f = headerFont(size, bold);
        if (std::all_of(texts.begin(), texts.end(), [&](const QString& t) { return advance(f, t) <= width; }))
            return size;
    }
    return least;
}

// A name split at the space nearest its middle; none: the name alone.
QStringList twoLines(const QString& name) {
    const QString t = name.simplified();
    int best = -1;
    for (int i = 0; i < t.size(); ++i)
        if (t[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - t.size() / 2) < std::abs(best - t.size() / 2)))
            best = i;
    if (best < 0) return {name};
    return {t.left(best), t.mid(best + 1)};
}

}  // namespace

std::vector<CompanyHeaderText> companyHeaderLayout(const CompanyHeaderTexts& texts) {
    std::vector<CompanyHeaderText> out;
    // A box is as high as its line's cell: the address lines are set 36
    // apart, a little closer than their fonts' own line height.
    const auto place = [&](const QString& text, const QFont& f, int x, int y, int width, int height) {
        const QString shown = QFontMetrics(f).elidedText(text, Qt::ElideRight, width);
        out.push_back({shown, f, QRect(x, y, advance(f, shown), height)});
    };

    const std::array<QString, 3> lines = BreakAddressLines(texts.address);
    const QStringList address{QStringLiteral("Address : ") + lines[0], QStringLiteral("            : ") + lines[1],
                              QStringLiteral("            : ") + lines[2], QStringLiteral("       Tel : ") + texts.telephone,
                              QStringLiteral("   Email : ") + texts.email};
    const int addressWidth = kCompanyHeaderWidth - kMargin - kAddressX;
    const QFont small = headerFont(fittingSize(kAddressStep, 20, false, addressWidth, address), false);
    for (int i = 0; i < address.size(); ++i) {
        // A continuation line the address does not fill shows no lone ":".
        const bool unfilled = i > 0 && i < 3 && lines[std::size_t(i)].trimmed().isEmpty();
        place(unfilled ? QString() : address[i], small, kAddressX, kAddressTop + i * kAddressStep, addressWidth,
              kAddressStep);
    }

    // The name's band: left of the address, as high as the picture.
    const int nameWidth = kAddressX - kMargin - kNameX;
    const int oneLine = fittingSize(kNameSize, 0, true, nameWidth, {texts.name});
    constexpr int kLeastOneLine = 64;
    const QStringList split = twoLines(texts.name);
    if (oneLine >= kLeastOneLine || split.size() < 2) {
        const QFont f = headerFont(std::max(oneLine, 40), true);
        // A smaller name stays centred on the line the full size takes.
        const int y = kNameY + (QFontMetrics(headerFont(kNameSize, true)).height() - QFontMetrics(f).height()) / 2;
        place(texts.name, f, kNameX, y, nameWidth, QFontMetrics(f).height());
    } else {
        const QFont f = headerFont(fittingSize(kLeastOneLine, 36, true, nameWidth, split), true);
        const int h = QFontMetrics(f).height();
        const int top = (kCompanyHeaderHeight - 2 * h) / 2;
        place(split[0], f, kNameX, top, nameWidth, h);
        place(split[1], f, kNameX, top + h, nameWidth, h);
    }
    return out;
}

QImage drawCompanyHeader(const CompanyHeaderTexts& texts) {
    QImage img(kCompanyHeaderWidth, kCompanyHeaderHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::black);
    // Qt draws at the baseline; the boxes start at their cells' top-left corners.
    for (const CompanyHeaderText& t : companyHeaderLayout(texts)) {
        p.setFont(t.font);
        p.drawText(QPointF(t.box.x(), t.box.y() + QFontMetrics(t.font).ascent()), t.text);
    }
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
