#pragma once
// The sample data set: a small, complete set of the six data files that
// the tests, the benchmarks and qelreport share, with every family, kind of
// material and kind of rule represented. No widgets: it links qelcore only.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

#include "data/CompanyDoc.h"
#include "data/LibraryDoc.h"
#include "data/MaterialDoc.h"
#include "data/OrderDoc.h"
#include "data/SystemDoc.h"
#include "takeoff/TakeoffServices.h"

namespace qel::sample {

// ---- pieces the test fixtures share ----------------------------------------

// A material line at the end of a list (the list's counter gives its key).
COrderMaterialObject& addLine(MaterialList& list, const QString& code, std::int32_t adjustment,
                              std::int32_t quantity = 0);

// A named record under the key.
template <class T>
T& put(Collection<T>& c, const QString& key, const QString& name) {
    auto r = std::make_unique<T>();
    r->name = name;
    return c.map.insert(key, std::move(r));
}

// The window-system dimensions whose values are distinct odd numbers, so
// that a size taken from the wrong member shows: outer sides 47, top and
// bottom 53, mullion 61, transom 67, vent overlap 9 (width 13, height 17),
// RC vent 5 (3, 7), RC fixed 11 (19, 23), pivot 29 (31, 37), Z RC insert 41
// (height 43), special transom 101 (adjustment 21), Z transom 71.
void setOddDimensions(CSystemObject& s);

// A design as the library leaves it: the grid laid out, the listed
// segments present, not frozen. Segments are given as (row, line) for
// mullions and (line, column) for transoms.
struct DesignShape {
    std::int32_t width = 1801, height = 1203, cill = 31;
    std::int32_t mullions = 0, transoms = 0;
    QString cutStyle = QStringLiteral("MLM");
    bool allPresent = true;
    std::initializer_list<std::pair<int, int>> mullionSegments{};
    std::initializer_list<std::pair<int, int>> transomSegments{};
};
std::unique_ptr<CT9Object> gridItem(const DesignShape& d);

// What the folding door and slider systems share, in distinct odd numbers:
// outer top 41, bottom 43; glass insert 7; rails top 23 and bottom 29 with
// overlaps 9 and 11; bead inserts 5 (width) and 7 (height); labour outer
// 11, panel 13, L 17, cill 19. Lists: outer top "OT" (adjustment 1), bottom
// "OB", sides "OH", pieces "OP" (3); rails "RT", "RB"; beads "BW", "BH",
// pieces "BP" (3). line(list, code, adjustment, quantity) adds each line.
template <class Sys, class Line>
void leafFrame(Sys& s, Line&& line) {
    s.outer.topWidthThickness = 41;
    s.outer.bottomWidthThickness = 43;
    s.glassInsert = 7;
    s.rails.topRailThickness = 23;
    s.rails.bottomRailThickness = 29;
    s.topOverlap = 9;
    s.bottomOverlap = 11;
    s.beads.insertWidth = 5;
    s.beads.insertHeight = 7;
    s.outerLabour = 11;
    s.panelLabour = 13;
    s.lLabour = 17;
    s.cillLabour = 19;
    line(s.outer.topWidthMaterials, "OT", 1, 0);
    line(s.outer.bottomWidthMaterials, "OB", 0, 0);
    line(s.outer.heightMaterials, "OH", 0, 0);
    line(s.outer.perBoxMaterials, "OP", 0, 3);
    line(s.rails.topRailMaterials, "RT", 0, 0);
    line(s.rails.bottomRailMaterials, "RB", 0, 0);
    line(s.beads.materials.width, "BW", 0, 0);
    line(s.beads.materials.height, "BH", 0, 0);
    line(s.beads.materials.perBox, "BP", 0, 3);
}

// The slider and patio leaves on that frame: I labour 15, glass rule
// "Sealed", rail inserts L 101 ("GL"), I 103 ("GI"), R 107 ("GR").
template <class Sys, class Line>
void slidingLeaves(Sys& s, Line&& line) {
    s.iLabour = 15;
    s.glassRule = QStringLiteral("Sealed");
    for (const auto& [type, rail, code] : {std::tuple{"L", 101, "GL"}, {"I", 103, "GI"}, {"R", 107, "GR"}}) {
        LeafMemberBlock& b = *s.memberBlock(QString::fromLatin1(type));
        b.railInsert = rail;
        line(b.lengthMaterials, code, 0, 0);
    }
}

// The folding door leaves: sides 47, height cut adjustments 3 (top) and 5
// (bottom), mid rail 37 ("RM"); L (total 61, overlap 3, rail insert 101,
// mid rail 301, "FL") and H (65, 5, 103, 303, "FH").
template <class Line>
void foldingLeaves(CFoldingDoorSystemObject& s, Line&& line) {
    s.outer.heightThickness = 47;
    s.heightCutTopAdjustment = 3;
    s.heightCutBottomAdjustment = 5;
    s.rails.midRailThickness = 37;
    const auto block = [&](const char* type, double total, double overlap, double rail, double mid, const char* code) {
        LeafMemberBlock& b = *s.memberBlock(QString::fromLatin1(type));
        b.totalWidthThickness = total;
        b.overlap = overlap;
        b.railInsert = rail;
        b.midRailInsert = mid;
        line(b.lengthMaterials, code, 0, 0);
    };
    block("L", 61, 3, 101, 301, "FL");
    block("H", 65, 5, 103, 303, "FH");
    line(s.rails.midRailMaterials, "RM", 0, 0);
}

// ---- the sample data set -----------------------------------------------------

// Names the tests, tools and README refer to.
inline const QString kOrderNumber = QStringLiteral("1");
// The workshop checks order: a window cut from a profile without a bar
// length and from a material sold in pieces.
inline const QString kWorkshopOrderNumber = QStringLiteral("2");
// An order of the same customer for the production sheets: folding
// doors with a mid rail and of style "422FM", a patio with a fixed panel.
inline const QString kFamilyOrderNumber = QStringLiteral("4");
// A smaller order that shares the first one's outer frame profile, for
// the merged quotation.
inline const QString kMergeOrderNumber = QStringLiteral("3");
inline const QString kCustomerName = QStringLiteral("Harbour View Hotel");
inline const QString kWindowSystem = QStringLiteral("Casement 70");
inline const QString kPivotSystem = QStringLiteral("Pivot 70");
inline const QString kShopfrontSystem = QStringLiteral("Shopfront 90");
inline const QString kDoorFrameSystem = QStringLiteral("Door Frame 90");  // a window system of category "Door"
inline const QString kDoorSystem = QStringLiteral("Entrance Door");
inline const QString kFoldingSystem = QStringLiteral("Bifold 60");
inline const QString kSecondFoldingSystem = QStringLiteral("Bifold 70");  // a workbook of its own
inline const QString kSliderSystem = QStringLiteral("Slider 40");
inline const QString kPatioSystem = QStringLiteral("Patio 80");
inline const QString kVerticalSliderSystem = QStringLiteral("Sash 75");
// The icon one material names that the set does not supply.
inline const QString kMissingIcon = QStringLiteral("SAMPLEGONE");

// The six documents in memory (no paths set).
struct SampleDataSet {
    CCompanyDoc company;
    CMaterialDoc materials;
    CMaterialCustDoc customerMaterials;
    CSystemDoc systems;
    COrderDoc orders;
    CLibraryDoc library;

