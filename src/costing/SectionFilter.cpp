/*
 * Decides whether a section is taken off under a filter, from the first report row with exactly
 * that section name.
 */
#include "costing/SectionFilter.h"

namespace qel {

bool sectionPasses(const Collection<CReportObject>& rows, const QString& section, SectionFilter filter) {
    if (filter == SectionFilter::Off) return true;
    const CReportObject* row = nullptr;
    rows.map.forEachRecord([&](const QString&, const CReportObject& r) {
        if (!row && r.section == section) row = &r;
    });
    // A section with no row fails the Quotation filter but passes the work and cutting filters.
    switch (filter) {
        case SectionFilter::Quotation:
            return row && row->quotationFiltering == QLatin1String("Y");
        case SectionFilter::WorkOrder:
            return !row || row->workOrder != QLatin1String("N");
        case SectionFilter::CuttingOrder:
            return !row || row->cuttingOrder != QLatin1String("N");
        case SectionFilter::Off:
            break;
    }
    return true;
}

}  // namespace qel
