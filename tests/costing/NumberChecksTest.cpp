#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "costing/ItemNumbers.h"
#include "data/MaterialObject.h"
#include "data/OrderMaterialObject.h"
#include "data/T9Object.h"
#include "data/DoorSystemObject.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/SystemSmallRecords.h"
#include "data/WinSystemObject.h"
#include "platform/Problems.h"
#include "platform/CLocale.h"
#include "platform/RecordClasses.h"
#include "takeoff/NumberChecks.h"
#include "takeoff/SystemFixture.h"

namespace qel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NumberChecks, BoundsAndTheirWords) {
    for (const NumberBound& b : kNumberBounds) {
        SCOPED_TRACE(int(b.kind));
        for (const double v : {kNaN, kInf, -kInf, 1e308, b.high + 1, b.low - 1})
            EXPECT_FALSE(withinBounds(b.kind, v)) << v;
        EXPECT_TRUE(withinBounds(b.kind, b.low));
        EXPECT_TRUE(withinBounds(b.kind, b.high));
    }
    EXPECT_TRUE(withinBounds(NumberKind::Unused, kNaN));
    EXPECT_FALSE(withinBounds(NumberKind::Length, -1));
    // A stock bar: none at all, or 100 mm to 20 m; a bar of 1 mm is no bar.
    for (const double v : {1.0, 0.5, 99.0, -100.0}) EXPECT_FALSE(withinBounds(NumberKind::StockLength, v)) << v;
    EXPECT_TRUE(withinBounds(NumberKind::StockLength, 0.0));
    EXPECT_TRUE(withinBounds(NumberKind::Offset, -1));
    // A message never prints "nan" or "inf".
    EXPECT_EQ(numberText(kNaN), QStringLiteral("not a number"));
    EXPECT_EQ(numberText(kInf), QStringLiteral("too large"));
    EXPECT_EQ(numberText(-kInf), QStringLiteral("too small"));
    EXPECT_EQ(numberText(2147483647.0), QStringLiteral("too large"));
    EXPECT_EQ(numberText(-2147483648.0), QStringLiteral("too small"));
    EXPECT_EQ(numberText(1e9), QStringLiteral("1000000000"));
    EXPECT_EQ(numberText(-1e9), QStringLiteral("-1000000000"));
    EXPECT_EQ(numberText(1e308), QStringLiteral("too large"));
    EXPECT_EQ((NumberProblem{QStringLiteral("glassHeight"), 1e9}.text()), QStringLiteral("glassHeight 1000000000 out of range"));
    // A word says it alone: "too large", never "too large out of range".
    EXPECT_EQ((NumberProblem{QStringLiteral("glassHeight"), 1e12}.text()), QStringLiteral("glassHeight too large"));
    EXPECT_EQ(rangeText(kNaN), QStringLiteral("not a number"));
    EXPECT_EQ(rangeText(-kInf), QStringLiteral("too small"));
    EXPECT_EQ(rangeText(-1), QStringLiteral("-1 out of range"));
}

// Every number of every record kind that a check can refuse is named in
// the notes as the user knows it: by its dialog's caption, or by the table
// of the numbers no dialog shows; never by its stored name.
TEST(NumberChecks, EveryFieldOfEveryRecordHasACaption) {
    std::vector<std::string> missing;
    const QList<QByteArray> classes = registeredClassNames();
    EXPECT_GT(classes.size(), 30);
    for (const QByteArray& name : classes) {
        const std::unique_ptr<CObject> record = ClassRegistry::create(name);
        ASSERT_TRUE(record) << name.constData();
        for (std::string& f : fieldsWithoutCaption(*record)) missing.push_back(std::move(f));
    }
    std::string all;
    for (const std::string& f : missing) all += f + '\n';
    EXPECT_TRUE(missing.empty()) << missing.size() << " without a caption:\n" << all;
}

