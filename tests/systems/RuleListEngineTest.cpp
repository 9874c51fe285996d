/*
 * Checks RuleListEngine, the rule editor that each system dialog builds from a config (attachment,
 * door, vent/outer category, cut style, glass, replacement) and a store over a Collection. A
 * material is taken as the rule's key, picked materials are transferred into numbered lists using
 * the current quantity and adjustment, and add, select, update, removeLine and remove change the
 * store. Each refusal is checked by its exact message, through test::ScriptedMessages, or by its
 * silence.
 */
#include <gtest/gtest.h>

#include "support/Seams.h"
#include "systems/RuleListEngine.h"
#include "takeoff/SystemFixture.h"

namespace qel::systems {
namespace {

// A picked material whose description and picture name come from its code. Thickness defaults to
// 40 and category to "Profile".
PickedMaterial mat(const char* code, double thickness = 40.0, const char* category = "Profile") {
    return {QString::fromLatin1(code), QStringLiteral("Desc ") + QLatin1String(code),
            QString::fromLatin1(code) + QStringLiteral(".bmp"), QString::fromLatin1(category), thickness};
}

// Lists a stored material list as "key=code" in key order, so renumbering and gaps show in one
// comparison.
QStringList keysOf(const MaterialList& list) {
    QStringList out;
    for (const auto& [key, m] : list.map.inKeyOrder()) out << key + '=' + m->code;
    return out;
}

// An engine with the two lists of a system's attachment rules.
struct MatRules {
    // Declared before the engine: members are built in declaration order, so the collection exists
    // when ruleStore binds to it.
    Collection<CMatRuleObject> rules;
    RuleListEngine engine{matRuleConfig(), ruleStore(rules)};

