#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/FreshMemory.h"
#include "platform/ZeroScan.h"

namespace qel {
namespace {

std::size_t lastNonZeroPlusOne(const char* p, std::size_t n) {
    while (n && p[n - 1] == 0) --n;
    return n;
}

std::size_t firstNonZero(const char* p, std::size_t n) {
    std::size_t i = 0;
    while (i < n && p[i] == 0) ++i;
    return i;
}

// The vector scans against the obvious loop: every length up to a few
// vector steps, at every alignment, with one non-zero byte anywhere (and
// none, or two), so that the wide steps, the word steps and the byte tail
// all meet the bytes that matter.
TEST(ZeroScan, AgreesWithTheObviousLoopAtEveryLengthAndAlignment) {
    std::vector<char> buf(600 + 64, '\0');
    for (std::size_t align = 0; align < 64; align += 7) {
        char* base = buf.data() + align;
        for (std::size_t n = 0; n <= 600; n += (n < 300 ? 1 : 13)) {
            for (std::size_t hit = 0; hit <= n; hit += (n < 40 ? 1 : 1 + n / 17)) {
                for (const std::size_t second : {hit, n - hit / 2}) {
                    std::memset(buf.data(), 0, buf.size());
                    if (hit < n) base[hit] = static_cast<char>(0x80);
                    if (second < n) base[second] = 1;
                    ASSERT_EQ(firstNonZeroOf(base, n), firstNonZero(base, n)) << align << " " << n << " " << hit;
                    ASSERT_EQ(contentLengthOf(base, n), lastNonZeroPlusOne(base, n)) << align << " " << n << " " << hit;
                }
            }
        }
    }
}

TEST(ZeroScan, LongRegionsFindTheirLastByte) {
    std::vector<char> region(std::size_t(1) << 20, '\0');
    EXPECT_EQ(firstNonZeroOf(region.data(), region.size()), region.size());
    EXPECT_EQ(contentLengthOf(region.data(), region.size()), 0u);
    for (const std::size_t at : {std::size_t(0), std::size_t(4095), std::size_t(4096), region.size() / 2 + 3,
                                 region.size() - 1}) {
        region[at] = 1;
        EXPECT_EQ(firstNonZeroOf(region.data(), region.size()), at);
        EXPECT_EQ(contentLengthOf(region.data(), region.size()), at + 1);
        region[at] = 0;
    }
}

// A buffer from the system starts zeroed and keeps what is written to it
// when its pages are faulted in afterwards.
TEST(PageBuffers, PrefaultKeepsWhatTheyHold) {
    PageBuffer b(std::size_t(3) << 20);
    ASSERT_NE(b.data(), nullptr);
    EXPECT_EQ(firstNonZeroOf(b.data(), b.size()), b.size());
    for (std::size_t i = 0; i < b.size(); i += 1000) b.data()[i] = static_cast<char>(i % 251 + 1);
    b.prefault(5, b.size() - 5);
    for (std::size_t i = 0; i < b.size(); i += 1000) ASSERT_EQ(b.data()[i], static_cast<char>(i % 251 + 1)) << i;
    PageBuffer moved = std::move(b);
    EXPECT_EQ(b.data(), nullptr);
    EXPECT_EQ(moved.data()[1000], static_cast<char>(1000 % 251 + 1));
}

}  // namespace
}  // namespace qel
