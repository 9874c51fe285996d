// Older order-file versions lack some fields of the order records. A writer
// that leaves named fields out makes those layouts; the reader must use
// exactly their bytes and keep the constructor values of what is missing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "OrderTestData.h"
#include "data/OrderObject.h"
#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {
namespace {

// Writes a record's own fields, leaving out (or keeping only) the named ones.
class FieldFilterWriter final : public CArchive {
public:
    // Each override forwards to the inner writer only when pass accepts the field name. Lists,
    // maps and objects are written whole by w, so only the record's own top-level fields are
    // filtered and nested records keep their full layout.
    FieldFilterWriter(std::set<std::string> names, bool keepOnly)
        : CArchive(true), m_names(std::move(names)), m_keepOnly(keepOnly) {}
    void i32(const char* n, std::int32_t& v) override { if (pass(n)) w.i32(n, v); }
    void u32(const char* n, std::uint32_t& v) override { if (pass(n)) w.u32(n, v); }
    void u16(const char* n, std::uint16_t& v) override { if (pass(n)) w.u16(n, v); }
    void u8(const char* n, std::uint8_t& v) override { if (pass(n)) w.u8(n, v); }
    void f64(const char* n, double& v) override { if (pass(n)) w.f64(n, v); }
    void str(const char* n, QString& v) override { if (pass(n)) w.str(n, v); }
    void raw(const char* n, void* d, std::size_t s) override { if (pass(n)) w.raw(n, d, s); }
    void i32s(const char* n, std::int32_t* v, std::size_t c) override { if (pass(n)) w.i32s(n, v, c); }
    void f64s(const char* n, double* v, std::size_t c) override { if (pass(n)) w.f64s(n, v, c); }
    void count(const char* n, std::uint32_t& v) override { if (pass(n)) w.count(n, v); }
    void map(const char* n, ObjectMap& m) override { if (pass(n)) w.map(n, m); }
    void map(const char* n, TextMap& m) override { if (pass(n)) w.map(n, m); }
    void object(const char* n, std::unique_ptr<CObject>& o) override { if (pass(n)) w.object(n, o); }
    // Public so filtered can take the bytes after serialize has run.
    ArchiveWriter w;

private:
    // With keepOnly false a field passes when its name is not in the set, and with keepOnly true
    // only when it is. For {"uGlass"}, leaving out drops uGlass and keeping writes only uGlass.
    bool pass(const char* n) const { return m_names.count(n) == static_cast<std::size_t>(m_keepOnly ? 1 : 0); }
    std::set<std::string> m_names;
    bool m_keepOnly;
};

template <class R>
std::string filtered(R& rec, const std::set<std::string>& names, bool keepOnly) {
    FieldFilterWriter f(names, keepOnly);
    rec.serialize(f);
    return f.w.takeBytes();
}

struct Case {
    std::int32_t version;
    std::set<std::string> missing;
};

template <class R>
void checkVersions(R& sample, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The sample written without the missing fields stands for the older layout. Reading it
        // must succeed with v.order set to that version, and writing back must give the same
        // bytes. The missing fields alone must then equal those of a new object, so they kept
        // their constructor values.
        const std::string old = filtered(sample, c.missing, false);
        FileVersions v = FileVersions::current();
        v.order = c.version;
        R back;
        ASSERT_NO_THROW(test::readRecord(back, old, v));  // every byte used, none missing
        EXPECT_EQ(filtered(back, c.missing, false), old);
        R fresh;
        EXPECT_EQ(filtered(back, c.missing, true), filtered(fresh, c.missing, true));
    }
}

// Handle and hinge colours come and go together, so every case names both.
const std::set<std::string> kColours = {"handleColour", "hingeColour"};

// Takes the set by value and returns an extended copy, so the shared sets stay unchanged.
std::set<std::string> with(std::set<std::string> s, std::initializer_list<const char*> more) {
    for (const char* m : more) s.insert(m);
    return s;
}

TEST(OrderRecordVersions, FoldingDoorItem) {
    CFoldingDoorOrderObject fd;
    test::fillFamilyItem(fd, 1);
    fd.midRailFromBottom = 850.0;
    fd.midRailChoice = QStringLiteral("Yes");
    // Each gate is tested on both sides: colours from 25, additionalLabour from 20, and the
    // mid-rail fields from 11.
    checkVersions(fd, {{25, {}},
                       {24, kColours},
                       {20, kColours},
                       {19, with(kColours, {"additionalLabour"})},
                       {11, with(kColours, {"additionalLabour"})},
                       {10, with(kColours, {"additionalLabour", "midRailFromBottom", "midRailChoice"})}});
}

