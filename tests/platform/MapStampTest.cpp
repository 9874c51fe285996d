#include <gtest/gtest.h>

#include "platform/RecordMap.h"

namespace qel {
namespace {

// Every change of keys or values moves the stamp; reading never does; a
// map that took another's contents never shows a stamp either had before.
TEST(MapStamp, MovesOnEveryChangeOnly) {
    TextMap m;
    std::uint64_t seen = m.changeStamp();
    auto changed = [&] {
        const bool moved = m.changeStamp() != seen;
        seen = m.changeStamp();
        return moved;
    };
    m.set("1", "a");
    EXPECT_TRUE(changed());
    (void)m.find("1");
    (void)m.contains("2");
    (void)m.keys();
    EXPECT_FALSE(changed());
    m.set("1", "b");  // replaced value
    EXPECT_TRUE(changed());
    EXPECT_FALSE(m.remove("9"));
    EXPECT_FALSE(changed());
    EXPECT_TRUE(m.remove("1"));
    EXPECT_TRUE(changed());
    m.touch();
    EXPECT_TRUE(changed());
    m.clear();
    EXPECT_TRUE(changed());

    TextMap other;
    other.set("x", "y");
    const std::uint64_t otherBefore = other.changeStamp();
    m = std::move(other);
    EXPECT_TRUE(changed());
    EXPECT_NE(m.changeStamp(), otherBefore);
    EXPECT_NE(other.changeStamp(), otherBefore);
    EXPECT_TRUE(other.isEmpty());

    TextMap copy = m;
    EXPECT_NE(copy.changeStamp(), m.changeStamp());
    TextMap moved = std::move(copy);
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_NE(moved.changeStamp(), copy.changeStamp());
}

}  // namespace
}  // namespace qel
