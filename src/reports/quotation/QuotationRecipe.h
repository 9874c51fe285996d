#pragma once
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "costing/OrderPricing.h"
#include "costing/TakeoffSink.h"
#include "data/ReportParameters.h"
#include "reports/ReportFrame.h"

namespace qel {

class COrderObject;
class CostedReportHost;
class TakeoffServices;

// The report parameters as the quotation uses them, for the life of its view.
struct QuotationSettings {
    bool fullBar = false;  // quarter cut is not "YES"
    bool quotationFiltering = false;
    QString replacement = QStringLiteral("NO");
    double discount = 0;
    double lengthAdjustment = 0;
    double pieceAdjustment = 0;
    double labourAdjustment = 0;
    double glassAdjustment = 0;
    bool colourOverride = false;
    QString overrideColour;
    double minimumPaintCharge = 0;  // only with the override on
    double paintFraction = 0;
    bool dualColour = false;
    bool supplierCode = false;

    static QuotationSettings from(const ReportParameters& p);
    PriceSettings pricing() const;
};

// The totals of one written quotation.
struct QuotationTotals {
    double lengthMaterials = 0;  // profiles, charges, accessories, pieces
    double profiles = 0;         // T1: the profiles alone
    double setupCharge = 0;
    double rollingCharge = 0;
    double minimumPaint = 0;
    double labour = 0;
    double glass = 0;
    double grand = 0;
    double discountAmount = 0;
    double final = 0;
    double external = 0;
};

// What the merged quotation writes differently from the quotation's list.
struct QuotationForm {
    // "Material Length Total" of the profiles alone; the charge rows after
    // "Accessory Total", just before "Total".
    bool chargesAfterAccessories = false;
    bool vatOnTotals = true;             // GTOTAL and FTOTAL end in " +VAT"
    bool externalTotalsAlways = false;   // the two external total rows also for a sum of 0

    static QuotationForm quotation() { return {}; }
    static QuotationForm merged() { return {true, false, true}; }
};

// Writes the quotation into a loaded template: the customer words, then
// the priced list of an order's packed accumulators and its totals.
class QuotationWriter {
public:
    QuotationWriter(CQEL2022Doc& doc, const TakeoffServices& services, const QuotationSettings& settings,
                    QuotationForm form = QuotationForm::quotation());

    // CNAME, CREF, CNOTE, CADDRESS, CSNOTE and RPTNOTE.
    void writeCustomer(const COrderObject& order, const QString& orderNo);
    // The rows and totals of the list (the accumulators already packed).
    QuotationTotals writeList(const WorkingCollections& acc, const COrderObject& order, Problems& messages);
    // The same over several orders taken off together: their external lines
    // and extra-material summaries order by order.
    QuotationTotals writeList(const WorkingCollections& acc, const std::vector<const COrderObject*>& orders,
                              Problems& messages);

private:
    void row(const QString& marker, const QStringList& cells);
    // A priced row; material rows carry their picture.
    void priced(const QString& marker, const ColouredMaterialFields* m, const QString& code,
                const QString& description, double quantity, const QString& unit, double unitPrice,
                double linePrice);
    void totalRow(const QString& marker, const QString& caption, double amount, int cell = 1);
    void pricedRows(const std::vector<PricedRow>& rows);
    QString shownCode(const QString& code, const QString& supplierCode) const;
    const QImage& picture(const QString& path);

    CQEL2022Doc& m_doc;
    const TakeoffServices& m_services;
    QuotationSettings m_settings;
    QuotationForm m_form;
    QHash<QString, QImage> m_pictures;
};

// What the quotation and the merged quotation share: the parameter
// dialog's answer, the page, and after a build the packed accumulators (for
// "&Update Materials") and the totals.
class QuotationRecipeBase : public ReportRecipe {
public:
    explicit QuotationRecipeBase(CostedReportHost* host) : m_host(host) {}

    // The parameters the report uses, for the life of its view (the
    // parameter dialog's answer).
    void setParameters(const ReportParameters& p) { m_parameters = p; }

    // The accumulators of the last build, packed; null before one.
    const WorkingCollections* lastAccumulators() const { return m_last ? &m_last->order() : nullptr; }
    const QuotationTotals& lastTotals() const { return m_totals; }

protected:
    // 9.2 inches of Verdana 14 a page, with the footer given.
    static ReportFormat quotationFormat(FooterStyle footer);
    // Packs the bars the sink accumulated; false when the report is to close.
    bool packBars(AccumulatingSink& sink, const QuotationSettings& settings) const;
    // A build's start: the last one forgotten, the parameters (the dialog's,
    // else the fallback) as settings; none, with the message, when they
    // cannot be priced (older files may hold what the dialog refuses).
    std::optional<QuotationSettings> startBuild(const ReportParameters& fallback, ReportMessages& messages);
    // Keeps the sink of this build and passes its messages on.
    void keep(std::unique_ptr<AccumulatingSink> sink, ReportMessages& messages);

    CostedReportHost* m_host;
    std::optional<ReportParameters> m_parameters;
    std::unique_ptr<AccumulatingSink> m_last;
    QuotationTotals m_totals;
};

// The quotation of the loaded order: take-off of the whole order, bars
// packed and charged, the priced list. Without the dialog's parameters it
// uses those the order holds.
class QuotationRecipe : public QuotationRecipeBase {
public:
    using QuotationRecipeBase::QuotationRecipeBase;

    QString templateName() const override { return QStringLiteral("QuotView.rtf"); }
    ReportId reportId() const override { return ReportId::Quotation; }
    ReportFormat format() const override { return quotationFormat(FooterStyle::Quotation); }
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override;
};

// The parameters a report takes without asking: those stored in the order,
// or the defaults when they were never set.
ReportParameters parametersOf(const COrderObject& order);

// The text with each line break turned into ", ".
QString joinLines(const QString& text);

}  // namespace qel
