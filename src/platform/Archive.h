#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FileVersions.h"
#include "platform/NumberKind.h"
#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {

// A file that cannot be read: truncated, malformed, an unknown class, a bad
// object index. Reading stops; nothing of the file on disk is changed.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file newer than this program: reading stops at its version.
class NewerFileError : public ArchiveError {
public:
    explicit NewerFileError(const NewerFile& f) : ArchiveError(f.message().toStdString()), file(f) {}
    NewerFile file;
};

// One field description serves both directions (and the JSON dump): every
// record's serialize() calls these in store order. Names label the fields
// for the dump only; the binary form has no names.
class CArchive {
public:
    virtual ~CArchive() = default;

    bool isStoring() const { return m_storing; }
    bool isLoading() const { return !m_storing; }

    // A gated field: always written; read only when the stored version passes.
    // A writer of an older layout leaves out what that version did not have.
    bool gate(bool readCondition) const { return (m_storing && !m_olderLayout) || readCondition; }
    bool writesOlderLayout() const { return m_olderLayout; }
    // A walk that stores nowhere and only looks at the numbers: serialize()
    // leaves the record exactly as it is (no stamping, no completing).
    bool inspects() const { return m_inspects; }

    // The read context: the versions of the file kinds this archive's
    // records belong to. A reader starts at the current versions; a
    // document's header sets its own kind, its opener the others.
    const FileVersions& versions() const { return m_versions; }
    void setVersions(const FileVersions& v) { m_versions = v; }

    // Every stored number comes with its kind (platform/NumberKind.h): what
    // the number checks judge it by.
    void i32(const char* name, std::int32_t& v, NumberKind kind) {
        m_kind = kind;
        i32(name, v);
    }
    void u16(const char* name, std::uint16_t& v, NumberKind kind) {
        m_kind = kind;
        u16(name, v);
    }
    void u8(const char* name, std::uint8_t& v, NumberKind kind) {
        m_kind = kind;
        u8(name, v);
    }
    void f64(const char* name, double& v, NumberKind kind) {
        m_kind = kind;
        f64(name, v);
    }
    void i32s(const char* name, std::int32_t* v, std::size_t n, NumberKind kind) {
        m_kind = kind;
        i32s(name, v, n);
    }
    void f64s(const char* name, double* v, std::size_t n, NumberKind kind) {
        m_kind = kind;
        f64s(name, v, n);
    }
    virtual void str(const char* name, QString& v) = 0;
    virtual void raw(const char* name, void* data, std::size_t size) = 0;
    // The framework's element count: u16, or 0xFFFF and a u32.
    virtual void count(const char* name, std::uint32_t& n) = 0;
    virtual void map(const char* name, ObjectMap& m) = 0;
    // A list whose lines keep something other than a count of pieces in
    // their `quantity` (the order's own in-length lines keep a length):
    // the lines declare that field with lineQuantity().
    void map(const char* name, ObjectMap& m, NumberKind lineQuantity) {
        const NumberKind outer = m_lineQuantity;
        m_lineQuantity = lineQuantity;
        try {
            map(name, m);
        } catch (...) {
            m_lineQuantity = outer;
            throw;
        }
        m_lineQuantity = outer;
    }
    NumberKind lineQuantity() const { return m_lineQuantity; }
    virtual void map(const char* name, TextMap& m) = 0;
    // One tagged object (may be null).
    virtual void object(const char* name, std::unique_ptr<CObject>& obj) = 0;
    // n bytes of a fixed region that hold nothing: written as zeros, passed
    // over when read (whatever they hold).
    virtual void zeros(const char* name, std::size_t n);
    // Reading: the next n bytes where they already stand, valid until the
    // next read, the position moved past them; null when this archive cannot
    // (the caller then reads them with raw() or i32s()).
    virtual const char* inPlace(const char* name, std::size_t n) {
        (void)name;
        (void)n;
        return nullptr;
    }
    // Reading: how many of the n bytes at `bytes` (just given by inPlace)
    // there are up to and including the last one that is not zero.
    virtual std::size_t contentLength(const char* bytes, std::size_t n) const;

    // A stored 32-bit BOOL or int flag as bool.
    void boolean(const char* name, bool& v) {
        std::int32_t i = v ? 1 : 0;
        i32(name, i, NumberKind::Choice);
        v = i != 0;
    }
    // An int that older files stored and newer ones store as a double.
    void f64OrOldI32(const char* name, double& v, bool storedAsInt, NumberKind kind) {
        m_kind = kind;
        if (storedAsInt && isLoading()) {
            std::int32_t i = 0;
            i32(name, i);
            v = i;
        } else if (storedAsInt && m_olderLayout) {
            // Truncated toward zero, as the old program held it.
            std::int32_t i = v > -2147483649.0 && v < 2147483648.0 ? static_cast<std::int32_t>(v) : 0;
            i32(name, i);
        } else {
            f64(name, v);
        }
    }

protected:
    explicit CArchive(bool storing) : m_storing(storing) {}

