/*
 * Provides the key hash that picks a map's bucket, the shared counter behind change stamps, and
 * the test for keys a numeric walk reaches.
 */
#include "platform/RecordMap.h"

#include "platform/Cp1252.h"

namespace qel {

std::uint32_t mapKeyHash(const QString& key) {
    std::uint32_t h = 0;
    bool ascii = true;
    for (QChar c : key) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        for (QChar c : key) h = h * 33u + static_cast<std::uint32_t>(static_cast<signed char>(c.unicode()));
        return h;
    }
    const QByteArray bytes = toCp1252(key);
    // Each byte counts as a signed char, so bytes above 0x7F add a negative amount; the key "AB"
    // hashes to 65*33+66 = 2211.
    for (char b : bytes) h = h * 33u + static_cast<std::uint32_t>(static_cast<signed char>(b));
    return h;
}

std::uint64_t nextMapStamp() noexcept {
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

long long walkKeyNumber(const QString& key) {
    // At most 18 digits keep n within long long; "01" or "a1" gives 0.
    if (key.isEmpty() || key.size() > 18 || key.front() == QLatin1Char('0')) return 0;
    long long n = 0;
    for (QChar c : key) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

}  // namespace qel
