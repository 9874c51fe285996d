/*
 * Checks the address text helpers and the list lookup against fixed inputs. ReplaceNewLine joins
 * only CR LF pairs with ", ". BreakAddressLines keeps up to three non-blank, trimmed lines.
 * CheckIfPresent gives the first row whose cell in the given column matches, or -1.
 */
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include "platform/TextUtils.h"

namespace qel {
namespace {

TEST(AddressText, ReplaceNewLine) {
    const std::pair<const char*, const char*> rows[] = {
        {"1 High St\r\nTown\r\nCounty", "1 High St, Town, County"},
        {"1 High St\nTown", "1 High St\nTown"},  // a lone line feed stays
        {"A\r\rB\r", "A\r\rB\r"},
        {"", ""},
    };
    for (const auto& [in, out] : rows) {
        QString text = in;
        // The text is changed in place, so the expectation compares the same variable.
        ReplaceNewLine(text);
        EXPECT_EQ(text, out) << in;
    }
}

TEST(AddressText, BreakAddressLines) {
    using Lines = std::array<QString, 3>;
    const std::pair<const char*, Lines> rows[] = {
        {"  1 High St \r\n\r\nTown\r\nCounty\r\nPostcode", {"1 High St", "Town", "County"}},
        {"One\n   \n\tTwo\t", {"One", "Two", ""}},
        {"", {"", "", ""}},
    };
    // Blank lines are skipped and "Postcode" is dropped as a fourth line; slots with no line come
    // back empty.
    for (const auto& [in, out] : rows) EXPECT_EQ(BreakAddressLines(in), out) << in;
}

TEST(ListRows, CheckIfPresent) {
    QStandardItemModel list(3, 2);
    const char* cells[3][2] = {{"P70", "Outer"}, {"P60", "Vent"}, {"P70", "Bead"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) list.setItem(r, c, new QStandardItem(cells[r][c]));
    EXPECT_EQ(CheckIfPresent("P70", list, 0), 0);  // the first such row
    EXPECT_EQ(CheckIfPresent("Bead", list, 1), 2);
    // A match must be exact in case and whole cell, so "p70" and "P7" miss; column 5 lies past the
    // model's two.
    EXPECT_EQ(CheckIfPresent("p70", list, 0), -1);
    EXPECT_EQ(CheckIfPresent("P7", list, 0), -1);
    EXPECT_EQ(CheckIfPresent("P70", list, 5), -1);
}

}  // namespace
}  // namespace qel
