/*
 * Implements the fixture writer's encodings. toCp1252 turns UTF-8 into Windows-1252 bytes through
 * nextCodePoint and a table for the bytes 0x80 to 0x9F. Encoder writes numbers little-endian,
 * texts with a 1-, 3- or 7-byte length prefix, counts, class-tagged records and string-keyed maps.
 * Class tags and objects share one running index, so all records of a file must go through one
 * Encoder in file order. Maps reorder their entries with keyBucket and storedOrder to match the
 * stored map's bucket order.
 */
#include "support/FixtureEncoder.h"

#include <cstring>
#include <stdexcept>

namespace qel::fixture {
namespace {

// Code points of the bytes 0x80 to 0x9F of Windows-1252 (0 where unused).
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A lead byte of 0xF0 or more takes 3 continuation bytes, 0xE0 or more takes 2, and any other byte
// of 0x80 or more takes 1. The mask keeps 5, 4 or 3 payload bits. For example C3 A9 gives 0xC3 &
// 0x1F = 3, then (3 << 6) | 0x29 = 0xE9. Reading stops at the end of the text.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    char32_t c = b & (0x3F >> extra);
    while (extra-- > 0 && i < s.size()) c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return c;
}

}  // namespace

std::string toCp1252(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, i);
        char b = '?';
        // Code points 0x00 to 0x7F and 0xA0 to 0xFF equal their byte, e.g. 0xE9 gives byte 0xE9.
        // Others are looked up in kHigh, whose zero entries never match because 0 takes the first
        // branch. A code point not found becomes '?'.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<char>(c);
        } else {
            for (int k = 0; k < 32; ++k)
                if (kHigh[k] == c) b = static_cast<char>(0x80 + k);
        }
        out.push_back(b);
    }
    return out;
}

std::uint32_t keyBucket(std::string_view key) {
    std::uint32_t h = 0;
    // Each byte passes through signed char, so bytes of 0x80 or more add a negative value, e.g.
    // 0xE9 adds -23, and h wraps modulo 2^32. For example "1" gives 49 % 17 = 15 and "3" gives 51
    // % 17 = 0.
    for (char b : key) h = h * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(b)));
    return h % 17u;
}

void Encoder::f64(double v) {
    std::uint64_t bits;
    // Copies the bit pattern; le writes the low byte first whatever the host's byte order.
    std::memcpy(&bits, &v, sizeof bits);
    le(bits, 8);
}

void Encoder::lengthPrefix(std::size_t n) {
    // For example 300 gives FF 2C 01 and 70000 gives FF FF FF 70 11 01 00.
    if (n < 255) {
        u8(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        u8(0xFF);
        u16(static_cast<std::uint16_t>(n));
    } else {
        u8(0xFF);
        u16(0xFFFF);
        le(n, 4);
    }
}

void Encoder::str(std::string_view utf8) {
    // The prefix counts Windows-1252 bytes, not UTF-8 bytes: a text holding only é has prefix 1,
    // though it is two bytes of UTF-8.
    const std::string b = toCp1252(utf8);
    lengthPrefix(b.size());
    m_out += b;
}

void Encoder::count(std::uint32_t n) {
    // 0xFFFF itself already takes the escaped form.
    if (n < 0xFFFF) {
        u16(static_cast<std::uint16_t>(n));
    } else {
        u16(0xFFFF);
        le(n, 4);
    }
}

void Encoder::object(const std::string& className, const Fields& fields) {
    auto it = m_classIndex.find(className);
    // On first use the record gets the 0xFFFF new-class tag, schema 1, the name's length and the
    // name, and the class takes the next index. Later uses write 0x8000 | index. From index 0x7FFF
    // on, a reference is the word 0x7FFF followed by the 32-bit index with its high bit set.
    if (it == m_classIndex.end()) {
        u16(0xFFFF);
        u16(1);
        u16(static_cast<std::uint16_t>(className.size()));
        m_out += className;
        m_classIndex[className] = m_nextIndex++;
    } else if (it->second < 0x7FFF) {
        u16(static_cast<std::uint16_t>(0x8000 | it->second));
    } else {
        u16(0x7FFF);
        le(0x80000000u | it->second, 4);
    }
    // In a fresh Encoder the first object of a new class gives the class index 1 and the object
    // index 2, so the next new class gets 3.
    ++m_nextIndex;  // the object takes an index too
    // Empty Fields write the tag alone.
    if (fields) fields(*this);
}

template <class T>
std::vector<std::size_t> Encoder::storedOrder(const std::vector<T>& entries,
                                              const std::function<std::string(const T&)>& keyOf) {
    // Goes bucket 0 to 16, and within a bucket from the last inserted entry back. For example keys
    // "1" and "3" are written "3" (bucket 0) and then "1" (bucket 15).
    std::vector<std::size_t> order;
    for (std::uint32_t bucket = 0; bucket < 17; ++bucket)
        for (std::size_t i = entries.size(); i-- > 0;)
            if (keyBucket(toCp1252(keyOf(entries[i]))) == bucket) order.push_back(i);
    return order;
}

void Encoder::map(const std::vector<Entry>& entries) {
    count(static_cast<std::uint32_t>(entries.size()));
    // The count is the number of entries, not the highest key.
    for (std::size_t i : storedOrder<Entry>(entries, [](const Entry& e) { return e.key; })) {
        str(entries[i].key);
        object(entries[i].className, entries[i].fields);
    }
}

void Encoder::textMap(const std::vector<std::pair<std::string, std::string>>& entries) {
    using Pair = std::pair<std::string, std::string>;
    count(static_cast<std::uint32_t>(entries.size()));
    for (std::size_t i : storedOrder<Pair>(entries, [](const Pair& p) { return p.first; })) {
        str(entries[i].first);
        str(entries[i].second);
    }
}

}  // namespace qel::fixture
