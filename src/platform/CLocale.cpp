#include "platform/CLocale.h"

#include <array>
#include <charconv>
#include <cstdarg>

namespace qel {
namespace {

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

}  // namespace

QString cFormat(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    // Qt formats numbers itself, in the C locale.
    QString s = QString::vasprintf(format, ap);
    va_end(ap);
    return s;
}

double readNumber(const QString& text) {
    const QByteArray b = text.toLatin1();
    const char* p = b.constData();
    const char* end = p + b.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // A sign followed by another sign is not a number.
    if (p < end && (*p == '+' || *p == '-')) return 0.0;
    double v = 0.0;
    const auto r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec != std::errc()) return 0.0;
    return negative ? -v : v;
}

QString englishDate(const QDate& date, const char* format) {
    QString out;
    for (const char* p = format; *p; ++p) {
        if (*p != '%' || !p[1]) {
            out += QLatin1Char(*p);
            continue;
        }
        ++p;
        switch (*p) {
        case 'd': out += QString::asprintf("%02d", date.day()); break;
        case 'm': out += QString::asprintf("%02d", date.month()); break;
        case 'y': out += QString::asprintf("%02d", date.year() % 100); break;
        case 'Y': out += QString::number(date.year()); break;
        case 'B': out += QLatin1String(date.isValid() ? kMonths[std::size_t(date.month() - 1)] : ""); break;
        case 'b':
            out += QLatin1String(date.isValid() ? kMonths[std::size_t(date.month() - 1)] : "").left(3);
            break;
        case '%': out += QLatin1Char('%'); break;
        default:
            out += QLatin1Char('%');
            out += QLatin1Char(*p);
        }
    }
    return out;
}

}  // namespace qel
