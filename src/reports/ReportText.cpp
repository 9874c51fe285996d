#include "reports/ReportText.h"

#include <array>
#include <iterator>
#include <cstdarg>
#include <charconv>
#include <cmath>
#include <cstring>

#include "reports/ReportFrame.h"

namespace qel {
namespace {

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
        if (*e == '.') ++e;
        while (*e >= '0' && *e <= '9') ++e;
        int longs = 0;
        bool sizeT = false;
        for (; *e == 'l' || *e == 'h' || *e == 'z'; ++e) {
            longs += *e == 'l';
            sizeT = sizeT || *e == 'z';
        }
        if (!*e) break;
        const QByteArray spec(next, qsizetype(e - next + 1));
        switch (*e) {
            case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
                if (sizeT) out += QString::asprintf(spec.constData(), va_arg(ap, std::size_t));
                else if (longs >= 2) out += QString::asprintf(spec.constData(), va_arg(ap, long long));
                else if (longs == 1) out += QString::asprintf(spec.constData(), va_arg(ap, long));
                else out += QString::asprintf(spec.constData(), va_arg(ap, int));
                break;
            case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': {
                const double v = va_arg(ap, double);
                Q_ASSERT_X(std::isfinite(v), "cFormat", "a number that is not finite reached a printed text");
                out += std::isfinite(v) ? QString::asprintf(spec.constData(), v) : QStringLiteral("-");
                break;
            }
            case 's': out += QString::asprintf(spec.constData(), va_arg(ap, const char*)); break;
            case 'p': out += QString::asprintf(spec.constData(), va_arg(ap, void*)); break;
            default: out += QLatin1String(spec);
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

QString quotationFooter(const ReportOrder& order, int page, const QDate& today, const QString& version) {
    // One pass, so that a '%' in a customer's name is not taken for a marker.
    return QStringLiteral(" %1 Ref: %2 ONo: %3 ODate: %4 Pg: %5  %6 QELVer:%7")
        .arg(order.customerName, order.reference, order.number, order.date, QString::number(page),
             englishDate(today, "%d-%b-%Y"), version);
}

QString customerFooter(const ReportOrder& order, int page, const QDate& today) {
    return QStringLiteral("   Customer : %1  Order Ref : %2  Order No : %3  Page : %4  %5")
        .arg(order.customerName, order.reference, order.number, QString::number(page),
             englishDate(today, "%B %d %Y"));
}

QString mergedFooter(const ReportOrder& order, int page, const QDate& today) {
    return QStringLiteral("   Merged Orders No : %1 :   Page : %2 : %3")
        .arg(order.merged.join(QStringLiteral(", ")), QString::number(page), englishDate(today, "%B %d %Y"));
}

QString companyLine(const QString& name, const QString& telephone) {
    return QStringLiteral("   Company Name : %1     Tel No. : %2").arg(name, telephone);
}

namespace {

using FooterForm = QString (*)(const ReportOrder&, int, const FooterValues&);

// By FooterStyle, in its order.
constexpr FooterForm kFooterForms[] = {
    [](const ReportOrder& o, int page, const FooterValues& v) { return quotationFooter(o, page, v.today, v.version); },
    [](const ReportOrder& o, int page, const FooterValues& v) { return customerFooter(o, page, v.today); },
    [](const ReportOrder& o, int page, const FooterValues& v) {
        return QStringLiteral(" Customer: %1  Ref: %2  ONo: %3  ODate: %4 Pg: %5  %6")
            .arg(o.customerName, o.reference, o.number, o.date, QString::number(page),
                 englishDate(v.today, "%B %d %Y"));
    },
    [](const ReportOrder& o, int page, const FooterValues& v) {
        return customerFooter(o, page, v.today) + QStringLiteral("  ") + v.dataRoot;
    },
    [](const ReportOrder& o, int page, const FooterValues& v) { return mergedFooter(o, page, v.today); },
    [](const ReportOrder&, int, const FooterValues&) { return QString(); },
};

}  // namespace

QString footerLine(int style, const ReportOrder& order, int page, const FooterValues& values) {
    const int n = int(std::size(kFooterForms));
    return kFooterForms[style >= 0 && style < n ? style : 0](order, page, values);
}

QString proposedPdfName(const QString& reportTitle, const ReportOrder& order) {
    QString report = reportTitle.trimmed();
    if (report.endsWith(QLatin1String(" Report"))) report.chop(7);
    QString number = order.number;
    number.replace(QLatin1String(", "), QLatin1String("-"));
    QString name = QStringLiteral("%1 %2").arg(report, number).simplified();
    const QString customer = order.customerName.simplified();
    if (!customer.isEmpty()) name += QStringLiteral(" - ") + customer;
    for (QChar& c : name)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('-');
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    return name + QStringLiteral(".pdf");
}

}  // namespace qel
