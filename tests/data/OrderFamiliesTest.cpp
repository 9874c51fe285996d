#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/OrderFamilies.h"

using namespace qel;

namespace {

// One item in each family list, its width telling the families apart.
void addOneOfEach(COrderObject& order) {
    forEachFamilyList(order, [](auto tag, auto& items) {
        auto item = std::make_unique<FamilyItem<decltype(tag)::value>>();
        item->width = 100 + static_cast<int>(decltype(tag)::value);
        items.add(std::move(item));
    });
}

// The walk takes the lists in the order every report and the take-off
// print them, each under its own family and over the order's own list.
TEST(OrderFamilies, TheWalkTakesEachListOnceInTheOrdersOrder) {
    COrderObject filled;
    addOneOfEach(filled);
    const COrderObject& order = filled;
    std::vector<ItemFamily> seen;
    forEachFamilyList(order, [&](auto tag, const auto& items) {
        seen.push_back(decltype(tag)::value);
        ASSERT_EQ(items.map.size(), 1u);
        EXPECT_EQ(items.map.get(QStringLiteral("1"))->width, 100 + static_cast<int>(decltype(tag)::value));
    });
    EXPECT_EQ(seen, std::vector<ItemFamily>(kFamilyLists.begin(), kFamilyLists.end()));
    EXPECT_EQ(&familyItems<ItemFamily::Patio>(order), &order.patioItems);
    EXPECT_EQ(&familyItems<ItemFamily::HorizontalSlider>(order), &order.sliderItems);
}

// A family chosen at run time reaches its own list; the design items and
// the order's own lines have none, and the call is not made.
TEST(OrderFamilies, AFamilyChosenAtRunTimeReachesItsListAndOnlyThat) {
    COrderObject order;
    addOneOfEach(order);
    for (ItemFamily f : kFamilyLists) {
        const int width = withFamilyItems(order, f, [](const auto& items) {
            return items.map.get(QStringLiteral("1"))->width;
        });
        EXPECT_EQ(width, 100 + static_cast<int>(f));
    }
    for (ItemFamily f : {ItemFamily::Design, ItemFamily::OrderLines}) {
        int calls = 0;
        EXPECT_EQ(withFamilyItems(order, f, [&calls](const auto&) { return ++calls; }), 0);
        EXPECT_EQ(calls, 0);
    }
}

}  // namespace
