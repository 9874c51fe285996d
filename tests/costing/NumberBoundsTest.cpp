// Every kind of stored number at the ends of its range and one step beyond,
// through the report that reads it, built on the sample data set as
// qelreport builds it: a value inside builds the report as before (printed
// as stored where the report prints it); a value outside is named and its
// item or material left out, or the report closes where the order or the
// system file itself is at fault. Legal input is never refused.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "costing/SampleReports.h"
#include "data/Rules.h"
#include "data/T9Object.h"
#include "data/WinSystemObject.h"
#include "platform/CLocale.h"
#include "platform/NumberKind.h"
#include "takeoff/Packing.h"

namespace qel {
namespace {

using test::BuiltReport;
using test::ChangedNumber;
using test::firstIn;
using test::named;
using test::SampleReports;
using test::Slot;

enum class Outside {
    LeftOut,  // the item or material is named and left out; the report builds
    Closes,   // the order's or the system file's own number: the report closes
};

struct BoundCase {
    NumberKind kind;
    const char* what;
    std::function<Slot(SampleReports&)> field;
    const char* report;   // a report that reads the field
    const char* printed;  // how that report prints the value ("%.0f"), or nothing
    Outside outside = Outside::LeftOut;
    double step = 1.0;
};

CMaterialObject& material(SampleReports& s, const char* code) {
    return firstIn(s.materials().materials, [&](const CMaterialObject& m) { return m.code == QLatin1String(code); });
}
CT9Object& designItem(SampleReports& s, const std::function<bool(const CT9Object&)>& pick = {}) {
    return firstIn(s.order(sample::kOrderNumber).designItems.map,
                   [&](const CT9Object& i) { return !pick || pick(i); });
}
CSystemObject& windowSystem(SampleReports& s) { return named(s.systems().windowSystems, sample::kWindowSystem); }
CRuleObject& ventRule(SampleReports& s) { return firstIn(firstIn(s.systems().ventOuterLengthRules.map).rules.map); }

const std::vector<BoundCase>& cases() {
    static const std::vector<BoundCase> table = {
        {NumberKind::Length, "design item width", [](SampleReports& s) -> Slot { return &designItem(s).width; },
         "indglass", "%.0fW"},
        {NumberKind::Offset, "window system vent overlap",
         [](SampleReports& s) -> Slot { return &windowSystem(s).vent.overlap; }, "quotation", ""},
        {NumberKind::Quantity, "design item quantity", [](SampleReports& s) -> Slot { return &designItem(s).quantity; },
         "indglass", "Qty : %.0f"},
        {NumberKind::Pieces, "design item's piece line",
         [](SampleReports& s) -> Slot {
             return &firstIn(designItem(s, [](const CT9Object& i) { return i.inPieceMaterials.map.size() > 0; })
                                 .inPieceMaterials.map)
                         .quantity;
         },
         "quotation", ""},
        {NumberKind::StockLength, "material bar length",
         [](SampleReports& s) -> Slot { return &material(s, "OF70").barLength; }, "cutting", ""},
        {NumberKind::Price, "material selling price",
         [](SampleReports& s) -> Slot { return &material(s, "OF70").sellingPrice; }, "quotation", ""},
        {NumberKind::UValue, "window system linear U-value",
         [](SampleReports& s) -> Slot { return &firstIn(windowSystem(s).uValues.map).linearUValue; }, "uvalue", "",
         Outside::LeftOut, 0.5},
        {NumberKind::Area, "design item minimum glass area",
         [](SampleReports& s) -> Slot { return &designItem(s).minimumGlassArea; }, "glass", ""},
        {NumberKind::Weight, "vent rule weight", [](SampleReports& s) -> Slot { return &ventRule(s).maxWeight; },
         "quotation", "", Outside::Closes},
        {NumberKind::Limit, "vent rule range", [](SampleReports& s) -> Slot { return &ventRule(s).rangeMax; },
         "quotation", "", Outside::Closes},
        {NumberKind::Choice, "design item casement type",
         [](SampleReports& s) -> Slot { return &designItem(s).casementType; }, "quotation", ""},
        // Last: the order's stored parameters are used from here on.
        {NumberKind::Rate, "order paint fraction",
         [](SampleReports& s) -> Slot {
             COrderObject& o = s.order(sample::kOrderNumber);
             o.parametersNotYetSet = 0;
             return &o.paintFractionApplied;
         },
         "quotation", "", Outside::Closes},
    };
    return table;
}

class NumberBounds : public test::SampleSuite {};

TEST_F(NumberBounds, EachKindAtItsEndsAndOneStepBeyond) {
    SampleReports& s = sampleSet();
    for (const BoundCase& c : cases()) {
        const NumberBound* bound = numberBound(c.kind);
        ASSERT_TRUE(bound) << c.what;
        const ReportKind* entry = reportKindNamed(QLatin1String(c.report));
        ASSERT_TRUE(entry) << c.report;
        const BuiltReport before = s.build(*entry, sample::kOrderNumber);
        const struct {
            double value;
            bool inside;
        } values[] = {{bound->low, true}, {bound->high, true}, {bound->low - c.step, false}, {bound->high + c.step, false}};
        for (const auto& v : values) {
            SCOPED_TRACE(QStringLiteral("%1 = %2 in %3").arg(QLatin1String(c.what)).arg(v.value, 0, 'g', 12).arg(QLatin1String(c.report)).toStdString());
            const ChangedNumber changed(c.field(s), v.value);
            const BuiltReport r = s.build(*entry, sample::kOrderNumber);
            const QString all = r.messages.join(QLatin1Char('\n'));
            EXPECT_FALSE(test::printsNonFinite(r.text));
            if (v.inside) {
                EXPECT_EQ(r.status, before.status) << all.toStdString();
                EXPECT_EQ(test::rangeNotes(r.messages), 0) << all.toStdString();
                if (*c.printed) {
                    EXPECT_TRUE(r.text.contains(cFormat(c.printed, v.value))) << r.text.toStdString();
                }
                continue;
            }
            EXPECT_EQ(test::rangeNotes(r.messages), 1) << all.toStdString();
            if (c.outside == Outside::Closes) {
                EXPECT_EQ(r.status, HeadlessReport::WouldClose) << all.toStdString();
            } else {
                EXPECT_EQ(r.status, before.status) << all.toStdString();
            }
            if (*c.printed) {
                EXPECT_FALSE(r.text.contains(cFormat(c.printed, v.value))) << r.text.toStdString();
            }
        }
    }
}

// An order's own in-length line keeps its length in `quantity`: 11 to 20 m
// of a 6.5 m profile is a legal order, cut as the packing splits a cut
// longer than its bar.
TEST_F(NumberBounds, OrderLengthLinesOfElevenToTwentyMetres) {
    SampleReports& s = sampleSet();
    COrderObject& order = s.order(sample::kOrderNumber);
    COrderMaterialObject& line = firstIn(order.additionalInLength.map);
    const CMaterialObject& profile = material(s, "OF70");
    const QString oldCode = line.code;
    line.code = profile.code;
    for (const double length : {11000.0, 15290.0, 20000.0}) {
        SCOPED_TRACE(length);
        const ChangedNumber changed(&line.quantity, length);
        CutList pieces{std::int32_t(length)};
        FixVeryLongMaterialAndSort(std::int32_t(profile.barLength), pieces, 0, false);
        for (const char* kind : {"quotation", "merged", "cutting"}) {
            SCOPED_TRACE(kind);
            const BuiltReport r = s.build(*reportKindNamed(QLatin1String(kind)), sample::kOrderNumber);
            EXPECT_EQ(r.status, HeadlessReport::Built) << r.messages.join('\n').toStdString();
            EXPECT_EQ(test::rangeNotes(r.messages), 0)
                << r.messages.join('\n').toStdString();
            if (std::string_view(kind) == "cutting") {
                for (const std::int32_t p : pieces) EXPECT_TRUE(r.text.contains(QString::number(p))) << p;
            }
        }
    }
    line.code = oldCode;
}

}  // namespace
}  // namespace qel
