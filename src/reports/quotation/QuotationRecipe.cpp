#include "reports/quotation/QuotationRecipe.h"

#include <QDate>
#include <QImageReader>

#include <map>

#include "costing/BarSizing.h"
#include "costing/Pricing.h"
#include "costing/TakeoffEngine.h"
#include "data/MaterialObject.h"
#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/QEL2022Doc.h"
#include "reports/ReportText.h"
#include "takeoff/TakeoffServices.h"

namespace qel {
namespace {

const QString kMaterialEnd = QStringLiteral("MaterialEnd");
const QString kLabourEnd = QStringLiteral("LabourEnd");
const QString kGlassEnd = QStringLiteral("GlassEnd");
const QString kExtMatEnd = QStringLiteral("ExtMatEnd");
const QString kExtraMaterialEnd = QStringLiteral("ExtraMaterialEnd");

QString money(double v) { return cFormat("%.2f", v); }

// Totals are rounded as "%.2f" prints them.
double rounded(double v) { return readNumber(money(v)); }

QString first30(const QString& s) { return s.left(30); }

// "01-Mar-2022" as "01-Mar-22"; a date that does not read is printed as stored.
QString shortOrderDate(const QString& stored) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QStringList parts = stored.trimmed().split(QLatin1Char('-'));
    if (parts.size() == 3) {
        bool dayOk = false, yearOk = false;
        const int day = parts[0].toInt(&dayOk);
        const int year = parts[2].toInt(&yearOk);
        int month = 0;
        for (int i = 0; i < 12; ++i)
            if (parts[1].compare(QLatin1String(kMonths[i]), Qt::CaseInsensitive) == 0) month = i + 1;
        const QDate d(year, month, day);
        if (dayOk && yearOk && month && parts[2].size() == 4 && d.isValid()) return englishDate(d, "%d-%b-%y");
    }
    return stored;
}

bool noSupplierCode(const QString& code) { return code.isEmpty() || code == QLatin1String("*"); }

}  // namespace

QString joinLines(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    s.replace(QLatin1Char('\n'), QStringLiteral(", "));
    s.replace(QLatin1Char('\r'), QStringLiteral(", "));
    return s;
}

QuotationSettings QuotationSettings::from(const ReportParameters& p) {
    QuotationSettings s;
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
    if (s.colourOverride) {
        s.minimumPaintCharge = p.minimumPaintCharge;
        s.paintFraction = p.paintFractionApplied;
    }
    s.dualColour = p.dualColour == QLatin1String("YES");
    s.supplierCode = p.useSupplierCode == QLatin1String("YES");
    return s;
}

ReportParameters parametersOf(const COrderObject& order) {
    return order.parametersNotYetSet ? ReportParameters{} : storedReportParameters(order);
}

// ---- writer ---------------------------------------------------------------------

QuotationWriter::QuotationWriter(CQEL2022Doc& doc, const TakeoffServices& services, const QuotationSettings& settings)
    : m_doc(doc), m_services(services), m_settings(settings) {}

