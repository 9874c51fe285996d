// Hostile numbers in every record kind the take-off reads, one at a time,
// through every report kind of qelreport on the sample data set: nothing
// prints "nan" or "inf", the bad value is named once, the report stays a
// report, and an item's fault leaves out that item only.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <limits>

#include "costing/SampleReports.h"
#include "data/DoorSystemObject.h"
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/PatioSystemObject.h"
#include "data/Rules.h"
#include "data/SecGlzSystemObject.h"
#include "data/T9Object.h"
#include "data/VerSldrSystemObject.h"
#include "data/WinSystemObject.h"
#include "takeoff/NumberChecks.h"

namespace qel {
namespace {

using test::BuiltReport;
using test::firstIn;
using test::ChangedNumber;
using test::named;
using test::SampleReports;
using test::Slot;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The first design item that is taken off member by member.
CT9Object& firstDesign(SampleReports& s) {
    return firstIn(s.order(sample::kOrderNumber).designItems.map,
                   [](const CT9Object& i) { return i.cutLengths.size() > 0; });
}

PaneRecord& paneWith(SampleReports& s, const std::function<bool(const PaneRecord&)>& pick) {
    for (const auto& [key, item] : s.order(sample::kOrderNumber).designItems.map.inKeyOrder())
        for (std::size_t i = 0; i < std::size_t(std::max(item->paneCount, 0)) && i < item->frozenPanes.size(); ++i)
            if (pick(item->frozenPanes[i])) return item->frozenPanes[i];
    throw std::runtime_error("no such pane in the sample set");
}

enum class Fault {
    Item,   // the item is left out, every report still builds
    Order,  // the order's or the system file's own number: the report closes
};

struct Case {
    const char* record;
    std::function<Slot(SampleReports&)> field;
    std::vector<double> values;
    const char* named;  // the field as the message names it
    Fault fault = Fault::Item;
    QString order = sample::kOrderNumber;
    // A design item's own number: every report that lists design items
    // leaves it out with the same note.
    bool everyItemReport = false;
};

// The reports that list an order's design items one by one.
bool listsDesignItems(const char* kind) {
    for (const char* k : {"quotation", "merged", "delivery", "indglass", "labels", "georgian", "glass", "uvalue",
                          "uvalue-indv", "uvalue-pic", "workorder", "wosummary"})
        if (std::string_view(kind) == k) return true;
    return false;
}

// One row per record kind the take-off reads; the values spread over the
// rows so that every hostile kind of number is met without building every
// report for every value of every field.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"design item: a cut length's number",
         [](SampleReports& s) -> Slot { return &firstIn(firstDesign(s).cutLengths).number; }, {2147483647.0},
         "number"},
        {"design item: a frozen pane's dummy transom",
         [](SampleReports& s) -> Slot { return &paneWith(s, [](const PaneRecord& p) { return p.dummyTransomCount > 0; }).dummyTransomInSash[0]; },
         {2147483647.0}, "Dummy Transom 1 in Sash"},
        {"design item: its quantity",
         [](SampleReports& s) -> Slot { return &firstIn(s.order(sample::kOrderNumber).designItems.map).quantity; },
         {2147483647.0}, "Qty", Fault::Item, sample::kOrderNumber, true},
        {"window system: a U-value entry",
         [](SampleReports& s) -> Slot { return &firstIn(named(s.systems().windowSystems, sample::kWindowSystem).uValues.map).linearUValue; },
         {-kInf}, "ULineage"},
        {"design item: an in-length question",
         [](SampleReports& s) -> Slot {
             return &firstIn(firstIn(s.order(sample::kOrderNumber).designItems.map,
                                     [](const CT9Object& i) { return i.inLengthQuestions.size() > 0; })
                                 .inLengthQuestions)
                         .adjustment;
         },
         {kInf}, "Adjustment"},
        {"window system", [](SampleReports& s) -> Slot { return &named(s.systems().windowSystems, sample::kWindowSystem).vent.dummyLabour; },
         {kNaN}, "Dummy Vent Labour"},
        {"door system", [](SampleReports& s) -> Slot { return &named(s.systems().doorSystems, sample::kDoorSystem).singleDoorRail; },
         {-kInf}, "Single Door Rail = Width -"},
        {"folding door system",
         [](SampleReports& s) -> Slot { return &named(s.systems().foldingDoorSystems, sample::kFoldingSystem).bottomOverlap; },
         {1e308}, "Bottom Overlap"},
        {"patio item",
         [](SampleReports& s) -> Slot { return &firstIn(s.order(sample::kOrderNumber).patioItems.map).sectionWidths[0]; },
         {kInf}, "Section widths"},
        {"folding door item",
         [](SampleReports& s) -> Slot { return &firstIn(s.order(sample::kOrderNumber).foldingDoorItems.map).width; },
         {-1000.0}, "Width"},
        {"material",
         [](SampleReports& s) -> Slot {
             return &firstIn(s.materials().materials, [](const CMaterialObject& m) { return m.code == QLatin1String("OF70"); }).sellingPrice;
         },
         {kNaN}, "Selling Price"},
        {"rule library",
         [](SampleReports& s) -> Slot { return &firstIn(firstIn(s.systems().ventOuterLengthRules.map).rules.map).maxWeight; },
         {kNaN}, "Maximum weight", Fault::Order},
        // Last: the order's stored parameters are used from here on.
        {"order: paint charge",
         [](SampleReports& s) -> Slot {
             COrderObject& o = s.order(sample::kOrderNumber);
             o.parametersNotYetSet = 0;
             return &o.minimumPaintCharge;
         },
         {kNaN}, "Minimum Paint Charge", Fault::Order},
    };
    return table;
}

