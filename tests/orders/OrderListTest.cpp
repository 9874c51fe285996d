/*
 * Checks how an order document becomes list rows for each mode and filter, how those rows are
 * counted, warned about and sorted, and how orders are numbered, copied, marked, merged and
 * deleted together with their picture files. Each test builds its own COrderDoc through the test
 * helpers, so no state passes between tests. The new-copy-delete test depends on its step order,
 * since each step reads the counter and current order number that the step before left. Status
 * rules, folder-reference checks and the order file header are checked separately.
 */
#include <gtest/gtest.h>

#include "orders/OrderFixture.h"
#include "orders/OrderManagement.h"

namespace qel {
namespace {

using orders::ListMode;

// Collects the row keys in list order, so a test compares both which rows were chosen and their
// sequence.
QStringList keysOf(const std::vector<orders::OrderRow>& rows) {
    QStringList k;
    for (const auto& r : rows) k << r.key;
    return k;
}

// Joins each row's customer name with its key, so rows with the same name stay apart and their tie
// order shows; for example, customer B with key 2 gives "B2".
QStringList namesOf(const std::vector<orders::OrderRow>& rows) {
    QStringList k;
    for (const auto& r : rows) k << r.customerName + r.key;
    return k;
}

// Three orders: a name in capitals, a reference with the word inside a
// longer word, and one that matches nothing.
void listFixture(COrderDoc& doc) {
    // Order 1 gets 2 design items and a folding-door item of quantity 3, which a Load row counts
    // as 5 items; its capital letters still match the filter "smith", so matching ignores case.
    COrderObject& a = test::addOrder(doc, QStringLiteral("SMITH WINDOWS"), QStringLiteral("R-1"));
    a.designItems.add(test::designItem(2));
    auto fd = std::make_unique<CFoldingDoorOrderObject>();
    fd->quantity = 3;
    a.foldingDoorItems.add(std::move(fd));
    // Order 2 matches "smith" only inside its reference word "Blacksmithing", and its colour
    // override is what fills overridingColour in its row.
    COrderObject& b = test::addOrder(doc, QStringLiteral("Jones"), QStringLiteral("Blacksmithing shed"));
    b.designItems.add(test::designItem(1));
    b.colourOverride = 1;
    b.overallColour = QStringLiteral("Black");
    // Order 3 has no items, so its row counts 0.
    test::addOrder(doc, QStringLiteral("Brown"), QStringLiteral("Garage"));
}

TEST(OrderList, RowsPerModeAndFilter) {
    COrderDoc doc;
    listFixture(doc);
    struct Case {
        ListMode mode;
        QString filter;
        QStringList keys;
        int firstItems;
    };
    // Each case gives the keys expected in list order and the first row's item count. Filtering by
    // "smith" drops order 3 in Load and Delete modes, and the 5 is 2 design items plus the
    // folding-door quantity 3.
    const Case cases[] = {
        {ListMode::Load, QString(), {"1", "2", "3"}, 5},
        {ListMode::Load, QStringLiteral("smith"), {"1", "2"}, 5},
        {ListMode::Delete, QStringLiteral("smith"), {"1", "2"}, 5},
        {ListMode::Archive, QStringLiteral("GARAGE"), {"3"}, 0},
        // The archive being copied from is listed whole and counts design items only.
        {ListMode::CopyArchive, QStringLiteral("smith"), {"1", "2", "3"}, 2},
    };
    for (const Case& c : cases) {
        // Names the filter and mode in any failure, since one loop runs every case.
        SCOPED_TRACE(c.filter.toStdString() + " mode " + std::to_string(int(c.mode)));
        const auto rows = orders::orderRows(doc, c.mode, c.filter);
        EXPECT_EQ(keysOf(rows), c.keys);
        // Stops this case before front() would be read on an empty result.
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().items, c.firstItems);
    }
    // Without a filter every order is listed: the row of the order with a colour override carries
    // that colour, the others carry an empty one, and an order made by addOrder shows as a
    // Quotation.
    const auto rows = orders::orderRows(doc, ListMode::Load);
    EXPECT_EQ(rows[1].overridingColour, QStringLiteral("Black"));
    EXPECT_TRUE(rows[0].overridingColour.isEmpty());
    EXPECT_EQ(rows[0].status, QStringLiteral("Quotation"));
}

TEST(OrderList, ArchiveWarningAboveTheLimitInLoadModeOnly) {
    COrderDoc doc;
    // Design quantities 3000 and 750 total 3750 items, which gives no warning in any of the three
    // modes.
    test::addOrder(doc, QStringLiteral("A")).designItems.add(test::designItem(3000));
    COrderObject& b = test::addOrder(doc, QStringLiteral("B"));
    b.designItems.add(test::designItem(750));
    for (ListMode mode : {ListMode::Load, ListMode::Delete, ListMode::Archive})
        EXPECT_TRUE(orders::itemWarning(orders::orderRows(doc, mode), mode).isEmpty()) << int(mode);
    // One more patio item makes 3000 + 750 + 1 = 3751, which warns in Load mode only, and the
    // message quotes that total.
    auto p = std::make_unique<CPatioOrderObject>();
    p->quantity = 1;
    b.patioItems.add(std::move(p));
    EXPECT_EQ(orders::itemWarning(orders::orderRows(doc, ListMode::Load), ListMode::Load),
              QStringLiteral("You have to archive your orders NOW before continuing!!! \n"
                             "Memory consumption to high - 3751"));
    EXPECT_TRUE(orders::itemWarning(orders::orderRows(doc, ListMode::Delete), ListMode::Delete).isEmpty());
    EXPECT_TRUE(orders::itemWarning(orders::orderRows(doc, ListMode::Archive), ListMode::Archive).isEmpty());
}

TEST(OrderList, NameSortIsThePairwiseExchangeWithItsTieOrder) {
    COrderDoc doc;
    test::addOrder(doc, QStringLiteral("B"));
    test::addOrder(doc, QStringLiteral("B"));
    test::addOrder(doc, QStringLiteral("A"));
    // Rows come back in key order 1, 2, 3 with the names B, B, A.
    auto rows = orders::orderRows(doc, ListMode::Load);
    // Sorting ascending puts the two B rows in reverse key order, B2 then B1, which is the tie
    // order this exchange sort leaves.
    orders::exchangeSortByName(rows, true);
    // A stable sort would give A1... B1, B2.
    EXPECT_EQ(namesOf(rows), (QStringList{"A3", "B2", "B1"}));
    // Sorting the same rows descending keeps B2 before B1, so the ties do not flip back.
    orders::exchangeSortByName(rows, false);
    EXPECT_EQ(namesOf(rows), (QStringList{"B2", "B1", "A3"}));
    // Case-sensitive: capitals before small letters.
    std::vector<orders::OrderRow> mixed(2);
    mixed[0].customerName = QStringLiteral("adams");
    mixed[1].customerName = QStringLiteral("Zed");
    orders::exchangeSortByName(mixed, true);
    EXPECT_EQ(mixed[0].customerName, QStringLiteral("Zed"));
}

TEST(OrderList, NewCopyStatusDeleteAndMerge) {
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QLatin1Char('/');
    COrderDoc doc;
    NewOrderValues data;
    data.customerName = QStringLiteral("Smith");
    data.orderDate = QStringLiteral("10-Mar-2024");
    // On an empty document the next number is 1, and adding an order uses that number.
    EXPECT_EQ(orders::nextOrderNumber(doc), QStringLiteral("1"));
    EXPECT_EQ(orders::addNewOrder(doc, data), QStringLiteral("1"));
    EXPECT_EQ(doc.orders.map.get("1")->status, QStringLiteral("Quotation"));  // none chosen
    data.status = QStringLiteral("Order");
    EXPECT_EQ(orders::addNewOrder(doc, data), QStringLiteral("2"));
    EXPECT_EQ(doc.orders.map.get("2")->status, QStringLiteral("Order"));
    EXPECT_EQ(doc.currentOrderNumber, QStringLiteral("2"));

    // A copy takes its pictures along under the new number.
    doc.orders.map.get("1")->designItems.add(test::designItem(1, QStringLiteral("BMP1-1")));
    // Creates BMP1-1.bmp in the folder, so the copy has a picture file to take along.
    test::writePicture(folder, QStringLiteral("BMP1-1"));
    // The copy becomes order 3: its design item's picture name is renumbered from BMP1-1 to
    // BMP3-1, the file is copied under that name, and the counter moves to 3.
    EXPECT_EQ(orders::copyOrderWithin(doc, QStringLiteral("1"), folder), QStringLiteral("3"));
    EXPECT_EQ(doc.currentOrderNumber, QStringLiteral("3"));
    EXPECT_EQ(doc.orders.counter, 3);
    EXPECT_EQ(doc.orders.map.get("3")->designItems.map.get("1")->pictureName, QStringLiteral("BMP3-1"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("BMP3-1.bmp")));

    // Marking order 1 sets its status to Order and makes it the current order again.
    orders::markAsOrder(doc, QStringLiteral("1"));
    EXPECT_EQ(doc.orders.map.get("1")->status, QStringLiteral("Order"));
    EXPECT_EQ(doc.currentOrderNumber, QStringLiteral("1"));

    // The merge list keeps the order of the selection, 3 before 1, not key order.
    orders::chooseMergeOrders(doc, {QStringLiteral("3"), QStringLiteral("1")});
    EXPECT_EQ(doc.mergeList, (QStringList{"3", "1"}));
    QStringList many;
    for (int i = 0; i < 150; ++i) many << QString::number(i + 1);
    // All 150 keys are kept as given, even though the document holds only three orders.
    orders::chooseMergeOrders(doc, many);
    EXPECT_EQ(doc.mergeList.size(), 150);  // working data grows with the selection

    // Deleting the current order leaves none; its pictures go, the counter stays.
    orders::deleteOrders(doc, {QStringLiteral("1")}, folder);
    EXPECT_TRUE(doc.currentOrderNumber.isEmpty());
    EXPECT_FALSE(doc.orders.map.contains("1"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("BMP1-1.bmp")));
    // BMP3-1 belongs to order 3, so it survives the deletion of order 1.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("BMP3-1.bmp")));
    EXPECT_EQ(doc.orders.counter, 3);
    // With the counter still at 3, the next number is 4; the freed number 1 is not used again.
    EXPECT_EQ(orders::nextOrderNumber(doc), QStringLiteral("4"));
}

TEST(OrderList, StatusesOfSentAndExportedOrders) {
    // Switching adds " - Switch" to a plain Quotation or Order, and leaves a status that already
    // carries a Switch or Archive suffix as it is.
    const std::pair<const char*, const char*> switched[] = {{"Quotation", "Quotation - Switch"},
                                                            {"Order", "Order - Switch"},
                                                            {"Quotation - Switch", "Quotation - Switch"},
                                                            {"Order - Archive", "Order - Archive"}};
    for (const auto& [from, to] : switched) EXPECT_EQ(orders::switchedStatus(QLatin1String(from)), QLatin1String(to));
    // Archiving adds " - Archive" in the same way and leaves a Switch status untouched.
    const std::pair<const char*, const char*> archived[] = {{"Quotation", "Quotation - Archive"},
                                                            {"Order", "Order - Archive"},
                                                            {"Order - Switch", "Order - Switch"}};
    for (const auto& [from, to] : archived) EXPECT_EQ(orders::archivedStatus(QLatin1String(from)), QLatin1String(to));
}

TEST(OrderList, FolderReferencesAreOneNameInsideArchive) {
    // Each of these names leaves the archive folder or is not one plain name (a parent or current
    // directory, either slash, a drive colon, or a tab), so each one must report a problem.
    for (const char* bad : {"../x", "a/b", "a\\b", "c:x", "..", ".", "x\ty"})
        EXPECT_FALSE(orders::OrderManagement::referenceProblem(QLatin1String(bad)).isEmpty()) << bad;
    // Spaces and digits are allowed, so an ordinary name gives an empty problem text.
    EXPECT_TRUE(orders::OrderManagement::referenceProblem(QStringLiteral("Smith 2024")).isEmpty());
}

TEST(OrderFileHeader, VersionAndLogonIdWithoutTheOrders) {
    QTemporaryDir tmp;
    COrderDoc doc;
    test::addOrder(doc, QStringLiteral("A"));
    doc.logonId = QStringLiteral("ann@pc1");
    const QString path = tmp.filePath(QStringLiteral("QELOrd.dat"));
    // The header is read from the saved file without loading the orders: it gives the version
    // constant, the last order number 1 from the single order, and the stored logon id.
    ASSERT_TRUE(test::saveOrderFile(doc, path));
    auto h = orders::readOrderFileHeader(path);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->version, kOrderFileVersion);
    EXPECT_EQ(h->lastOrderNumber, 1);
    EXPECT_EQ(h->logonId, QStringLiteral("ann@pc1"));
    // A missing file and a one-byte file both give no header rather than a partial one.
    EXPECT_FALSE(orders::readOrderFileHeader(tmp.filePath(QStringLiteral("missing.dat"))));
    test::writeAll(tmp.filePath(QStringLiteral("short.dat")), QByteArray("\x05", 1));
    EXPECT_FALSE(orders::readOrderFileHeader(tmp.filePath(QStringLiteral("short.dat"))));
}

}  // namespace
}  // namespace qel