void QuotationWriter::writeCustomer(const COrderObject& order, const QString& orderNo) {
    QString note = joinLines(order.customerNote);
    if (m_settings.glassAdjustment == -100)
        note = note.isEmpty() ? QStringLiteral("*Unglazed*") : note + QStringLiteral("- *Unglazed* ");
    const QString date = shortOrderDate(order.orderDate);
    const QString supplierNote =
        order.supplierNote.size() <= 1
            ? QStringLiteral("Order : %1 : %2").arg(orderNo, date)
            : QStringLiteral("%1 - Order : %2 : %3").arg(joinLines(order.supplierNote), orderNo, date);
    const QString colour = m_settings.colourOverride ? m_settings.overrideColour : QStringLiteral("White");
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

void QuotationWriter::totalRow(const QString& marker, const QString& caption, double amount, int cell) {
    QStringList cells(6);
    cells[cell] = caption;
    cells[5] = money(amount);
    row(marker, cells);
}

const QImage& QuotationWriter::picture(const QString& path) {
    auto it = m_pictures.find(path);
    if (it == m_pictures.end()) {
        QImage image;
        if (!path.isEmpty()) {
            QImageReader reader(path);
            reader.setDecideFormatFromContent(true);
            image = reader.read();
        }
        it = m_pictures.insert(path, image);
    }
    return *it;
}

QString QuotationWriter::shownCode(const QString& code, const QString& supplierCode) const {
    return m_settings.supplierCode && !noSupplierCode(supplierCode) ? supplierCode : code;
}

void QuotationWriter::priced(const QString& marker, const ColouredMaterialFields* m, const QString& code,
                             const QString& description, double quantity, const QString& unit, double unitPrice,
                             double linePrice) {
    const QString shown = m ? shownCode(code, m->supplierCode) : code;
    const QString unitCell = code == QLatin1String("Door") ? QStringLiteral("*") : money(unitPrice);
    const QStringList cells{shown, first30(description), money(quantity), unit, unitCell, money(linePrice)};
    if (m && marker == kMaterialEnd) m_doc.setRowPicture(picture(m->picturePath));
    row(marker, cells);
}

double QuotationWriter::lengthRows(const CuttingMap& lengths, std::int32_t accessory, double adjustment,
                                   Problems& messages, QuotationTotals& t) {
    double sum = 0;
    bool close = false;
    for (const QString& key : SortLengthMaterial(lengths, accessory)) {
        const CCuttingObject* m = lengths.get(key);
        if (!m || m->cuts.empty()) continue;
        const std::int32_t bar = usableBarLength(*m, messages, close);
        const double bars = chargedBars(m->cuts, bar, {m->overrideQuarterCuts != 0, !m_settings.fullBar});
        QString unit = m->unit;
        if (m->paintSurcharge != 0 && !unit.endsWith(QLatin1Char('*'))) unit += QLatin1Char('*');
        const double line = adjustPrice(m->sellingPrice * bars, adjustment);
        priced(kMaterialEnd, m, key, m->description, bars, unit, adjustPrice(m->sellingPrice, adjustment), line);
        sum += line;
        if (m_settings.dualColour && unit.endsWith(QLatin1Char('*'))) {
            t.setupCharge += m->setupCharge;
            t.rollingCharge += m->rollingCharge * bars;
        }
    }
    return sum;
}

QuotationTotals QuotationWriter::writeList(const WorkingCollections& acc, const COrderObject& order,
                                           Problems& messages) {
    QuotationTotals t;
    const QStringList empty(6);
    // 1. Profiles.
    m_doc.setPictureFlag(true);
    t.lengthMaterials = lengthRows(acc.lengths, 0, m_settings.lengthAdjustment, messages, t);
    t.profiles = t.lengthMaterials;
    // 2-3. Dual colour charges.
    m_doc.setPictureFlag(false);
    row(kMaterialEnd, empty);
    if (!m_settings.dualColour) t.setupCharge = t.rollingCharge = 0;
    if (t.setupCharge > 0.005) {
        t.setupCharge = adjustPrice(t.setupCharge, m_settings.lengthAdjustment);
        totalRow(kMaterialEnd, QStringLiteral("Dual Thermal setup charge"), t.setupCharge);
    }
    if (t.rollingCharge > 0.005) totalRow(kMaterialEnd, QStringLiteral("Polyamide Rolling charge"), t.rollingCharge);
    if (t.setupCharge <= 0.005) t.setupCharge = 0;
    if (t.rollingCharge <= 0.005) t.rollingCharge = 0;
    t.lengthMaterials += t.setupCharge + t.rollingCharge;
    // 4. Minimum paint handling.
    if (m_settings.colourOverride && m_settings.overrideColour == QLatin1String("RAL")) {
        const double charge = m_settings.minimumPaintCharge - m_settings.paintFraction / 100.0 * t.profiles;
        if (charge > 0) {
            t.minimumPaint = charge;
            totalRow(kMaterialEnd, QStringLiteral("Min Paint handling charge"), charge);
            t.lengthMaterials += charge;
        }
    }
    // 5. Material total.
    row(kMaterialEnd, empty);
    totalRow(kMaterialEnd, QStringLiteral("Material Length Total"), t.lengthMaterials);
    row(kMaterialEnd, empty);
    const double t2 = t.lengthMaterials;
    m_doc.setPictureFlag(true);
    // 6. Accessories sold in lengths.
    QuotationTotals unused;
    t.lengthMaterials += lengthRows(acc.lengths, 1, m_settings.pieceAdjustment, messages, unused);
    // 7. Pieces.
    for (const QString& key : SortPiecesMaterial(acc.pieces)) {
        const CAddMatPcObject* p = acc.pieces.get(key);
        if (!p) continue;
        const double quantity = double(p->quantityPerUnit) * double(p->totalQuantity);
        const double line = adjustPrice(p->sellingPrice * quantity, m_settings.pieceAdjustment);
        priced(kMaterialEnd, p, key, p->description, quantity, p->unit,
               adjustPrice(p->sellingPrice, m_settings.pieceAdjustment), line);
        t.lengthMaterials += line;
    }
    // 8-9. Accessory total and the material total.
    m_doc.setPictureFlag(false);
    row(kMaterialEnd, empty);
    totalRow(kMaterialEnd, QStringLiteral("Accessory Total"), t.lengthMaterials - t2);
    row(kMaterialEnd, empty);
    t.grand = rounded(t.lengthMaterials);
    totalRow(kMaterialEnd, QStringLiteral("Total"), t.grand, 4);

    // 10. Labour.
    acc.labour.forEachRecord([&](const QString& name, const CLabourStorageObject& l) {
        const CMaterialObject* m = m_services.GetMaterialObject(name);
        const QString shown = m ? shownCode(name, m->supplierCode) : name;
        const double line = adjustPrice(l.total, m_settings.labourAdjustment);
        const QString unitPrice =
            name == QLatin1String("Door") ? QStringLiteral("*")
                                          : money(adjustPrice(labourUnitPrice(l), m_settings.labourAdjustment));
        row(kLabourEnd, {shown, QStringLiteral("-"), money(double(l.quantity)), l.description, unitPrice, money(line)});
        t.labour += line;
    });
    totalRow(kLabourEnd, QStringLiteral("Total"), t.labour, 4);
    t.grand += rounded(t.labour);

    // 11. Glass.
    acc.glass.forEachRecord([&](const QString& code, const CGlassStorageObject& g) {
        double area = 0;
        for (const GlassPane& pane : g.panes)
            area += double(pane.quantity) * std::max(double(pane.width) * double(pane.height) / 1e6, g.largestValue);
        const CMaterialObject* m = m_services.GetMaterialObject(code);
        const QString description = m ? m->description : QString();
        const QString shown = m ? shownCode(code, m->supplierCode) : code;
        const double line = adjustPrice(area * g.pricePerSquareMetre, m_settings.glassAdjustment);
        const QString unitPrice = code == QLatin1String("Door")
                                      ? QStringLiteral("*")
                                      : money(adjustPrice(g.pricePerSquareMetre, m_settings.glassAdjustment));
        row(kGlassEnd, {shown, first30(description), money(area), QStringLiteral("SqM"), unitPrice, money(line)});
        t.glass += line;
    });
    totalRow(kGlassEnd, QStringLiteral("Total"), t.glass, 4);
    t.grand += rounded(t.glass);

    // 12-13. Totals.
    m_doc.ReplaceString(QStringLiteral("GTOTAL"), cFormat("%.2f +VAT", t.grand));
    for (const QString& marker : {kMaterialEnd, kLabourEnd, kGlassEnd}) m_doc.ReplaceString(marker, QString());
    t.discountAmount = m_settings.discount * t.grand / 100.0;
    t.final = t.grand - t.discountAmount;
    m_doc.ReplaceString(QStringLiteral("DISCP"), money(m_settings.discount));
    m_doc.ReplaceString(QStringLiteral("DTOTAL"), money(t.discountAmount));
    m_doc.ReplaceString(QStringLiteral("FTOTAL"), cFormat("%.2f +VAT", t.final));

    // 14. External materials.
    order.externalMaterials.map.forEachRecord([&](const QString&, const COrderMaterialObject& e) {
        const double line = double(e.quantity) * e.numberValue;
        row(kExtMatEnd, {e.code, e.description, QString::number(e.quantity), e.textValue, money(e.numberValue),
                         money(line)});
        t.external += line;
    });
    if (t.external != 0) {
        totalRow(kExtMatEnd, QStringLiteral("Total"), t.external, 4);
        totalRow(kExtMatEnd, QStringLiteral("EXT + FINAL TOTAL (Excluding VAT)"), t.final + t.external);
    }
    m_doc.ReplaceString(kExtMatEnd, QString());

    // 15. Extra material summary, by code in the order first met.
    struct Extra {
        QString description;
        std::int64_t length = 0;
    };
    std::vector<QString> codes;
    std::map<QString, Extra> extras;
    order.additionalInLength.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
        if (m.emFlag == 0) return;
        auto [it, fresh] = extras.try_emplace(m.code, Extra{m.description, 0});
        if (fresh) codes.push_back(m.code);
        it->second.length += m.thickness;
    });
    for (const QString& code : codes) {
        const Extra& e = extras[code];
        row(kExtraMaterialEnd, {code, first30(e.description), QString::number(e.length)});
    }
    m_doc.ReplaceString(kExtraMaterialEnd, QString());
    return t;
}