TEST(OrderRecordVersions, SliderAndPatioItems) {
    CSecGlzOrderObject sg;
    test::fillFamilyItem(sg, 1);
    sg.mullionPositions[0] = 500.0;
    sg.sectionWidths[1] = 480.0;
    sg.outerAnswers.set(QStringLiteral("O"), QStringLiteral("1"));
    const auto at17 = with(kColours, {"additionalLabour", "outerAnswers"});
    // Slider gates are colours from 29, additionalLabour from 20, outerAnswers from 18,
    // sectionWidths from 16 or 17 and mullionPositions from 15; patio colours come from 27.
    checkVersions(sg, {{29, {}},
                       {28, kColours},
                       {19, with(kColours, {"additionalLabour"})},
                       {18, with(kColours, {"additionalLabour"})},
                       {17, at17},
                       {15, with(at17, {"sectionWidths"})},
                       {14, with(at17, {"sectionWidths", "mullionPositions"})}});
    CPatioOrderObject p;
    test::fillFamilyItem(p, 2);
    checkVersions(p, {{27, {}}, {26, kColours}});
}

TEST(OrderRecordVersions, VerticalSliderItem) {
    CVerSldrOrderObject vs;
    test::fillFamilyItem(vs, 1);
    vs.equalGlass = 0;
    vs.glassWeight = 20.0;
    vs.outerAnswers.set(QStringLiteral("O"), QStringLiteral("1"));
    const auto at28 = with(kColours, {"glassWeight"});
    // glassWeight is missing up to 32 but the colours only up to 28, so version 29 lacks
    // glassWeight alone.
    checkVersions(vs, {{33, {}},
                       {32, {"glassWeight"}},
                       {29, {"glassWeight"}},
                       {28, at28},
                       {19, with(at28, {"additionalLabour"})},
                       {18, with(at28, {"additionalLabour", "outerAnswers"})},
                       {16, with(at28, {"additionalLabour", "outerAnswers", "equalGlass"})}});
}

TEST(OrderRecordVersions, DoorAndGlassRecords) {
    auto door = test::sampleDoor(QStringLiteral("1"));
    const auto at7 = with(kColours, {"lowThresholdType", "frameThickness", "frameAdjustment", "bottomOverlapCopy"});
    // Door colours come from 26 and the four frame fields from 8; the glass record's uGlass comes
    // from 6.
    checkVersions(*door, {{26, {}}, {25, kColours}, {8, kColours}, {7, at7}, {1, at7}});

    CGlassUpdateObject g;
    g.glass = QStringLiteral("G");
    g.uGlass = 1.2;
    checkVersions(g, {{6, {}}, {5, {"uGlass"}}});
}

TEST(OrderRecordVersions, OrderRecord) {
    // The items read their own gates against the same version (tested
    // above); here the lists stay empty and only their counters are set.
    auto order = test::sampleOrder();
    // designItems is emptied entirely, and the four other lists keep distinct counters with empty
    // maps, so each counter is checked at the versions that carry it.
    order->designItems = {};
    order->foldingDoorItems = {5, {}};
    order->sliderItems = {6, {}};
    order->patioItems = {7, {}};
    order->verticalSliderItems = {8, {}};
    const std::set<std::string> at22 = {"replacementMaterial"};
    const auto at21 = with(at22, {"lastPatioItem", "patioItems"});
    const auto at13 = with(at21, {"lastVerticalSliderItem", "verticalSliderItems"});
    const auto at12 = with(at13, {"status"});
    const auto at11 = with(at12, {"lastSliderItem", "sliderItems"});
    const auto at9 = with(at11, {"minimumPaintCharge", "paintFractionApplied"});
    const auto at8 = with(at9, {"lastFoldingDoorItem", "foldingDoorItems"});
    const auto at4 = with(at8, {"quarterCut", "dualColour", "additionalDiscount", "lengthPriceAdjustment",
                                "useSupplierCode", "piecePriceAdjustment", "labourPriceAdjustment",
                                "glassPriceAdjustment", "customerType", "pricePercent", "overallColour",
                                "reportFlag1", "reportFlag2", "colourOverride", "quotationFiltering",
                                "parametersNotYetSet", "reservedInt"});
    const auto at3 = with(at4, {"reportNote"});
    // Version 23 reads the same as 33 for these fields. The gates are replacementMaterial from 23,
    // patio items from 22, vertical sliders from 14 and status from 13. Then come sliders from 12,
    // paint fields from 10, folding doors from 9, the seventeen fields from 5, reportNote from 4
    // and external materials from 3.
    checkVersions(*order, {{33, {}},
                           {23, {}},
                           {22, at22},
                           {21, at21},
                           {14, with(at22, {"lastPatioItem", "patioItems"})},
                           {13, at13},
                           {12, at12},
                           {11, at11},
                           {10, at11},
                           {9, at9},
                           {8, at8},
                           {5, at8},
                           {4, at4},
                           {3, at3},
                           {2, with(at3, {"lastExternalMaterial", "externalMaterials"})}});
}

}  // namespace
}  // namespace qel
