/*
 * Builds the one-line texts of printed report pages: a footer for each footer style, the header's
 * company line and the proposed PDF file name. footerLine picks a footer form from a table indexed
 * by style. Each form fills its pattern with a single multi-argument arg call, so the order's
 * values are placed exactly as given.
 */
#include "reports/ReportText.h"

#include <iterator>

#include "platform/CLocale.h"
#include "reports/ReportFrame.h"

namespace qel {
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
        // Style 2's own form has the quotation footer's fields, without the version and with the
        // long date.
        return QStringLiteral(" Customer: %1  Ref: %2  ONo: %3  ODate: %4 Pg: %5  %6")
            .arg(o.customerName, o.reference, o.number, o.date, QString::number(page),
                 englishDate(v.today, "%B %d %Y"));
    },
    [](const ReportOrder& o, int page, const FooterValues& v) {
        // Style 3 is the customer footer followed by two spaces and the data root folder.
        return customerFooter(o, page, v.today) + QStringLiteral("  ") + v.dataRoot;
    },
    [](const ReportOrder& o, int page, const FooterValues& v) { return mergedFooter(o, page, v.today); },
    [](const ReportOrder&, int, const FooterValues&) { return QString(); },
};

}  // namespace

// A style that is negative or past the six forms falls back to form 0, the quotation footer. Style
// 5 gives an empty line.
QString footerLine(int style, const ReportOrder& order, int page, const FooterValues& values) {
    const int n = int(std::size(kFooterForms));
    return kFooterForms[style >= 0 && style < n ? style : 0](order, page, values);
}

QString proposedPdfName(const QString& reportTitle, const ReportOrder& order) {
    QString report = reportTitle.trimmed();
    // chop(7) removes exactly " Report". Example: the title "Quotation Report" with number "12,
    // 14" and customer " North  Yard " traces to "Quotation 12-14 - North Yard.pdf".
    if (report.endsWith(QLatin1String(" Report"))) report.chop(7);
    QString number = order.number;
    number.replace(QLatin1String(", "), QLatin1String("-"));
    // simplified drops the space left by an empty number, so the name is then just the report's
    // name.
    QString name = QStringLiteral("%1 %2").arg(report, number).simplified();
    const QString customer = order.customerName.simplified();
    if (!customer.isEmpty()) name += QStringLiteral(" - ") + customer;
    for (QChar& c : name)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('-');
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    return name + QStringLiteral(".pdf");
}

}  // namespace qel
