#pragma once
// The patio system editor as a table of the page kit; the horizontal
// slider's sheet is the same table with its differences.
#include <functional>

#include "systems/PageKit.h"

namespace qel {
struct SlidingSystemFields;
}

namespace qel::systems {

// "Patio System Dialog": its 17 pages.
const SheetDesc& patioSheetDesc();
const QStringList& patioReportSections();

// What tells the horizontal slider's sheet from the patio's.
struct SlidingSheetSetup {
    QString familyCode, classPrefix, caption, prefix, outerPrefix, outerCaption;
    SlidingSystemFields& (*fields)(CObject&);
    QString (*pictureNameFor)(const QString& key);
    QStringList styles;
    QStringList reportSections;
    std::array<bool, 3> sectionFlags{};
    bool patio = false;  // D panel, outer overlap on I2, length adjustment, vent/outer questions in the report
};
SheetDesc slidingSheet(const SlidingSheetSetup& setup);

}  // namespace qel::systems
