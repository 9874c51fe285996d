/*
 * Formats and reads numbers and dates the same way whatever the user's locale. cFormat walks a
 * printf-style format itself and passes each conversion, with its one argument, to
 * QString::asprintf, so every double can be checked before it is printed. readNumber leaves the
 * parsing to std::from_chars once it has handled blanks and the sign. englishDate expands its own
 * few % codes from a fixed English month table. No state is kept between calls.
 */
#include "platform/CLocale.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>

namespace qel {
namespace {

// Indexed by month() - 1, so month 1 gives "January"; %b takes the first three letters of an
// entry.
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

}  // namespace

QString cFormat(const char* format, ...) {
    // One conversion at a time (Qt formats numbers itself, in the C
    // locale), so that a number that is not finite is never printed: the
    // numbers were checked where they entered the calculation, and one that
    // got through is a fault of the program, not a value to show.
    va_list ap;
    va_start(ap, format);
    QString out;
    const char* p = format;
    // Literal text up to each '%' is copied unchanged, and the loop goes on past each conversion
    // until the format ends.
    while (*p) {
        const char* next = std::strchr(p, '%');
        if (!next) {
            out += QLatin1String(p);
            break;
        }
        out += QLatin1String(p, next - p);
        if (next[1] == '%') {
            out += QLatin1Char('%');
            p = next + 2;
            continue;
        }
        // %[flags][width][.precision][length]conversion, widths as digits.
        const char* e = next + 1;
        while (*e && std::strchr("-+ #0", *e)) ++e;
        while (*e >= '0' && *e <= '9') ++e;
        // The conversion kept is everything from '%' to its letter, so "%5.2f" with 3.14159 still
        // gives " 3.14".
        if (*e == '.') ++e;
        while (*e >= '0' && *e <= '9') ++e;
        int longs = 0;
        bool sizeT = false;
        // The 'h' modifiers count as int, since varargs promote short to int; 'z' takes precedence
        // over any 'l'.
        for (; *e == 'l' || *e == 'h' || *e == 'z'; ++e) {
            longs += *e == 'l';
            sizeT = sizeT || *e == 'z';
        }
        // A format that ends inside a conversion stops here, and the rest of it is dropped.
        if (!*e) break;
        const QByteArray conversion(next, qsizetype(e - next + 1));
        switch (*e) {
            case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
                // The argument type read must match what the caller passed: "%lld" reads a long
                // long and "%zu" reads a size_t.
                if (sizeT) out += QString::asprintf(conversion.constData(), va_arg(ap, std::size_t));
                else if (longs >= 2) out += QString::asprintf(conversion.constData(), va_arg(ap, long long));
                else if (longs == 1) out += QString::asprintf(conversion.constData(), va_arg(ap, long));
                else out += QString::asprintf(conversion.constData(), va_arg(ap, int));
                break;
            case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': {
                const double v = va_arg(ap, double);
                Q_ASSERT_X(std::isfinite(v), "cFormat", "a number that is not finite reached a printed text");
                out += std::isfinite(v) ? QString::asprintf(conversion.constData(), v) : QStringLiteral("-");
                break;
            }
            case 's': out += QString::asprintf(conversion.constData(), va_arg(ap, const char*)); break;
            case 'p': out += QString::asprintf(conversion.constData(), va_arg(ap, void*)); break;
            // An unknown conversion is copied as written and takes no argument.
            default: out += QLatin1String(conversion);
        }
        p = e + 1;
    }
    va_end(ap);
    return out;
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
    // Text with no number, such as "" or "kg", gives 0. For "  -3.5kg" the parse stops at 'k' and
    // the result is -3.5.
    if (r.ec != std::errc()) return 0.0;
    return negative ? -v : v;
}

QString englishDate(const QDate& date, const char* format) {
    QString out;
    for (const char* p = format; *p; ++p) {
        // A '%' as the last character is copied as it stands.
        if (*p != '%' || !p[1]) {
            out += QLatin1Char(*p);
            continue;
        }
        ++p;
        switch (*p) {
        case 'd': out += QString::asprintf("%02d", date.day()); break;
        case 'm': out += QString::asprintf("%02d", date.month()); break;
        // Always two digits: 2022 gives "22" and 2005 gives "05".
        case 'y': out += QString::asprintf("%02d", date.year() % 100); break;
        case 'Y': out += QString::number(date.year()); break;
        // An invalid date gives an empty month name, which keeps the table index in range.
        case 'B': out += QLatin1String(date.isValid() ? kMonths[std::size_t(date.month() - 1)] : ""); break;
        case 'b':
            out += QLatin1String(date.isValid() ? kMonths[std::size_t(date.month() - 1)] : "").left(3);
            break;
        case '%': out += QLatin1Char('%'); break;
        default:
            // An unknown code such as %q is copied as written.
            out += QLatin1Char('%');
            out += QLatin1Char(*p);
        }
    }
    return out;
}

}  // namespace qel
