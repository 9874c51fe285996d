/*
 * Tests the glass-rule takeoff. The fixture registers two bead profiles, a clip and a wedge piece,
 * plus a "Sealed" category whose rule matches glass code "G4". Each test calls CalculateGlassRule,
 * or CalculatePGlassRule for the patio, with a width, a height, a pane count and output sinks. It
 * then checks cut lengths, piece counts and messages. The second length and piece sinks receive
 * one pane's share while the first sinks receive the full count.
 */
#include <gtest/gtest.h>

#include "data/FamilyOrderItems.h"
#include "takeoff/Packing.h"
#include "takeoff/SystemFixture.h"

namespace qel {
namespace {

using test::Cuts;
using test::cutsOf;
using test::Outputs;
using test::Pieces;
using test::piecesOf;

// Category "Sealed" with a rule for "G4": width beads "GW" (adjustment 5),
// height beads "GH" (7), clips "GP" 2 per width, wedges "GQ" 3 per
// height; the wedge is a handle so that the item's colour shows.
struct GlassFixture : test::SystemFixture {
    GlassFixture() {
        addProfile("1", "GW");
        addProfile("2", "GH");
        addPiece("3", "GP");
        addPiece("4", "GQ", "Handle");
        // "Other" is stored first and has no rule, so the "Sealed" rule must be found by category
        // name and not by position.
        SystemFixture::put(systems.glassRules, "1", "Other");
        CGlassRuleCategoryObject& cat = SystemFixture::put(systems.glassRules, "2", "Sealed");
        auto rule = std::make_unique<CGlassRuleObject>();
        rule->materialCode = "G4";
        addLine(rule->widthInLength, "GW", 5);
        addLine(rule->heightInLength, "GH", 7);
        // An adjustment of 0 with a count of 2 means two clips per width side for each pane.
        addLine(rule->widthInPiece, "GP", 0, 2);
        addLine(rule->heightInPiece, "GQ", 0, 3);
        cat.rules.add(std::move(rule));
    }
};

TEST(GlassRule, OnePaneOfEachFamily) {
    GlassFixture f;
    CSecGlzOrderObject sg;
    CVerSldrOrderObject vs;
    CPatioOrderObject patio;
    sg.handleColour = "Brown";
    vs.handleColour = "Brown";
    patio.handleColour = "Brown";
    const struct {
        const char* family;
        const char* wedge;  // the handle takes the slider items' colour; the patio's rule ignores it
    } rows[] = {{"P", "GQ-W"}, {"SG", "GQ-B"}, {"VS", "GQ-B"}};
    for (const auto& r : rows) {
        Outputs o;
        const QString family = r.family;
        // The item supplies only its hardware colours, so the patio, secondary-glazing and
        // vertical-slider items differ here only in how the wedge is coloured.
        const CFamilyOrderItem& item = family == "P"    ? static_cast<const CFamilyOrderItem&>(patio)
                                       : family == "SG" ? static_cast<const CFamilyOrderItem&>(sg)
                                                        : vs;
        if (family == "P")
            f.services.CalculatePGlassRule("G4", "Sealed", 1000.0, 800.0, 2, o.all("White", hardwareColoursOf(item)));
        else
            f.services.CalculateGlassRule("G4", "Sealed", 1000.0, 800.0, 2, o.all("White", hardwareColoursOf(item)));
        // With 2 panes, width 1000 plus adjustment 5 gives two 1005 cuts, and height 800 plus 7
        // gives two 807 cuts.
        EXPECT_EQ(cutsOf(o.lengths), (Cuts{{"GW-W", {1005, 1005}}, {"GH-W", {807, 807}}})) << r.family;
        EXPECT_EQ(cutsOf(o.secondLengths), (Cuts{{"GW-W", {1005}}, {"GH-W", {807}}})) << r.family;
        // Clips: 2 per pane times 2 panes = 4. Wedges: 3 times 2 = 6, coloured "-B" from the
        // sliders' Brown handle but "-W" for the patio.
        EXPECT_EQ(piecesOf(o.pieces), (Pieces{{"GP-W", 4}, {r.wedge, 6}})) << r.family;
        EXPECT_EQ(piecesOf(o.secondPieces), (Pieces{{"GP-W", 2}, {r.wedge, 3}})) << r.family;
        EXPECT_TRUE(o.messages.isEmpty()) << r.family;
    }
}

TEST(GlassRule, NothingWithoutACategoryOrRule) {
    GlassFixture f;
    const struct {
        const char* glass;
        const char* category;
    } rows[] = {{"G4", ""}, {"G4", "Unknown"}, {"G4", "Other"}, {"G6", "Sealed"}, {"G4 - 4mm", "Sealed"}};
    for (const auto& r : rows) {
        Outputs o;
        f.services.CalculateGlassRule(r.glass, r.category, 1000.0, 800.0, 1, o.all("White"));
        EXPECT_TRUE(o.lengths.isEmpty() && o.pieces.isEmpty()) << r.glass << " / " << r.category;
        EXPECT_TRUE(o.messages.isEmpty());
    }
}

TEST(GlassRule, MissingMapsAreSkipped) {
    GlassFixture f;
    Outputs o;
    f.services.CalculateGlassRule("G4", "Sealed", 1000.0, 800.0, 1,
                                  ItemOutputs{o.messages, nullptr, &o.pieces, nullptr, nullptr, "Brown"});
    EXPECT_EQ(piecesOf(o.pieces), (Pieces{{"GP-B", 2}, {"GQ-B", 3}}));
    // The pieces from the previous call stay unchanged, showing that lengthsOnly passes no pieces
    // sink.
    f.services.CalculatePGlassRule("G4", "Sealed", 1000.0, 800.0, 1, o.lengthsOnly("Brown"));
    EXPECT_EQ(cutsOf(o.lengths), (Cuts{{"GW-B", {1005}}, {"GH-B", {807}}}));
    EXPECT_EQ(piecesOf(o.pieces), (Pieces{{"GP-B", 2}, {"GQ-B", 3}}));
}

TEST(GlassRule, MissingMaterialIsNoted) {
    GlassFixture f;
    // Key "2" holds "GH", so the height bead is reported and skipped while the width bead is still
    // cut.
    f.materials.materials.remove("2");
    Outputs o;
    f.services.CalculatePGlassRule("G4", "Sealed", 1000.0, 800.0, 1, o.lengthsOnly("White"));
    EXPECT_EQ(cutsOf(o.lengths), (Cuts{{"GW-W", {1005}}}));
    EXPECT_EQ(o.messages.texts(), QStringList{"MATERIAL NOT FOUND IN DATABASE : GH : IGNORING.. Report INCORRECT"});
}

}  // namespace
}  // namespace qel
