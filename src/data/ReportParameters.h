#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace qel {

// The report parameters an order keeps (the same fields, under the same
// names, as the order record), with the values a new order starts from.
struct ReportParameters {
    QString quarterCut = QStringLiteral("YES");
    QString dualColour = QStringLiteral("NO");
    QString additionalDiscount = QStringLiteral("0");
    QString lengthPriceAdjustment = QStringLiteral("0");
    QString useSupplierCode = QStringLiteral("NO");
    QString piecePriceAdjustment = QStringLiteral("0");
    QString labourPriceAdjustment = QStringLiteral("0");
    QString glassPriceAdjustment = QStringLiteral("0");
    QString customerType = QStringLiteral("-");
    QString pricePercent;
    QString overallColour;
    QString replacementMaterial = QStringLiteral("YES");
    std::int32_t reportFlag1 = 0;  // quotation mode
    std::int32_t reportFlag2 = 0;  // price mode
    std::int32_t colourOverride = 0;
    std::int32_t quotationFiltering = 0;
    double minimumPaintCharge = 100.0;
    double paintFractionApplied = 12.0;

    bool operator==(const ReportParameters&) const = default;
};

// A customer type of the system file: its name and four price adjustments.
struct CustomerTypeAdjustments {
    QString name;
    QString length = QStringLiteral("+000");
    QString piece = QStringLiteral("+000");
    QString labour = QStringLiteral("+000");
    QString glass = QStringLiteral("+000");
};

// Copies between an order record and ReportParameters; any record with the
// order's field names will do.
template <class Order>
ReportParameters storedReportParameters(const Order& o) {
    ReportParameters p;
    p.quarterCut = o.quarterCut;
    p.dualColour = o.dualColour;
    p.additionalDiscount = o.additionalDiscount;
    p.lengthPriceAdjustment = o.lengthPriceAdjustment;
    p.useSupplierCode = o.useSupplierCode;
    p.piecePriceAdjustment = o.piecePriceAdjustment;
    p.labourPriceAdjustment = o.labourPriceAdjustment;
    p.glassPriceAdjustment = o.glassPriceAdjustment;
    p.customerType = o.customerType;
    p.pricePercent = o.pricePercent;
    p.overallColour = o.overallColour;
    p.replacementMaterial = o.replacementMaterial;
    p.reportFlag1 = o.reportFlag1;
    p.reportFlag2 = o.reportFlag2;
    p.colourOverride = o.colourOverride;
    p.quotationFiltering = o.quotationFiltering;
    p.minimumPaintCharge = o.minimumPaintCharge;
    p.paintFractionApplied = o.paintFractionApplied;
    return p;
}

// Stores the parameters into the order and marks them as set.
template <class Order>
void storeReportParameters(const ReportParameters& p, Order& o) {
    o.quarterCut = p.quarterCut;
    o.dualColour = p.dualColour;
    o.additionalDiscount = p.additionalDiscount;
    o.lengthPriceAdjustment = p.lengthPriceAdjustment;
    o.useSupplierCode = p.useSupplierCode;
    o.piecePriceAdjustment = p.piecePriceAdjustment;
    o.labourPriceAdjustment = p.labourPriceAdjustment;
    o.glassPriceAdjustment = p.glassPriceAdjustment;
    o.customerType = p.customerType;
    o.pricePercent = p.pricePercent;
    o.overallColour = p.overallColour;
    o.replacementMaterial = p.replacementMaterial;
    o.reportFlag1 = p.reportFlag1;
    o.reportFlag2 = p.reportFlag2;
    o.colourOverride = p.colourOverride;
    o.quotationFiltering = p.quotationFiltering;
    o.minimumPaintCharge = p.minimumPaintCharge;
    o.paintFractionApplied = p.paintFractionApplied;
    o.parametersNotYetSet = 0;
}

// The customer types of the system file in key order ("1", "2", ...).
template <class CustomerTypes>
QList<CustomerTypeAdjustments> customerTypesOf(const CustomerTypes& types) {
    QList<CustomerTypeAdjustments> out;
    for (const auto& [key, rec] : types.map.inKeyOrder())
        out.append({rec->customerType, rec->lengthAdjustment, rec->pieceAdjustment, rec->labourAdjustment,
                    rec->glassAdjustment});
    return out;
}

// The entries of an adjustment list: "%+04d" of -100 to +100.
QStringList adjustmentEntries();
// An adjustment text as its list entry ("5" and "+5" are "+005"); empty
// or not a number is "+000".
QString adjustmentEntry(const QString& text);

// What is wrong with a value of the dialog, or empty when it may be stored.
// A price adjustment of +100 % or more would divide the price by zero or
// less; a discount is a share of the total.
QString adjustmentProblem(const QString& caption, const QString& text);
QString discountProblem(const QString& text);
QString pricePercentProblem(const QString& text);

}  // namespace qel
