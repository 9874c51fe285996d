/*
 * Describes the horizontal slider editor by filling a SlidingSheetSetup and passing it to
 * slidingSheet, the builder the patio uses. Because patio is false, it gets no D panel page and no
 * length adjustment, uses the slider overlap labels, and has report questions without vent or
 * outer maps. Its outer page has its own caption prefix. The sheet is built on first call and
 * cached.
 */
#include "systems/secglz/SecGlzSheet.h"

#include "data/SecGlzSystemObject.h"
#include "systems/SlidingPages.h"
#include "systems/patio/PatioSheet.h"
#include "takeoff/StyleTables.h"

namespace qel::systems {

namespace {

// Precondition: o is a CSecGlzSystemObject; the static_cast is unchecked.
SlidingSystemFields& sliderFields(CObject& o) { return static_cast<CSecGlzSystemObject&>(o); }

SheetDesc makeSheet() {
    SlidingSheetSetup s;
    s.familyCode = QStringLiteral("SG");
    s.classPrefix = QStringLiteral("CSecGlzSys");
    s.caption = QStringLiteral("Horizontal Slider System Dialog");
    s.prefix = QStringLiteral("Horizontal Slider System Dialog - ");
    s.outerPrefix = QStringLiteral("Horizontal Slider Dialog - ");
    s.outerCaption = QStringLiteral("Horizontal Slider Outer");
    s.fields = &sliderFields;
    s.pictureNameFor = &CSecGlzSystemObject::pictureNameFor;
    s.styles = sliding::styleCodes(GetSGStylesArray());
    s.reportSections = secGlzReportSections();
    s.sectionFlags = {false, false, false};
    s.patio = false;
    return slidingSheet(s);
}

}  // namespace

const QStringList& secGlzReportSections() {
    static const QStringList sections = {"Outer",    "Cill",     "I Length",    "I2 Length",           "L Length",
                                         "MS Length", "ML Length", "Top Rail", "Bottom Rail", "Additional Material",
                                         "Bead"};
    return sections;
}

const SheetDesc& secGlzSheetDesc() {
    static const SheetDesc desc = makeSheet();
    return desc;
}

}  // namespace qel::systems
