/*
 * Checks the look-ups of TakeoffServices: system records by name in each family's map, design-item
 * look-ups on a CT9Object (doors, cut lengths, U-values, transom neighbours), glass and
 * style-length rules, the choice of a replacement material and what packing does when that
 * material cannot be used, and the copying of a system's defaults into an item. SystemFixture
 * wires a CSystemDoc into the services; a default TakeoffServices has none, and its look-ups all
 * miss. Records are put under chosen keys so that map order, key order and number order differ,
 * and the tests check which record a look-up picks. The static look-ups take the item or system
 * directly.
 */
#include <gtest/gtest.h>

#include "data/T9Object.h"
#include "takeoff/SystemFixture.h"

namespace qel {
namespace {

using test::SystemFixture;

// Key "3" hashes to bucket 0 and "2" to bucket 16: stored second, "3"
// still comes first in the map's order (and "2" first in key order).
TEST(SystemLookup, FirstMatchFollowsTheMapOrder) {
    SystemFixture f;
    CSystemObject& w2 = SystemFixture::put(f.systems.windowSystems, "2", "Alpha");
    CSystemObject& w3 = SystemFixture::put(f.systems.windowSystems, "3", "Alpha");
    // Confirms the storage order the test depends on before looking anything up.
    ASSERT_EQ(f.systems.windowSystems.map.keys(), (std::vector<QString>{"3", "2"}));
    w2.category1 = "Casement";
    w3.category1 = "Tilt";
    // Both records are named "Alpha"; the first in map order is w3, so its category "Tilt" comes
    // back, not w2's "Casement".
    EXPECT_EQ(f.services.GetSystemObject("Alpha"), &w3);
    EXPECT_EQ(f.services.GetSystemCategory("Alpha"), "Tilt");

    CPatioSystemObject& p2 = SystemFixture::put(f.systems.patioSystems, "2", "Glide");
    CPatioSystemObject& p3 = SystemFixture::put(f.systems.patioSystems, "3", "Glide");
    EXPECT_EQ(f.services.GetPSystemObject("Glide"), &p3);
    // With "3" gone, p2 is the only "Glide" left.
    f.systems.patioSystems.map.remove("3");
    EXPECT_EQ(f.services.GetPSystemObject("Glide"), &p2);
}

TEST(SystemLookup, EachFamilyInItsOwnMap) {
    // The same key and name go into all six maps, and each getter must return the record from its
    // own map.
    SystemFixture f;
    auto& w = SystemFixture::put(f.systems.windowSystems, "1", "S");
    auto& d = SystemFixture::put(f.systems.doorSystems, "1", "S");
    auto& fd = SystemFixture::put(f.systems.foldingDoorSystems, "1", "S");
    auto& sg = SystemFixture::put(f.systems.secGlzSystems, "1", "S");
    auto& vs = SystemFixture::put(f.systems.verSldrSystems, "1", "S");
    auto& p = SystemFixture::put(f.systems.patioSystems, "1", "S");
    EXPECT_EQ(f.services.GetSystemObject("S"), &w);
    EXPECT_EQ(f.services.GetDoorSystemObject("S"), &d);
    EXPECT_EQ(f.services.GetFDSystemObject("S"), &fd);
    EXPECT_EQ(f.services.GetSGSystemObject("S"), &sg);
    EXPECT_EQ(f.services.GetVSSystemObject("S"), &vs);
    EXPECT_EQ(f.services.GetPSystemObject("S"), &p);

    // Exact and case-sensitive; a miss gives none or an empty text.
    EXPECT_EQ(f.services.GetSystemObject("s"), nullptr);
    EXPECT_EQ(f.services.GetFDSystemObject("S "), nullptr);
    // A miss gives a null string, not only an empty one.
    EXPECT_TRUE(f.services.GetSystemCategory("T").isNull());

    // Without a system document every look-up misses.
    TakeoffServices none;
    // A default-constructed TakeoffServices has no system document, so even the count is 0.
    EXPECT_EQ(none.GetSystemObject("S"), nullptr);
    EXPECT_EQ(none.GetVSSystemObject("S"), nullptr);
    EXPECT_EQ(none.GetCategorySystemCount(""), 0);
    EXPECT_EQ(none.GetGlassRuleCategoryObject("S"), nullptr);
    EXPECT_FALSE(none.StyleLengthCategoryExist("S"));
    EXPECT_EQ(none.GetReplacementMaterialObject("P70", "YES"), nullptr);
}

TEST(SystemLookup, CategoryCountTakesDefaultSystemsContainingTheText) {
    SystemFixture f;
    const struct {
        const char* key;
        const char* category;
        std::uint16_t defaultFlag;
    } systems[] = {{"1", "Casement", 1}, {"2", "Casement Plus", 1}, {"3", "Casement", 0}, {"4", "Tilt", 1}};
    for (const auto& s : systems) {
        CSystemObject& rec = SystemFixture::put(f.systems.windowSystems, s.key, QStringLiteral("Sys") + s.key);
        rec.category1 = s.category;
        rec.category2 = "Casement";  // the second category plays no part
        rec.defaultFlag = s.defaultFlag;
    }
    // Only records with defaultFlag set count, matched on category1 with a case-sensitive
    // containment: "Casement" matches keys 1 and 2 but not 3, "Plus" only 2, lower case none, and
    // the empty text is contained in every category, so all three default systems count.
    EXPECT_EQ(f.services.GetCategorySystemCount("Casement"), 2);
    EXPECT_EQ(f.services.GetCategorySystemCount("Plus"), 1);
    EXPECT_EQ(f.services.GetCategorySystemCount("casement"), 0);
    EXPECT_EQ(f.services.GetCategorySystemCount(""), 3);
}

// Builds a door record whose doorNumber is the number of the pane it belongs to.
std::unique_ptr<CDoorOrderObject> door(const QString& paneNumber, const QString& system) {
    auto d = std::make_unique<CDoorOrderObject>();
    d->doorNumber = paneNumber;
    d->systemName = system;
    return d;
}

TEST(DesignItemLookup, DoorsAndTheFirstDoorSystem) {
    CT9Object item;
    item.paneCount = 3;
    item.frozenPanes.resize(4);
    item.frozenPanes[0].fill = 1;
    item.frozenPanes[0].number = 2;
    // Pane 0 has fill 1; panes 1 and 2 have fill 6, and the expected results below treat fill 6
    // panes as the door panes.
    item.frozenPanes[1].fill = 6;
    item.frozenPanes[1].number = 5;
    item.frozenPanes[2].fill = 6;
    item.frozenPanes[2].number = 7;
    item.doors.add(door("7", "Second"));
    item.doors.add(door("5", "First"));

    // Doors are found by doorNumber, not by map key: "7" is the first door added.
    EXPECT_EQ(TakeoffServices::GetDoorObject("7", item)->systemName, "Second");
    EXPECT_EQ(TakeoffServices::GetDoorObject("2", item), nullptr);
    // Pane 1 is the first fill 6 pane and its number is 5, whose door has system "First", though
    // the door numbered 7 was added earlier.
    EXPECT_EQ(TakeoffServices::GetFirstDoorSystemName(item), "First");

    // The first door pane decides even when its door is missing.
    item.doors.map.remove("2");
    EXPECT_TRUE(TakeoffServices::GetFirstDoorSystemName(item).isEmpty());

    // Panes beyond the pane count are not looked at.
    item.frozenPanes[1].fill = 0;
    item.frozenPanes[2].fill = 0;
    item.frozenPanes[3].fill = 6;
    item.frozenPanes[3].number = 7;
    // With panes 1 and 2 cleared, the only fill 6 pane is index 3, beyond a pane count of 3; a
    // count of 4 reaches it and its number 7 gives "Second".
    EXPECT_TRUE(TakeoffServices::GetFirstDoorSystemName(item).isEmpty());
    item.paneCount = 4;
    EXPECT_EQ(TakeoffServices::GetFirstDoorSystemName(item), "Second");
    // A count larger than the panes held reads no further than they go.
    item.paneCount = 100000;
    // frozenPanes holds 4 entries, so the result is the same as with a count of 4.
    EXPECT_EQ(TakeoffServices::GetFirstDoorSystemName(item), "Second");
}

TEST(DesignItemLookup, CutLengthsAndUValues) {
    CT9Object item;
    for (int n : {3, 1}) {
        // Lengths are keyed by member name and inserted with numbers 3 and then 1; the look-up
        // matches the number field.
        auto l = std::make_unique<CLengthObject>();
        l->number = n;
        const QString name = QStringLiteral("Mullion - M%1").arg(n);
        l->memberName = name;
        item.cutLengths.insert(name, std::move(l));
    }
    EXPECT_EQ(TakeoffServices::GetLengthObject(3, item)->memberName, "Mullion - M3");
    EXPECT_EQ(TakeoffServices::GetLengthObject(2, item), nullptr);

    CSystemObject system;
    for (const char* code : {"OF", "OV"}) {
        auto u = std::make_unique<CUValueObject>();
        u->jointCode = code;
        u->frameUValue = code == QLatin1String("OF") ? 1.5 : 1.8;
        // The system gets a copy of each entry, so the system and the item hold distinct objects
        // with equal values.
        system.uValues.add(std::make_unique<CUValueObject>(*u));
        item.uValues.add(std::move(u));
    }
    EXPECT_EQ(TakeoffServices::GetUVObject("OV", system)->frameUValue, 1.8);
    QString key;
    CUValueObject* entry = TakeoffServices::GetUVObject("OV", item, &key);
    ASSERT_NE(entry, nullptr);
    // OV was the second entry added to the item, so its key is "2".
    EXPECT_EQ(key, "2");
    EXPECT_EQ(entry, item.uValues.map.get("2"));
    // An absent joint code gives none and leaves the key alone.
    key = "unchanged";
    EXPECT_EQ(TakeoffServices::GetUVObject("FMRC", item, &key), nullptr);
    EXPECT_EQ(key, "unchanged");
    EXPECT_EQ(TakeoffServices::GetUVObject("FMRC", system), nullptr);
    // An item with no U-values finds nothing.
    EXPECT_EQ(TakeoffServices::GetUVObject("OF", CT9Object{}), nullptr);
}

TEST(SystemLookup, DefaultInPieceAnswer) {
    CSystemObject system;
    const struct {
        const char* question;
        const char* answers;
    } questions[] = {{"Handle", "H1,H2"}, {"Trickle Vent", ",TV1"}, {"Stay", "S1"}};
    for (const auto& q : questions) {
        auto rec = std::make_unique<CMatInPieceQObject>();
        rec->question = q.question;
        rec->answers = q.answers;
        system.pieceQuestions.add(std::move(rec));
    }
    // Per these answers, the default is the text before the first comma, or the whole answers when
    // nothing comes before it: ",TV1" is returned whole, and "S1" has no comma.
    EXPECT_EQ(TakeoffServices::GetDefaultMatInPieceAnswer("Handle", system), "H1");
    EXPECT_EQ(TakeoffServices::GetDefaultMatInPieceAnswer("Trickle Vent", system), ",TV1");
    EXPECT_EQ(TakeoffServices::GetDefaultMatInPieceAnswer("Stay", system), "S1");
    // Question names match case-sensitively.
    EXPECT_TRUE(TakeoffServices::GetDefaultMatInPieceAnswer("handle", system).isEmpty());
}

TEST(RuleLookup, GlassRulesAndStyleLengthCategories) {
    SystemFixture f;
    auto& other = SystemFixture::put(f.systems.glassRules, "1", "Other");
    auto& cat = SystemFixture::put(f.systems.glassRules, "2", "Sealed");
    for (const char* glass : {"G4", "G6"}) {
        auto r = std::make_unique<CGlassRuleObject>();
        r->materialCode = glass;
        cat.rules.add(std::move(r));
    }
    EXPECT_EQ(f.services.GetGlassRuleCategoryObject("Sealed"), &cat);
    EXPECT_EQ(f.services.GetGlassRuleCategoryObject("sealed"), nullptr);
    // Rules were added as "1" and "2", so G6 is key "2"; the category "Other" has no rules, and
    // "G6 - 6mm" is not an exact material code.
    EXPECT_EQ(TakeoffServices::GetGlassRuleObject("G6", cat), cat.rules.map.get("2"));
    EXPECT_EQ(TakeoffServices::GetGlassRuleObject("G6", other), nullptr);
    EXPECT_EQ(TakeoffServices::GetGlassRuleObject("G6 - 6mm", cat), nullptr);

    SystemFixture::put(f.systems.styleLengthRules, "1", "Tall doors");
    EXPECT_TRUE(f.services.StyleLengthCategoryExist("Tall doors"));
    // Style-length category names must match whole; a prefix does not.
    EXPECT_FALSE(f.services.StyleLengthCategoryExist("Tall"));
}

CMatRuleObject& replacementRule(SystemFixture& f, const QString& key, const QString& code,
                                std::initializer_list<const char*> entries, std::int32_t available = 1) {
    // Each entry becomes an in-length line with adjustment 0, and the test below reaches the
    // second line by key "2".
    CMatRuleObject& rule = SystemFixture::put(f.systems.replacementRules, key, code);
    rule.available = available;
    for (const char* e : entries) SystemFixture::addLine(rule.inLength, e, 0);
    return rule;
}

TEST(RuleLookup, ReplacementMaterial) {
    SystemFixture f;
    f.addProfile("1", "P70");
    CMaterialObject& p60 = f.addProfile("2", "P60");
    CMaterialObject& p50 = f.addProfile("3", "P50");

    // A rule naming only the code itself is passed over; a later rule for
    // the same code that names another material decides.
    replacementRule(f, "1", "P70", {"P70"});
    // The only entry names P70 itself, so no replacement is found.
    EXPECT_EQ(f.services.GetReplacementMaterialObject("P70", "YES"), nullptr);
    replacementRule(f, "2", "P70", {"P70", "P60"});
    // Rule 2 names P60 after P70, so P60 is taken.
    EXPECT_EQ(f.services.GetReplacementMaterialObject("P70", "YES"), &p60);
    // "NO" never looks at the rules.
    EXPECT_EQ(f.services.GetReplacementMaterialObject("P70", "NO"), nullptr);
    // Another code's rules are not its own.
    EXPECT_EQ(f.services.GetReplacementMaterialObject("P60", "YES"), nullptr);

    // Rules are taken by their numbers, not in the map's order: "3" comes
    // first in the map, "2" first by number.
    replacementRule(f, "3", "P70", {"P50"});
    // Key "3" comes first in map order, yet rule "2" still decides, so rules are taken by their
    // numbers.
    ASSERT_EQ(f.systems.replacementRules.map.keys().front(), QStringLiteral("3"));
    EXPECT_EQ(f.services.GetReplacementMaterialObject("P70", "YES"), &p60);

    // An unavailable rule is passed over.
    f.systems.replacementRules.map.get("2")->available = 0;
    // With rule 2 unavailable and rule 1 naming only P70, rule 3 gives P50.
    EXPECT_EQ(f.services.GetReplacementMaterialObject("P70", "YES"), &p50);

    // The first entry that names another material ends the search, even
    // when the database lacks that material.
    f.systems.replacementRules.map.get("2")->available = 1;
    // The renamed entry is the first in rule 2 that names another material; the search stops on it
    // and returns none instead of going on to rule 3's P50.
    f.systems.replacementRules.map.get("2")->inLength.map.get("2")->code = "GONE";
    EXPECT_EQ(f.services.GetReplacementMaterialObject("P70", "YES"), nullptr);
}

// A replacement rule naming a material that does not come in the cut
// list's colour: the cuts stay where they are and the problem is said.
TEST(RuleLookup, ReplacementThatCannotBeUsedKeepsTheCuts) {
    SystemFixture f;
    f.addProfile("1", "P70");
    CMaterialObject& plain = f.add("2", "P60");  // no colour variants
    replacementRule(f, "1", "P70", {"P60"});
    ASSERT_EQ(f.services.GetReplacementMaterialObject("P70", "YES"), &plain);

    CuttingMap map;
    Problems messages;
    // Two 4000 cuts in Brown go into the list under "P70-B".
    f.services.AddMaterialLength("P70", 4000, 2, "Brown", map, 1, nullptr, messages);
    CCuttingObject& list = *map.get("P70-B");
    // 6500 is the bar length; the replacement has no Brown variant.
    const ReplacementOutcome out = f.services.PackWithReplacementMaterial(list, 6500, plain.code, "Brown", map);
    EXPECT_EQ(out.status, ReplacementOutcome::Status::ReplacementUnusable);
    EXPECT_FALSE(out.problem.isEmpty());
    // The cuts, their total and the map size stay as they were, so no list for the replacement was
    // added.
    EXPECT_EQ(list.cuts, (CutList{4000, 4000}));
    EXPECT_EQ(list.totalCutLength, 8000);
    EXPECT_EQ(map.size(), 1u);
}

TEST(CopySystemValues, QuestionsUValuesAndGlasses) {
    CSystemObject system;
    // Expected copies: an empty text before the first comma and an empty answer list both give
    // "Not Required"; otherwise the first answer is taken.
    system.generalQuestions.set("Leading comma", ",Yes,No");
    system.generalQuestions.set("Two answers", "Yes,No");
    system.generalQuestions.set("One answer", "Only");
    system.generalQuestions.set("No answer", "");
    system.ventQuestions.set("Vent", "V1,V2");
    system.outerQuestions.set("Outer", "O1");
    system.outer.defaultGlass = "G4 - 4mm";
    system.vent.defaultGlass = "G6 - 6mm";

    const struct {
        const char* answers;
        std::uint16_t required;
        std::int32_t quantity;
        const char* expected;
    } pieces[] = {
        {"H1,H2", 1, 1, "H1"},
        {"H1,H2", 0, 1, "Not Required"},
        {"H1,H2", 1, 0, "Not Required"},
        {",H1", 1, 2, "Not Required"},  // nothing before the comma
        {"H3", 1, 1, "H3"},
    };
    // Per the expected values, a piece question keeps its first answer only when it is required,
    // has a nonzero quantity and has text before the comma; otherwise it becomes "Not Required",
    // and its quantity is copied either way.
    for (const auto& p : pieces) {
        auto q = std::make_unique<CMatInPieceQObject>();
        q->answers = p.answers;
        q->required = p.required;
        q->quantity = p.quantity;
        system.pieceQuestions.add(std::move(q));
    }
    const struct {
        std::uint16_t required;
        std::uint16_t top, bottom, left, right;
        std::int32_t size;
        const char* expected;
    } lengths[] = {
        {1, 1, 0, 0, 0, 0, "L1"},           {1, 0, 0, 0, 1, 0, "L1"},           {1, 0, 0, 0, 0, 5, "L1"},
        {1, 0, 0, 0, 0, 0, "Not Required"}, {0, 1, 1, 1, 1, 5, "Not Required"},
    };
    // A required length question keeps "L1" when any side flag or the size is nonzero; with none
    // set, or not required, it becomes "Not Required".
    for (const auto& l : lengths) {
        auto q = std::make_unique<CMatInLenQObject>();
        q->answers = "L1,L2";
        q->required = l.required;
        q->top = l.top;
        q->bottom = l.bottom;
        q->left = l.left;
        q->right = l.right;
        q->size = l.size;
        system.lengthQuestions.add(std::move(q));
    }
    for (const char* code : {"OF", "OV"}) {
        auto u = std::make_unique<CUValueObject>();
        u->jointCode = code;
        system.uValues.add(std::move(u));
    }

    CT9Object item;
    // Stale entries in the item are meant to be replaced: the sizes checked below leave no room
    // for them.
    item.generalAnswers.set("Stale", "x");
    item.ventAnswers.set("Stale", "x");
    item.inPieceQuestions.insert("9", std::make_unique<CMatInPieceQObject>());
    item.inLengthQuestions.insert("9", std::make_unique<CMatInLenQObject>());
    item.uValues.add(std::make_unique<CUValueObject>());
    item.uValues.map.insert("7", std::make_unique<CUValueObject>());

    EXPECT_EQ(TakeoffServices::CopySysObValToT9Ob(system, item), 1);

    EXPECT_EQ(item.generalAnswers.size(), 4u);
    EXPECT_EQ(*item.generalAnswers.find("Leading comma"), "Not Required");
    EXPECT_EQ(*item.generalAnswers.find("Two answers"), "Yes");
    EXPECT_EQ(*item.generalAnswers.find("One answer"), "Only");
    EXPECT_EQ(*item.generalAnswers.find("No answer"), "Not Required");
    EXPECT_EQ(item.ventAnswers.size(), 1u);
    EXPECT_EQ(*item.ventAnswers.find("Vent"), "V1");
    EXPECT_EQ(*item.outerAnswers.find("Outer"), "O1");

    ASSERT_EQ(item.inPieceQuestions.size(), std::size(pieces));
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        // The copies are keyed "1" to "5" in the system's order.
        const CMatInPieceQObject* q = item.inPieceQuestions.get(QString::number(i + 1));
        ASSERT_NE(q, nullptr) << i;
        EXPECT_EQ(q->answers, pieces[i].expected) << i;
        EXPECT_EQ(q->quantity, pieces[i].quantity) << i;
    }
    ASSERT_EQ(item.inLengthQuestions.size(), std::size(lengths));
    for (std::size_t i = 0; i < std::size(lengths); ++i) {
        const CMatInLenQObject* q = item.inLengthQuestions.get(QString::number(i + 1));
        ASSERT_NE(q, nullptr) << i;
        EXPECT_EQ(q->answers, lengths[i].expected) << i;
    }
    // The system keeps its own answer lists.
    EXPECT_EQ(system.pieceQuestions.map.get("1")->answers, "H1,H2");

