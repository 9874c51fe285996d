#include <gtest/gtest.h>

#include <algorithm>

#include "data/DialogRules.h"
#include "data/SystemDoc.h"

namespace qel {
namespace {

// Twelve rows of each list: from ten keys on, the stored map's buckets
// hold chains, so the order the records are stored in shows in the bytes.
std::vector<CustomerTypeRow> customerTypes() {
    std::vector<CustomerTypeRow> rows;
    for (int i = 1; i <= 12; ++i)
        rows.push_back({QStringLiteral("Type %1").arg(i), i % 2 ? QStringLiteral("YES") : QStringLiteral("NO"),
                        QStringLiteral("+%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("-005"),
                        QStringLiteral("+000"), QStringLiteral("+%1").arg(20 - i, 3, 10, QLatin1Char('0'))});
    return rows;
}

std::vector<BalanceRuleRow> balanceRules() {
    std::vector<BalanceRuleRow> rows;
    for (int i = 1; i <= 12; ++i)
        rows.push_back({QStringLiteral("Rule %1").arg((i + 1) / 2), QStringLiteral("B%1 - Balance").arg(i),
                        100.0 * i + 0.005, 2000.0 + i, 1.0 / i, 2.675 * i});
    return rows;
}

// OK stores the rows as the records "1" to "n" with the counter n, whatever
// was there; the file written holds them whole, read back they are the
// same rows, and stored and written again the same bytes.
TEST(DialogRules, RowsStoredAsRecordsOneToNReadBackByteForByte) {
    CSystemDoc doc;
    doc.customerTypes.counter = 40;  // a high counter and an old record from earlier edits
    doc.customerTypes.map.insert(QStringLiteral("7"), std::make_unique<CColourReportParamObject>());
    storeCustomerTypes(customerTypes(), doc.customerTypes);
    storeBalanceRules(balanceRules(), doc.balanceRules);
    std::vector<QString> oneToTwelve;
    for (int i = 1; i <= 12; ++i) oneToTwelve.push_back(QString::number(i));
    for (const ObjectMap* map : {static_cast<const ObjectMap*>(&doc.customerTypes.map),
                                 static_cast<const ObjectMap*>(&doc.balanceRules.map)}) {
        std::vector<QString> keys = map->keys();
        std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        EXPECT_EQ(keys, oneToTwelve);
    }
    EXPECT_EQ(doc.customerTypes.counter, 12);
    EXPECT_EQ(doc.balanceRules.counter, 12);

    const std::string bytes = doc.toBytes();
    CSystemDoc back;
    back.fromBytes(bytes.data(), bytes.size());
    EXPECT_EQ(customerTypeRows(back.customerTypes), customerTypes());
    EXPECT_EQ(balanceRuleRows(back.balanceRules), balanceRules());
    storeCustomerTypes(customerTypeRows(back.customerTypes), back.customerTypes);
    storeBalanceRules(balanceRuleRows(back.balanceRules), back.balanceRules);
    EXPECT_TRUE(back.toBytes() == bytes);
}

}  // namespace
}  // namespace qel
