/*
 * Checks that Problems keeps each key once, in the order it was first added, and refuses both
 * empty text and a repeated key even when the text differs. It also checks that showProblems puts
 * every text in one message box, and returns false and shows nothing when there are none.
 */
#include <gtest/gtest.h>

#include "platform/Problems.h"
#include "support/Seams.h"

namespace qel {
namespace {

TEST(Problems, EachKeyOnceInTheOrderMet) {
    Problems p;
    EXPECT_TRUE(p.add("Material AL1 not found"));
    EXPECT_TRUE(p.add("Piece found in Length : HD1 : Handle", "piece HD1"));
    // Without a second argument the text serves as the key, so repeating the same text is refused.
    EXPECT_FALSE(p.add("Material AL1 not found"));
    // A key that another key begins with, or that begins another, is its own.
    EXPECT_TRUE(p.add("Piece found in Length : HD : Hook", "piece HD"));
    EXPECT_TRUE(p.add("Piece found in Length : HD12 : Hasp", "piece HD12"));
    // Same key, other text (another colour's description): refused.
    EXPECT_FALSE(p.add("Piece found in Length : HD1 : Handle Brown", "piece HD1"));
    EXPECT_TRUE(p.add("material al1 not found"));  // keys are case-sensitive
    EXPECT_FALSE(p.add(QString()));
    EXPECT_EQ(p.texts(), (QStringList{"Material AL1 not found", "Piece found in Length : HD1 : Handle",
                                      "Piece found in Length : HD : Hook", "Piece found in Length : HD12 : Hasp",
                                      "material al1 not found"}));
    EXPECT_EQ(p.text(), p.texts().join('\n'));
    EXPECT_TRUE(p.contains("piece HD"));
    // contains matches a whole key only: "piece H" begins "piece HD" but is not found.
    EXPECT_FALSE(p.contains("piece H"));
    p.clear();
    EXPECT_TRUE(p.isEmpty());
    // clear forgets the keys as well as the texts.
    EXPECT_TRUE(p.add("Material AL1 not found"));
}

TEST(Problems, ShownInOneBoxAtTheEnd) {
    test::ScriptedMessages boxes;
    Problems p;
    EXPECT_FALSE(showProblems(p));
    EXPECT_TRUE(boxes.shown.isEmpty());
    p.add("one");
    p.add("two");
    EXPECT_TRUE(showProblems(p));
    EXPECT_EQ(boxes.shown, QStringList{"one\ntwo"});
}

}  // namespace
}  // namespace qel
