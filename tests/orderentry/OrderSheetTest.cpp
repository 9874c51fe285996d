/*
 * Tests the order-sheet rules: stripping a family prefix from stored style codes, choosing which
 * systems a family and style offer, refilling an item when a system is chosen, keeping mullion
 * moves inside their neighbours, and checking sheet values before OK. SheetSystems builds a fresh
 * system document for each test. Its main secondary-glazing system has questions that cover each
 * answer-filling case, and a second one has the default flag cleared. It also holds two folding
 * door systems that differ in opening and outer dimensions, plus one patio and one vertical slider
 * system. Calls that can report trouble take a Problems collector that the test owns.
 */
#include <gtest/gtest.h>

#include "data/FamilyOrderItems.h"
#include "data/SystemDoc.h"
#include "orderentry/OrderSheet.h"
#include "platform/Problems.h"
#include "takeoff/LeafGeometry.h"

namespace qel::orderentry {
namespace {

using orders::ItemFamily;

// Builds a question record of type Q from Latin-1 text, a comma-separated answer list and a
// required flag narrowed to uint16_t. It serves both the piece and the length question types,
// which share these three fields.
template <class Q>
std::unique_ptr<Q> question(const char* text, const char* answers, int required) {
    auto q = std::make_unique<Q>();
    q->question = QString::fromLatin1(text);
    q->answers = QString::fromLatin1(answers);
    q->required = std::uint16_t(required);
    return q;
}

// Systems of every family with questions that meet each filling rule.
struct SheetSystems {
    // Owns every system record; tests pass &s.doc to the rules and look systems up through
    // familySystems and findSystem.
    CSystemDoc doc;
    SheetSystems() {
        auto sg = std::make_unique<CSecGlzSystemObject>();
        sg->name = "SG One";
        sg->panelGlass = "G4";
        // The refill test expects item.topRail to be 40 from this 40.4, so the thickness reaches
        // the item as a whole number.
        sg->rails.topRailThickness = 40.4;
        sg->rails.bottomRailThickness = 60;
        sg->ventQuestions.set("Lock", "Hook,Latch");
        // The list starts with an empty answer, and Drain below has an empty list; the refill test
        // expects "Not Required" for both.
        sg->ventQuestions.set("Seal", ",Brush");
        sg->outerQuestions.set("Drain", "");
        // Required with a quantity of 2, so the refill test expects its first answer, ST1.
        auto p1 = question<CMatInPieceQObject>("Stop", "ST1,ST2", 1);
        p1->quantity = 2;
        sg->pieceQuestions.add(std::move(p1));
        auto p2 = question<CMatInPieceQObject>("Cap", "CP1", 1);  // counts nothing
        sg->pieceQuestions.add(std::move(p2));
        // Not required, so the refill test expects "Not Required" even though an answer exists.
        sg->pieceQuestions.add(question<CMatInPieceQObject>("Pad", "PD1", 0));
        // Required with its top side set, so it gets TR1; Tape further down has no side but a size
        // of 300 and still gets TP1.
        auto l1 = question<CMatInLenQObject>("Trim", "TR1,TR2", 1);
        l1->top = 1;
        sg->lengthQuestions.add(std::move(l1));
        sg->lengthQuestions.add(question<CMatInLenQObject>("Strip", "SR1", 1));  // no side, no size
        auto l3 = question<CMatInLenQObject>("Tape", "TP1", 1);
        l3->size = 300;
        sg->lengthQuestions.add(std::move(l3));
        // Refuses style 20SS, so with SG Off not offered, 20SS offers no secondary-glazing system
        // at all.
        sg->styleAvailability.set("20SS", "No");
        doc.secGlzSystems.add(std::move(sg));
        auto sg2 = std::make_unique<CSecGlzSystemObject>();
        sg2->name = "SG Off";
        sg2->defaultFlag = 0;
        doc.secGlzSystems.add(std::move(sg2));

        // Equal top-width and height thicknesses (70 and 70) keep "Mitre" among its cutting
        // choices, while FD In (70 and 80) loses it.
        auto fd = std::make_unique<CFoldingDoorSystemObject>();
        fd->name = "FD Out";
        fd->outerCutting = "Mitre";
        fd->outer.topWidthThickness = 70;
        fd->outer.heightThickness = 70;
        fd->rails.midRailThickness = 90;
        doc.foldingDoorSystems.add(std::move(fd));
        auto fdIn = std::make_unique<CFoldingDoorSystemObject>();
        fdIn->name = "FD In";
        fdIn->opening = "Open In";
        fdIn->outerCutting = "Mitre";
        fdIn->outer.topWidthThickness = 70;
        fdIn->outer.heightThickness = 80;
        doc.foldingDoorSystems.add(std::move(fdIn));

        auto p = std::make_unique<CPatioSystemObject>();
        p->name = "P One";
        doc.patioSystems.add(std::move(p));
        auto vs = std::make_unique<CVerSldrSystemObject>();
        vs->name = "VS One";
        doc.verSldrSystems.add(std::move(vs));
    }
};

// A prefix up to the colon is dropped, and codes without a colon, including the empty one, come
// back unchanged.
TEST(OrderSheetRules, StoredStylesReadBare) {
    const std::pair<const char*, const char*> cases[] = {
        {"FD:330", "330"}, {"SG:30SFS", "30SFS"}, {"P:2-SS", "2-SS"}, {"330", "330"}, {"VS", "VS"}, {"", ""}};
    for (const auto& [stored, bare] : cases) EXPECT_EQ(bareStyle(stored), bare) << stored;
}

TEST(OrderSheetRules, SystemsOffered) {
    SheetSystems s;
    // Only SG One is offered for 30SFS, because SG Off has its default flag cleared.
    const auto sg = familySystems(ItemFamily::HorizontalSlider, &s.doc);
    EXPECT_EQ(offeredSystems(ItemFamily::HorizontalSlider, sg, "30SFS", nullptr), QStringList({"SG One"}));
    EXPECT_TRUE(offeredSystems(ItemFamily::HorizontalSlider, sg, "20SS", nullptr).isEmpty());

    const auto fd = familySystems(ItemFamily::FoldingDoor, &s.doc);
    FoldingDoorFilters filters;
    // Default filters match FD Out only; setting the opening to "Open In" matches FD In only, and
    // a roller filter that no fixture system sets matches neither.
    EXPECT_EQ(offeredSystems(ItemFamily::FoldingDoor, fd, "330", &filters), QStringList({"FD Out"}));
    filters.opening = "Open In";
    EXPECT_EQ(offeredSystems(ItemFamily::FoldingDoor, fd, "330", &filters), QStringList({"FD In"}));
    filters.roller = "Top / Bottom Roller";
    EXPECT_TRUE(offeredSystems(ItemFamily::FoldingDoor, fd, "330", &filters).isEmpty());

    // Both systems list Square and the mixed cutting; "Mitre" leads the list only for FD Out.
    EXPECT_EQ(outerCuttingChoices(*findSystem(fd, "FD Out")),
              QStringList({"Mitre", "Square", "Mitre Top, Square Bottom"}));
    EXPECT_EQ(outerCuttingChoices(*findSystem(fd, "FD In")), QStringList({"Square", "Mitre Top, Square Bottom"}));
    // A null document yields an empty system list rather than failing.
    EXPECT_TRUE(familySystems(ItemFamily::Patio, nullptr).empty());
}

TEST(OrderSheetRules, ChoosingASystemRefillsTheItem) {
    Problems problems;
    SheetSystems s;
    CSecGlzOrderObject item;
    item.styleCode = "30SFS";
    item.width = 3000;
    // Stale answers and an old question are seeded so the checks show they are replaced: general
    // answers end empty, vent answers hold exactly the two system questions, and "Old piece" is
    // absent.
    item.generalAnswers.set("Old", "x");
    item.ventAnswers.set("Gone", "x");
    item.inPieceQuestions.add(question<CMatInPieceQObject>("Old piece", "", 1));
    const auto systems = familySystems(ItemFamily::HorizontalSlider, &s.doc);
    applySystem(ItemFamily::HorizontalSlider, item, *findSystem(systems, "SG One"), &s.doc, problems);

    EXPECT_EQ(item.systemName, "SG One");
    EXPECT_EQ(item.doorGlass, "G4");
    EXPECT_EQ(item.topRail, 40);
    EXPECT_EQ(item.bottomRail, 60);
    EXPECT_TRUE(item.generalAnswers.isEmpty());
    EXPECT_EQ(item.ventAnswers.size(), 2u);
    EXPECT_EQ(*item.ventAnswers.find("Lock"), "Hook");
    EXPECT_EQ(*item.ventAnswers.find("Seal"), "Not Required");
    EXPECT_EQ(*item.outerAnswers.find("Drain"), "Not Required");
    // Gathers answers by question text from both maps, so the comparison does not depend on record
    // keys.
    std::map<QString, QString> answers;
    item.inPieceQuestions.map.forEachRecord(
        [&](const QString&, const CMatInPieceQObject& q) { answers[q.question] = q.answers; });
    item.inLengthQuestions.map.forEachRecord(
        [&](const QString&, const CMatInLenQObject& q) { answers[q.question] = q.answers; });
    const std::map<QString, QString> expected = {{"Stop", "ST1"}, {"Cap", "Not Required"},
                                                 {"Pad", "Not Required"}, {"Trim", "TR1"},
                                                 {"Strip", "Not Required"}, {"Tape", "TP1"}};
    EXPECT_EQ(answers, expected);

    // The mullion defaults of the style and width: position n of the layout in slot n - 1.
    const MullionLayout layout = GetSGDefMullionWFL("30SFS", 3000, *s.doc.secGlzSystems.map.get("1"), problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.text().toStdString();
    // Three layout positions give two mullions, because position 0 is not a mullion, and three
    // section widths.
    ASSERT_EQ(layout.positions.size(), 3u);
    EXPECT_EQ(mullionCount(item), 2);
    EXPECT_DOUBLE_EQ(item.mullionPositions[0], layout.positions[1]);
    EXPECT_DOUBLE_EQ(item.mullionPositions[1], layout.positions[2]);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(item.sectionWidths[k], layout.glassWidths[k]);

    CFoldingDoorOrderObject fd;
    const auto fdSystems = familySystems(ItemFamily::FoldingDoor, &s.doc);
    applySystem(ItemFamily::FoldingDoor, fd, *findSystem(fdSystems, "FD Out"), &s.doc, problems);
    EXPECT_EQ(fd.outerCutting, "Mitre");
    EXPECT_EQ(fd.midRail, 90);
    // Applying a second system to the same item shows that a value not offered by the new system
    // is cleared rather than kept.
    applySystem(ItemFamily::FoldingDoor, fd, *findSystem(fdSystems, "FD In"), &s.doc, problems);
    EXPECT_TRUE(fd.outerCutting.isEmpty());  // "Mitre" is not offered by unequal dimensions
}

TEST(OrderSheetRules, MullionMovesStayBetweenNeighbours) {
    Problems problems;
    SheetSystems s;
    CSecGlzOrderObject item;
    // The style is stored with its "SG:" prefix, yet the reset still produces a default layout.
    item.styleCode = "SG:30SFS";
    item.width = 3000;
    item.systemName = "SG One";
    resetMullions(ItemFamily::HorizontalSlider, item, &s.doc, problems);
    // A full copy of the defaults, for comparing section widths after the move.
    const auto defaults = item;
    const double m1 = item.mullionPositions[0], m2 = item.mullionPositions[1];

    QString message;
    // The mullion index is 1-based and the value is text. Moving mullion 1 by +50 widens section 0
    // by 50, narrows section 1 by 50 and leaves section 2 alone.
    ASSERT_TRUE(moveMullion(item, 1, QString::number(m1 + 50), &message));
    EXPECT_DOUBLE_EQ(item.mullionPositions[0], m1 + 50);
    EXPECT_DOUBLE_EQ(item.sectionWidths[0], defaults.sectionWidths[0] + 50);
    EXPECT_DOUBLE_EQ(item.sectionWidths[1], defaults.sectionWidths[1] - 50);
    EXPECT_DOUBLE_EQ(item.sectionWidths[2], defaults.sectionWidths[2]);

    const auto moved = item;
    // Each value breaks a rule: zero, the next mullion's own position, negative, fractional,
    // non-numeric or empty. Each must fail with a message and leave positions and widths as they
    // were.
    for (const QString& bad : {QString("0"), QString::number(m2), QString("-5"), QString("12.5"), QString("abc"),
                               QString("")}) {
        message.clear();
        EXPECT_FALSE(moveMullion(item, 1, bad, &message)) << bad.toStdString();
        EXPECT_FALSE(message.isEmpty());
        EXPECT_EQ(item.mullionPositions, moved.mullionPositions);
        EXPECT_EQ(item.sectionWidths, moved.sectionWidths);
    }
    EXPECT_FALSE(moveMullion(item, 2, "3000", &message));  // the last one stops before the width
    // 2999, one below the 3000 width, is accepted, so the upper bound is exclusive.
    EXPECT_TRUE(moveMullion(item, 2, "2999", &message));

    // A width change brings the defaults back.
    item.width = 2400;
    resetMullions(ItemFamily::HorizontalSlider, item, &s.doc, problems);
    EXPECT_LT(item.mullionPositions[1], 2400);
    EXPECT_NE(item.mullionPositions, moved.mullionPositions);
    // An unknown system name gives no layout, so the reset leaves no mullions.
    item.systemName = "Unknown";
    resetMullions(ItemFamily::HorizontalSlider, item, &s.doc, problems);
    EXPECT_EQ(mullionCount(item), 0);
}

TEST(OrderSheetRules, OkChecksEveryValue) {
    // The first three fields are width, height and quantity. Quantity is accepted from 1 to 100,
    // as the 100, 0 and 101 cases show.
    const SheetValues good{"3000", "2100", "1", "Sys", "G4", "Square"};
    EXPECT_TRUE(sheetValuesValid(ItemFamily::FoldingDoor, good));
    // Patio accepts an empty last value, while the folding door rows require it.
    EXPECT_TRUE(sheetValuesValid(ItemFamily::Patio, {"3000", "2100", "100", "Sys", "G4", ""}));
    const SheetValues bad[] = {
        {"0", "2100", "1", "Sys", "G4", "Square"},    {"3000", "0", "1", "Sys", "G4", "Square"},
        {"3000", "2100", "0", "Sys", "G4", "Square"}, {"3000", "2100", "101", "Sys", "G4", "Square"},
        {"3000", "2100", "1", "", "G4", "Square"},    {"3000", "2100", "1", "Sys", "", "Square"},
        {"3000", "2100", "1", "Sys", "G4", ""},       {"3 m", "2100", "1", "Sys", "G4", "Square"},
        {"3000", "", "1", "Sys", "G4", "Square"},     {"3000", "2100", "1.5", "Sys", "G4", "Square"},
    };
    // Each bad row breaks exactly one rule; the failure output prints the three numeric fields to
    // identify the row.
    for (const SheetValues& v : bad)
        EXPECT_FALSE(sheetValuesValid(ItemFamily::FoldingDoor, v))
            << v.width.toStdString() << " " << v.height.toStdString() << " " << v.quantity.toStdString();

    // The thickness is read as 150 from the cill text, and an empty text gives 0.
    EXPECT_EQ(cillThicknessOf("C150 - Cill - 150"), 150);
    EXPECT_EQ(cillThicknessOf(""), 0);
    // "0.5" yields 0.0 while "12.5" is kept as 12.5.
    EXPECT_EQ(additionalLabourOf("0.5"), 0.0);
    EXPECT_EQ(additionalLabourOf("12.5"), 12.5);
}

}  // namespace
}  // namespace qel::orderentry
