/*
 * Checks version gates, round trips, stored field order and defaults for the small records of a
 * system file, such as material lines, report rows, rules and flag sets. Gated records go through
 * expectGates. Records without gates are written and read back at file version 2 and must dump the
 * same. The field order tests build bytes by hand with ArchiveWriter, then read them as a current
 * file and write them back.
 */
#include <gtest/gtest.h>

#include "SystemTestSupport.h"
#include "data/OrderMaterialObject.h"
#include "data/Rules.h"
#include "data/SystemSmallRecords.h"

namespace qel {
namespace {

using test::counted;
using test::expectGates;
using test::GateRow;
constexpr auto Absent = GateRow::Absent;

// The material rule has two gates. A version-77 file lacks both the sizes and available; a
// version-78 file lacks only available, which holds up to 86.
TEST(SystemSmallRecordGates, EachGateAtTheGateAndOneAbove) {
    expectGates<COrderMaterialObject>({{18, Absent, {"textValue", "numberValue"}},
                                       {27, Absent, {"emFlag"}},
                                       {30, Absent, {"adjustment"}}},
                                      "material line");
    expectGates<CReportObject>({{21, Absent, {"quotationFiltering"}}}, "report row");
    expectGates<CBalanceRuleObject>({{74, Absent, {"ruleName"}}}, "balance rule");
    expectGates<CMatInLenQObject>({{50, Absent, {"adjustment"}}}, "in-length question");
    expectGates<CMatLowThresholdQObject>(
        {{87, Absent, {"midRailAdjustment"}}, {39, Absent, counted("materials")}}, "low threshold");
    expectGates<CRuleObject>({{12, Absent, {"maxWeight", "maxHeight"}}}, "rule");
    expectGates<CRuleCategoryObject>({{52, Absent, {"singleRuleSelect"}}}, "rule category");
    expectGates<CMatRuleObject>(
        {{86, Absent, {"available"}}, {77, Absent, {"minWidth", "reservedInt1", "minHeight", "reservedInt2"}}},
        "material rule");
    // Only the two listed work order flags are gated; a file at version 1 must leave them at their
    // defaults.
    expectGates<CWOParamObject>({{1, Absent, {"workOrderFlag#16", "workOrderFlag#17"}}}, "work order flags");
}

// Records without gates: what a current file holds comes back whole.
TEST(SystemSmallRecordGates, UngatedRecordsRoundTrip) {
    // Each record is written and read at the old version 2 and must dump exactly as it was filled,
    // so none of its fields may depend on a later version.
    const auto check = [](const auto& full, const char* what) {
        using R = std::decay_t<decltype(full)>;
        const R back = test::readAtVersion<R>(test::writeAtVersion(full, 2), 2);
        EXPECT_EQ(test::fieldsOf(back), test::fieldsOf(full)) << what;
    };
    check(test::filledRecord<CUValueObject>(), "U-value");
    check(test::filledRecord<CMatInPieceQObject>(), "in-piece question");
    check(test::filledRecord<CColourReportParamObject>(), "customer type");
    check(test::filledRecord<CCOParamObject>(), "cutting order flags");
}

TEST(SystemSmallRecords, FieldOrderOfTheSmallRecords) {
    // Hand-made bytes in the stored order, read and written back unchanged.
    ArchiveWriter w;
    // A U-value record is stored as the frame and linear values as doubles, followed by the
    // condition, joint code and picture name as texts.
    double frame = 1.25, linear = 0.05;
    QString cond = "Cond", joint = "FMV", pic = "p.bmp";
    w.f64("", frame);
    w.f64("", linear);
    w.str("", cond);
    w.str("", joint);
    w.str("", pic);
    const std::string bytes = w.takeBytes();
    const auto u = test::readAtVersion<CUValueObject>(bytes, kSystemFileVersion);
    EXPECT_EQ(u.frameUValue, 1.25);
    EXPECT_EQ(u.linearUValue, 0.05);
    EXPECT_EQ(u.condition, "Cond");
    EXPECT_EQ(u.jointCode, "FMV");
    EXPECT_EQ(u.pictureName, "p.bmp");
    // Writing the record again must give exactly the hand-made bytes, which confirms that no field
    // is added or reordered on write.
    EXPECT_EQ(test::writeAtVersion(u, kSystemFileVersion), bytes);

    // CRuleObject keeps its counter apart from its list.
    ArchiveWriter r;
    // Rule layout, in order: widthOrHeight as u16, range min and max, the materials counter, the
    // type text, max weight, max height, and finally the materials list count.
    std::uint16_t wh = 1;
    std::int32_t minimum = 300, maximum = 900, counter = 4, maxHeight = 1200;
    QString type = "OUTER";
    double weight = 35.5;
    r.u16("", wh);
    r.i32("", minimum);
    r.i32("", maximum);
    r.i32("", counter);
    r.str("", type);
    r.f64("", weight);
    r.i32("", maxHeight);
    // A zero list count after a counter of 4 shows the counter is read as its own field, not taken
    // from the list's size.
    r.writeCount(0);
    const auto rule = test::readAtVersion<CRuleObject>(r.bytes(), kSystemFileVersion);
    EXPECT_EQ(rule.widthOrHeight, 1);
    EXPECT_EQ(rule.rangeMin, 300);
    EXPECT_EQ(rule.rangeMax, 900);
    EXPECT_EQ(rule.materials.counter, 4);
    EXPECT_EQ(rule.type, "OUTER");
    EXPECT_EQ(rule.maxWeight, 35.5);
    EXPECT_EQ(rule.maxHeight, 1200);
}

TEST(SystemSmallRecords, EmptyQuotationFlagIsStoredAsN) {
    CReportObject row;
    row.section = "Outer";
    row.quotationFiltering.clear();
    const auto back = test::readAtVersion<CReportObject>(test::writeAtVersion(row, kSystemFileVersion),
                                                         kSystemFileVersion);
    // An empty quotation flag is written as "N", so it reads back as "N".
    EXPECT_EQ(back.quotationFiltering, "N");
    EXPECT_TRUE(row.quotationFiltering.isEmpty());  // writing leaves the record alone
}

TEST(SystemSmallRecords, DefaultAnswer) {
    struct Case {
        const char* answers;
        const char* expected;
    } cases[] = {{"YES,NO", "YES"}, {",YES", ",YES"}, {"ONLY", "ONLY"}, {"", ""}, {"A,", "A"}};
    for (const auto& c : cases) {
        CMatInPieceQObject q;
        q.answers = c.answers;
        EXPECT_EQ(q.GetDefaultAnswer(), QString(c.expected)) << c.answers;
    }
}

// Each work order and cutting order flag starts at 1, and a material rule starts available.
TEST(SystemSmallRecords, Defaults) {
    EXPECT_EQ(CMatRuleObject{}.available, 1);
    EXPECT_EQ(CReportObject{}.quotationFiltering, "N");
    CWOParamObject wo;
    CCOParamObject co;
    for (auto f : wo.flags) EXPECT_EQ(f, 1);
    for (auto f : co.flags) EXPECT_EQ(f, 1);
    EXPECT_EQ(CColourReportParamObject{}.glassAdjustment, "+000");
}

TEST(SystemSmallRecords, CopiesAreDeep) {
    // Editing a nested entry in the copy must not reach the original, and clone must dump the same
    // fields as the original.
    const auto category = test::filledRecord<CGlassRuleCategoryObject>();
    CGlassRuleCategoryObject copy = category;
    copy.rules.map.get(1)->heightInPiece.map.get(1)->code = "CHANGED";
    EXPECT_NE(category.rules.map.get(1)->heightInPiece.map.get(1)->code, "CHANGED");
    EXPECT_EQ(test::fieldsOf(*category.clone()), test::fieldsOf(category));
}

}  // namespace
}  // namespace qel