    // The fields themselves, called through the forms above (a record's
    // serialize() cannot store a number without its kind).
    virtual void i32(const char* name, std::int32_t& v) = 0;
    virtual void u32(const char* name, std::uint32_t& v) = 0;
    virtual void u16(const char* name, std::uint16_t& v) = 0;
    virtual void u8(const char* name, std::uint8_t& v) = 0;
    virtual void f64(const char* name, double& v) = 0;
    virtual void i32s(const char* name, std::int32_t* v, std::size_t n) = 0;
    virtual void f64s(const char* name, double* v, std::size_t n) = 0;
    // The kind of the number being passed.
    NumberKind declaredKind() const { return m_kind; }
    // A walk of lines taken out of their list: what their quantity is there.
    void setLineQuantity(NumberKind kind) { m_lineQuantity = kind; }

    bool m_olderLayout = false;
    bool m_inspects = false;

private:
    NumberKind m_kind = NumberKind::None;
    NumberKind m_lineQuantity = NumberKind::Pieces;
    bool m_storing;
    FileVersions m_versions;
};

// Other versions for the records read or written within a scope; the
// archive's own come back on leaving it, also when reading fails.
class ScopedVersions {
public:
    ScopedVersions(CArchive& ar, const FileVersions& v) : m_ar(ar), m_saved(ar.versions()) { ar.setVersions(v); }
    ~ScopedVersions() { m_ar.setVersions(m_saved); }
    ScopedVersions(const ScopedVersions&) = delete;
    ScopedVersions& operator=(const ScopedVersions&) = delete;

private:
    CArchive& m_ar;
    FileVersions m_saved;
};

// Writes the binary form into memory; the caller writes the bytes to disk.
class ArchiveWriter final : public CArchive {
public:
    ArchiveWriter();
    // Writes the layout of files of these versions instead of the current
    // one: gated fields whose gate fails are left out and fields old files
    // held as ints are written as ints. Tests make old files with it.
    void writeOlderLayout(const FileVersions& of) {
        m_olderLayout = true;
        setVersions(of);
    }
    void i32(const char*, std::int32_t& v) override { putLE(v); }
    void u32(const char*, std::uint32_t& v) override { putLE(v); }
    void u16(const char*, std::uint16_t& v) override { putLE(v); }
    void u8(const char*, std::uint8_t& v) override { m_buf.push_back(static_cast<char>(v)); }
    void f64(const char*, double& v) override;
    void str(const char*, QString& v) override;
    void raw(const char*, void* data, std::size_t size) override;
    void i32s(const char*, std::int32_t* v, std::size_t n) override;
    void f64s(const char*, double* v, std::size_t n) override;
    void count(const char*, std::uint32_t& n) override;
    void map(const char*, ObjectMap& m) override;
    void map(const char*, TextMap& m) override;
    void object(const char*, std::unique_ptr<CObject>& obj) override;
    void zeros(const char*, std::size_t n) override {
        flushIfFull();
        m_buf.append(n, '\0');
    }

    // const conveniences for writers that hold values
    void writeStr(const QString& s);
    void writeCount(std::uint32_t n);
    void writeObject(const CObject* obj);

    const std::string& bytes() const { return m_buf; }
    std::string takeBytes() { return std::move(m_buf); }

