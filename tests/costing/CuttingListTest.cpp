// The cutting list's take-off option: which window sections it cuts, on
// which rows, and what it leaves to the other reports.
#include <gtest/gtest.h>

#include "costing/CostingFixture.h"
#include "costing/TakeoffEngine.h"
#include "costing/WindowFixture.h"
#include "data/Rules.h"

namespace qel {
namespace {

using test::EngineFixture;
using test::RecordingSink;

void row(CSystemObject& s, const char* section, const char* cutting) {
    auto r = std::make_unique<CReportObject>();
    r->section = section;
    r->cuttingOrder = cutting;
    r->workOrder = "Y";
    r->quotationFiltering = "Y";
    s.reportRows.add(std::move(r));
}

// Records the calls and keeps the cuts, so that attachment rules find them.
class KeepingSink : public RecordingSink {
public:
    void addLength(const ItemContext& item, const LengthCall& c) override {
        RecordingSink::addLength(item, c);
        CCuttingObject* list = order().lengths.get(c.code);
        if (!list) list = &order().lengths.insert(c.code, std::make_unique<CCuttingObject>());
        if (!c.noCut) list->addCuts(c.length, std::int32_t(c.orderQuantity), item.orderNo, item.itemMark());
    }
};

// The length calls of a section.
QStringList withSection(const QStringList& calls, const QString& section) {
    QStringList out;
    for (const QString& c : calls)
        if (c.startsWith(QStringLiteral("L ")) && c.endsWith(QStringLiteral(" [%1]").arg(section))) out << c;
    return out;
}

// A window with a kind-8 dummy vent, its additional lengths and an
// attachment rule on the vent sash: the bead is off ("N"), the vent has no
// row and is cut, the rows named "Dummy" do not hold back the additional
// lengths or the attachment rule, and nothing but lengths is taken.
TEST(CuttingListOption, WindowSectionsOnTheCuttingOrderRows) {
    EngineFixture f;
    CSystemObject& s = *f.system;
    row(s, "Bead", "N");
    row(s, "Dummy", "N");
    row(s, "Outer", "Y");
    auto rule = std::make_unique<CMatRuleObject>();
    rule->name = "VW";
    f.addLine(rule->inLength, "GS", 0);
    s.attachmentRules.add(std::move(rule));
    auto item = EngineFixture::window("MLM");
    PaneRecord dummy;
    dummy.fill = 8;
    dummy.number = 2;
    dummy.glassWidth = 401;
    dummy.glassHeight = 301;
    item->frozenPanes.push_back(dummy);
    item->paneCount = 3;
    f.addLine(item->inLengthMaterials, "ADD", 0).thickness = 700;

    KeepingSink sink;
    TakeoffEngine(f.services, sink, cuttingListSettings(false, {})).takeOffDesignItem(*item, "17", "1", 1);
    EXPECT_TRUE(withSection(sink.calls, "Bead").isEmpty()) << test::lines(sink.calls);
    EXPECT_EQ(withSection(sink.calls, "Vent").size(), 2) << test::lines(sink.calls);
    // The kind-8 pane's sash: two widths and two heights.
    EXPECT_EQ(withSection(sink.calls, "Dummy Vent").size(), 2) << test::lines(sink.calls);
    EXPECT_EQ(withSection(sink.calls, "Additional Material"), QStringList{"L ADD 700 3/1 [Additional Material]"});
    // The rule copies the sash widths cut for this item: six of the vent, six of the dummy vent.
    EXPECT_EQ(withSection(sink.calls, "Dummy").filter("L GS ").size(), 12) << test::lines(sink.calls);
    for (const QString& c : sink.calls) EXPECT_FALSE(c.startsWith("G ")) << c.toStdString();
    EXPECT_TRUE(sink.messages().isEmpty());

    // The same rows leave the additional lengths out of the quotation's
    // dummy section, and its rule with them.
    KeepingSink costed;
    EngineSettings settings;
    settings.filter = SectionFilter::CuttingOrder;
    TakeoffEngine(f.services, costed, settings).takeOffDesignItem(*item, "17", "1", 1);
    EXPECT_TRUE(withSection(costed.calls, "Dummy").isEmpty());
    EXPECT_TRUE(withSection(costed.calls, "Additional Material").isEmpty());
}

}  // namespace
}  // namespace qel
