/*
 * Builds the quotation report of one order and writes it into a loaded template.
 * QuotationRecipe::fill drives the build: it finds the order, startBuild clears the last results
 * and turns the parameters into QuotationSettings, and QuotationWriter::writeCustomer fills the
 * customer placeholders. The take-off engine then fills an AccumulatingSink, packBars packs its
 * bars, and writeList prices the packed accumulators once and writes the tables in a fixed order.
 * Each row is added at a named marker of the template, and each marker is replaced by an empty
 * string once its table is done. keep stores the sink for later material updates and forwards its
 * messages.
 */
#include "reports/quotation/QuotationRecipe.h"

#include <QDate>
#include <QImageReader>

#include <map>

#include "costing/BarSizing.h"
#include "costing/OrderPricing.h"
#include "costing/Pricing.h"
#include "costing/TakeoffEngine.h"
#include "data/MaterialObject.h"
#include "data/OrderAdditional.h"
#include "data/OrderObject.h"
#include "platform/CLocale.h"
#include "reports/CostedReportHost.h"
#include "reports/NumberCells.h"
#include "reports/QEL2022Doc.h"
#include "takeoff/TakeoffServices.h"

namespace qel {
namespace {

// Template markers where the list's rows are added; writeList blanks each one after its last row.
const QString kMaterialEnd = QStringLiteral("MaterialEnd");
const QString kLabourEnd = QStringLiteral("LabourEnd");
const QString kGlassEnd = QStringLiteral("GlassEnd");
const QString kExtMatEnd = QStringLiteral("ExtMatEnd");
const QString kExtraMaterialEnd = QStringLiteral("ExtraMaterialEnd");

// Two decimal places, so 12.5 prints as "12.50".
QString money(double v) { return cFormat("%.2f", v); }

// The description column holds at most the first 30 characters.
QString first30(const QString& s) { return s.left(30); }

// "01-Mar-2022" as "01-Mar-22"; a date that does not read is printed as stored.
QString shortOrderDate(const QString& stored) {
    // Month names are matched without regard to case, so "mar" reads as March.
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QStringList parts = stored.trimmed().split(QLatin1Char('-'));
    // Only text with exactly three dash-separated parts is reformatted; anything else is returned
    // as stored.
    if (parts.size() == 3) {
        bool dayOk = false, yearOk = false;
        const int day = parts[0].toInt(&dayOk);
        const int year = parts[2].toInt(&yearOk);
        int month = 0;
        // The loop does not stop at a match, but the names differ, so at most one matches; month
        // stays 0 when none does, which rejects the date.
        for (int i = 0; i < 12; ++i)
            if (parts[1].compare(QLatin1String(kMonths[i]), Qt::CaseInsensitive) == 0) month = i + 1;
        // A day the month lacks, such as 31-Feb, makes d invalid.
        const QDate d(year, month, day);
        // The four-digit year check keeps a stored "01-Mar-22" from being read as the year 22.
        if (dayOk && yearOk && month && parts[2].size() == 4 && d.isValid()) return englishDate(d, "%d-%b-%y");
    }
    return stored;
}

// An empty code or "*" counts as having no supplier code.
bool noSupplierCode(const QString& code) { return code.isEmpty() || code == QLatin1String("*"); }

}  // namespace

// "\r\n" is replaced first so a two-character break gives one ", ", not two; "a\r\nb" becomes "a,
// b".
QString joinLines(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    s.replace(QLatin1Char('\n'), QStringLiteral(", "));
    s.replace(QLatin1Char('\r'), QStringLiteral(", "));
    return s;
}

QuotationSettings QuotationSettings::from(const ReportParameters& p) {
    QuotationSettings s;
    // Only the exact text "YES" turns quarter cut on and fullBar off; "yes" still gives full bars.
    s.fullBar = p.quarterCut != QLatin1String("YES");
    s.quotationFiltering = p.quotationFiltering != 0;
    s.replacement = p.replacementMaterial;
    s.discount = readNumber(p.additionalDiscount);
    s.lengthAdjustment = readNumber(p.lengthPriceAdjustment);
    s.pieceAdjustment = readNumber(p.piecePriceAdjustment);
    s.labourAdjustment = readNumber(p.labourPriceAdjustment);
    s.glassAdjustment = readNumber(p.glassPriceAdjustment);
    s.colourOverride = p.colourOverride != 0;
    s.overrideColour = p.overallColour;
    // Without the colour override, the paint minimum and fraction keep their 0 defaults.
    if (s.colourOverride) {
        s.minimumPaintCharge = p.minimumPaintCharge;
        s.paintFraction = p.paintFractionApplied;
    }
    s.dualColour = p.dualColour == QLatin1String("YES");
    s.supplierCode = p.useSupplierCode == QLatin1String("YES");
    return s;
}

ReportParameters parametersOf(const COrderObject& order) {
    // An order whose parameters were never set gets default-constructed parameters, not the stored
    // ones.
    return order.parametersNotYetSet ? ReportParameters{} : storedReportParameters(order);
}

// ---- writer ---------------------------------------------------------------------

QuotationWriter::QuotationWriter(CQEL2022Doc& doc, const TakeoffServices& services, const QuotationSettings& settings,
                                 QuotationForm form)
    : m_doc(doc), m_services(services), m_settings(settings), m_form(form) {}

void QuotationWriter::writeCustomer(const COrderObject& order, const QString& orderNo) {
    QString note = joinLines(order.customerNote);
    // A glass adjustment of exactly -100 marks the quotation unglazed, and the tag is appended
    // after any customer note.
    if (m_settings.glassAdjustment == -100)
        note = note.isEmpty() ? QStringLiteral("*Unglazed*") : note + QStringLiteral("- *Unglazed* ");
    const QString date = shortOrderDate(order.orderDate);
    // A supplier note of zero or one character is left out: order "123" dated "01-Mar-2022" gives
    // "Order : 123 : 01-Mar-22".
    const QString supplierNote =
        order.supplierNote.size() <= 1
            ? QStringLiteral("Order : %1 : %2").arg(orderNo, date)
            : QStringLiteral("%1 - Order : %2 : %3").arg(joinLines(order.supplierNote), orderNo, date);
    // Without the override the printed colour is "White".
    const QString colour = m_settings.colourOverride ? m_settings.overrideColour : QStringLiteral("White");
    // QCut prints "Y" when quarter cut is on, and the four adjustments print with no decimals.
    const QString rptNote = QStringLiteral("Col : %1, QCut : %2, ").arg(colour, QLatin1String(m_settings.fullBar ? "N" : "Y")) +
                            cFormat("Adj Len : %.0f, Adj Pc : %.0f, Adj Lab : %.0f, Adj Gl : %.0f",
                                    m_settings.lengthAdjustment, m_settings.pieceAdjustment,
                                    m_settings.labourAdjustment, m_settings.glassAdjustment);
    m_doc.ReplaceString(QStringLiteral("CNAME"), order.customerName);
    m_doc.ReplaceString(QStringLiteral("CREF"), order.orderReference);
    m_doc.ReplaceString(QStringLiteral("CNOTE"), note);
    m_doc.ReplaceString(QStringLiteral("CADDRESS"), joinLines(order.customerAddress));
    m_doc.ReplaceString(QStringLiteral("CSNOTE"), supplierNote);
    m_doc.ReplaceString(QStringLiteral("RPTNOTE"), rptNote);
}

void QuotationWriter::row(const QString& marker, const QStringList& cells) { m_doc.AddLineAndReplace(marker, cells); }

// Builds a six-cell row with the caption at index cell and the amount in the last column; the
// "Total" rows pass 4 so the caption sits beside the amount.
void QuotationWriter::totalRow(const QString& marker, const QString& caption, double amount, int cell) {
    QStringList cells(6);
    cells[cell] = caption;
    cells[5] = money(amount);
    row(marker, cells);
}

// Caches images by path, so each file is read at most once per writer; an empty path or an
// unreadable file is cached as a null QImage.
const QImage& QuotationWriter::picture(const QString& path) {
    auto it = m_pictures.find(path);
    if (it == m_pictures.end()) {
        QImage image;
        if (!path.isEmpty()) {
            QImageReader reader(path);
            // The image format is chosen from the file's content rather than its extension.
            reader.setDecideFormatFromContent(true);
            image = reader.read();
        }
        it = m_pictures.insert(path, image);
    }
    return *it;
}

// The supplier code replaces the own code only when the setting is on and the material has a real
// supplier code.
QString QuotationWriter::shownCode(const QString& code, const QString& supplierCode) const {
    return m_settings.supplierCode && !noSupplierCode(supplierCode) ? supplierCode : code;
}

void QuotationWriter::priced(const QString& marker, const ColouredMaterialFields* m, const QString& code,
                             const QString& description, double quantity, const QString& unit, double unitPrice,
                             double linePrice) {
    // With no material record, the code is shown as given.
    const QString shown = m ? shownCode(code, m->supplierCode) : code;
    // Rows coded "Door" print "*" in place of a unit price.
    const QString unitCell = code == QLatin1String("Door") ? QStringLiteral("*") : money(unitPrice);
    const QStringList cells{shown, first30(description), money(quantity), unit, unitCell, money(linePrice)};
    // Only material-list rows carry a picture, and it is set just before the row is added.
    if (m && marker == kMaterialEnd) m_doc.setRowPicture(picture(m->picturePath));
    row(marker, cells);
}

PriceSettings QuotationSettings::pricing() const {
    PriceSettings p;
    // The pricing side takes quarter cut, which is the inverse of fullBar.
    p.quarterCut = !fullBar;
    p.lengthAdjustment = lengthAdjustment;
    p.pieceAdjustment = pieceAdjustment;
    p.labourAdjustment = labourAdjustment;
    p.glassAdjustment = glassAdjustment;
    p.dualColour = dualColour;
    p.colourOverride = colourOverride;
    p.overrideColour = overrideColour;
    p.minimumPaintCharge = minimumPaintCharge;
    p.paintFraction = paintFraction;
    return p;
}

void QuotationWriter::pricedRows(const std::vector<PricedRow>& rows) {
    for (const PricedRow& r : rows)
        priced(kMaterialEnd, r.material, r.key, r.description, r.quantity, r.unit, r.unitPrice, r.linePrice);
}

QuotationTotals QuotationWriter::writeList(const WorkingCollections& acc, const COrderObject& order,
                                           Problems& messages) {
    return writeList(acc, std::vector<const COrderObject*>{&order}, messages);
}

QuotationTotals QuotationWriter::writeList(const WorkingCollections& acc, const std::vector<const COrderObject*>& orders,
                                           Problems& messages) {
    // Prices the whole list once. The totals copied into t come from this result, while the
    // discount, final and external sums are computed further down.
    const PricedOrder o = priceOrder(acc, m_services, m_settings.pricing(), messages);
    QuotationTotals t;
    t.profiles = o.profilesTotal;
    t.setupCharge = o.setupCharge;
    t.rollingCharge = o.rollingCharge;
    t.minimumPaint = o.minimumPaint;
    t.lengthMaterials = o.materialTotal;
    t.labour = o.labourTotal;
    t.glass = o.glassTotal;
    t.grand = o.grand;
    // A spacer row of six empty cells.
    const QStringList empty(6);
    // 1. Profiles.
    m_doc.setPictureFlag(true);
    pricedRows(o.profiles);
    // Each charge row appears only when its amount is above zero.
    const auto chargeRows = [&] {
        if (o.setupCharge > 0) totalRow(kMaterialEnd, QStringLiteral("Dual Thermal setup charge"), o.setupCharge);
        if (o.rollingCharge > 0) totalRow(kMaterialEnd, QStringLiteral("Polyamide Rolling charge"), o.rollingCharge);
        if (o.minimumPaint > 0) totalRow(kMaterialEnd, QStringLiteral("Min Paint handling charge"), o.minimumPaint);
    };
    // 2-4. Dual colour charges and the minimum paint handling.
    m_doc.setPictureFlag(false);
    row(kMaterialEnd, empty);
    // The standard form puts the charges right after the profiles, followed by an extra spacer;
    // the merged form writes them after "Accessory Total".
    if (!m_form.chargesAfterAccessories) chargeRows();
    // 5. Material total (the merged list: the profiles alone).
    if (!m_form.chargesAfterAccessories) row(kMaterialEnd, empty);
    // The standard form shows lengthMaterials here, and the merged form shows the profiles alone.
    totalRow(kMaterialEnd, QStringLiteral("Material Length Total"),
             m_form.chargesAfterAccessories ? o.profilesTotal : o.lengthMaterials);
    row(kMaterialEnd, empty);
    m_doc.setPictureFlag(true);
    // 6-7. Accessories sold in lengths, then pieces.
    pricedRows(o.accessories);
    // 8-9. Accessory total and the material total.
    m_doc.setPictureFlag(false);
    row(kMaterialEnd, empty);
    totalRow(kMaterialEnd, QStringLiteral("Accessory Total"), o.accessoriesTotal);
    row(kMaterialEnd, empty);
    if (m_form.chargesAfterAccessories) chargeRows();
    // The material total is rounded to cents and captioned in cell 4.
    totalRow(kMaterialEnd, QStringLiteral("Total"), roundedCents(o.materialTotal), 4);

    // 10. Labour.
    for (const PricedRow& r : o.labour) {
        // Each labour row is looked up only to choose its shown code; its description cell is "-"
        // and it carries no picture.
        const CMaterialObject* m = m_services.GetMaterialObject(r.key);
        const QString shown = m ? shownCode(r.key, m->supplierCode) : r.key;
        const QString unitPrice = r.key == QLatin1String("Door") ? QStringLiteral("*") : money(r.unitPrice);
        row(kLabourEnd, {shown, QStringLiteral("-"), money(r.quantity), r.unit, unitPrice, money(r.linePrice)});
    }
    totalRow(kLabourEnd, QStringLiteral("Total"), o.labourTotal, 4);

    // 11. Glass.
    for (const PricedRow& r : o.glass) {
        // Glass rows follow the same code and "Door" rules as labour, but keep their description.
        const CMaterialObject* m = m_services.GetMaterialObject(r.key);
        const QString shown = m ? shownCode(r.key, m->supplierCode) : r.key;
        const QString unitPrice = r.key == QLatin1String("Door") ? QStringLiteral("*") : money(r.unitPrice);
        row(kGlassEnd,
            {shown, first30(r.description), money(r.quantity), r.unit, unitPrice, money(r.linePrice)});
    }
    totalRow(kGlassEnd, QStringLiteral("Total"), o.glassTotal, 4);

    // 12-13. Totals.
    const auto total = [&](double amount) { return m_form.vatOnTotals ? amountPlusVat(amount) : money(amount); };
    m_doc.ReplaceString(QStringLiteral("GTOTAL"), total(t.grand));
    // The three priced-list markers are blanked now that their tables are complete.
    for (const QString& marker : {kMaterialEnd, kLabourEnd, kGlassEnd}) m_doc.ReplaceString(marker, QString());
    // The discount is a percentage of the grand total: 10 on a grand of 500 gives 50 and a final
    // of 450. GTOTAL shows the amount before the discount.
    t.discountAmount = m_settings.discount * t.grand / 100.0;
    t.final = t.grand - t.discountAmount;
    m_doc.ReplaceString(QStringLiteral("DISCP"), money(m_settings.discount));
    m_doc.ReplaceString(QStringLiteral("DTOTAL"), money(t.discountAmount));
    m_doc.ReplaceString(QStringLiteral("FTOTAL"), total(t.final));

    // 14. External materials, order by order.
    for (const COrderObject* order : orders)
        order->externalMaterials.map.forEachRecord([&](const QString&, const COrderMaterialObject& e) {
            // Line price is quantity times numberValue, so 3 at 12.50 gives 37.50. The textValue
            // fills the unit cell, and the sum goes to t.external only, not into grand or final.
            const double line = double(e.quantity) * e.numberValue;
            row(kExtMatEnd, {e.code, e.description, QString::number(e.quantity), e.textValue, money(e.numberValue),
                             money(line)});
            t.external += line;
        });
    // The table counts as having rows when the sum is non-zero or any order holds external
    // records, even ones that sum to 0.
    bool externalRows = t.external != 0;
    for (const COrderObject* order : orders) externalRows = externalRows || order->externalMaterials.map.size() != 0;
    // The two total rows are written for a non-zero sum, or for any sum when the form asks for
    // them always.
    if (t.external != 0 || m_form.externalTotalsAlways) {
        totalRow(kExtMatEnd, QStringLiteral("Total"), t.external, 4);
        totalRow(kExtMatEnd, QStringLiteral("EXT + FINAL TOTAL (Excluding VAT)"), t.final + t.external);
        m_doc.spanRight(QStringLiteral("EXT + FINAL TOTAL"));
        externalRows = true;
    }
    // A table without rows prints neither its headings nor its title.
    if (!externalRows) m_doc.deleteTableOf(kExtMatEnd);
    m_doc.ReplaceString(kExtMatEnd, QString());

    // 15. Extra material summary, by code in the order first met, each
    // order's lines grouped within that order only.
    struct Extra {
        QString description;
        std::int64_t length = 0;
    };
    bool extraRows = false;
    for (const COrderObject* order : orders) {
        // codes keeps the first-met order that std::map would sort away; both are per order, so a
        // code found in two orders gives two rows.
        std::vector<QString> codes;
        std::map<QString, Extra> extras;
        order->additionalInLength.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
            // Only records with a non-zero emFlag are summarised.
            if (m.emFlag == 0) return;
            // try_emplace keeps the first description, and later records of the same code only add
            // their length.
            auto [it, fresh] = extras.try_emplace(m.code, Extra{m.description, 0});
            if (fresh) codes.push_back(m.code);
            it->second.length += orderLineLength(m);
        });
        for (const QString& code : codes) {
            // operator[] finds an existing entry, because every code in codes was inserted into
            // extras.
            const Extra& e = extras[code];
            row(kExtraMaterialEnd, {code, first30(e.description), QString::number(e.length)});
            extraRows = true;
        }
    }
    // Without a summary row in any order, the extra-material table is removed.
    if (!extraRows) m_doc.deleteTableOf(kExtraMaterialEnd);
    m_doc.ReplaceString(kExtraMaterialEnd, QString());
    return t;
}

