#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "costing/OrderPricing.h"
#include "costing/PerItemCosting.h"
#include "data/ReportParameters.h"
#include "reports/ItemCard.h"
#include "reports/ReportFrame.h"
#include "reports/quotation/QuotationRecipe.h"

namespace qel {

class COrderObject;
class CostedReportHost;

// The totals of one written sales report.
struct SalesTotals {
    double lines = 0;    // the line prices summed
    double charges = 0;  // dual colour and minimum paint
    double orderPrice = 0;
    double wastage = 0;  // order price - (lines + charges)
    double discount = 0;
    double final = 0;
    double external = 0;
    double materials = 0;  // the detail form: material amounts summed
};

// What the detail quotation changes of the sales report: its template, six
// texts per block with the material, labour and glass amounts, the
// wastage thresholds, the external text, no mark-up.
struct SalesForm {
    bool detail = false;
    QString templateName = QStringLiteral("SalesView.rtf");
    ReportId kind = ReportId::Sales;
    double wastageAbove = 1.0;    // d above it: "SMALL ORDER WASTAGE"
    double recoveryBelow = -1.0;  // d below it: "Wastage Recovery"
    CardStyle styleCard = CardStyle::salesStyle();

    static SalesForm sales() { return {}; }
    static SalesForm detailQuotation();
};

// The unit price a sales line prints under a mark-up of percent.
double markedUp(double price, double percent);

// The sales report's words: one block per priced line (an item card, or a
// material's text), the charges, the external lines, the wastage line that
// makes the lines add up to the whole-order price, the totals.
class SalesWriter {
public:
    SalesWriter(CQEL2022Doc& doc, QuotationSettings settings, double markUp, QString orderFolder = {},
                SalesForm form = SalesForm::sales());

    SalesTotals write(const std::vector<PricedLine>& lines, const PricedOrder& order, const COrderObject& record);

    // The seven lines of a line's card. The third names the reference and
    // the colour, or (CardReference::StyleOnly) the line's style field alone.
    enum class CardReference { WithColour, StyleOnly };
    static QStringList cardLines(const PricedLine& line, CardReference reference = CardReference::WithColour);
    ItemCard card(const PricedLine& line);
    // An item line's card with those lines: its design picture from the
    // Order folder, else its family's style picture in familyStyle.
    static ItemCard itemCard(const PricedLine& line, const QStringList& lines, ItemPictures& pictures,
                             const CardStyle& familyStyle);

private:
    CQEL2022Doc& m_doc;
    QuotationSettings m_settings;
    double m_markUp;
    ItemPictures m_pictures;
    SalesForm m_form;
};

// The sales report: each item priced on its own, then the order as a whole.
class SalesRecipe : public ReportRecipe {
public:
    explicit SalesRecipe(CostedReportHost* host, SalesForm form = SalesForm::sales())
        : m_host(host), m_form(std::move(form)) {}

    QString templateName() const override { return m_form.templateName; }
    ReportId reportId() const override { return m_form.kind; }
    const SalesForm& form() const { return m_form; }
    ReportFormat format() const override;
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override;

    void setParameters(const ReportParameters& p) { m_parameters = p; }
    const SalesTotals& lastTotals() const { return m_totals; }
    const std::vector<PricedLine>& lastLines() const { return m_lines; }
    double lastOrderTotal() const { return m_orderTotal; }

private:
    CostedReportHost* m_host;
    SalesForm m_form;
    std::optional<ReportParameters> m_parameters;
    SalesTotals m_totals;
    std::vector<PricedLine> m_lines;
    double m_orderTotal = 0;
};

// The "Price % (+)" of the parameters: empty is 0; outside 0 to below 100
// it cannot price (nullopt).
std::optional<double> salesMarkUp(const ReportParameters& p);

}  // namespace qel
