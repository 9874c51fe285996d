/*
 * Tests report parameters in an order record and the customer types listed from a system document.
 * A fresh order starts with parametersNotYetSet at 1. Text such as "-010" must be kept exactly,
 * leading zero included. customerTypesOf must return the types in the order they were added
 * (Trade, Retail, Builder), each with its piece adjustment.
 */
#include <gtest/gtest.h>

#include "data/OrderObject.h"
#include "data/ReportParameters.h"
#include "data/SystemDoc.h"

namespace qel {
namespace {

// The dialog's values go into the order record and come back unchanged;
// storing marks the parameters as set.
TEST(ReportParametersOfAnOrder, RoundTripThroughTheOrderRecord) {
    COrderObject order;
    ASSERT_EQ(order.parametersNotYetSet, 1);
    ReportParameters p;
    p.quarterCut = QStringLiteral("NO");
    p.lengthPriceAdjustment = QStringLiteral("-010");
    p.customerType = QStringLiteral("Trade");
    p.minimumPaintCharge = 55.5;
    p.quotationFiltering = 1;
    storeReportParameters(p, order);
    EXPECT_EQ(order.parametersNotYetSet, 0);
    EXPECT_EQ(order.lengthPriceAdjustment, QStringLiteral("-010"));
    EXPECT_EQ(storedReportParameters(order), p);
}

TEST(ReportParametersOfAnOrder, CustomerTypesInKeyOrder) {
    CSystemDoc sys;
    for (const char* name : {"Trade", "Retail", "Builder"}) {
        auto t = std::make_unique<CColourReportParamObject>();
        t->customerType = QString::fromLatin1(name);
        t->pieceAdjustment = QStringLiteral("+005");
        sys.customerTypes.add(std::move(t));
    }
    const auto types = customerTypesOf(sys.customerTypes);
    ASSERT_EQ(types.size(), 3);
    EXPECT_EQ(types[0].name, QStringLiteral("Trade"));
    EXPECT_EQ(types[2].name, QStringLiteral("Builder"));
    EXPECT_EQ(types[1].piece, QStringLiteral("+005"));
}

}  // namespace
}  // namespace qel
