/*
 * Checks the order item functions against a fixture order: the rows listed across item families,
 * deleting and copying items together with their picture files, and the values that new library,
 * door and family items start with. Each test builds its own COrderObject, either through
 * test::itemFixture or from empty, so no state passes between tests. The one test that needs
 * picture files writes them into its own QTemporaryDir.
 */
#include <gtest/gtest.h>

#include "orders/ItemFixture.h"
#include "orders/OrderItems.h"

namespace qel {
namespace {

using orders::ItemFamily;

TEST(OrderItemList, RowsTitleCillAndDoorType) {
    COrderObject order;
    test::itemFixture(order);
    const auto rows = orders::itemRows(order);
    ASSERT_EQ(rows.size(), 5u);
    QStringList types, keys;
    for (const auto& r : rows) {
        types << r.type;
        keys << r.key;
    }
    EXPECT_EQ(types, (QStringList{"SF-Win", "SF-Win", "SF-Win", "FD", "FD"}));
    // Keys are numbered per family, so the folding door rows start again at 1 after the three
    // SF-Win rows.
    EXPECT_EQ(keys, (QStringList{"1", "2", "3", "1", "2"}));
    EXPECT_EQ(rows[0].width, QStringLiteral("1200"));
    EXPECT_EQ(rows[0].cill, QStringLiteral("N"));  // a cill of 1 or less
    EXPECT_EQ(rows[1].cill, QStringLiteral("C150"));
    EXPECT_EQ(rows[3].cill, QStringLiteral("N"));
    // Door type for a single door pane only; door system from the first door pane.
    EXPECT_EQ(rows[1].doorType, QStringLiteral("DD OIRH"));
    EXPECT_EQ(rows[1].doorSystem, QStringLiteral("Door Sys"));
    EXPECT_TRUE(rows[2].doorType.isEmpty());
    EXPECT_TRUE(rows[0].doorType.isEmpty());
    // Nine against five rows shows that the total is not the row count.
    EXPECT_EQ(orders::totalItems(order), 9);
    EXPECT_EQ(orders::itemListTitle(QStringLiteral("7"), order),
              QStringLiteral("View Order Dialog - Order No : 7 - Customer : Smith, Total Items : 9"));
    EXPECT_EQ(orders::firstDesignKey(order), QStringLiteral("1"));
}

TEST(OrderItemList, DeleteKeepsTheOtherKeysAndTheCounterCopyRenamesPictures) {
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QLatin1Char('/');
    COrderObject order;
    test::itemFixture(order);
    for (const char* p : {"BMP7-2", "BMPRA7-2", "BMP7-3"}) test::writePicture(folder, QLatin1String(p));
    // One key from each of two families is deleted in a single call, with the folder used to
    // remove the deleted design's pictures.
    orders::deleteItems(order, {{ItemFamily::Design, QStringLiteral("2")}, {ItemFamily::FoldingDoor, QStringLiteral("1")}},
                        folder);
    EXPECT_EQ(order.designItems.map.keys().size(), 2u);
    EXPECT_TRUE(order.designItems.map.contains("1"));
    EXPECT_TRUE(order.designItems.map.contains("3"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("BMP7-2.bmp")));
    // Both the picture and its BMPRA second picture go with the deleted item.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("BMPRA7-2.bmp")));
    // The freed key 2 is not handed out again; storing continues past the highest key, 3, to give
    // 4.
    EXPECT_EQ(orders::storeDesignItem(order, std::make_unique<CT9Object>()), QStringLiteral("4"));

    // The copy takes the next key, 5, and its picture is renamed from the order number and that
    // key, BMP7-5, with the file also written to the folder.
    EXPECT_EQ(orders::copyItem(order, QStringLiteral("7"), ItemFamily::Design, QStringLiteral("3"), folder),
              QStringLiteral("5"));
    EXPECT_EQ(order.designItems.map.get("5")->pictureName, QStringLiteral("BMP7-5"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("BMP7-5.bmp")));
    // Folding doors keep their own counter: with 1 deleted and 2 left, the copy gets 3.
    EXPECT_EQ(orders::copyItem(order, QStringLiteral("7"), ItemFamily::FoldingDoor, QStringLiteral("2"), folder),
              QStringLiteral("3"));
    EXPECT_EQ(order.foldingDoorItems.map.get("3")->quantity, 1);
}

TEST(OrderItemList, NewItemsTakeTheFirstItemAndItsAnswersOnlyForItsSystem) {
    CSystemDoc systems;
    systems.windowSystems.add(test::windowSystem(QStringLiteral("Alpha"), QStringLiteral("Window"), "A1"));
    systems.windowSystems.add(test::windowSystem(QStringLiteral("Beta"), QStringLiteral("Window"), "B1"));
    TakeoffSources src;
    src.systems = &systems;
    TakeoffServices services(src);

    COrderObject order;
    test::itemFixture(order);
    CLibraryObject entry;
    entry.design.width = 900;
    entry.design.paneCount = 4;
    entry.design.frozen = 1;
    entry.design.mullionSectionCount = 3;
    // Width and pane count come from the library entry, while frozen and the mullion section count
    // are reset to 0; system and cill come from the order's first item, and the picture names use
    // order 7 with the next design key, 4.
    auto item = orders::newLibraryItem(entry, QStringLiteral("7"), order);
    EXPECT_EQ(item->width, 900);
    EXPECT_EQ(item->paneCount, 4);
    EXPECT_EQ(item->frozen, 0);
    EXPECT_EQ(item->mullionSectionCount, 0);
    EXPECT_EQ(item->systemName, QStringLiteral("Alpha"));  // from the first item
    EXPECT_EQ(item->cillMaterial, QStringLiteral("C100"));
    EXPECT_EQ(item->pictureName, QStringLiteral("BMP7-4"));
    EXPECT_EQ(item->secondPictureName, QStringLiteral("BMPRA7-4"));

    struct Case {
        const char* chosen;
        const char* answer;
    };
    // Alpha is the first item's system, so its hand-chosen answer is kept; Beta gives the system's
    // own B1, and the "SF - " prefix is dropped before the name is looked up.
    for (const Case& c : {Case{"Alpha", "Chosen by hand"}, Case{"SF - Beta", "B1"}, Case{"Beta", "B1"}}) {
        SCOPED_TRACE(c.chosen);
        const CSystemObject* s = orders::chosenSystem(services, QLatin1String(c.chosen));
        ASSERT_NE(s, nullptr);
        auto fresh = orders::newLibraryItem(entry, QStringLiteral("7"), order);
        orders::applyChosenSystem(*fresh, *s, order, false);
        ASSERT_NE(fresh->generalAnswers.find(QStringLiteral("Handle")), nullptr);
        EXPECT_EQ(*fresh->generalAnswers.find(QStringLiteral("Handle")), QLatin1String(c.answer));
    }
    EXPECT_EQ(orders::chosenSystem(services, QStringLiteral("Gamma")), nullptr);

    // No window system in a door category: no door can be added.
    EXPECT_FALSE(orders::doorSystemAvailable(services));
    // A door needs a window system whose category is a door one; adding Entrance, the third system
    // and so key "3", makes one available.
    systems.windowSystems.add(test::windowSystem(QStringLiteral("Entrance"), QStringLiteral("Door Frames"), "D1"));
    EXPECT_TRUE(orders::doorSystemAvailable(services));
    systems.windowSystems.map.get("3")->defaultFlag = 0;
    // Clearing its default flag takes it out again, so only a flagged door system counts.
    EXPECT_FALSE(orders::doorSystemAvailable(services));

    auto door = orders::newDoorItem(QStringLiteral("7"), order);
    EXPECT_EQ(door->width, 1200);
    EXPECT_EQ(door->height, 2100);
    EXPECT_EQ(door->panes[0].x2, 418);
    EXPECT_EQ(door->transomSegments[1].x2, 417);
    EXPECT_EQ(door->handleColour, QStringLiteral("Default"));
}

TEST(OrderItemList, FamilyItemsTakeTheirStyle) {
    struct Case {
        ItemFamily family;
        const char* style;
        int width;
        const char* reference;
    };
    // The style follows the family prefix in the reference; the vertical slider has an empty style
    // and its reference is the bare prefix.
    const Case cases[] = {{ItemFamily::FoldingDoor, "3L2R", 3000, "FD:3L2R"},
                          {ItemFamily::HorizontalSlider, "2S", 2000, "SG:2S"},
                          {ItemFamily::Patio, "4P", 4000, "P:4P"},
                          {ItemFamily::VerticalSlider, "", 1100, "VS"}};
    COrderObject order;
    for (const Case& c : cases) {
        auto item = orders::newFamilyItem(c.family, QLatin1String(c.style));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->width, c.width) << c.style;
        EXPECT_EQ(item->reference, QLatin1String(c.reference));
        // Each family keeps its own keys, so the first item stored in each one gets "1".
        EXPECT_EQ(orders::storeFamilyItem(order, c.family, std::move(item)), QStringLiteral("1"));
    }
    EXPECT_EQ(orders::itemRows(order).size(), 4u);
}

}  // namespace
}  // namespace qel