    EXPECT_EQ(item.uValues.map.keys(), system.uValues.map.keys());
    EXPECT_EQ(item.uValues.map.get("2")->jointCode, "OV");
    // Same keys but separate objects, so changing the item's U-values leaves the system's alone.
    EXPECT_NE(item.uValues.map.get("2"), system.uValues.map.get("2"));
    EXPECT_EQ(item.defaultFixedGlass, "G4 - 4mm");
    EXPECT_EQ(item.defaultVentGlass, "G6 - 6mm");
}

// Transom 4 between a pane below (its top side on the transom) and a pane
// above (its bottom side on it).
TEST(TransomNeighbours, BothSidesFixedGlass) {
    // A row with kNone leaves that pane at its defaults, so it touches no transom.
    constexpr int kNone = -1;
    const struct {
        int below;
        int above;
        bool expected;
    } rows[] = {
        {0, 0, true},     {9, 0, true},      {0, 9, true},          {1, 0, false}, {0, 1, false}, {kNone, 0, true},
        {kNone, 9, true}, {0, kNone, false}, {kNone, kNone, false}, {6, 0, false}, {0, 5, false},
    };
    for (const auto& r : rows) {
        CT9Object item;
        item.frozenPanes.resize(4);
        // A pane on another transom, and one touching transom 4 through a
        // frame side: neither counts.
        item.frozenPanes[0].topSide = 2;
        item.frozenPanes[0].topMember = 3;
        item.frozenPanes[0].fill = 1;
        item.frozenPanes[1].topSide = 1;
        item.frozenPanes[1].topMember = 4;
        item.frozenPanes[1].bottomSide = 1;
        item.frozenPanes[1].bottomMember = 4;
        item.frozenPanes[1].fill = 1;
        if (r.below != kNone) {
            // Side 2 with member 4 places the pane on transom 4.
            item.frozenPanes[2].topSide = 2;
            item.frozenPanes[2].topMember = 4;
            item.frozenPanes[2].fill = r.below;
        }
        if (r.above != kNone) {
            item.frozenPanes[3].bottomSide = 2;
            item.frozenPanes[3].bottomMember = 4;
            item.frozenPanes[3].fill = r.above;
        }
        item.paneCount = 4;
        // Per the rows, fills 0 and 9 are accepted and 1, 5 or 6 on either side refuse; with no
        // pane below the result follows the pane above, but with no pane above it is false.
        EXPECT_EQ(TakeoffServices::CheckTransomeNeighboursForFG(4, item), r.expected) << r.below << "/" << r.above;
        // Only the panes within the pane count are looked at.
        item.paneCount = 2;
        // A count of 2 leaves only panes 0 and 1, neither of which counts, so the result is false
        // whatever the row.
        EXPECT_FALSE(TakeoffServices::CheckTransomeNeighboursForFG(4, item));
    }
}

}  // namespace
}  // namespace qel