class HostileNumbers : public test::SampleSuite {};

TEST_F(HostileNumbers, EveryReportOfEveryRecordKind) {
    SampleReports& s = sampleSet();
    // What each report gives on the untouched set.
    std::map<std::string, HeadlessReport::Status> baseline;
    for (const ReportKind& e : reportKinds()) {
        const BuiltReport r = s.build(e, sample::kOrderNumber);
        baseline[e.name] = r.status;
        // Nothing of the set itself is out of range.
        EXPECT_EQ(test::rangeNotes(r.messages), 0)
            << e.name << ": " << r.messages.join('\n').toStdString();
    }

    for (const Case& c : cases()) {
        for (const double value : c.values) {
            const QString named = QStringLiteral("%1 %2").arg(QLatin1String(c.named), rangeText(value));
            SCOPED_TRACE(std::string(c.record) + ": " + named.toStdString());
            Slot slot;
            try {
                slot = c.field(s);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            const ChangedNumber hostile(slot, value);
            qsizetype namedBy = 0;
            bool closed = false;
            for (const ReportKind& e : reportKinds()) {
                const BuiltReport r = s.build(e, c.order);
                SCOPED_TRACE(e.name);
                EXPECT_FALSE(test::printsBadNumber(r.text)) << r.text.toStdString();
                EXPECT_FALSE(test::printsNonFinite(r.messages.join('\n'))) << r.messages.join('\n').toStdString();
                EXPECT_LT(r.pages, test::kMostPages);
                const qsizetype n = test::messagesNaming(r.messages, named);
                EXPECT_LE(n, 1) << r.messages.join('\n').toStdString();
                if (c.everyItemReport && listsDesignItems(e.name)) {
                    EXPECT_EQ(n, 1) << r.messages.join('\n').toStdString();
                }
                namedBy += n > 0 ? 1 : 0;
                closed = closed || (r.status == HeadlessReport::WouldClose && baseline[e.name] != r.status);
                if (c.fault == Fault::Item) {
                    EXPECT_EQ(r.status, baseline[e.name]) << r.messages.join('\n').toStdString();
                }
            }
            EXPECT_GT(namedBy, 0) << "no report named it";
            EXPECT_EQ(closed, c.fault == Fault::Order);
        }
    }
}

}  // namespace
}  // namespace qel
