#pragma once
#include <QString>

#include "data/SystemSmallRecords.h"
#include "platform/RecordMap.h"

namespace qel {

// Which sections of a system a report takes off, by the system's report
// rows (exact section name, first row in map order).
enum class SectionFilter {
    Off,          // every section
    Quotation,    // only a section whose row says "Y" under Quotation Filtering
    WorkOrder,    // every section but one whose row says "N" under Work Order
    CuttingOrder  // every section but one whose row says "N" under Cutting Order
};

bool sectionPasses(const Collection<CReportObject>& rows, const QString& section, SectionFilter filter);

}  // namespace qel
