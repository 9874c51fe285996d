/*
 * Exercises the design editor operations on a window item that has been frozen against a system.
 * Each test builds its item through Frozen, then calls one family of operations and checks the
 * frozen pane records, the named cut-length records or the returned message: vent clicks,
 * right-click fills, 100 mm transoms, trickle vents, brickwork, position edits, the window check
 * and the vent rule checks. A refused operation is checked by comparing itemBytes before and after
 * the call, which shows the item was left byte for byte unchanged. Changes to the unfrozen panes
 * have to be made before freezeDesign runs, so Frozen takes an optional hook for them.
 */
#include <gtest/gtest.h>

#include "DesignFixture.h"
#include "data/Rules.h"
#include "design/DesignOperations.h"
#include "takeoff/SystemFixture.h"

namespace qel {
namespace {

using test::DesignShape;
using test::gridItem;
using test::itemBytes;
using test::oddSystem;

// Holds a window item frozen against the odd system, together with the design values read from it.
// system is declared first, so it is already built when the constructor freezes the item against
// it.
struct Frozen {
    CSystemObject system = oddSystem();
    std::unique_ptr<CT9Object> item;
    DesignValues v;

    // The hook edits item->panes, for example to mark a pane as a vent, before freezeDesign builds
    // the frozen records. The values in v are read only after the freeze, so they reflect the
    // frozen layout.
    explicit Frozen(const DesignShape& shape, void (*before)(CT9Object&) = nullptr) : item(gridItem(shape)) {
        if (before) before(*item);
        freezeDesign(*item, system);
        v = DesignValues::read(*item, system);
    }
    // Returns the frozen record, not item->panes; the operations under test act on these frozen
    // records.
    PaneRecord& pane(std::size_t i) { return item->frozenPanes[i]; }
    // Looks up a cut-length record by its display name, such as "Outer Left 1" or "Mullion - M1",
    // and dereferences it without a check, so the name must exist in the frozen item.
    CLengthObject& rec(const char* name) { return *item->cutLengths.get(QString::fromLatin1(name)); }
};

// With one mullion this gives pane 0 as fixed and pane 1 as a vent.
void secondPaneVent(CT9Object& item) { item.panes[1].kind = 1; }

// Each casement type has its own cycle of vent types. Type 0 walks 0, 1, 2, 3 and back to 0; types
// 1 and 2 switch between two values; type 3 stays at 8 on every click.
TEST(DesignEditorOps, VentClicksTurnTheOpening) {
    struct Case {
        int casementType;
        std::vector<int> types;  // the start, then after each click
    } cases[] = {{0, {0, 1, 2, 3, 0}}, {1, {4, 5, 4}}, {2, {6, 7, 6}}, {3, {8, 8}}};
    for (const Case& c : cases) {
        Frozen f({.mullions = 1}, secondPaneVent);
        f.item->casementType = c.casementType;
        f.pane(1).ventType = c.types[0];
        for (std::size_t k = 1; k < c.types.size(); ++k) {
            clickVent(*f.item, 1);
            EXPECT_EQ(f.pane(1).ventType, c.types[k]) << c.casementType << " click " << k;
        }
        // The click also writes the vent type back to the unfrozen pane, so freezing the item
        // again keeps the last choice.
        EXPECT_EQ(f.item->panes[1].ventType, c.types.back());  // kept for a new freeze
    }
    // A vent type of 9 lies outside every cycle, and one click sets it to 0.
    Frozen f({.mullions = 1}, secondPaneVent);
    f.pane(1).ventType = 9;
    clickVent(*f.item, 1);
    EXPECT_EQ(f.pane(1).ventType, 0);
    const std::string before = itemBytes(*f.item);
    clickVent(*f.item, 0);  // a fixed pane
    EXPECT_EQ(itemBytes(*f.item), before);
    // The pane under a point of the drawing.
    EXPECT_EQ(paneAt(*f.item, f.pane(1).x1 + 5, f.pane(1).y1 + 5), std::optional<std::size_t>(1));
    // Point (5, 5) is not inside any pane, so paneAt returns no index.
    EXPECT_FALSE(paneAt(*f.item, 5, 5).has_value());
}

// Two mullions give three panes, and pane 2 is the only vent. The single options toggle one pane's
// fill: on a fixed pane, rebate changer gives 5 and dummy casement gives 4; on the vent, rebate
// changer gives 2. Calling the same option again sets the fill back to 0.
TEST(DesignEditorOps, RightClickFillChanges) {
    Frozen f({.mullions = 2}, [](CT9Object& i) { i.panes[2].kind = 1; });
    const QString blocked = QStringLiteral("Please remove the Dummy Trans/Mull, before inserting RC.!");
    EXPECT_TRUE(applyCashmentOption(*f.item, f.v, 0, CashmentOption::RebateChangerSingle).isEmpty());
    EXPECT_EQ(f.pane(0).fill, 5);
    // Setting the fill recalculates the glass size: the new glass width is the opening width plus
    // 22 minus 38.
    EXPECT_EQ(f.pane(0).glassWidth, f.pane(0).openingWidth + 22 - 38);  // sizes follow the fill
    applyCashmentOption(*f.item, f.v, 0, CashmentOption::RebateChangerSingle);
    EXPECT_EQ(f.pane(0).fill, 0);
    applyCashmentOption(*f.item, f.v, 2, CashmentOption::RebateChangerSingle);
    EXPECT_EQ(f.pane(2).fill, 2);
    // The glass record of the pane is keyed by the pane's index as text.
    EXPECT_EQ(f.item->glass.get(QStringLiteral("2"))->kind, CGlassUpdateObject::VentGlass);
    f.pane(2).fill = 1;
    // A vent whose fill is 1 refuses the rebate changer with this message and keeps its fill.
    EXPECT_EQ(applyCashmentOption(*f.item, f.v, 2, CashmentOption::RebateChangerSingle), blocked);
    EXPECT_EQ(f.pane(2).fill, 1);
    // Clears the vent's fill so the later steps start from a plain vent.
    f.pane(2).fill = 0;

    applyCashmentOption(*f.item, f.v, 1, CashmentOption::DummyCasementSingle);
    EXPECT_EQ(f.pane(1).fill, 4);
    EXPECT_EQ(f.item->glass.get(QStringLiteral("1"))->kind, CGlassUpdateObject::DummyCasementGlass);
    applyCashmentOption(*f.item, f.v, 1, CashmentOption::DummyCasementSingle);
    EXPECT_EQ(f.pane(1).fill, 0);

    // Multiple, clicked on a fixed pane: fixed panes become rebate changers.
    applyCashmentOption(*f.item, f.v, 0, CashmentOption::RebateChangerMultiple);
    // The vent, pane 2, is left alone when the option is clicked on a fixed pane.
    EXPECT_EQ(std::make_tuple(f.pane(0).fill, f.pane(1).fill, f.pane(2).fill), std::make_tuple(5, 5, 0));
    // Clicked on the vent: fixed rebate changers go, the vent toggles.
    applyCashmentOption(*f.item, f.v, 2, CashmentOption::RebateChangerMultiple);
    EXPECT_EQ(std::make_tuple(f.pane(0).fill, f.pane(1).fill, f.pane(2).fill), std::make_tuple(0, 0, 2));
    applyCashmentOption(*f.item, f.v, 0, CashmentOption::DummyCasementMultiple);
    // Besides setting both fixed panes to 4, this also leaves the vent's fill at 0 rather than the
    // 2 it had.
    EXPECT_EQ(std::make_tuple(f.pane(0).fill, f.pane(1).fill, f.pane(2).fill), std::make_tuple(4, 4, 0));
    applyCashmentOption(*f.item, f.v, 0, CashmentOption::DummyCasementMultiple);
    EXPECT_EQ(std::make_tuple(f.pane(0).fill, f.pane(1).fill), std::make_tuple(0, 0));

    // Only the vent pane allows a rebate changer, and only while casementType is not 2.
    EXPECT_TRUE(rebateChangerAllowed(*f.item, f.system, 2));
    EXPECT_FALSE(rebateChangerAllowed(*f.item, f.system, 0));
    f.item->casementType = 2;
    EXPECT_FALSE(rebateChangerAllowed(*f.item, f.system, 2));
}

// Pane 1, below the single transom, is the vent.
TEST(DesignEditorOps, HundredMillimetreTransom) {
    Frozen f({.transoms = 1}, [](CT9Object& i) { i.panes[1].kind = 1; });
    auto line = std::make_unique<COrderMaterialObject>();
    line->code = QStringLiteral("T100");
    line->description = QStringLiteral("Transom 100");
    line->thickness = 100;
    auto thin = std::make_unique<COrderMaterialObject>();
    thin->description = QStringLiteral("Thin");
    thin->thickness = 9;
    // The thin material is added first so that transom100Caption has to skip it; it picks the
    // material whose thickness is 100 and returns its description.
    f.system.spTransom.materials.inLength.add(std::move(thin));
    f.system.spTransom.materials.inLength.add(std::move(line));
    EXPECT_EQ(transom100Caption(f.system), QStringLiteral("Transom 100"));
    // A system with no 100 mm transom material gives an empty caption.
    EXPECT_TRUE(transom100Caption(oddSystem()).isEmpty());

    const std::int32_t t1 = f.rec("Transome - T1").number;
    // A click 9 below the transom's y1 finds T1, while a click 11 below it finds nothing.
    ASSERT_EQ(transomNear(*f.item, 200, f.rec("Transome - T1").cut.y1 + 9), std::optional<std::int32_t>(t1));
    EXPECT_FALSE(transomNear(*f.item, 200, f.rec("Transome - T1").cut.y1 + 11).has_value());
    const std::int32_t glassBefore = f.pane(1).glassHeight;
    const std::int32_t openingBefore = f.pane(1).openingHeight;
    // The record ends up 101 thick, is flagged as a 100 mm and non-standard member, and gains a
    // second material entry.
    EXPECT_EQ(makeTransom100(*f.item, f.system, f.v, t1), QStringLiteral("Update the transome to 100mm"));
    const CLengthObject& r = f.rec("Transome - T1");
    EXPECT_EQ(r.thickness, 101);
    EXPECT_EQ(r.cut.transom100, 1);
    EXPECT_EQ(r.cut.nonStandardMember, 1);
    EXPECT_EQ(r.materials.map.size(), 2u);
    EXPECT_EQ(r.materials.counter, 2);
    EXPECT_EQ(f.item->transomSections[0].thicknessDiffers, 1);
    // (101 - 67) / 2 off the opening; the vent gains the adjustment.
    EXPECT_EQ(f.pane(1).openingHeight, openingBefore - 17);
    EXPECT_EQ(f.pane(1).glassHeight, glassBefore - 17 + 21);
}

// The frame count and the vent toggles add into one item question. Frame vents on 3 plus one vent
// gives 4; turning the frame off leaves 1; turning the vent off leaves 0 and puts the answer back
// to "Not Required".
TEST(DesignEditorOps, TrickleVentsCountOnTheQuestion) {
    Frozen f({.mullions = 1}, secondPaneVent);
    auto sq = std::make_unique<CMatInPieceQObject>();
    sq->question = QStringLiteral("Trickle Vent");
    sq->answers = QStringLiteral("TV1,TV2");
    // The system's question supplies the answer list; the first entry, TV1, becomes the item's
    // answer.
    f.system.pieceQuestions.add(std::move(sq));
    auto q = std::make_unique<CMatInPieceQObject>();
    q->question = QStringLiteral("Trickle Vent");
    q->answers = QStringLiteral("Not Required");
    // The returned reference is kept and read after each toggle, so the toggles must update this
    // record in place.
    CMatInPieceQObject& question = f.item->inPieceQuestions.insert(QStringLiteral("1"), std::move(q));

    toggleFrameTrickleVents(*f.item, f.system, 3);
    EXPECT_TRUE(frameTrickleVentsSet(*f.item));
    EXPECT_EQ(question.quantity, 3);
    EXPECT_EQ(question.required, 1);
    EXPECT_EQ(question.answers, QStringLiteral("TV1"));
    toggleVentTrickleVent(*f.item, f.system, 1);
    EXPECT_EQ(f.pane(1).trickleVent, 1);
    EXPECT_EQ(question.quantity, 4);
    toggleFrameTrickleVents(*f.item, f.system, 0);
    EXPECT_FALSE(frameTrickleVentsSet(*f.item));
    EXPECT_EQ(question.quantity, 1);
    toggleVentTrickleVent(*f.item, f.system, 1);
    EXPECT_EQ(question.quantity, 0);
    EXPECT_EQ(question.answers, QStringLiteral("Not Required"));
}

// With the FHLM cut style and one mullion, pane 0 takes brickwork against the mullion.
TEST(DesignEditorOps, BrickWorkBesideOneMullion) {
    Frozen f({.mullions = 1, .cutStyle = QStringLiteral("FHLM")});
    const QString notPossible = QStringLiteral("Brick work not possible");
    ASSERT_TRUE(needsBrickWorkWidth(*f.item, 0));
    // 900 - 61 / 2 = 869
    std::string before = itemBytes(*f.item);
    // When the requested width differs from the calculated 869, the message gives the difference,
    // 869 - 800 = 69, and the item stays unchanged.
    EXPECT_EQ(brickWork(*f.item, f.system, f.v, 0, 800),
              QStringLiteral("Required Brick Work is 800\n\nBrick Work calculated is 869\n\nPlease change the mullion "
                             "by 69 accordingly.!!!"));
    EXPECT_EQ(itemBytes(*f.item), before);

    // Clears the top outer record's materials so the call can be seen to add the OW material to
    // it.
    f.rec("Outer Top 1").materials = MaterialList{};
    const std::int32_t leftLength = f.rec("Outer Left 1").length;
    const std::int32_t opening = f.pane(0).openingHeight;
    // 869 matches the calculated width, so the brickwork is applied.
    EXPECT_TRUE(brickWork(*f.item, f.system, f.v, 0, 869).isEmpty());
    EXPECT_EQ(f.pane(0).fill, 7);
    EXPECT_EQ(f.rec("Outer Bottom 1").length, 0);
    // The bottom outer piece is cut to a length of 0, but its section length of 822 is kept;
    // removing the brickwork restores the length from it.
    EXPECT_EQ(f.rec("Outer Bottom 1").cut.sectionLength, 822);
    EXPECT_EQ(f.rec("Outer Top 1").materials.map.get(QStringLiteral("1"))->code, QStringLiteral("OW"));
    // The left outer piece is shortened by the pane's opening height plus 53 and marked as a fixed
    // length.
    EXPECT_EQ(f.rec("Outer Left 1").length, leftLength - opening - 53);
    EXPECT_EQ(f.rec("Outer Left 1").cut.fixedLengthMark, 1);
    EXPECT_EQ(f.pane(1).brickworkWidth, 930);  // 900 + 30.5
    EXPECT_EQ(f.pane(0).brickworkWidth, 869);
    // Moves are refused while it stands.
    EXPECT_EQ(editPosition(*f.item, f.v, QStringLiteral("M1 from Left"), QStringLiteral("950")),
              QStringLiteral("Please remove the Brickwork before proceeding"));

    // The option again removes it.
    EXPECT_TRUE(brickWork(*f.item, f.system, f.v, 0, 0).isEmpty());
    // Removing the brickwork undoes each change checked above.
    EXPECT_EQ(f.pane(0).fill, 0);
    EXPECT_EQ(f.rec("Outer Bottom 1").length, 822);
    EXPECT_EQ(f.rec("Outer Left 1").length, leftLength);
    EXPECT_EQ(f.pane(0).brickworkWidth, 0);
    EXPECT_EQ(f.pane(1).brickworkWidth, 0);

    // Other cut styles, a pane with both sides on the frame.
    Frozen mlm({.mullions = 1});
    before = itemBytes(*mlm.item);
    // The default cut style refuses the brickwork and leaves the item unchanged.
    EXPECT_EQ(brickWork(*mlm.item, mlm.system, mlm.v, 0, 869), notPossible);
    EXPECT_EQ(itemBytes(*mlm.item), before);
    Frozen single({.cutStyle = QStringLiteral("FHLM")});
    before = itemBytes(*single.item);
    EXPECT_EQ(brickWork(*single.item, single.system, single.v, 0, 0), notPossible);
    EXPECT_EQ(itemBytes(*single.item), before);
}

// Two mullions and one transom give six panes, with panes 3, 4 and 5 on the bottom row.
TEST(DesignEditorOps, BrickWorkBetweenMullions) {
    Frozen f({.mullions = 2, .transoms = 1, .cutStyle = QStringLiteral("FHLM")});
    // Bottom row: panes 3, 4, 5. The left one first: 600 - 30.5.
    ASSERT_TRUE(brickWork(*f.item, f.system, f.v, 3, 569).isEmpty());
    CLengthObject& m1 = f.rec("Mullion - M1");
    const std::int32_t m1Length = m1.length;
    const std::int32_t opening = f.pane(4).openingHeight;
    // Clears T2's materials so the single entry added by the brickwork can be counted.
    f.rec("Transome - T2").materials = MaterialList{};

    // A transom above the neighbour at another height: refused, unchanged.
    CT9Object moved(*f.item);
    QString messages;
    moveTransom(moved, f.v, 0, 500, messages);
    moved.frozenPanes[3].fill = 7;  // moving needs it gone; put it back
    const std::string before = itemBytes(moved);
    EXPECT_EQ(brickWork(moved, f.system, f.v, 4, 0), QStringLiteral("Brick work not possible"));
    EXPECT_EQ(itemBytes(moved), before);

    // Pane 4 lies between the two mullions and, after pane 3's brickwork, is accepted with width 0
    // from the left. Mullion M1 is shortened in the same way as the outer piece in the
    // single-mullion test.
    EXPECT_EQ(brickWork(*f.item, f.system, f.v, 4, 0), QStringLiteral("Brick work Possible from Left"));
    EXPECT_EQ(f.pane(4).fill, 7);
    EXPECT_EQ(f.rec("Outer Bottom 2").length, 0);
    EXPECT_EQ(m1.length, m1Length - opening - 53);
    EXPECT_EQ(m1.cut.fixedLengthMark, 1);
    EXPECT_EQ(f.rec("Transome - T2").materials.map.size(), 1u);
    // The neighbour on the right gets its width plus 30.
    EXPECT_EQ(f.pane(5).brickworkWidth, f.pane(5).width + 30);
}

// Each refused edit returns its message and leaves the item unchanged. The bounds are exclusive
// and come from the neighbouring sections: M1 must lie between 0 and M2 at 1200. Unknown sections,
// and a dummy bar on a pane that has none, are refused silently with an empty message.
TEST(DesignEditorOps, PositionRowEdits) {
    Frozen f({.mullions = 2, .transoms = 1});
    // M1 at 600, M2 at 1200; T sections at 586.
    struct Case {
        const char* row;
        const char* text;
        const char* message;
    } refused[] = {
        {"M1 from Left", "abc", "Please enter a whole number."},
        {"M1 from Left", "-1", "Please enter a whole number greater than 0 and less than 1200."},
        {"M1 from Left", "1200", "Please enter a whole number greater than 0 and less than 1200."},
        {"M2 from Left", "1801", "Please enter a whole number greater than 600 and less than 1801."},
        {"T1 Drop", "1172", "Please enter a whole number greater than 0 and less than 1172."},
        {"M123 from Left", "700", ""},
        {"V1 - DM1", "700", ""},
    };
    const std::string before = itemBytes(*f.item);
    for (const Case& c : refused) {
        EXPECT_EQ(editPosition(*f.item, f.v, QString::fromLatin1(c.row), QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.message))
            << c.row << " " << c.text;
        EXPECT_EQ(itemBytes(*f.item), before) << c.row << " " << c.text;
    }
    // Spaces around the number are trimmed, and 1199 is one below M2's upper bound.
    EXPECT_TRUE(editPosition(*f.item, f.v, QStringLiteral("M2 from Left"), QStringLiteral(" 1199 ")).isEmpty());
    EXPECT_EQ(f.item->mullionSections[1].position, 1199);
    // isPositionRow accepts a row such as "DV2 - DT4" and rejects an ordinary property row.
    EXPECT_TRUE(isPositionRow(QStringLiteral("DV2 - DT4")));
    EXPECT_FALSE(isPositionRow(QStringLiteral("Quantity")));

    // Section numbers are read whole.
    Frozen many({.width = 2601, .mullions = 12});
    ASSERT_EQ(many.item->mullionSectionCount, 12);
    const std::int32_t twelve = many.item->mullionSections[11].position;
    EXPECT_TRUE(editPosition(*many.item, many.v, QStringLiteral("M12 from Left"), QString::number(twelve + 5)).isEmpty());
    EXPECT_EQ(many.item->mullionSections[11].position, twelve + 5);
    // M1 keeps its place, so "M12" was not read as section 1.
    EXPECT_EQ(many.item->mullionSections[0].position, 200);

    // A dummy bar of a vent moves its sash position by the same amount.
    Frozen dummy({.mullions = 1}, secondPaneVent);
    // The vent pane's first dummy bar is at 1200 from the frame and 250 in the sash. Its range is
    // 900 to 1500, the position of the second bar.
    PaneRecord& vent = dummy.pane(1);
    vent.fill = 1;
    vent.dummyMullionCount = 2;
    vent.dummyMullionFromFrame = {1200, 1500, 0, 0};
    vent.dummyMullionInSash = {250, 550, 0, 0};
    EXPECT_EQ(editPosition(*dummy.item, dummy.v, QStringLiteral("V1 - DM1"), QStringLiteral("1500")),
              QStringLiteral("Please enter a whole number greater than 900 and less than 1500."));
    // Moving by 10, from 1200 to 1210, shifts the sash position by the same 10, from 250 to 260.
    EXPECT_TRUE(editPosition(*dummy.item, dummy.v, QStringLiteral("V1 - DM1"), QStringLiteral("1210")).isEmpty());
    EXPECT_EQ(vent.dummyMullionFromFrame[0], 1210);
    EXPECT_EQ(vent.dummyMullionInSash[0], 260);
}

// Panes 0 and 2 are vents on either side of a fixed middle pane.
TEST(DesignEditorOps, CheckWindow) {
    Frozen f({.mullions = 2}, [](CT9Object& i) {
        i.panes[0].kind = 1;
        i.panes[2].kind = 1;
    });
    f.pane(0).ventType = 1;
    f.pane(2).ventType = 3;
    // A correct window lists each member with its length and cut style, then the counts of vents
    // and of fixed glass.
    WindowCheck c = checkWindow(*f.item);
    EXPECT_TRUE(c.correct);
    EXPECT_TRUE(c.text.startsWith(QStringLiteral("Window Correct. !!")));
    EXPECT_TRUE(c.text.contains(QStringLiteral("Mullion - M1 : 1172 : FMV")));
    EXPECT_TRUE(c.text.contains(QStringLiteral("Number of Vents = 2")));
    EXPECT_TRUE(c.text.contains(QStringLiteral("Number of Fix Glass = 1")));
    struct Mix {
        int a, b;
        bool correct;
    } mixes[] = {{0, 4, false}, {3, 6, false}, {5, 7, false}, {4, 5, true}, {6, 8, true}};
    for (const Mix& m : mixes) {
        f.pane(0).ventType = m.a;
        f.pane(2).ventType = m.b;
        c = checkWindow(*f.item);
        EXPECT_EQ(c.correct, m.correct) << m.a << " " << m.b;
        if (!m.correct) {
            // An incorrect result carries only this heading, with no member list.
            EXPECT_EQ(c.text, QStringLiteral("Window Incorrect. !!"));
        }
    }
}

// One vent rule to test. widthOrHeight picks the sash size that the range applies to: 0 for width
// 1125, 1 for height 1413. The range bounds are exclusive. limit is stored as maxHeight and acts
// as the limit on the other size, failing when that size reaches it. An empty failure means the
// vent passes.
struct RuleCase {
    const char* what;
    int widthOrHeight, min, max;
    double maxWeight;
    int limit;
    const char* type;
    const char* failure;
};

TEST(DesignEditorOps, VentRuleCheckBounds) {
    // One vent 1201 x 1501: glass 1099 x 1379, sash 1125 x 1413; glass of
    // 10 a square metre weighs 15.89625.
    // A size outside a rule's range is not a failure of that rule: only
    // rules that fit fail, on weight or on the limit of the other size.
    const RuleCase cases[] = {
        {"fits", 1, 1412, 1414, 0, 0, "TOP HUNG", ""},
        {"at the minimum", 1, 1413, 1500, 0, 0, "TOP HUNG", " No Rules Applicable."},
        {"at the maximum", 1, 1000, 1413, 0, 0, "TOP HUNG", " No Rules Applicable."},
        {"width range", 0, 1124, 1126, 0, 0, "TOP HUNG", ""},
        {"width outside", 0, 1125, 1126, 0, 0, "TOP HUNG", " No Rules Applicable."},
        {"weight below limit", 1, 1000, 1500, 15.9, 0, "TOP HUNG", ""},
        {"weight at limit", 1, 1000, 1500, 15.89625, 0, "TOP HUNG", " Failed on Weight."},
        {"weight limit 0.0004 ignored", 1, 1000, 1500, 0.0004, 0, "TOP HUNG", ""},
        {"weight limit 0.0005", 1, 1000, 1500, 0.0005, 0, "TOP HUNG", " Failed on Weight."},
        {"width limit", 1, 1000, 1500, 0, 1125, "TOP HUNG", " Failed on Width."},
        {"width limit above", 1, 1000, 1500, 0, 1126, "TOP HUNG", ""},
        {"height limit", 0, 1000, 1500, 0, 1413, "TOP HUNG", " Failed on Height."},
        {"other hinge", 1, 1000, 1500, 0, 0, "LEFT HUNG", " No Rules Applicable."},
    };
    for (const RuleCase& c : cases) {
        test::SystemFixture fx;
        // Glass GL4 weighs 10 per square metre and is the vent glass through defaultVentGlass.
        fx.add(QStringLiteral("1"), QStringLiteral("GL4")).weightPerMetre = 10.0;
        CRuleCategoryObject& cat = fx.put(fx.systems.ventOuterLengthRules, QStringLiteral("1"), QStringLiteral("Hinges"));
        auto rule = std::make_unique<CRuleObject>();
        rule->type = QString::fromLatin1(c.type);
        rule->widthOrHeight = static_cast<std::uint16_t>(c.widthOrHeight);
        rule->rangeMin = c.min;
        rule->rangeMax = c.max;
        rule->maxWeight = c.maxWeight;
        rule->maxHeight = c.limit;
        cat.rules.add(std::move(rule));
        Frozen f({.width = 1201, .height = 1501, .cill = 0}, [](CT9Object& i) { i.panes[0].kind = 1; });
        f.item->defaultVentGlass = QStringLiteral("GL4 - Clear");
        // The answer has spaces around it and still selects the Hinges category.
        f.item->ventAnswers.set(QStringLiteral("Hinge"), QStringLiteral(" Hinges "));
        // The quantity of 2 appears as "Qty: 2" in the message.
        f.item->quantity = 2;
        const auto failures = CalculateVentQuestion(*f.item, f.system, fx.systems, f.v, fx.services);
        // No expected failure means the list must be empty; in every other case there is exactly
        // one failure for vent 1.
        if (!*c.failure) {
            EXPECT_TRUE(failures.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].message,
                  QStringLiteral("Rule: Hinges, Size: 1125 * 1413, Weight: 15.90, Qty: 2, V1 Outside the limitation.") +
                      QLatin1String(c.failure))
            << c.what;
        EXPECT_EQ(failures[0].question, QStringLiteral("Hinge"));
        EXPECT_EQ(failures[0].vent, 1);
    }
}

TEST(DesignEditorOps, VentRuleCheckReasonsAndMissingCategory) {
    test::SystemFixture fx;
    CRuleCategoryObject& cat = fx.put(fx.systems.ventOuterLengthRules, QStringLiteral("1"), QStringLiteral("Hinges"));
    // Sash 1125 x 1413: a width rule failing on its height limit, a height
    // rule on its weight, and one out of range (not a failure).
    const struct {
        // These fields are those of RuleCase, but all three rules have a range maximum of 3000.
        int widthOrHeight, min;
        double weight;
        int limit;
    } rules[] = {{0, 1000, 0.0, 1400}, {1, 1000, 0.001, 0}, {1, 2000, 0.0, 0}};
    for (const auto& r : rules) {
        auto rule = std::make_unique<CRuleObject>();
        rule->type = QStringLiteral("TOP HUNG");
        rule->widthOrHeight = static_cast<std::uint16_t>(r.widthOrHeight);
        rule->rangeMin = r.min;
        rule->rangeMax = 3000;
        rule->maxWeight = r.weight;
        rule->maxHeight = r.limit;
        cat.rules.add(std::move(rule));
    }
    // The same GL4 glass, weighing 10 per square metre, as in the bounds test.
    fx.add(QStringLiteral("1"), QStringLiteral("GL4")).weightPerMetre = 10.0;
    Frozen f({.width = 1201, .height = 1501, .cill = 0}, [](CT9Object& i) { i.panes[0].kind = 1; });
    f.item->defaultVentGlass = QStringLiteral("GL4 - Clear");
    f.item->ventAnswers.set(QStringLiteral("Hinge"), QStringLiteral("Hinges"));
    // Both the width rule's height limit and the height rule's weight fail, but only one failure
    // is reported for the vent.
    auto failures = CalculateVentQuestion(*f.item, f.system, fx.systems, f.v, fx.services);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].message.endsWith(QStringLiteral(" Failed on Weight.")));  // weight before height
    // The category's name is the rule text of the message; placeholders in it stay text.
    cat.name = QStringLiteral("%2 Hinges");
    f.item->ventAnswers.set(QStringLiteral("Hinge"), QStringLiteral("%2 Hinges"));
    failures = CalculateVentQuestion(*f.item, f.system, fx.systems, f.v, fx.services);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message, QStringLiteral("Rule: %2 Hinges, Size: 1125 * 1413, Weight: 15.90, Qty: 1, V1 "
                                                  "Outside the limitation. Failed on Weight."));
    // An answer that names no category, or "Not Required", produces no failures.
    f.item->ventAnswers.set(QStringLiteral("Hinge"), QStringLiteral("Nowhere"));
    EXPECT_TRUE(CalculateVentQuestion(*f.item, f.system, fx.systems, f.v, fx.services).empty());
    f.item->ventAnswers.set(QStringLiteral("Hinge"), QStringLiteral("Not Required"));
    EXPECT_TRUE(CalculateVentQuestion(*f.item, f.system, fx.systems, f.v, fx.services).empty());
}

// Without the required flag a question is always not required. With it set, a non-top question is
// not required once its size or its quantity is 0, while a top question with both at 0 still
// counts as required.
TEST(DesignEditorOps, NotRequiredRules) {
    struct Case {
        int required, top, size, quantity;
        bool notRequired;
    } cases[] = {{0, 1, 100, 1, true}, {1, 1, 0, 0, false}, {1, 0, 100, 1, false},
                 {1, 0, 0, 5, true},   {1, 0, 100, 0, true}};
    for (const Case& c : cases) {
        CMatInLenQObject q;
        q.required = static_cast<std::uint16_t>(c.required);
        q.top = static_cast<std::uint16_t>(c.top);
        q.size = c.size;
        q.quantity = c.quantity;
        EXPECT_EQ(lengthQuestionNotRequired(q), c.notRequired) << c.required << c.top << c.size << c.quantity;
    }
    // A required piece question counts as not required only while its quantity is 0.
    CMatInPieceQObject p;
    p.required = 1;
    p.quantity = 0;
    EXPECT_TRUE(pieceQuestionNotRequired(p));
    p.quantity = 1;
    EXPECT_FALSE(pieceQuestionNotRequired(p));
}

}  // namespace
}  // namespace qel
