/*
 * Checks the rule and pricing helpers one at a time: section filtering by report rows, the
 * direction of price adjustments and which stored parameters can be priced. Vent rules are checked
 * by range, weight, limit, hung type and single-rule select, along with outer rules. The remaining
 * tests cover the texts of rule notes, balance-weight rounding and length-rule counts with their
 * spacing check. Each test builds its own small rows or rule category, so no state is shared
 * between tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "costing/HardwareRules.h"
#include "costing/Pricing.h"
#include "costing/SectionFilter.h"
#include "data/ReportParameters.h"
#include "data/Rules.h"
#include "platform/Problems.h"

namespace qel {
namespace {

TEST(SectionFilterTest, EachModeOnEachKindOfRow) {
    Collection<CReportObject> rows;
    const auto row = [&](const char* section, const char* wo, const char* co, const char* quote) {
        auto r = std::make_unique<CReportObject>();
        r->section = section;
        r->workOrder = wo;
        r->cuttingOrder = co;
        r->quotationFiltering = quote;
        rows.add(std::move(r));
    };
    row("Outer", "Y", "Y", "Y");
    row("Vent", "N", "N", "N");
    row("Dummy", "Y", "N", "Y");
    row("Bead", "", "", "y");  // only "Y" passes the quotation filter
    using F = SectionFilter;
    const struct {
        const char* section;
        bool off, quotation, workOrder, cutting;
    } cases[] = {
        {"Outer", true, true, true, true},  {"Vent", true, false, false, false},  {"Dummy", true, true, true, false},
        {"Bead", true, false, true, true},  {"Mullion", true, false, true, true},  // no row
        {"outer", true, false, true, true},                                        // names match exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        EXPECT_EQ(sectionPasses(rows, c.section, F::Off), c.off);
        EXPECT_EQ(sectionPasses(rows, c.section, F::Quotation), c.quotation);
        EXPECT_EQ(sectionPasses(rows, c.section, F::WorkOrder), c.workOrder);
        EXPECT_EQ(sectionPasses(rows, c.section, F::CuttingOrder), c.cutting);
    }
    // A system without rows: nothing passes the quotation filter, everything the production ones.
    const Collection<CReportObject> none;
    EXPECT_FALSE(sectionPasses(none, "Dummy", F::Quotation));
    EXPECT_TRUE(sectionPasses(none, "Dummy", F::WorkOrder));
}

TEST(PriceAdjustment, MarkUpDividesReductionMultiplies) {
    // A positive percentage divides by 1 - p/100 (90 / 0.9 = 100), a negative one multiplies (100
    // × 0.9 = 90), and -100 prices at 0.
    EXPECT_DOUBLE_EQ(adjustPrice(90.0, 10.0), 100.0);
    EXPECT_DOUBLE_EQ(adjustPrice(100.0, -10.0), 90.0);
    EXPECT_DOUBLE_EQ(adjustPrice(100.0, 0.0), 100.0);
    EXPECT_DOUBLE_EQ(adjustPrice(100.0, 50.0), 200.0);
    EXPECT_DOUBLE_EQ(adjustPrice(100.0, -100.0), 0.0);
}

// An empty problem text means the values are accepted. From the rows above, a +100 mark-up would
// divide by 1 - 1 = 0; the discount runs from 0 to 100 inclusive.
TEST(PriceAdjustment, StoredValuesThatCannotBePriced) {
    const struct {
        const char* length;
        const char* discount;
        const char* problem;
    } rows[] = {
        {"+099", "10", ""},
        {"+100", "0", "Adjustment Length Price (%) must be below +100."},
        {"+150", "0", "Adjustment Length Price (%) must be below +100."},
        {"-100", "0", ""},
        {"0", "-1", "Additional Discount (%) must be a number from 0 to 100."},
        {"0", "101", "Additional Discount (%) must be a number from 0 to 100."},
        {"0", "100", ""},
    };
    for (const auto& r : rows) {
        ReportParameters p;
        p.lengthPriceAdjustment = r.length;
        p.additionalDiscount = r.discount;
        EXPECT_EQ(pricingProblem(p), r.problem) << r.length << " / " << r.discount;
    }
    ReportParameters glass;
    glass.glassPriceAdjustment = "+100";
    EXPECT_EQ(pricingProblem(glass), "Adjustment Glass Price (%) must be below +100.");
}

// Category of vent rules: each rule's materials hold nothing here; the
// rules are told apart by their address.
struct VentCategory {
    CRuleCategoryObject category;

    // Returns the rule's address, taken before the category takes ownership, so tests can compare
    // applied lists. `onHeight` 1 ranges the rule on height and 0 on width; `limit` bounds the
    // other dimension.
    const CRuleObject* add(const char* type, int onHeight, int min, int max, double maxWeight = 0, int limit = 0) {
        auto r = std::make_unique<CRuleObject>();
        r->type = type;
        r->widthOrHeight = std::uint16_t(onHeight);
        r->rangeMin = min;
        r->rangeMax = max;
        r->maxWeight = maxWeight;
        r->maxHeight = limit;
        const CRuleObject* p = r.get();
        category.rules.add(std::move(r));
        return p;
    }
};

TEST(VentRules, FitWeightWidthHeightAndFirstOnly) {
    VentCategory c;
    const CRuleObject* tall = c.add("TOP HUNG", 1, 500, 1000);        // height 500 < h < 1000
    const CRuleObject* heavy = c.add("TOP HUNG", 0, 400, 900, 20.0);  // width rule, 20 kg at most
    c.add("TOP HUNG", 1, 500, 1000, 0.0, 800);                        // height rule, width below 800
    const CRuleObject* low =
        c.add("TOP HUNG", 0, 400, 900, 0.0003, 700);  // weight too small to count; height below 700
    c.add("LEFT HUNG", 1, 0, 5000);                   // another hung type

    // Reading the rule comments, the size is width, height, weight and type. At width 850 the
    // third rule fails its width limit of 800, while the other three TOP HUNG rules apply in their
    // order; LEFT HUNG is never tried.
    VentRuleOutcome o = matchVentRules(c.category, {850, 650, 19.99, "TOP HUNG"});
    EXPECT_EQ(o.applied, (std::vector<const CRuleObject*>{tall, heavy, low}));
    EXPECT_TRUE(o.failedOnWidth);  // the narrow rule failed, the others applied

    // Height 750 fails the low rule's limit of 700, the weight of 20.0 fails the heavy rule and
    // width 850 the third, so only the tall rule applies.
    o = matchVentRules(c.category, {850, 750, 20.0, "TOP HUNG"});
    EXPECT_EQ(o.applied, (std::vector<const CRuleObject*>{tall}));
    EXPECT_TRUE(o.failedOnWeight && o.failedOnWidth && o.failedOnHeight);

    // Ranges are strict at both ends.
    o = matchVentRules(c.category, {400, 500, 1, "TOP HUNG"});
    EXPECT_TRUE(o.applied.empty());
    EXPECT_EQ(o.reason(), " No Rules Applicable.");

    // Weight and limit are both tested: a rule that passes on weight fails on the limit.
    VentCategory both;
    both.add("RIGHT HUNG", 0, 0, 2000, 50.0, 1000);
    o = matchVentRules(both.category, {800, 1200, 10.0, "RIGHT HUNG"});
    EXPECT_TRUE(o.applied.empty());
    EXPECT_EQ(o.reason(), " Failed on Height.");
    // Here weight 60 exceeds 50 and height 1200 exceeds the limit of 1000; the reason names
    // weight, as it does when both flags are set in `MessageTexts`.
    o = matchVentRules(both.category, {800, 1200, 60.0, "RIGHT HUNG"});
    EXPECT_EQ(o.reason(), " Failed on Weight.");

    // Single rule select: the first rule that applies ends the walk.
    c.category.singleRuleSelect = 1;
    o = matchVentRules(c.category, {850, 650, 10.0, "TOP HUNG"});
    EXPECT_EQ(o.applied, (std::vector<const CRuleObject*>{tall}));
}

TEST(VentRules, HungTypesAndOuterRules) {
    // Hinge names by index 0 to 9; a negative index falls back to TOP HUNG.
    const char* expected[] = {"TOP HUNG",   "RIGHT HUNG", "BOTTOM HUNG", "LEFT HUNG", "LEFT HUNG",
                              "RIGHT HUNG", "TOP HUNG",   "LEFT HUNG",   "TOP HUNG",  "TOP HUNG"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ventHingeName(i), expected[i]) << i;
    EXPECT_EQ(ventHingeName(-1), "TOP HUNG");

    VentCategory c;
    const CRuleObject* wide = c.add("OUTER", 0, 1000, 3000, 0.1, 10);  // no weight or limit test for outers
    const CRuleObject* high = c.add("OUTER", 1, 1000, 3000);
    c.add("TOP HUNG", 0, 0, 9000);
    // 2000 lies in (1000, 3000) for the width rule, but height 500 is outside the height rule's
    // range.
    EXPECT_EQ(applyOuterRules(c.category, 2000, 500), (std::vector<const CRuleObject*>{wide}));
    EXPECT_EQ(applyOuterRules(c.category, 2000, 2000), (std::vector<const CRuleObject*>{wide, high}));
}

TEST(VentRules, MessageTexts) {
    VentRuleOutcome weight;
    weight.failedOnWeight = weight.failedOnHeight = true;
    const VentNote note{12, "Kitchen", "Hinges", 3, 2};
    // The note rounds sizes to whole millimetres (849.6 to 650) and weight to two places (12.346
    // to 12.35). With both flags set, only the weight failure is named.
    EXPECT_EQ(ventRuleNote(note, {850.4, 649.6, 12.346, "TOP HUNG"}, weight),
              "Win No: 12, Win Ref: Kitchen, Rule: Hinges, Size: 850 * 650, Weight: 12.35, Qty: 3, V2 Outside the "
              "limitation. Failed on Weight.");
    VentRuleOutcome height;
    height.failedOnHeight = true;
    EXPECT_TRUE(
        ventRuleNote(note, {1, 1, 0, "TOP HUNG"}, height).endsWith("V2 Outside the limitation. Failed on Height."));
    EXPECT_TRUE(ventRuleNote(note, {1, 1, 0, "TOP HUNG"}, {}).endsWith(" No Rules Applicable."));
    // Placeholders in the data stay text.
    EXPECT_TRUE(
        ventRuleNote({1, "%1 %2", "%3", 1, 1}, {1, 1, 0, ""}, {}).startsWith("Win No: 1, Win Ref: %1 %2, Rule: %3,"));
    EXPECT_EQ(doorRuleNote(note, {910.7, 2100.2, 40.0, "LEFT HUNG"}),
              "Rule: Hinges, Size: 910 * 2100, Weight: 40.00, Qty: 3, D2 Outside the limitation.");
}

TEST(BalanceWeight, RoundedToTheHalfKilogram) {
    const struct {
        double kg, looked;
    } rows[] = {{12.3, 12.5}, {12.6, 13.0}, {12.005, 12.0}, {12.5, 12.5}, {12.0, 12.0}, {12.51, 13.0}, {12.02, 12.5}};
    for (const auto& r : rows) EXPECT_DOUBLE_EQ(roundBalanceWeight(r.kg), r.looked) << r.kg;
}

TEST(LengthRules, FractionalAndWholeCounts) {
    // The fractional count is length / spacing + 1 (1000 / 400 = 2.5 gives 3.5), and a zero length
    // gives 0. The whole count is the floor of the quotient alone.
    EXPECT_DOUBLE_EQ(lengthRuleCount(1000, 400), 3.5);
    EXPECT_DOUBLE_EQ(lengthRuleCount(1200, 400), 4.0);
    EXPECT_DOUBLE_EQ(lengthRuleCount(0, 400), 0.0);
    EXPECT_EQ(wholeLengthRuleCount(1000, 400), 2);
    EXPECT_EQ(wholeLengthRuleCount(399, 400), 0);  // shorter than the spacing
    EXPECT_EQ(wholeLengthRuleCount(400, 400), 1);

    Problems problems;
    // Zero and negative spacings are refused, each adding one problem; the counts then give 0
    // rather than dividing.
    EXPECT_TRUE(usableSpacing("Screws", "OUTER", 300, problems));
    EXPECT_FALSE(usableSpacing("Screws", "OUTER", 0, problems));
    EXPECT_FALSE(usableSpacing("Screws", "VENT", -5, problems));
    EXPECT_EQ(problems.size(), 2);
    EXPECT_EQ(lengthRuleCount(1000, 0), 0.0);
    EXPECT_EQ(wholeLengthRuleCount(1000, -1), 0);
}

}  // namespace
}  // namespace qel