    // Adds one attachment rule, with list 0 holding the in-length lines and list 1 the in-piece
    // lines. A failed ASSERT here only leaves this helper, not the calling test.
    void addRule(const char* material, std::vector<PickedMaterial> inLength, std::vector<PickedMaterial> inPiece) {
        engine.takeRuleMaterial(mat(material));
        engine.transfer(0, inLength);
        engine.transfer(1, inPiece);
        ASSERT_TRUE(engine.add());
    }
};

TEST(RuleListEngine, AddStoresTheRuleAndClearsTheFields) {
    test::ScriptedMessages messages;
    MatRules m;
    m.engine.takeRuleMaterial(mat("R1"));
    // quantity[0] is the Qty used for the transfer into list 1.
    m.engine.quantity[0] = 3;
    m.engine.transfer(1, {mat("P1")});
    EXPECT_EQ(m.engine.quantity[0], 1);  // back to 1 after every transfer
    m.engine.quantity[0] = 0;
    // A quantity below 1 adds no line.
    m.engine.transfer(1, {mat("P2")});  // a quantity below 1 adds nothing
    ASSERT_EQ(m.engine.fields().lists[1].size(), 1u);
    // The line keeps the quantity 3 it was transferred with.
    EXPECT_EQ(m.engine.fields().lists[1][0].number, 3);
    ASSERT_TRUE(m.engine.add());

    // Only pieces: "Material in Length" stays empty.
    ASSERT_EQ(m.engine.rows().size(), 1u);
    // A row shows the key, the rule material, the in-length codes and the in-piece codes.
    EXPECT_EQ(m.engine.rows()[0].texts, (QStringList{"1", "R1", "", "P1"}));
    // A successful add clears the key and both lists, ready for the next rule.
    EXPECT_TRUE(m.engine.fields().key.isEmpty());
    EXPECT_FALSE(m.engine.fields().hasMaterials());
    EXPECT_EQ(m.rules.counter, 1);
    const CMatRuleObject& r = *m.rules.map.get(QStringLiteral("1"));
    EXPECT_EQ(r.inPiece.map.get(QStringLiteral("1"))->quantity, 3);
    EXPECT_EQ(r.inPiece.map.get(QStringLiteral("1"))->pictureName, "P1.bmp");
    // A new rule is stored with available set to 1.
    EXPECT_EQ(r.available, 1);

    // Nothing attached: nothing happens, silently.
    m.engine.takeRuleMaterial(mat("R2"));
    // With no lines attached, add refuses without showing a message.
    EXPECT_FALSE(m.engine.add());
    EXPECT_EQ(m.rules.map.size(), 1u);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(RuleListEngine, CompositeRuleMaterialIsRefused) {
    test::ScriptedMessages messages;
    MatRules m;
    m.engine.takeRuleMaterial(mat("R1"));
    // A KPMX material is refused with a message, and the earlier key R1 is cleared as well.
    m.engine.takeRuleMaterial(mat("KPMX7"));
    EXPECT_TRUE(m.engine.fields().key.isEmpty());
    EXPECT_EQ(messages.shown, QStringList{"Cannot add KPMX material.!!!"});
    m.engine.takeRuleMaterial(std::nullopt);  // nothing picked: nothing happens
    EXPECT_TRUE(m.engine.fields().key.isEmpty());
}

// Update keeps the key; removal leaves a gap and the next key follows the counter.
TEST(RuleListEngine, UpdateKeepsTheKeyAndRemovalLeavesAGap) {
    test::ScriptedMessages messages;
    MatRules m;
    m.addRule("R1", {mat("L1"), mat("L2"), mat("L3")}, {});
    m.addRule("R2", {mat("L4")}, {mat("P4")});
    m.addRule("R3", {mat("L5")}, {});

    // With nothing selected, update shows a message and writes nothing.
    m.engine.update();
    EXPECT_EQ(messages.shown, QStringList{"No Rule selected for Update.!!!"});

    // Selecting a rule loads its key and lines into the fields.
    m.engine.select(QStringLiteral("1"));
    EXPECT_EQ(m.engine.fields().key, "R1");
    EXPECT_EQ(m.engine.fields().lists[0].size(), 3u);
    // Removes L2, the second in-length line.
    m.engine.removeLine(0, 1);
    m.engine.takeRuleMaterial(mat("R1b"));
    ASSERT_TRUE(m.engine.update());
    const CMatRuleObject& r1 = *m.rules.map.get(QStringLiteral("1"));
    EXPECT_EQ(r1.name, "R1b");
    // The stored lines are renumbered from "1", and the counter follows the count: 1=L1, 2=L3,
    // counter 2.
    EXPECT_EQ(keysOf(r1.inLength), (QStringList{"1=L1", "2=L3"}));
    EXPECT_EQ(r1.inLength.counter, 2);
    // A successful update here drops the selection.
    EXPECT_FALSE(m.engine.selected().has_value());

    // Removing the selected rule forgets it: Update cannot write into it.
    m.engine.select(QStringLiteral("2"));
    // The selected rule is removed, so the selection goes with it.
    ASSERT_TRUE(m.engine.remove(QStringLiteral("2")));
    messages.shown.clear();
    m.engine.update();
    EXPECT_EQ(messages.shown, QStringList{"No Rule selected for Update.!!!"});

    // The counter was 3, so the next rule gets key "4" and the gap at "2" is not reused.
    m.addRule("R4", {mat("L6")}, {});
    EXPECT_EQ(m.rules.map.get(QStringLiteral("4"))->name, "R4");
    QStringList keys;
    for (const auto& row : m.engine.rows()) keys << row.key;
    EXPECT_EQ(keys, (QStringList{"1", "3", "4"}));
}

// Update with both lists empty leaves the rule without lines, keeping its
// material; the fields and the selection stay.
TEST(RuleListEngine, UpdateWithEmptyListsStripsTheLines) {
    // Both lists are emptied after selecting, and another material is taken. The update then
    // clears the rule's lines and resets the counter to 0, but keeps the name R1. The selection
    // and the new key stay in place.
    MatRules m;
    m.addRule("R1", {mat("L1")}, {mat("P1")});
    m.engine.select(QStringLiteral("1"));
    m.engine.removeLine(0, 0);
    m.engine.removeLine(1, 0);
    m.engine.takeRuleMaterial(mat("Other"));
    EXPECT_TRUE(m.engine.update());
    const CMatRuleObject& r = *m.rules.map.get(QStringLiteral("1"));
    EXPECT_EQ(r.name, "R1");
    EXPECT_TRUE(r.inLength.map.isEmpty());
    EXPECT_TRUE(r.inPiece.map.isEmpty());
    EXPECT_EQ(r.inPiece.counter, 0);
    EXPECT_EQ(m.engine.selected(), QStringLiteral("1"));
    EXPECT_EQ(m.engine.fields().key, "Other");
}

// The door editor's attachment rules carry the "Adj :" value in the line.
TEST(RuleListEngine, DoorLengthAdjustmentReachesTheLine) {
    Collection<CMatRuleObject> rules;
    // matRuleConfig(true) is the door variant, whose in-length lines carry an adjustment.
    RuleListEngine engine(matRuleConfig(true), ruleStore(rules));
    engine.takeRuleMaterial(mat("R1"));
    engine.adjustment[0] = -12;
    engine.transfer(0, {mat("L1", 45.6)});
    // The adjustment goes back to 0 after each transfer, just as the quantity goes back to 1.
    EXPECT_EQ(engine.adjustment[0], 0);
    ASSERT_TRUE(engine.add());
    const COrderMaterialObject& line = *rules.map.get(QStringLiteral("1"))->inLength.map.get(QStringLiteral("1"));
    EXPECT_EQ(line.adjustment, -12);
    // The stored thickness is a whole number: 45.6 becomes 46.
    EXPECT_EQ(line.thickness, 46);
}

// One vent/outer case: whether the rule is outer, the range typed, and whether add stores it.
struct RangeCase {
    bool outer;
    int min, max;
    bool stored;
};

// Vent/outer rules: a maximum below the minimum is refused by Add and Update.
TEST(RuleListEngine, RuleCategoryRangeAndKind) {
    // Vent 500..400 is refused, vent 400..500 is stored, and outer 0..0 is stored.
    const RangeCase cases[] = {{false, 500, 400, false}, {false, 400, 500, true}, {true, 0, 0, true}};
    for (const RangeCase& c : cases) {
        test::ScriptedMessages messages;
        Collection<CRuleObject> rules;
        // The config asks the callable at use time whether the rule being edited is an outer one.
        RuleListEngine engine(ruleCategoryConfig([&] { return c.outer; }), ruleStore(rules));
        // A fresh engine starts with type "LEFT HUNG".
        EXPECT_EQ(engine.fields().type, "LEFT HUNG");
        engine.fields().type = QStringLiteral("TOP HUNG");
        engine.fields().rangeMin = c.min;
        engine.fields().rangeMax = c.max;
        engine.fields().maxWeight = 30;
        engine.transfer(0, {mat("P1")});
        EXPECT_EQ(engine.add(), c.stored);
        EXPECT_EQ(rules.map.size(), c.stored ? 1u : 0u);
        EXPECT_EQ(messages.shown.size(), c.stored ? 0 : 1);
        if (!c.stored) {
            // A refused add keeps the typed fields, so they can be corrected.
            EXPECT_EQ(engine.fields().rangeMin, 500);  // what was typed stays
            continue;
        }
        const CRuleObject& r = *rules.map.get(QStringLiteral("1"));
        // An outer rule is stored as "OUTER" with maxWeight 0, whatever the fields held.
        EXPECT_EQ(r.type, c.outer ? "OUTER" : "TOP HUNG");
        EXPECT_EQ(r.maxWeight, c.outer ? 0.0 : 30.0);
        // After a stored add, the fields go back to their defaults.
        EXPECT_EQ(engine.fields().type, "LEFT HUNG");
        EXPECT_EQ(engine.fields().rangeMax, 0);

        engine.select(QStringLiteral("1"));
        engine.fields().rangeMin = 900;
        engine.fields().rangeMax = 100;
        // A minimum of 900 above a maximum of 100 is refused on update for both kinds, and the
        // stored rule keeps its lines and range.
        EXPECT_FALSE(engine.update());
        EXPECT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(rules.map.get(QStringLiteral("1"))->materials.map.size(), 1u);  // untouched
        EXPECT_EQ(rules.map.get(QStringLiteral("1"))->rangeMin, c.min);
    }
}

// One cut-style case: the style, the two minimums, which lists get a line, whether add stores, the
// exact messages and the stored length count.
struct StyleCase {
    const char* style;
    int minWidth, minHeight;
    bool lengths, pieces;
    bool stored;
    QStringList messages;
    int storedLengths;
};

TEST(RuleListEngine, StyleLengthRules) {
    // Square stores only pieces and warns that lengths are ignored. Mitre with only lengths is
    // refused. 3L needs a minimum of at least 1. With nothing attached, add refuses silently.
    const StyleCase cases[] = {
        {"Square", 100, 0, true, true, true, {"Only Pieces will be added for cut style.!! \nIgnoring Lengths.!!"}, 0},
        {"Mitre", 100, 0, true, false, false, {"Only Pieces allowed for cut style.!!"}, 0},
        {"3L", 0, 200, true, true, true, {}, 1},
        {"3L", 0, 0, true, true, false, {"Enter Min Width or Min Height of at least 1.!!"}, 0},
        {"3L", 10, 0, false, false, false, {}, 0},  // nothing attached: silent
    };
    for (const StyleCase& c : cases) {
        test::ScriptedMessages messages;
        Collection<CMatRuleObject> rules;
        RuleListEngine engine(styleLengthRuleCategoryConfig(), ruleStore(rules));
        // The style is the rule's key field.
        engine.fields().key = QString::fromLatin1(c.style);
        engine.fields().minWidth = c.minWidth;
        engine.fields().minHeight = c.minHeight;
        if (c.lengths) engine.transfer(0, {mat("L1")});
        if (c.pieces) engine.transfer(1, {mat("P1")});
        EXPECT_EQ(engine.add(), c.stored) << c.style;
        EXPECT_EQ(messages.shown, c.messages) << c.style;
        if (c.stored) {
            EXPECT_EQ(rules.map.get(QStringLiteral("1"))->inLength.map.size(), c.storedLengths);
        }
    }

    // A style with a rule is refused; Update makes neither style test, and
    // with both minimums below 1 leaves the rule as it was.
    test::ScriptedMessages messages;
    Collection<CMatRuleObject> rules;
    RuleListEngine engine(styleLengthRuleCategoryConfig(), ruleStore(rules));
    engine.fields().key = QStringLiteral("3L");
    engine.fields().minWidth = 50;
    engine.transfer(0, {mat("L1")});
    ASSERT_TRUE(engine.add());
    // The second add also uses 3L, a style that already has a rule, so it is refused before
    // anything else.
    engine.fields().key = QStringLiteral("3L");
    engine.fields().minHeight = 60;
    engine.transfer(1, {mat("P1")});
    EXPECT_FALSE(engine.add());
    EXPECT_EQ(messages.shown, QStringList{"Style already present, Use Update Button.!!"});

    engine.select(QStringLiteral("1"));
    engine.fields().minWidth = 0;
    engine.fields().minHeight = 0;
    // Both minimums below 1 make update refuse, and the rule keeps minWidth 50 and its length
    // line.
    EXPECT_FALSE(engine.update());
    const CMatRuleObject& r = *rules.map.get(QStringLiteral("1"));
    EXPECT_EQ(r.minWidth, 50);
    EXPECT_EQ(r.inLength.map.size(), 1u);
    engine.fields().key = QStringLiteral("Square");
    engine.fields().minHeight = 5;
    // Update of 3L to Square keeps the length line: the cut-style test runs only on add.
    EXPECT_TRUE(engine.update());
    EXPECT_EQ(r.name, "Square");
    EXPECT_EQ(r.inLength.map.size(), 1u);  // no cut-style test on Update
    // The row shows the key, the style, minWidth, minHeight, the lengths and the pieces.
    EXPECT_EQ(engine.rows()[0].texts, (QStringList{"1", "Square", "0", "5", "L1", ""}));

    const QStringList styles = styleLengthStyles();
    // The style list has 42 entries and ends with the three cut styles.
    EXPECT_EQ(styles.size(), 42);
    EXPECT_EQ(styles.mid(39), (QStringList{"Mitre", "Square", "Mitre Top, Square Bottom"}));
}

// Each glass group transfers with its own "Adj :" and "Qty :".
TEST(RuleListEngine, GlassRuleGroups) {
    test::ScriptedMessages messages;
    QString categoryName;
    Collection<CGlassRuleObject> rules;
    RuleListEngine engine(glassRuleConfig([&] { return categoryName; }), ruleStore(rules));
    // Only a material whose category is "glass" becomes the key. The others are dropped without a
    // message.
    engine.takeRuleMaterial(mat("G1", 0, "Profile"));
    EXPECT_TRUE(engine.fields().key.isEmpty());  // not a glass
    engine.takeRuleMaterial(mat("G4", 4, "glass"));
    EXPECT_EQ(engine.fields().key, "G4");

    engine.adjustment = {5, 7};
    engine.quantity = {2, 3};
    // List 2 (height in length) uses adjustment[1], and both arrays are reset after the transfer.
    engine.transfer(2, {mat("HL")});  // height in length: the height group's adjustment
    EXPECT_EQ(engine.adjustment, (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(engine.quantity, (std::array<std::int32_t, 2>{1, 1}));
    engine.quantity = {4, 0};
    // List 3 uses quantity[1], which is 0, so no line is added.
    engine.transfer(3, {mat("HP")});  // the height quantity is 0: nothing
    engine.quantity = {4, 0};
    // List 1 (width in piece) uses quantity[0] = 4.
    engine.transfer(1, {mat("WP")});
    EXPECT_EQ(engine.fields().lists[2][0].adjustment, 7);
    EXPECT_TRUE(engine.fields().lists[3].empty());
    EXPECT_EQ(engine.fields().lists[1][0].number, 4);

    // The rule name comes from the category callable, which is still empty here. The glass name is
    // checked next.
    EXPECT_FALSE(engine.add());
    EXPECT_EQ(messages.shown, QStringList{"Enter Rule name."});
    categoryName = QStringLiteral("Double glazed");
    engine.fields().key.clear();
    EXPECT_FALSE(engine.add());
    EXPECT_EQ(messages.shown.last(), "Enter Glass name.");
    engine.fields().key = QStringLiteral("G4");
    ASSERT_TRUE(engine.add());
    const CGlassRuleObject& r = *rules.map.get(QStringLiteral("1"));
    EXPECT_EQ(r.materialCode, "G4");
    EXPECT_EQ(r.heightInLength.map.get(QStringLiteral("1"))->adjustment, 7);
    EXPECT_EQ(r.widthInPiece.map.get(QStringLiteral("1"))->quantity, 4);
    // The texts run from the key through the glass, then width in length, width in piece, height
    // in length and height in piece.
    EXPECT_EQ(engine.rows()[0].texts, (QStringList{"1", "G4", "", "WP", "HL", ""}));
}

// Replacement rules: new rules are available; "Set Available" only toggles
// the flag, and the take-off passes an unavailable rule over.
struct ReplacementRules : test::SystemFixture, ::testing::Test {
    // The engine edits the fixture's replacementRules, so the fixture's services see every change.
    RuleListEngine engine{replacementRuleConfig(), ruleStore(systems.replacementRules)};
};

TEST_F(ReplacementRules, AvailabilityAndUpdate) {
    add(QStringLiteral("1"), QStringLiteral("A"));
    add(QStringLiteral("2"), QStringLiteral("B"));
    add(QStringLiteral("3"), QStringLiteral("C"));
    engine.takeRuleMaterial(mat("A"));
    engine.transfer(0, {mat("A"), mat("B"), mat("C")});
    ASSERT_TRUE(engine.add());
    // The row shows the key, the material, the available flag and the joined in-length codes.
    EXPECT_EQ(engine.rows()[0].texts, (QStringList{"1", "A", "Y", "A, B, C", ""}));
    // With the rule available, the lookup for A returns another material.
    const CMaterialObject* replacement = services.GetReplacementMaterialObject(QStringLiteral("A"), QString());
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement->code, "A");

    // Toggling flips the flag (Y to N) without selecting the rule. An unavailable rule gives no
    // replacement.
    engine.toggleAvailable(QStringLiteral("1"));
    EXPECT_EQ(engine.rows()[0].texts[2], "N");
    EXPECT_EQ(services.GetReplacementMaterialObject(QStringLiteral("A"), QString()), nullptr);
    EXPECT_FALSE(engine.selected().has_value());  // not the target of Update
    engine.toggleAvailable(QStringLiteral("1"));
    // Toggling back returns the same replacement as before.
    EXPECT_EQ(services.GetReplacementMaterialObject(QStringLiteral("A"), QString()), replacement);

    // Update of the three-line rule with two rows: lines "1" and "2"; the
    // flag is kept.
    engine.toggleAvailable(QStringLiteral("1"));
    engine.select(QStringLiteral("1"));
    engine.removeLine(0, 0);
    // The first line is removed and the rule updated while unavailable. The remaining lines are
    // renumbered to 1=B and 2=C, and available stays 0.
    ASSERT_TRUE(engine.update());
    const CMatRuleObject& r = *systems.replacementRules.map.get(QStringLiteral("1"));
    EXPECT_EQ(keysOf(r.inLength), (QStringList{"1=B", "2=C"}));
    EXPECT_EQ(r.available, 0);
}

}  // namespace
}  // namespace qel::systems