    // Streams to a sink instead of collecting the whole file in memory:
    // whenever a chunk's worth is buffered it goes out. finish() sends the
    // rest; false when the sink refused any part.
    using Sink = std::function<bool(const char* data, std::size_t size)>;
    void setSink(Sink sink, std::size_t chunk = std::size_t(8) << 20) {
        m_sink = std::move(sink);
        m_chunk = chunk;
    }
    bool finish() {
        flush();
        return !m_sinkFailed;
    }

private:
    template <class T>
    void putLE(T v) {
        static_assert(std::is_integral_v<T>);
        char b[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
        m_buf.append(b, sizeof(T));
    }
    void writeClass(const char* name);
    // Called only between whole fields, never inside one.
    void flushIfFull() {
        if (m_sink && m_buf.size() >= m_chunk) flush();
    }
    void flush();

    std::string m_buf;
    Sink m_sink;
    std::size_t m_chunk = 0;
    bool m_sinkFailed = false;
    std::uint32_t m_mapCount = 1;  // index 0 is the null object
    QHash<QByteArray, std::uint32_t> m_classIndex;
    QHash<const void*, std::uint32_t> m_objectIndex;
};

// Reads the binary form from memory, or from a file as a stream through one
// reused buffer. Every count and length is checked against the bytes that
// remain (the file's size is known) before anything is allocated.
class ArchiveReader final : public CArchive {
public:
    ArchiveReader(const char* data, std::size_t size);
    explicit ArchiveReader(const std::string& data) : ArchiveReader(data.data(), data.size()) {}
    // Fills up to n bytes at dst from the file at `offset`; returns how
    // many, 0 at the end, negative on a read error. Large files are read
    // ahead by more than one thread at once, each at its own offsets.
    using Source = std::function<std::int64_t(char* dst, std::size_t n, std::uint64_t offset)>;
    static constexpr std::size_t kDefaultChunk = std::size_t(1) << 20;
    // Reads `size` bytes from source, chunk bytes at a time, ahead on
    // `readers` threads (0: as many as suit this machine).
    ArchiveReader(Source source, std::size_t size, std::size_t chunk = kDefaultChunk, std::size_t readers = 0);
    ~ArchiveReader() override;
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    void i32(const char*, std::int32_t& v) override { v = static_cast<std::int32_t>(getLE<std::uint32_t>()); }
    void u32(const char*, std::uint32_t& v) override { v = getLE<std::uint32_t>(); }
    void u16(const char*, std::uint16_t& v) override { v = getLE<std::uint16_t>(); }
    void u8(const char*, std::uint8_t& v) override { v = getLE<std::uint8_t>(); }
    void f64(const char*, double& v) override;
    void str(const char*, QString& v) override;
    void raw(const char*, void* data, std::size_t size) override;
    void i32s(const char*, std::int32_t* v, std::size_t n) override;
    void f64s(const char*, double* v, std::size_t n) override;
    void count(const char*, std::uint32_t& n) override;
    void map(const char*, ObjectMap& m) override;
    void map(const char*, TextMap& m) override;
    void object(const char*, std::unique_ptr<CObject>& obj) override;
    void zeros(const char*, std::size_t n) override { skip(n); }
    const char* inPlace(const char*, std::size_t n) override;
    // Pages the read-ahead found all zero are passed over unread.
    std::size_t contentLength(const char* bytes, std::size_t n) const override;

    QString readStr();
    std::uint32_t readCount();
    std::int32_t readI32() { return static_cast<std::int32_t>(getLE<std::uint32_t>()); }
    std::uint16_t readU16() { return getLE<std::uint16_t>(); }
    double readF64();
    // Reads one tagged object. This system never stores one record twice,
    // so a reference back to an object already read is refused as malformed
    // rather than shared between two owners.
    std::unique_ptr<CObject> readObject();

    std::size_t position() const { return m_base + m_at; }
    std::size_t remaining() const { return m_size - position(); }
    bool atEnd() const { return position() >= m_size; }
    void skip(std::size_t n);

    [[noreturn]] void fail(const std::string& what) const;

private:
    // Makes the next n bytes stand in the window, or refuses the file.
    void need(std::size_t n) {
        if (remaining() < n) fail("the file ends too early");
        if (m_len - m_at < n) refill(n);
    }
    void refill(std::size_t n);
    void refillAhead(std::size_t n);
    void fillFromSource(char* dst, std::size_t n);
    const char* here() const { return m_window + m_at; }
    template <class T>
    T getLE() {
        need(sizeof(T));
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_window[m_at + i])) << (8 * i);
        m_at += sizeof(T);
        return static_cast<T>(v);
    }
    std::size_t readLength();
    QString readWide();

    // The window: m_len bytes at m_window that stand at file offset m_base;
    // m_at is the reading position in it. From memory the window is all of
    // it; from a source it lives in m_buffer.
    const char* m_window;
    std::size_t m_len;
    std::size_t m_base = 0;
    std::size_t m_at = 0;
    std::size_t m_size;
    Source m_source;
    std::uint64_t m_sourceAt = 0;  // where this thread's next read starts
    std::size_t m_chunk = 0;
    // Uninitialised, and kept per thread from one streamed read to the
    // next: fresh memory is what costs.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    // A file larger than one chunk is read ahead on worker threads while
    // the records are built; stopped before any failure is reported.
    class ReadAhead;
    std::unique_ptr<ReadAhead> m_ahead;
    struct AheadBlock;
    AheadBlock* m_block = nullptr;  // the block the window stands in
    class TextCache;
    static constexpr std::size_t kTextCacheFrom = std::size_t(1) << 20;
    std::unique_ptr<TextCache> m_texts;
    // Load table: index -> 1 + the class's place in m_classes, or 0 for an
    // object. Index 0 is the null object.
    std::vector<std::uint32_t> m_loaded;
    std::vector<ClassRegistry::Factory> m_classes;
};

}  // namespace qel