    const COrderObject& order() const { return *orders.orders.map.get(kOrderNumber); }
    // The documents as take-off sources, icons under materialFolder.
    TakeoffSources sources(const QString& materialFolder = QString());
};
std::unique_ptr<SampleDataSet> makeSampleDataSet();

// The material icons the set writes (picture names; the files add ".bmp").
QStringList iconNames();

// The two designs of the library, as it leaves them (not frozen): two
// mullions and a transom with two vents; a single pane.
std::unique_ptr<CT9Object> libraryTwoVents();
std::unique_ptr<CT9Object> librarySinglePane();

// The installation workbook of a folding door system of the set ("Bifold
// 60.xlsx" in the Reports folder, "Bifold 70.xlsx" for the second): one
// sheet per style its sample doors use ("101", "330", "220", "422FM"; "202"),
// labels beside every cell the spreadsheet report fills, formulas for the
// glass area and the total leaf width, bold labels, sizes to one decimal.
QByteArray foldingDoorWorkbook(const QString& system = kFoldingSystem);

// Writes the set under dir as a data root: the six data files in their
// folders (through the documents' own saving), the design items' pictures
// and the material icons. Refuses, writing nothing, when a data file (in
// any letter case) or a picture, icon or workbook of the set is already there. Needs
// a GUI application (the pictures carry text).
bool writeSampleDataSet(const QString& dir, QString* error);

}  // namespace qel::sample
