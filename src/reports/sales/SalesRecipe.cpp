/*
 * Builds the sales report and its detail-quotation form. SalesRecipe::fill finds the order and
 * checks the parameters and mark-up. It then writes the customer header, runs the takeoff engine
 * into a PerItemCosting sink, recosts the whole order and passes the per-item lines to
 * SalesWriter::write. The writer marks up each line, emits a card or text row per line, then the
 * charge and external-material rows, and fills the total placeholders. A wastage row reconciles
 * the summed line prices with the marked-up whole-order price. SalesForm holds what differs
 * between the two forms: template, cells per row, wastage thresholds, card style and whether a
 * mark-up applies.
 */
#include "reports/sales/SalesRecipe.h"

#include "costing/BarSizing.h"
#include "costing/Pricing.h"
#include "costing/TakeoffEngine.h"
#include "data/OrderObject.h"
#include "platform/CLocale.h"
#include "reports/CostedReportHost.h"
#include "reports/NumberCells.h"
#include "reports/QEL2022Doc.h"

namespace qel {
namespace {

const QString kWindowEnd = QStringLiteral("WindowEnd");
const QString kBBDesc = QStringLiteral("BBDESC");
const QString kExtMatEnd = QStringLiteral("ExtMatEnd");

// Two decimals, so 12.5 prints as 12.50 and 3 as 3.00.
QString money(double v) { return cFormat("%.2f", v); }

}  // namespace

// The detail form uses tighter wastage thresholds than the sales form (0.9 and -0.01 instead of
// 1.0 and -1.0), so smaller differences get a wastage or recovery row.
SalesForm SalesForm::detailQuotation() {
    SalesForm f;
    f.detail = true;
    f.templateName = QStringLiteral("IndQuotView.rtf");
    f.kind = ReportId::Detail;
    f.wastageAbove = 0.9;
    f.recoveryBelow = -0.01;
    f.styleCard = CardStyle::detailStyle();
    return f;
}

// Treats percent as a margin on the selling price rather than a markup on cost: 80 at 20 gives 80
// * 100 / 80 = 100. The caller must keep percent below 100, since 100 divides by zero and anything
// above flips the sign.
double markedUp(double price, double percent) { return price * 100.0 / (100.0 - percent); }

// A blank entry counts as 0. The negated test also rejects a NaN, because every comparison with
// NaN is false.
std::optional<double> salesMarkUp(const ReportParameters& p) {
    const QString text = p.pricePercent.trimmed();
    const double v = text.isEmpty() ? 0.0 : readNumber(text);
    if (!(v >= 0.0 && v < 100.0)) return std::nullopt;
    return v;
}

SalesWriter::SalesWriter(CQEL2022Doc& doc, QuotationSettings settings, double markUp, QString orderFolder,
                         SalesForm form)
    : m_doc(doc),
      m_settings(std::move(settings)),
      m_markUp(form.detail ? 0.0 : markUp),
      m_pictures(std::move(orderFolder)),
      m_form(std::move(form)) {}

// Both branches add three lines to the four common ones, so every card has seven lines. A
// non-design card has its label, glass1 and an empty line where a design card has its three glass
// lines.
QStringList SalesWriter::cardLines(const PricedLine& l, CardReference reference) {
    const bool design = l.family == ItemFamily::Design;
    // Only design lines of category VS get the SL-2 and SL-1 labels. Other design lines use FGlass
    // and VGlass.
    const bool vs = design && l.category == QLatin1String("VS");
    QStringList out{
        cFormat("%dW * %dH  -  Qty : %.0f", l.width, l.height, l.quantity),
        QStringLiteral("System : ") + l.system,
        reference == CardReference::StyleOnly ? QStringLiteral("Ref : ") + l.style
                                              : QStringLiteral("Ref : %1 - Colour : %2").arg(l.reference, l.colour),
        QStringLiteral("Cill : ") + l.cill,
    };
    if (design) {
        out << (vs ? QStringLiteral("SL-2 Glass : ") : QStringLiteral("FGlass : ")) + l.glass1
            << (vs ? QStringLiteral("SL-1 Glass : ") : QStringLiteral("VGlass : ")) + l.glass2
            << QStringLiteral("DGlass : ") + l.glass3;
    } else {
        out << QStringLiteral("Glass Panel's : ") << l.glass1 << QString();
    }
    return out;
}

ItemCard SalesWriter::itemCard(const PricedLine& l, const QStringList& lines, ItemPictures& pictures,
                               const CardStyle& familyStyle) {
    // A design line with no picture name falls back to the style picture and familyStyle, like any
    // other family.
    const bool design = l.family == ItemFamily::Design && !l.picture.isEmpty();
    const QImage picture = design ? pictures.design(l.picture) : stylePicture(l.family, l.style, l.midRail);
    return makeItemCard(picture, lines, design ? CardStyle::salesDesign() : familyStyle);
}

ItemCard SalesWriter::card(const PricedLine& l) { return itemCard(l, cardLines(l), m_pictures, m_form.styleCard); }

SalesTotals SalesWriter::write(const std::vector<PricedLine>& lines, const PricedOrder& o, const COrderObject& record) {
    SalesTotals t;
    for (const PricedLine& l : lines) {
        // Each line's cost total is marked up before the quantity is applied. A total of 80 at 20
        // with quantity 3 gives unit 100 and price 300.
        const double unit = markedUp(l.total, m_markUp);
        const double price = l.quantity * unit;
        QStringList cells{QString(), money(unit) + QLatin1Char(' '), money(l.quantity), money(price) + QLatin1Char(' ')};
        if (m_form.detail) {
            // Material is what is left of the marked-up price after labour and glass at cost.
            // Because of that, it absorbs the whole mark-up in any form that has one.
            const double material = price - (l.glass + l.labour) * l.quantity;
            cells = QStringList{QString(), money(material) + QLatin1Char(' '), money(l.labour * l.quantity) + QLatin1Char(' '),
                                money(l.glass * l.quantity) + QLatin1Char(' '), money(unit) + QLatin1Char(' '),
                                money(price) + QLatin1Char(' ')};
            t.materials += material;
        }
        // A line with zero width and height has no item card. It becomes a text row whose first
        // cell holds its style.
        if (l.width == 0 && l.height == 0) {
            QStringList material = cells;
            material[0] = l.style;
            m_doc.AddLineAndReplace(kWindowEnd, material);
        } else {
            m_doc.CopyLineAndReplace(kWindowEnd, card(l), cells);
        }
        t.lines += price;
    }
    // Charge rows: no picture, no record.
    const auto charge = [&](const QString& caption, double amount, const QString& tail) {
        // Charge rows match the item rows' cell count (6 detail, 4 sales). The caption goes in the
        // first cell and the amount in the last.
        QStringList cells(m_form.detail ? 6 : 4);
        cells[0] = caption;
        cells.back() = money(amount) + tail;
        // Charge rows are added at the BBDESC marker here, before the marker itself is replaced by
        // the wastage caption further down.
        m_doc.AddLineAndReplace(kBBDesc, cells);
        t.charges += amount;
    };
    if (m_settings.dualColour) {
        charge(QStringLiteral("Dual Thermal setup charge"), o.setupCharge, QString());
        charge(QStringLiteral("Polyamide Rolling charge"), o.rollingCharge, QStringLiteral(" "));
    }
    // The minimum paint charge is written only when it is positive. The two dual-colour charges
    // are written whenever dualColour is set, even if zero.
    if (o.minimumPaint > 0) charge(QStringLiteral("Min Paint handling charge"), o.minimumPaint, QString());

    record.externalMaterials.map.forEachRecord([&](const QString&, const COrderMaterialObject& e) {
        // External materials count in t.external only. They never enter the wastage comparison and
        // are added just for EXTOT.
        const double amount = double(e.quantity) * e.numberValue;
        if (m_form.detail)
            m_doc.AddLineAndReplace(kExtMatEnd, {QStringLiteral("%1 - %2 : Qty : %3 * %4")
                                                     .arg(e.code, e.description, e.textValue)
                                                     .arg(e.quantity),
                                                 QString(), QString(), QString(), money(e.numberValue), money(amount)});
        else
            m_doc.AddLineAndReplace(kExtMatEnd, {e.code + QStringLiteral(" - ") + e.description, money(e.numberValue),
                                                 QString::number(e.quantity), money(amount)});
        t.external += amount;
    });
    m_doc.ReplaceString(QStringLiteral("ETOT"), money(t.external));
    if (m_form.detail) {
        m_doc.ReplaceString(QStringLiteral("PTOT"), money(t.materials));
        m_doc.ReplaceString(QStringLiteral("LBTOT"), money(o.labourTotal));
        m_doc.ReplaceString(QStringLiteral("GLTOT"), money(o.glassTotal));
    }
    m_doc.ReplaceString(QStringLiteral("GTOT"), money(t.lines));

    // The whole-order grand total gets the same mark-up as the lines. Any gap between the two
    // priced paths shows up as wastage.
    t.orderPrice = markedUp(o.grand, m_markUp);
    t.wastage = t.orderPrice - (t.lines + t.charges);
    // Sales form example: an order price of 1002.50 against lines plus charges of 1000 gives 2.50,
    // which is above 1.0, so a wastage row shows 2.50. A result of -3.00 is below -1.0 and shows
    // "-3.00" as recovery. Anything in between leaves both texts blank.
    if (t.wastage > m_form.wastageAbove) {
        m_doc.ReplaceString(QStringLiteral("BBTOT"), money(t.wastage));
        m_doc.ReplaceString(kBBDesc, QStringLiteral("SMALL ORDER WASTAGE"));
    } else if (t.wastage < m_form.recoveryBelow) {
        m_doc.ReplaceString(QStringLiteral("BBTOT"), cFormat("-%.2f", -t.wastage));
        m_doc.ReplaceString(kBBDesc, QStringLiteral("Wastage Recovery"));
    } else {
        m_doc.ReplaceString(QStringLiteral("BBTOT"), QStringLiteral(" "));
        m_doc.ReplaceString(kBBDesc, QStringLiteral(" "));
    }
    m_doc.ReplaceString(QStringLiteral("TYPE"),
                        m_settings.fullBar ? QStringLiteral("Full BarLengths") : QStringLiteral("Quarter Cuts"));
    const bool discount = m_settings.discount > 0;
    // The discount is a percentage of the marked-up order price, before external materials: 5 on
    // 1000 gives 50.
    t.discount = m_settings.discount * t.orderPrice / 100.0;
    m_doc.ReplaceString(QStringLiteral("DISCP"), discount ? cFormat("%.2f %%", m_settings.discount) : QStringLiteral(" "));
    m_doc.ReplaceString(QStringLiteral("DDESC"), discount ? QStringLiteral("DISCOUNT") : QStringLiteral(" "));
    m_doc.ReplaceString(QStringLiteral("DTOT"), discount ? cFormat("-%.2f", t.discount) : QStringLiteral(" "));
    t.final = t.orderPrice - t.discount;
    m_doc.ReplaceString(QStringLiteral("FTOT"), amountPlusVat(t.final));
    if (m_form.detail) m_doc.ReplaceString(QStringLiteral("ETOT"), money(t.external));
    m_doc.ReplaceString(QStringLiteral("EXTOT"), amountPlusVat(t.final + t.external));
    // The insertion markers are cleared last, after every row that needs them has been added.
    m_doc.ReplaceString(kWindowEnd, QString());
    m_doc.ReplaceString(kExtMatEnd, QString());
    return t;
}

ReportFormat SalesRecipe::format() const {
    return ReportFormat::cardPage(13, FooterStyle::Quotation);
}

// Results from any earlier run are cleared first, so a failed fill leaves empty totals and lines.
bool SalesRecipe::fill(CQEL2022Doc& doc, const ReportOrder& reportOrder, ReportMessages& messages) {
    m_totals = {};
    m_lines.clear();
    m_orderTotal = 0;
    const COrderObject* order = findReportOrder(m_host, reportOrder.number, messages);
    if (!order) return false;
    // Parameters set through setParameters take priority over those stored with the order.
    const ReportParameters parameters = m_parameters.value_or(parametersOf(*order));
    QString problem = pricingProblem(parameters);
    // The detail form has no mark-up and leaves the stored one unread.
    const std::optional<double> markUp = m_form.detail ? std::optional<double>(0.0) : salesMarkUp(parameters);
    // The mark-up error is reported only when pricingProblem found nothing, so at most one message
    // is added.
    if (problem.isEmpty() && !markUp)
        problem = QStringLiteral("Price % (+) %1 cannot price the report: it must be from 0 to below 100.")
                      .arg(parameters.pricePercent.trimmed());
    if (!problem.isEmpty()) {
        messages.add(problem);
        return false;
    }
    const QuotationSettings settings = QuotationSettings::from(parameters);
    const TakeoffServices& services = m_host->takeoffServices();
    QuotationWriter(doc, services, settings).writeCustomer(*order, reportOrder.number);
    // The row is added at WindowEnd before write() appends the item rows at the same marker.
    doc.AddLineAndReplace(QStringLiteral("WindowEnd"), QStringList(4));

    PerItemCosting sink(services, *order, settings.pricing());
    EngineSettings engine;
    engine.colourOverride = settings.colourOverride;
    engine.overrideColour = settings.overrideColour;
    engine.attachedItemCuts = true;
    // The engine feeds each item's takeoff into the sink. The sink then gives both the per-item
    // lines and, through recostOrder, the whole-order totals.
    TakeoffEngine(services, sink, engine).run(*order, reportOrder.number);

    PackingSettings packing;
    packing.replacementAnswer = settings.replacement;
    packing.colourOverride = settings.colourOverride;
    packing.overrideColour = settings.overrideColour;
    const PricedOrder priced = sink.recostOrder(packing);
    m_orderTotal = priced.grand;
    m_lines = sink.lines();
    // *markUp is safe here: in the sales form a nullopt has already returned above, and the detail
    // form always has 0.
    m_totals = SalesWriter(doc, settings, *markUp, m_host->orderFolder(), m_form).write(m_lines, priced, *order);
    for (const QString& text : sink.messages().texts()) messages.add(text);
    // Sink messages are passed on even when the result is false because a close was requested.
    return !(priced.close || sink.closeRequested());
}

}  // namespace qel
