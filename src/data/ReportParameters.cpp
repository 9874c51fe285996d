/*
 * Builds and checks the text values of the report-parameter dialog: the list of price-adjustment
 * entries, the entry for typed text, and the problem messages for adjustments, discount and price
 * percent. Every numeric check passes the text through isNumber before readNumber reads it.
 */
#include "data/ReportParameters.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "platform/CLocale.h"

namespace qel {
namespace {

// A whole text that is one number: optional blanks and sign, digits, an
// optional fraction.
bool isNumber(const QString& text) {
    // Accepts " -5", "3." and ".5". Refuses "1e3", "5%" and an empty text.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    return re.match(text).hasMatch();
}

}  // namespace

QStringList adjustmentEntries() {
    QStringList out;
    out.reserve(201);
    for (int i = -100; i <= 100; ++i) out << cFormat("%+04d", i);
    return out;
}

QString adjustmentEntry(const QString& text) {
    if (!isNumber(text)) return QStringLiteral("+000");
    // The value is clamped first, then rounded: "250" gives +100, and "-3.6" rounds to -4, giving
    // "-004".
    const int v = int(std::lround(std::clamp(readNumber(text), -100.0, 100.0)));
    return cFormat("%+04d", v);
}

QString adjustmentProblem(const QString& caption, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (!isNumber(t)) return QStringLiteral("%1 must be a number.").arg(caption);
    const double v = readNumber(t);
    // +100 itself is refused, while -100 passes; 99.9 passes.
    if (v >= 100.0) return QStringLiteral("%1 must be below +100.").arg(caption);
    if (v < -100.0) return QStringLiteral("%1 must not be below -100.").arg(caption);
    return {};
}

QString discountProblem(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (!isNumber(t) || readNumber(t) < 0.0 || readNumber(t) > 100.0)
        return QStringLiteral("Additional Discount (%) must be a number from 0 to 100.");
    return {};
}

QString pricePercentProblem(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // 0 passes and 100 is refused, whereas the discount above accepts 100.
    if (!isNumber(t) || readNumber(t) < 0.0 || readNumber(t) >= 100.0)
        return QStringLiteral("Price % (+) must be a number from 0 to below 100.");
    return {};
}

}  // namespace qel