// The printing helper formats every conversion the reports use, one at a
// time; a number that is not finite, which the checks above should have
// stopped, is refused rather than printed.
TEST(PrintedNumbers, EachConversionAndNoNumberThatIsNotFinite) {
    EXPECT_EQ(cFormat("%d,%d,%d,%ld,%ld,%.2f,", 1, -2, 3, 4L, 5L, 6.125), QStringLiteral("1,-2,3,4,5,6.13,"));
    EXPECT_EQ(cFormat("%dW * %dH  -  Qty : %.0f", 1200, 900, 2.0), QStringLiteral("1200W * 900H  -  Qty : 2"));
    EXPECT_EQ(cFormat("\n%c%.0f : %.0f : %s : %.0f : %.4f", 'M', 1.0, 2.0, "T1", 3.0, 0.25),
              QStringLiteral("\nM1 : 2 : T1 : 3 : 0.2500"));
    EXPECT_EQ(cFormat("%.2f %%", 12.5), QStringLiteral("12.50 %"));
    EXPECT_EQ(cFormat("%0.5f|%5d|%-4d|%zu|%+04d", 0.5, 42, 7, std::size_t(9), -5),
              QStringLiteral("0.50000|   42|7   |9|-005"));
    EXPECT_EQ(cFormat("no numbers"), QStringLiteral("no numbers"));
    for (const double v : {kNaN, kInf, -kInf}) {
        EXPECT_DEBUG_DEATH(
            { EXPECT_EQ(cFormat("Grand Total %.2f +VAT", v), QStringLiteral("Grand Total - +VAT")); }, "not finite");
    }
}

// The walk goes through nested lists and names the field by its path.
TEST(NumberChecks, RecordWalkNamesTheNestedField) {
    CT9Object item;
    auto member = std::make_unique<CLengthObject>();
    member->memberName = QStringLiteral("Outer Top 1");
    member->number = 1;
    const QString name = member->memberName;
    CLengthObject& m = item.cutLengths.insert(name, std::move(member));
    EXPECT_FALSE(recordNumberProblem(item));
    m.number = 2147483647;
    const auto p = recordNumberProblem(item);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->field, QStringLiteral("cutLengths \"Outer Top 1\" number"));
    // A number no dialog edits is named by the table of such numbers.
    EXPECT_EQ(p->text(),
              QStringLiteral("Member number too large (member \"Outer Top 1\", the cut lengths of the design item, Design "
                             "Editor)"));
    m.number = 1;
    item.minimumGlassArea = kInf;
    EXPECT_EQ(recordNumberProblem(item)->field, QStringLiteral("minimumGlassArea"));
}

// A number in a row of a list is named with its row as the dialog lists
// the rows: the material's code, the pane's label, the question.
TEST(NumberChecks, NotesNameTheRow) {
    const auto line = [](MaterialList& list, const char* code) -> COrderMaterialObject& {
        auto m = std::make_unique<COrderMaterialObject>();
        m->code = QLatin1String(code);
        return list.map.insert(QString::number(list.map.size() + 1), std::move(m));
    };
    struct Case {
        const char* what;
        std::function<void(CT9Object&)> spoil;
        const char* text;
    };
    const Case cases[] = {
        {"a price of the second in-piece line",
         [&](CT9Object& item) {
             line(item.inPieceMaterials, "HG1");
             line(item.inPieceMaterials, "GL4").numberValue = 1e12;
         },
         "Price too large (material \"GL4\", Additional Material dialog)"},
        {"an in-length line's adjustment",
         [&](CT9Object& item) { line(item.inLengthMaterials, "OF70").adjustment = -2147483647; },
         "Adjustment too small (material \"OF70\", Additional Material dialog)"},
        {"Georgian bars across the second frozen pane",
         [](CT9Object& item) {
             item.frozenPanes.resize(2);
             item.frozenPanes[1].kind = 1;
             item.frozenPanes[1].number = 2;
             item.paneVerticalPositions.assign(2, {});
             item.paneVerticalPositions[1][3] = kNaN;
         },
         "Georgian bars across a pane not a number (pane V2, "},
        {"a Georgian bar size, the third bar",
         [](CT9Object& item) { item.rowMemberThickness[2] = kInf; },
         "Georgian bar sizes too large (bar 3, Georgian Guideline Dialog)"},
        // The item's own U-value line: in its U Value dialog, not the system's table.
        {"a U-value the item keeps",
         [](CT9Object& item) {
             auto u = std::make_unique<CUValueObject>();
             u->jointCode = QStringLiteral("FMV");
             u->condition = QStringLiteral("Fixed to mullion to vent");
             u->frameUValue = 1e12;
             item.uValues.add(std::move(u));
         },
         "UFrame too large (type \"FMV\", the item's U Value dialog (Design Editor), list \"Frame\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CT9Object item;
        c.spoil(item);
        const auto p = recordNumberProblem(item);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->text().contains(QLatin1String(c.text))) << p->text().toStdString();
    }
}