// ---- recipe ---------------------------------------------------------------------

ReportFormat QuotationRecipeBase::quotationFormat(FooterStyle footer) {
    ReportFormat f;
    f.pageHeightInches = 9.2;
    f.fontFamily = QStringLiteral("Verdana");
    f.fontHeight = 14;
    f.footer = footer;
    return f;
}

// Packing takes the replacement answer and the colour override from the settings.
bool QuotationRecipeBase::packBars(AccumulatingSink& sink, const QuotationSettings& settings) const {
    PackingSettings packing;
    packing.replacementAnswer = settings.replacement;
    packing.colourOverride = settings.colourOverride;
    packing.overrideColour = settings.overrideColour;
    // SortCuttingMaterial returns true when the report should close; the result is false if either
    // it or the sink asks to close.
    const bool close = SortCuttingMaterial(m_host->takeoffServices(), sink.order().lengths, packing, sink.messages());
    return !(sink.closeRequested() || close);
}

std::optional<QuotationSettings> QuotationRecipeBase::startBuild(const ReportParameters& fallback,
                                                              ReportMessages& messages) {
    // Clears the last sink and totals before the parameters are checked, so a refused build leaves
    // no stale accumulators for "&Update Materials".
    m_last.reset();
    m_totals = {};
    // The dialog's parameters win when set; otherwise the fallback is used.
    const ReportParameters parameters = m_parameters.value_or(fallback);
    // Non-empty problem text stops the build, and the problem is passed on as a message.
    const QString problem = pricingProblem(parameters);
    if (!problem.isEmpty()) {
        messages.add(problem);
        return std::nullopt;
    }
    return QuotationSettings::from(parameters);
}