// ---- recipe ---------------------------------------------------------------------

ReportFormat QuotationRecipe::format() const {
    ReportFormat f;
    f.pageHeightInches = 9.2;
    f.fontFamily = QStringLiteral("Verdana");
    f.fontHeight = 14;
    f.footer = FooterStyle::Quotation;
    return f;
}

bool QuotationRecipe::fill(CQEL2022Doc& doc, const ReportOrder& reportOrder, ReportMessages& messages) {
    m_last.reset();
    m_totals = {};
    const COrderObject* order = m_host ? m_host->orderRecord(reportOrder.number) : nullptr;
    if (!order) {
        messages.add(QStringLiteral("Order not found.!!!"));
        return false;
    }
    // Older files may hold what the dialog refuses: never price with it.
    const ReportParameters parameters = m_parameters.value_or(parametersOf(*order));
    const QString problem = pricingProblem(parameters);
    if (!problem.isEmpty()) {
        messages.add(problem);
        return false;
    }
    const QuotationSettings settings = QuotationSettings::from(parameters);
    const TakeoffServices& services = m_host->takeoffServices();
    QuotationWriter writer(doc, services, settings);
    writer.writeCustomer(*order, reportOrder.number);
    doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), QStringList(6));
    doc.setPictureFlag(true);

    auto sink = std::make_unique<AccumulatingSink>(services);
    EngineSettings engine;
    engine.colourOverride = settings.colourOverride;
    engine.overrideColour = settings.overrideColour;
    engine.filter = settings.quotationFiltering ? SectionFilter::Quotation : SectionFilter::Off;
    TakeoffEngine(services, *sink, engine).run(*order, reportOrder.number);

    PackingSettings packing;
    packing.replacementAnswer = settings.replacement;
    packing.colourOverride = settings.colourOverride;
    packing.overrideColour = settings.overrideColour;
    bool close = SortCuttingMaterial(services, sink->order().lengths, packing, sink->messages());
    close = sink->closeRequested() || close;

    m_totals = writer.writeList(sink->order(), *order, sink->messages());
    for (const QString& text : sink->messages().texts()) messages.add(text);
    m_last = std::move(sink);
    return !close;
}

}  // namespace qel
