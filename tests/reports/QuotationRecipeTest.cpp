#include <gtest/gtest.h>

#include "FakeReportHost.h"
#include "costing/WindowFixture.h"
#include "data/OrderObject.h"
#include "data/WinSystemObject.h"
#include "reports/QEL2022Doc.h"
#include "reports/ReportKinds.h"
#include "reports/quotation/QuotationRecipe.h"
#include "support/SmallQuotationRoot.h"
#include "takeoff/SystemFixture.h"

namespace qel {
namespace {

// Stored parameters the dialog would refuse, and materials and systems the
// data files should not hold: each is named in the report's messages and
// the report closes itself; the text is still built.
TEST(QuotationRecipe, FaultsAreReportedAndCloseTheReport) {
    const struct {
        const char* name;
        std::function<void(COrderObject&, test::SystemFixture&)> setUp;
        const char* message;  // in the messages and the text; nullptr: none
        bool closes;
    } cases[] = {
        {"sound", [](COrderObject&, test::SystemFixture&) {}, nullptr, false},
        {"adjustment +100", [](COrderObject& o, test::SystemFixture&) { o.lengthPriceAdjustment = "+100"; },
         "Adjustment Length Price", true},
        {"glass adjustment 250", [](COrderObject& o, test::SystemFixture&) { o.glassPriceAdjustment = "250"; },
         "Adjustment Glass Price", true},
        {"discount 150", [](COrderObject& o, test::SystemFixture&) { o.additionalDiscount = "150"; }, "Discount",
         true},
        {"discount -5", [](COrderObject& o, test::SystemFixture&) { o.additionalDiscount = "-5"; }, "Discount", true},
        {"bar length 0",
         [](COrderObject&, test::SystemFixture& f) { f.materials.materials.get("1")->barLength = 0; },
         "Material PR-W with bar length 0.\nIncorrect material. Ignore the report", true},
        {"replacement is the material itself",
         [](COrderObject& o, test::SystemFixture& f) {
             o.replacementMaterial = "YES";
             f.add("2", "PR-W");  // the replacement's own record: its White code is the material's
             CMatRuleObject& rule = f.put(f.systems.replacementRules, "1", "PR");
             f.addLine(rule.inLength, "PR-W", 0);
         },
         "Replacment material is same as coloured material : PR\nIgnore report.!!!!", false},
        {"no system",
         [](COrderObject& o, test::SystemFixture&) {
             auto item = std::make_unique<CT9Object>();
             item->systemName = "Gone";
             item->quantity = 1;
             o.designItems.add(std::move(item));
         },
         "System Not Found..!!! Ignore the Report..!!!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::SystemFixture f;
        f.addProfile("1", "PR");  // White: "PR-W", 11.00 a bar of 6500
        test::FakeReportHost host;
        host.takeoff = &f.services;
        COrderObject& order = host.addRecord("17");
        order.parametersNotYetSet = 0;
        order.additionalDiscount = "0";
        order.quarterCut = "YES";
        auto line = std::make_unique<COrderMaterialObject>();
        line->code = "PR";
        line->quantity = 1200;
        line->thickness = 70;
        order.additionalInLength.add(std::move(line));
        c.setUp(order, f);

        test::ScriptedMessages shown;
        CQEL2022Doc doc;
        auto recipe = findReportKind(32803)->recipe(host);
        const ReportBuild b = buildReport(doc, *recipe, host, "17");
        EXPECT_TRUE(b.filled);
        EXPECT_EQ(b.closeRequested, c.closes);
        if (c.message) {
            ASSERT_EQ(shown.shown.size(), 1);
            EXPECT_TRUE(shown.shown[0].contains(QString::fromLatin1(c.message))) << shown.shown[0].toStdString();
            EXPECT_TRUE(doc.plainText().contains(QString::fromLatin1(c.message))) << doc.plainText().toStdString();
        } else {
            EXPECT_TRUE(shown.shown.isEmpty()) << shown.shown.join('\n').toStdString();
        }
        // 1200 of a 6500 bar: a quarter bar at 11.00, on its own bar whatever the replacement.
        if (!c.closes) {
            EXPECT_TRUE(doc.plainText().contains("2.75 +VAT")) << doc.plainText().toStdString();
        }
    }
}


// The quotation of a window whose system gave it no vent glass: the problem
// is shown once with the others, in the text too, naming the item, the pane
// and the system.
TEST(QuotationRecipe, APaneWithoutGlassIsNamedAmongTheProblems) {
    test::EngineFixture f;
    f.add("9", "G4").sellingPrice = 20.0;
    test::FakeReportHost host;
    host.takeoff = &f.services;
    COrderObject& order = host.addRecord("17");
    order.parametersNotYetSet = 0;
    order.additionalDiscount = "0";
    auto item = test::EngineFixture::window("MLM");
    item->defaultVentGlass.clear();
    order.designItems.add(std::move(item));

    test::ScriptedMessages shown;
    CQEL2022Doc doc;
    auto recipe = findReportKind(32803)->recipe(host);
    const ReportBuild b = buildReport(doc, *recipe, host, "17");
    EXPECT_TRUE(b.filled);
    ASSERT_EQ(shown.shown.size(), 1);
    const QString problem =
        QStringLiteral("Window item 1 (Ref: Kitchen): no glass for pane VG1: system \"Alu\" names none");
    EXPECT_EQ(shown.shown[0].count(problem), 1) << shown.shown[0].toStdString();
    EXPECT_TRUE(doc.plainText().contains(problem));
}

// "Quotation Filtering" takes off only the sections whose report row says "Y".
TEST(QuotationRecipe, QuotationFilteringFollowsTheReportRows) {
    const struct {
        int filtering;
        const char* outerRow;  // the system's row for "Outer"; nullptr: none
        bool outerPriced;
    } cases[] = {{0, nullptr, true}, {1, nullptr, false}, {1, "N", false}, {1, "Y", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.filtering << " " << (c.outerRow ? c.outerRow : "-"));
        test::SystemFixture f;
        f.addProfile("1", "PR");
        auto sys = std::make_unique<CSystemObject>();
        sys->name = "Alu";
        sys->outer.labour = 10;
        if (c.outerRow) {
            auto row = std::make_unique<CReportObject>();
            row->section = "Outer";
            row->quotationFiltering = c.outerRow;
            sys->reportRows.add(std::move(row));
        }
        f.systems.windowSystems.map.insert("1", std::move(sys));
        test::FakeReportHost host;
        host.takeoff = &f.services;
        COrderObject& order = host.addRecord("17");
        order.parametersNotYetSet = 0;
        order.quarterCut = "YES";
        order.replacementMaterial = "NO";
        order.quotationFiltering = c.filtering;
        order.designItems.add(test::SmallQuotationRoot::designItem());

        test::ScriptedMessages shown;
        CQEL2022Doc doc;
        std::vector<PlacedRow> rows;
        doc.setRowLog(&rows);
        auto recipe = findReportKind(32803)->recipe(host);
        buildReport(doc, *recipe, host, "17");
        bool priced = false;
        for (const PlacedRow& r : rows) priced = priced || r.cells.value(0) == "PR-W";
        EXPECT_EQ(priced, c.outerPriced);
    }
}

}  // namespace
}  // namespace qel
