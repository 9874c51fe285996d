#pragma once
// A small writer of the binary data-file format, written from the format
// description alone and sharing nothing with the program's own archive, so
// that files made with it check the program's reader and writer from the
// outside. Standard C++ only on purpose: no header of the program here.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qel::fixture {

// Windows-1252 bytes of a UTF-8 text (characters outside the code page
// become '?').
std::string toCp1252(std::string_view utf8);

// The bucket (of 17) that a stored map puts a key in: hash h*33+b over the
// key's 8-bit bytes taken as signed.
std::uint32_t keyBucket(std::string_view cp1252Key);

class Encoder {
public:
    using Fields = std::function<void(Encoder&)>;

    void i32(std::int32_t v) { le(static_cast<std::uint32_t>(v), 4); }
    void u16(std::uint16_t v) { le(v, 2); }
    void u8(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void f64(double v);
    // 8-bit text with its 1, 3 or 7 byte length prefix; given as UTF-8.
    void str(std::string_view utf8);
    void raw(const void* data, std::size_t n) { m_out.append(static_cast<const char*>(data), n); }
    void zeros(std::size_t n) { m_out.append(n, '\0'); }
    void i32s(const std::vector<std::int32_t>& v) {
        for (std::int32_t x : v) i32(x);
    }
    // Element count: a 16-bit word, or 0xFFFF and a 32-bit count.
    void count(std::uint32_t n);

    // One tagged record: a new-class tag, schema 1 and the class name the
    // first time a class appears in the file, a class reference later.
    void object(const std::string& className, const Fields& fields);
    // The null object.
    void null() { u16(0); }

    struct Entry {
        std::string key;  // UTF-8
        std::string className;
        Fields fields;
    };
    // A string-keyed map of records, given in insertion order and written in
    // the stored map's internal order (bucket by bucket, the latest inserted
    // key of a bucket first).
    void map(const std::vector<Entry>& entries);
    // A text-to-text map, likewise.
    void textMap(const std::vector<std::pair<std::string, std::string>>& entries);

    const std::string& bytes() const { return m_out; }
    std::size_t size() const { return m_out.size(); }

private:
    void le(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) m_out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void lengthPrefix(std::size_t n);
    template <class T>
    static std::vector<std::size_t> storedOrder(const std::vector<T>& entries,
                                                const std::function<std::string(const T&)>& keyOf);

    std::string m_out;
    std::map<std::string, std::uint32_t> m_classIndex;
    std::uint32_t m_nextIndex = 1;  // 0 is the null object
};

}  // namespace qel::fixture
