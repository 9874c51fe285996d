#include <gtest/gtest.h>

#include <algorithm>

#include "FakeReportHost.h"
#include "costing/TakeoffEngine.h"
#include "data/OrderObject.h"
#include "reports/QEL2022Doc.h"
#include "reports/pages/ReportPages.h"
#include "reports/ReportKinds.h"
#include "reports/mergequote/MergedQuotationRecipe.h"
#include "support/SampleData.h"
#include "takeoff/SystemFixture.h"

namespace qel {
namespace {

// Orders of one 2500 mm cut each of the profile "PR" (White 11.00, Brown
// 12.50 a bar of 6000), taken off as the merged quotation.
struct MergedQuotation : ::testing::Test {
    test::SystemFixture f;
    test::FakeReportHost host;
    test::ScriptedMessages shown;
    CQEL2022Doc doc;
    std::vector<PlacedRow> rows;

    void SetUp() override {
        f.addProfile("1", "PR").barLength = 6000;
        host.takeoff = &f.services;
        host.putTemplate(QStringLiteral("MQuotView.rtf"), mergedTemplate());
    }
    static QByteArray mergedTemplate() {
        QFile t(QStringLiteral(":/reports/MQuotView.rtf"));
        EXPECT_TRUE(t.open(QIODevice::ReadOnly));
        return t.readAll();
    }
    COrderObject& order(const QString& number, int cut = 2500) {
        COrderObject& o = host.addRecord(number);
        test::SystemFixture::addLine(o.additionalInLength, "PR", 0, cut).thickness = 70;
        return o;
    }
    ReportBuild build(const ReportParameters& p, MergedQuotationRecipe** out = nullptr) {
        auto recipe = findReportKind(32817)->recipe(host);
        auto* merged = dynamic_cast<MergedQuotationRecipe*>(recipe.get());
        EXPECT_NE(merged, nullptr);
        merged->setParameters(p);
        rows.clear();
        doc.setRowLog(&rows);
        const ReportBuild b = buildReport(doc, *recipe, host, QString());
        doc.setRowLog(nullptr);
        if (out) *out = merged;
        m_recipe = std::move(recipe);
        return b;
    }
    // The captions of the material rows without a code in their order (cell 2, or cell 5 for "Total").
    QStringList materialCaptions() const {
        QStringList out;
        for (const PlacedRow& r : rows)
            if (r.marker == QLatin1String("MaterialEnd") && r.cells.value(0).isEmpty()) {
                const QString c = r.cells.value(1).isEmpty() ? r.cells.value(4) : r.cells.value(1);
                if (!c.isEmpty()) out << c;
            }
        return out;
    }
    const PlacedRow* row(const QString& marker, int cell, const QString& text) const {
        for (const PlacedRow& r : rows)
            if (r.marker == marker && r.cells.value(cell) == text) return &r;
        return nullptr;
    }

private:
    std::unique_ptr<ReportRecipe> m_recipe;
};

ReportParameters fullBars() {
    ReportParameters p;
    p.quarterCut = QStringLiteral("NO");
    return p;
}

// Two cuts of 2500 from different orders share one 6000 bar: one bar
// charged (quarter cut off), where each order alone would pay one.
TEST_F(MergedQuotation, OrdersShareBars) {
    order("1");
    order("2");
    host.merge = {"1", "2"};
    MergedQuotationRecipe* recipe = nullptr;
    const ReportBuild b = build(fullBars(), &recipe);
    EXPECT_TRUE(shown.shown.isEmpty()) << shown.shown.join('\n').toStdString();
    ASSERT_TRUE(b.filled);
    EXPECT_FALSE(b.closeRequested);
    EXPECT_DOUBLE_EQ(recipe->lastTotals().profiles, 11.00);
    EXPECT_DOUBLE_EQ(recipe->lastTotals().grand, 11.00);
    const PlacedRow* profile = row("MaterialEnd", 0, "PR-W");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->cells.value(2), "1.00");
    EXPECT_EQ(profile->cells.value(5), "11.00");
    // GTOTAL and FTOTAL carry no "+VAT"; no customer words are filled.
    const QString text = doc.plainText();
    EXPECT_FALSE(text.contains("+VAT")) << text.toStdString();
    EXPECT_FALSE(text.contains("MaterialEnd") || text.contains("GTOTAL") || text.contains("ExtMatEnd"));
}

// The list's form: "Material Length Total" is the profiles alone and the
// dual colour charge comes after the accessories, just before "Total".
TEST_F(MergedQuotation, ChargesFollowTheAccessories) {
    CMaterialObject& pr = *f.materials.materials.get("1");
    pr.paintSurcharge = 1;
    pr.setupCharge = 45;
    order("1");
    order("2");
    host.merge = {"1", "2"};
    ReportParameters p = fullBars();
    p.dualColour = QStringLiteral("YES");
    MergedQuotationRecipe* recipe = nullptr;
    build(p, &recipe);
    EXPECT_EQ(materialCaptions(), (QStringList{"Material Length Total", "Accessory Total",
                                               "Dual Thermal setup charge", "Total"}))
        << materialCaptions().join('|').toStdString();
    EXPECT_EQ(row("MaterialEnd", 1, "Material Length Total")->cells.value(5), "11.00");
    EXPECT_EQ(row("MaterialEnd", 4, "Total")->cells.value(5), "56.00");
    EXPECT_DOUBLE_EQ(recipe->lastTotals().grand, 56.00);
}

// An order no longer in the file is skipped and not named in the footer;
// a list with none left says "Order not found.!!!" and closes.
TEST_F(MergedQuotation, MissingOrdersAreSkipped) {
    order("1");
    order("2");
    struct Case {
        QStringList list;
        QStringList priced;  // empty: nothing left
    };
    for (const Case& c : {Case{{"1", "9", "2"}, {"1", "2"}}, Case{{"9", "2"}, {"2"}}, Case{{"9"}, {}},
                          Case{{}, {}}}) {
        SCOPED_TRACE(c.list.join(',').toStdString());
        host.merge = c.list;
        shown.shown.clear();
        MergedQuotationRecipe* recipe = nullptr;
        const ReportBuild b = build(fullBars(), &recipe);
        if (c.priced.isEmpty()) {
            EXPECT_FALSE(b.filled);
            EXPECT_TRUE(b.closeRequested);
            EXPECT_EQ(shown.shown, QStringList{"Order not found.!!!"});
            continue;
        }
        ASSERT_TRUE(b.order);
        EXPECT_EQ(b.order->merged, c.priced);
        EXPECT_DOUBLE_EQ(recipe->lastTotals().grand, 11.00);  // one bar whatever the count
        const ReportFormat format = recipe->format();
        const QString footer = reportPageDecor(host, *b.order, format).footer(3);
        EXPECT_TRUE(footer.startsWith(QStringLiteral("   Merged Orders No : %1 :   Page : 3 : ")
                                          .arg(c.priced.join(", "))))
            << footer.toStdString();
        EXPECT_FALSE(footer.contains("9 ")) << footer.toStdString();
    }
}

// The external rows of every order, their two total rows even for a sum of
// 0; the extra materials grouped by code within each order only.
TEST_F(MergedQuotation, ExternalAndExtraMaterialsOrderByOrder) {
    COrderObject& one = order("1");
    COrderObject& two = order("2");
    for (COrderObject* o : {&one, &two}) {
        COrderMaterialObject& e = test::SystemFixture::addLine(o->externalMaterials, "SURV", 0, 1);
        e.description = "Survey";
        e.textValue = "Visit";
        e.numberValue = 0;
        for (int length : {1000, 500}) {
            COrderMaterialObject& x = test::SystemFixture::addLine(o->additionalInLength, "PR", 0);
            x.quantity = length;
            x.thickness = 70;
            x.emFlag = 1;
            x.description = "Profile";
        }
    }
    host.merge = {"2", "1"};
    build(fullBars());
    int external = 0;
    for (const PlacedRow& r : rows)
        if (r.marker == QLatin1String("ExtMatEnd") && r.cells.value(0) == QLatin1String("SURV")) ++external;
    EXPECT_EQ(external, 2);
    ASSERT_NE(row("ExtMatEnd", 4, "Total"), nullptr);
    EXPECT_EQ(row("ExtMatEnd", 4, "Total")->cells.value(5), "0.00");
    ASSERT_NE(row("ExtMatEnd", 1, "EXT + FINAL TOTAL (Excluding VAT)"), nullptr);
    QStringList extras;
    for (const PlacedRow& r : rows)
        if (r.marker == QLatin1String("ExtraMaterialEnd")) extras << r.cells.value(0) + ":" + r.cells.value(2);
    EXPECT_EQ(extras, (QStringList{"PR:1500", "PR:1500"}));
}

// Without the dialog's colour each order's own stored colour applies to
// its items; the dialog's colour applies to all.
TEST_F(MergedQuotation, EachOrderKeepsItsOwnColour) {
    COrderObject& brown = order("1");
    brown.parametersNotYetSet = 0;
    brown.colourOverride = 1;
    brown.overallColour = "Brown";
    order("2");
    host.merge = {"1", "2"};
    const auto codes = [&] {
        QStringList out;
        for (const PlacedRow& r : rows)
            if (r.marker == QLatin1String("MaterialEnd") && r.cells.value(0).startsWith(QLatin1String("PR")))
                out << r.cells.value(0) + " " + r.cells.value(2);
        out.sort();
        return out;
    };
    build(fullBars());
    EXPECT_EQ(codes(), (QStringList{"PR-B 1.00", "PR-W 1.00"}));
    ReportParameters all = fullBars();
    all.colourOverride = 1;
    all.overallColour = "Brown";
    build(all);
    EXPECT_EQ(codes(), QStringList{"PR-B 1.00"});
}

// On the sample data set: both orders hold design item "1" on the casement
// system, whose outer frame attaches a gasket. Merged, every material's
// cuts (the attached ones too) are those of the two orders taken off alone.
TEST(MergedQuotationSample, CutsAreThoseOfEachOrderAlone) {
    auto set = sample::makeSampleDataSet();
    TakeoffServices services(set->sources());
    const auto cutsOf = [&](const QStringList& numbers) {
        AccumulatingSink sink(services);
        for (const QString& n : numbers)
            TakeoffEngine(services, sink, {}).run(*set->orders.orders.map.get(n), n);
        std::map<QString, std::vector<std::int32_t>> out;
        sink.order().lengths.forEachRecord([&](const QString& key, const CCuttingObject& c) {
            for (const auto& cut : c.cuts) out[key].push_back(cut);
            std::sort(out[key].begin(), out[key].end());
        });
        return out;
    };
    const auto merged = cutsOf({sample::kOrderNumber, sample::kMergeOrderNumber});
    auto alone = cutsOf({sample::kOrderNumber});
    for (auto& [key, cuts] : cutsOf({sample::kMergeOrderNumber})) {
        auto& list = alone[key];
        list.insert(list.end(), cuts.begin(), cuts.end());
        std::sort(list.begin(), list.end());
    }
    EXPECT_EQ(merged, alone);
    // The shared profile and the gasket the outer frame's rule attaches.
    const auto second = cutsOf({sample::kMergeOrderNumber});
    EXPECT_TRUE(second.count("OF70") && second.count("GSKT"));
}

}  // namespace
}  // namespace qel