void QuotationRecipeBase::keep(std::unique_ptr<AccumulatingSink> sink, ReportMessages& messages) {
    // The sink's messages are copied out before it moves into m_last.
    for (const QString& text : sink->messages().texts()) messages.add(text);
    m_last = std::move(sink);
}

bool QuotationRecipe::fill(CQEL2022Doc& doc, const ReportOrder& reportOrder, ReportMessages& messages) {
    // A missing order clears the last results as startBuild would, and fills nothing.
    const COrderObject* order = findReportOrder(m_host, reportOrder.number, messages);
    if (!order) {
        m_last.reset();
        m_totals = {};
        return false;
    }
    // The fallback is the order's stored parameters, or defaults if they were never set.
    const std::optional<QuotationSettings> started = startBuild(parametersOf(*order), messages);
    if (!started) return false;
    const QuotationSettings& settings = *started;
    const TakeoffServices& services = m_host->takeoffServices();
    QuotationWriter writer(doc, services, settings);
    writer.writeCustomer(*order, reportOrder.number);
    // A blank six-cell row goes in first at "MaterialEnd", before the picture flag is turned on.
    doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), QStringList(6));
    doc.setPictureFlag(true);

    auto sink = std::make_unique<AccumulatingSink>(services);
    EngineSettings engine;
    engine.colourOverride = settings.colourOverride;
    engine.overrideColour = settings.overrideColour;
    engine.filter = settings.quotationFiltering ? SectionFilter::Quotation : SectionFilter::Off;
    TakeoffEngine(services, *sink, engine).run(*order, reportOrder.number);

    // The bars must be packed before writeList, which expects packed accumulators; the list is
    // written even when packing asks to close, and fill returns that answer.
    const bool open = packBars(*sink, settings);
    m_totals = writer.writeList(sink->order(), *order, sink->messages());
    // keep runs last because it moves the sink, which writeList still reads through sink->order().
    keep(std::move(sink), messages);
    return open;
}

}  // namespace qel
