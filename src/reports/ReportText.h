#pragma once
#include <QDate>
#include <QString>

namespace qel {

struct ReportOrder;

// What a footer line may show besides the order.
struct FooterValues {
    QDate today;
    QString version;
    QString dataRoot;
};
// The footer line of a style (one row per style) for page n.
QString footerLine(int style, const ReportOrder& order, int page, const FooterValues& values);

// The company line of a page header.
QString companyLine(const QString& name, const QString& telephone);

// What a report of the order's windows, shopfronts and doors says when the
// order has none, in place of an empty page.
inline const QString kNoDesignItems = QStringLiteral("Order does not have Windows, Shopfronts or Doors.!!!");

// The footer lines of the reports.
// " %s Ref: %s ONo: %s ODate: %s Pg: %d  %s QELVer:%s", today as "%d-%b-%Y".
QString quotationFooter(const ReportOrder& order, int page, const QDate& today, const QString& version);
// "   Customer : %s  Order Ref : %s  Order No : %s  Page : %d  %s", today as "%B %d %Y".
QString customerFooter(const ReportOrder& order, int page, const QDate& today);
// "   Merged Orders %s :   Page : %d : %s": "No : " and the merged orders
// joined by ", ", today as "%B %d %Y".
QString mergedFooter(const ReportOrder& order, int page, const QDate& today);

// The PDF file name proposed for a report of an order: the report's name
// without " Report", the order number and the customer
// ("Quotation 1 - Harbour View Homes.pdf"); characters that cannot stand in
// a file name become "-".
QString proposedPdfName(const QString& reportTitle, const ReportOrder& order);

}  // namespace qel
