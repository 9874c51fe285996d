/*
 * Builds the merged quotation: every order of the merge list is taken off into one
 * AccumulatingSink, then bars are packed and the list is written once over all of them.
 */
#include "reports/mergequote/MergedQuotationRecipe.h"

#include <vector>

#include "costing/Pricing.h"
#include "costing/TakeoffEngine.h"
#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/QEL2022Doc.h"

namespace qel {

bool MergedQuotationRecipe::fill(CQEL2022Doc& doc, const ReportOrder& merged, ReportMessages& messages) {
    // Started with default parameters; a failed start ends the fill.
    const std::optional<QuotationSettings> started = startBuild(ReportParameters{}, messages);
    if (!started) return false;
    if (!m_host) {
        messages.add(QStringLiteral("Order not found.!!!"));
        return false;
    }
    const QuotationSettings& settings = *started;
    const TakeoffServices& services = m_host->takeoffServices();
    QuotationWriter writer(doc, services, settings, QuotationForm::merged());
    doc.AddLineAndReplace(QStringLiteral("MaterialEnd"), QStringList(6));
    doc.setPictureFlag(true);

    auto sink = std::make_unique<AccumulatingSink>(services);
    std::vector<const COrderObject*> orders;
    for (const QString& number : merged.merged) {
        const COrderObject* order = m_host->orderRecord(number);
        if (!order) continue;
        orders.push_back(order);
        EngineSettings engine;
        // Each order gets its own engine settings but shares the one sink.
        engine.filter = settings.quotationFiltering ? SectionFilter::Quotation : SectionFilter::Off;
        if (settings.colourOverride) {
            engine.colourOverride = true;
            engine.overrideColour = settings.overrideColour;
        } else {
            // Without the dialog's colour each order keeps its own choice.
            const ReportParameters own = parametersOf(*order);
            engine.colourOverride = own.colourOverride != 0;
            engine.overrideColour = own.overallColour;
        }
        TakeoffEngine(services, *sink, engine).run(*order, number);
    }
    // None of the listed numbers matched an order the host holds.
    if (orders.empty()) {
        messages.add(QStringLiteral("Order not found.!!!"));
        return false;
    }

    // After the walk the colour is the dialog's again (or none).
    const bool open = packBars(*sink, settings);
    m_totals = writer.writeList(sink->order(), orders, sink->messages());
    keep(std::move(sink), messages);
    return open;
}

}  // namespace qel