// A system's numbers are named as its sheet shows them: its U-value line
// by its condition on the "U Value" page, a caption with "&&" as the one
// "&" the screen shows.
TEST(NumberChecks, SystemNotesNameThePageTheBoxAndTheRowAsShown) {
    CSystemObject window;
    auto u = std::make_unique<CUValueObject>();
    u->jointCode = QStringLiteral("FMV");
    u->condition = QStringLiteral("Fixed to mullion to vent");
    u->linearUValue = kNaN;
    window.uValues.add(std::move(u));
    const auto inWindow = recordNumberProblem(window);
    ASSERT_TRUE(inWindow);
    EXPECT_EQ(inWindow->text(), QStringLiteral("ULineage not a number (condition \"Fixed to mullion to vent\", System "
                                               "Dialog, page \"U Value\")"));

    // A folding door's member blocks: one page per member type, the member named.
    for (const auto& [member, text] :
         {std::pair{"H", "Outer Ovlap too large (member \"H\", Folding Door System Dialog, page \"H Length Material\")"},
          std::pair{"F", "Overlap of a leaf member too large (member \"F\", Folding Door System Dialog, the member's "
                         "page \"Length Material\")"}}) {
        CFoldingDoorSystemObject folding;
        folding.memberBlock(QLatin1String(member))->overlap = kInf;
        const auto inFolding = recordNumberProblem(folding);
        ASSERT_TRUE(inFolding);
        EXPECT_EQ(inFolding->text(), QLatin1String(text));
    }

    CDoorSystemObject door;
    door.hingeLockStile = kInf;
    const auto inDoor = recordNumberProblem(door);
    ASSERT_TRUE(inDoor);
    EXPECT_TRUE(inDoor->text().startsWith(QStringLiteral("Hinge & Lock Stile = Height - too large ("))) << inDoor->text().toStdString();
    EXPECT_TRUE(inDoor->text().endsWith(QStringLiteral("box \"Stiles, Drips, Bars & Beads\")"))) << inDoor->text().toStdString();
}

TEST(NumberChecks, MaterialNumbers) {
    CMaterialObject m;
    m.barLength = 6000;
    m.sellingPrice = 12.5;
    EXPECT_FALSE(materialNumberProblem(m));
    for (double CMaterialObject::*field : {&CMaterialObject::sellingPrice, &CMaterialObject::weightPerMetre,
                                           &CMaterialObject::barLength, &CMaterialObject::uValueGlass}) {
        const double old = m.*field;
        m.*field = kNaN;
        EXPECT_TRUE(materialNumberProblem(m));
        m.*field = old;
    }
    // Named as the dialogs that edit them show them.
    m.barLength = 1;
    EXPECT_EQ(materialNumberProblem(m)->text(),
              QStringLiteral("Bar Length in mm 1 out of range (Material Database Dialog)"));
    m.barLength = 6000;
    auto colour = std::make_unique<CMaterialColourObject>();
    colour->colourName = QStringLiteral("White");
    colour->sellingPrice = -kInf;
    m.colours.map.insert(QStringLiteral("1"), std::move(colour));
    const auto p = materialNumberProblem(m);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->field, QStringLiteral("colour \"1\" sellingPrice"));
    EXPECT_EQ(p->text(),
              QStringLiteral("Material SP too small (Material Colour Dialog, colour \"White\")"));
}

// A system shared by two items is named with the first and referred to
// after; an item of its own numbers is named with its own field.
TEST(ItemChecks, SharedSystemNamedOnceItemsLeftOut) {
    test::SystemFixture f;
    auto& systems = f.systems;
    auto& services = f.services;
    CSystemObject& system = f.put(systems.windowSystems, QStringLiteral("1"), QStringLiteral("Odd"));
    CT9Object a, b;
    a.systemName = b.systemName = system.name;
    a.reference = QStringLiteral("A");
    b.reference = QStringLiteral("B");
    ItemNumberCheck check(services);
    Problems problems;
    bool close = false;
    EXPECT_TRUE(check.designItem(a, QStringLiteral("1"), problems, close));
    system.vent.dummyLabour = kNaN;
    ItemNumberCheck fresh(services);
    EXPECT_FALSE(fresh.designItem(a, QStringLiteral("1"), problems, close));
    EXPECT_FALSE(fresh.designItem(b, QStringLiteral("2"), problems, close));
    EXPECT_FALSE(close);
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(problems.texts()[0],
              QStringLiteral("Window item 1 (Ref: A): system \"%1\" Dummy Vent Labour not a number (System Dialog, "
                             "page \"System Table\", box \"Labour\"): it is left out.")
                  .arg(system.name));
    EXPECT_TRUE(problems.texts()[1].contains(QLatin1String("(named above)")));
    EXPECT_FALSE(problems.texts()[1].contains(QLatin1String("Dummy Vent Labour")));
}

}  // namespace
}  // namespace qel
