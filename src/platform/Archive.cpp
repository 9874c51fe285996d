#include "platform/Archive.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

#include "platform/Cp1252.h"
#include "platform/FreshMemory.h"
#include "platform/ZeroScan.h"

namespace qel {
namespace {
constexpr std::uint16_t kNullTag = 0;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
constexpr std::uint32_t kMaxIndex = 0x3FFFFFFEu;

static_assert(std::endian::native == std::endian::little, "bulk array I/O assumes a little-endian host");
}  // namespace

void CArchive::zeros(const char* name, std::size_t n) {
    static const char kZero[4096] = {};
    char sink[4096];
    while (n) {
        const std::size_t chunk = n < sizeof kZero ? n : sizeof kZero;
        if (isStoring())
            raw(name, const_cast<char*>(kZero), chunk);
        else
            raw(name, sink, chunk);
        n -= chunk;
    }
}

std::size_t CArchive::contentLength(const char* bytes, std::size_t n) const { return contentLengthOf(bytes, n); }

// ---------------------------------------------------------------- writer

ArchiveWriter::ArchiveWriter() : CArchive(true) { m_buf.reserve(1 << 16); }

void ArchiveWriter::flush() {
    if (!m_sink || m_buf.empty()) return;
    if (!m_sinkFailed && !m_sink(m_buf.data(), m_buf.size())) m_sinkFailed = true;
    m_buf.clear();
}

void ArchiveWriter::f64(const char*, double& v) { putLE(std::bit_cast<std::uint64_t>(v)); }

namespace {
std::size_t putStrLength(std::string& buf, std::size_t n) {
    char b[7];
    std::size_t len;
    if (n < 255) {
        b[0] = static_cast<char>(n);
        len = 1;
    } else if (n < 0xFFFE) {
        b[0] = '\xff';
        b[1] = static_cast<char>(n & 0xFF);
        b[2] = static_cast<char>(n >> 8);
        len = 3;
    } else {
        b[0] = b[1] = b[2] = '\xff';
        for (int i = 0; i < 4; ++i) b[3 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
        len = 7;
    }
    buf.append(b, len);
    return len;
}
}  // namespace

void ArchiveWriter::writeStr(const QString& s) {
    flushIfFull();
    // The stored length counts 8-bit characters. It equals the QString's
    // length unless a surrogate pair was folded into one '?'; then the
    // prefix is put right afterwards.
    const std::size_t start = m_buf.size();
    const std::size_t guess = static_cast<std::size_t>(s.size());
    const std::size_t prefix = putStrLength(m_buf, guess);
    const std::size_t n = appendCp1252(m_buf, s);
    if (n != guess) {
        std::string body = m_buf.substr(start + prefix);
        m_buf.resize(start);
        putStrLength(m_buf, n);
        m_buf.append(body);
    }
}

void ArchiveWriter::str(const char*, QString& v) { writeStr(v); }

void ArchiveWriter::raw(const char*, void* data, std::size_t size) {
    flushIfFull();
    m_buf.append(static_cast<const char*>(data), size);
}

void ArchiveWriter::i32s(const char*, std::int32_t* v, std::size_t n) {
    flushIfFull();
    m_buf.append(reinterpret_cast<const char*>(v), n * sizeof(std::int32_t));
}

void ArchiveWriter::f64s(const char*, double* v, std::size_t n) {
    flushIfFull();
    m_buf.append(reinterpret_cast<const char*>(v), n * sizeof(double));
}

void ArchiveWriter::writeCount(std::uint32_t n) {
    if (n < 0xFFFF) {
        putLE(static_cast<std::uint16_t>(n));
    } else {
        putLE(static_cast<std::uint16_t>(0xFFFF));
        putLE(n);
    }
}

void ArchiveWriter::count(const char*, std::uint32_t& n) { writeCount(n); }

void ArchiveWriter::writeClass(const char* name) {
    const QByteArray key(name);
    auto it = m_classIndex.constFind(key);
    if (it != m_classIndex.constEnd()) {
        const std::uint32_t idx = *it;
        if (idx < kBigObjectTag) {
            putLE(static_cast<std::uint16_t>(kClassTag | idx));
        } else {
            putLE(kBigObjectTag);
            putLE(kBigClassTag | idx);
        }
        return;
    }
    putLE(kNewClassTag);
    putLE(static_cast<std::uint16_t>(1));  // schema
    putLE(static_cast<std::uint16_t>(key.size()));
    m_buf.append(key.constData(), static_cast<std::size_t>(key.size()));
    m_classIndex.insert(key, m_mapCount++);
}

void ArchiveWriter::writeObject(const CObject* obj) {
    flushIfFull();
    if (!obj) {
        putLE(kNullTag);
        return;
    }
    auto it = m_objectIndex.constFind(obj);
    if (it != m_objectIndex.constEnd()) {
        const std::uint32_t idx = *it;
        if (idx < kBigObjectTag) {
            putLE(static_cast<std::uint16_t>(idx));
        } else {
            putLE(kBigObjectTag);
            putLE(idx);
        }
        return;
    }
    writeClass(obj->className());
    m_objectIndex.insert(obj, m_mapCount++);
    // Writing never changes a record; serialize() is shared with reading.
    const_cast<CObject*>(obj)->serialize(*this);
}

void ArchiveWriter::object(const char*, std::unique_ptr<CObject>& obj) { writeObject(obj.get()); }

namespace {

// A map's entries in the order a file keeps them: bucket by bucket, each
// chain from its tail (oldest) to its head. A reader puts each key it reads
// at the head of its chain, so what is read back is the map in its own
// order, and the same content always gives the same bytes. (The original
// program wrote each chain from its head: every read and save turned the
// chains round.)
template <class V>
std::vector<std::pair<const QString*, V*>> asStored(HashOrderMap<V>& m) {
    std::vector<std::pair<const QString*, V*>> out;
    out.reserve(m.size());
    m.forEach([&](const QString& key, V& value) { out.emplace_back(&key, &value); });
    // forEach walks bucket after bucket, each chain from its head.
    for (auto run = out.begin(); run != out.end();) {
        const std::uint32_t bucket = mapKeyHash(*run->first) % kMapBuckets;
        auto end = std::find_if(run, out.end(),
                                [&](const auto& e) { return mapKeyHash(*e.first) % kMapBuckets != bucket; });
        std::reverse(run, end);
        run = end;
    }
    return out;
}

}  // namespace

void ArchiveWriter::map(const char*, ObjectMap& m) {
    writeCount(static_cast<std::uint32_t>(m.size()));
    for (const auto& [key, rec] : asStored(m)) {
        writeStr(*key);
        writeObject(rec->get());
    }
}

void ArchiveWriter::map(const char*, TextMap& m) {
    writeCount(static_cast<std::uint32_t>(m.size()));
    for (const auto& [key, value] : asStored(m)) {
        writeStr(*key);
        writeStr(*value);
    }
}

// ---------------------------------------------------------------- reader

// Reads the file ahead on worker threads into a ring of blocks, so that
// reading and building the records run side by side; each reader has two
// blocks of its own, in turn, and reads them at their place in the file.
// In front of each block's data is room for the bytes the parser still
// needs from the block before, so a field that spans two blocks stays in
// one piece without copying the blocks themselves.
// The readers also note, per page of each block, where its bytes that are
// not zero begin and end, a piece at a time while the bytes are still in
// their cache: most of a design item is empty fixed regions, whose content
// the parser then finds from the notes without reading their bytes.
struct ArchiveReader::AheadBlock {
    static constexpr std::size_t kPage = 4096;
    static constexpr std::size_t kHeadroom = std::size_t(256) << 10;
    static constexpr std::size_t kHeadPages = kHeadroom / kPage;
    // The bytes that are not zero lie within [first, end) of the page.
    struct Span {
        std::uint16_t first, end;
    };
    static constexpr Span kZero{0xFFFF, 0};
    static constexpr Span kUnknown{0, 0xFFFF};
    char* data = nullptr;     // the headroom, then up to a chunk
    std::size_t len = 0;      // bytes read after the headroom
    std::atomic<std::size_t> seq{0};  // which block of the file it holds, or is to hold next
    std::atomic<bool> full{false};    // read and not yet given back
    std::int64_t status = 1;  // how the read stopped short: -1 an error, 0 the end
    // Per page from the start of the headroom. Headroom pages take the
    // notes of the block the kept bytes came from.
    std::vector<Span> pages;

    const char* start() const { return data + kHeadroom; }
    // Notes the pages of n bytes read at `from` (a whole number of pages in).
    void notePages(std::size_t from, std::size_t n) {
        const char* p = start();
        for (std::size_t at = from; at < from + n; at += kPage) {
            const std::size_t size = std::min(kPage, from + n - at);
            const std::size_t first = firstNonZeroOf(p + at, size);
            pages[kHeadPages + at / kPage] =
                first == size ? kZero
                              : Span{static_cast<std::uint16_t>(first),
                                     static_cast<std::uint16_t>(first + contentLengthOf(p + at + first, size - first))};
        }
    }
    // The last `keep` bytes of the window were copied in front of the data:
    // their pages take the notes they had in `from` (the block they stood
    // in, if any), whose page grid is the same when its length is whole pages.
    void carryNotes(const AheadBlock* from, std::size_t keep) {
        const std::size_t count = (keep + kPage - 1) / kPage;
        const bool aligned = from && from->len % kPage == 0;
        for (std::size_t i = 1; i <= count; ++i) {
            const std::size_t source = aligned ? kHeadPages + from->len / kPage : 0;
            pages[kHeadPages - i] = source >= i ? from->pages[source - i] : kUnknown;
        }
    }
};

namespace {

// The cores this process may run on (a process limited to a few cores by
// its affinity sees all the machine's in hardware_concurrency).
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

class ArchiveReader::ReadAhead {
public:
    static constexpr std::size_t kHeadroom = AheadBlock::kHeadroom;
    // Read and noted in one go: fits the core's own cache.
    static constexpr std::size_t kPiece = std::size_t(256) << 10;
    using Block = AheadBlock;

    // One reader keeps pace with the parser only on a slow disk; from the
    // page cache a second one halves the wait, when it has a core of its own.
    static std::size_t readers() { return usableCores() > 2 ? 2 : 1; }
    static std::size_t bytesFor(std::size_t chunk, std::size_t readers) { return 2 * readers * (kHeadroom + chunk); }

    ReadAhead(Source& source, std::size_t size, std::size_t chunk, std::size_t readers, const PageBuffer& memory)
        : m_source(source), m_memory(memory), m_size(size), m_chunk(chunk), m_readers(readers), m_blocks(2 * readers),
          m_count((size + chunk - 1) / chunk) {
        for (std::size_t i = 0; i < m_blocks.size(); ++i) {
            Block& b = m_blocks[i];
            b.data = memory.data() + i * (kHeadroom + chunk);
            b.seq = i;
            b.pages.assign(AheadBlock::kHeadPages + chunk / AheadBlock::kPage + 1, AheadBlock::kUnknown);
        }
        m_workers.reserve(readers);
        for (std::size_t w = 0; w < readers; ++w) m_workers.emplace_back([this, w] { run(w); });
    }
    ~ReadAhead() { stop(); }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next block in file order, once it is read; it stays the caller's
    // until release().
    Block& take() {
        Block& b = m_blocks[m_next % m_blocks.size()];
        await([&] { return b.full && b.seq == m_next; });
        ++m_next;
        return b;
    }
    void release(Block& b) {
        publish([&] {
            b.full = false;
            b.seq += m_blocks.size();
        });
    }
    // Ends the readers; the source is not called again afterwards.
    void stop() {
        publish([&] { m_stop = true; });
        for (std::thread& t : m_workers)
            if (t.joinable()) t.join();
    }

private:
    // A block changes hands every megabyte: a short wait is spun out
    // rather than slept, a sleep and a wake-up costing more than the wait.
    static constexpr auto kSpin = std::chrono::microseconds(50);

    template <class Ready>
    void await(Ready ready) {
        const auto until = std::chrono::steady_clock::now() + kSpin;
        for (unsigned i = 1; !ready(); ++i) {
            if (i % 64 == 0 && std::chrono::steady_clock::now() > until) {
                std::unique_lock lock(m_mutex);
                ++m_sleepers;
                m_changed.wait(lock, ready);
                --m_sleepers;
                return;
            }
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    }
    // Makes a change under the lock, so that a waiter going to sleep sees
    // it or is woken by it.
    template <class Change>
    void publish(Change change) {
        bool sleepers = false;
        {
            std::lock_guard lock(m_mutex);
            change();
            sleepers = m_sleepers > 0;
        }
        if (sleepers) m_changed.notify_all();
    }

    // Reader w reads the blocks w, w + readers, ...; block k stands in
    // slot k mod (2 * readers), so no two readers share a slot.
    void run(std::size_t w) {
        for (std::size_t seq = w; seq < m_count; seq += m_readers) {
            Block& b = m_blocks[seq % m_blocks.size()];
            await([&] { return m_stop || (!b.full && b.seq == seq); });
            if (m_stop) return;
            // A slot's first use: faulted in at once rather than page by
            // page as the read fills it (the pages stay for the next file).
            if (seq < m_blocks.size())
                m_memory.prefault(static_cast<std::size_t>(b.data - m_memory.data()), kHeadroom + m_chunk);
            const std::uint64_t offset = std::uint64_t(seq) * m_chunk;
            const std::size_t want = std::min<std::uint64_t>(m_chunk, m_size - offset);
            std::size_t got = 0;
            std::int64_t status = 1;
            while (got < want && status > 0) {
                const std::size_t piece = std::min(kPiece, want - got);
                std::size_t pieceGot = 0;
                while (pieceGot < piece) {
                    status = m_source(b.data + kHeadroom + got + pieceGot, piece - pieceGot, offset + got + pieceGot);
                    if (status <= 0) break;
                    pieceGot += static_cast<std::size_t>(status);
                }
                b.notePages(got, pieceGot);
                got += pieceGot;
            }
            b.len = got;
            b.status = got < want ? std::min<std::int64_t>(status, 0) : 1;
            publish([&] { b.full = true; });
            if (got < want) return;
        }
    }

    Source& m_source;
    const PageBuffer& m_memory;
    std::size_t m_size;
    std::size_t m_chunk;
    std::size_t m_readers;
    std::vector<Block> m_blocks;
    std::size_t m_count;  // blocks in the file
    std::size_t m_next = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_sleepers = 0;  // under m_mutex
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_workers;
};

// Short texts repeat all through a large file (keys "1", "2", ..., codes,
// categories, glass names): each distinct one is converted once and shared
// by every record that holds it, which costs no allocation. Sharing is
// invisible to readers (a text is copied when written to).
class ArchiveReader::TextCache {
public:
    static constexpr std::size_t kLongest = 40;
    QString get(std::string_view bytes) {
        Slot& s = m_slots[hash(bytes) & (kSlots - 1)];
        if (s.len == bytes.size() && std::memcmp(s.bytes, bytes.data(), bytes.size()) == 0) return s.text;
        s.text = fromCp1252(bytes);
        s.len = static_cast<std::uint8_t>(bytes.size());
        std::memcpy(s.bytes, bytes.data(), bytes.size());
        return s.text;
    }

private:
    static constexpr std::size_t kSlots = 2048;
    struct Slot {
        std::uint8_t len = 0xFF;
        char bytes[kLongest];
        QString text;
    };
    static std::uint32_t hash(std::string_view b) {
        std::uint32_t h = 2166136261u;
        for (char c : b) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h ^ (h >> 15);
    }
    std::unique_ptr<Slot[]> m_slots = std::make_unique<Slot[]>(kSlots);
};

ArchiveReader::ArchiveReader(const char* data, std::size_t size)
    : CArchive(false), m_window(data), m_len(size), m_size(size) {
    m_loaded.push_back(0);  // index 0: null
}

namespace {
constexpr std::size_t kReadAheadFrom = 4096;

// The buffers the last streamed read of this thread left behind.
struct SpareBuffer {
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
};
thread_local SpareBuffer t_spare;
// The read-ahead blocks: faulted in once, outside the heap.
thread_local PageBuffer t_spareAhead;
}  // namespace

ArchiveReader::ArchiveReader(Source source, std::size_t size, std::size_t chunk, std::size_t readers)
    : CArchive(false), m_window(nullptr), m_len(0), m_size(size), m_source(std::move(source)),
      m_chunk(chunk ? chunk : kDefaultChunk) {
    m_loaded.push_back(0);
    if (m_source && t_spare.data) {
        m_buffer = std::move(t_spare.data);
        m_capacity = std::exchange(t_spare.capacity, 0);
    }
    // Tiny chunks (tests of the chunk edges) stay on this thread: a hand-over
    // per few bytes would cost more than it saves.
    if (m_source && m_size > m_chunk && m_chunk >= kReadAheadFrom) {
        if (!readers) readers = ReadAhead::readers();
        const std::size_t bytes = ReadAhead::bytesFor(m_chunk, readers);
        if (t_spareAhead.size() < bytes) {
            t_spareAhead = PageBuffer();  // the old one goes first
            t_spareAhead = PageBuffer(bytes);
        }
        m_ahead = std::make_unique<ReadAhead>(m_source, m_size, m_chunk, readers, t_spareAhead);
    }
}

ArchiveReader::~ArchiveReader() {
    m_ahead.reset();
    // Only a buffer of the usual size is kept; one grown for a huge item goes.
    if (m_buffer && !t_spare.data && m_capacity <= kDefaultChunk) {
        t_spare.data = std::move(m_buffer);
        t_spare.capacity = m_capacity;
    }
}

void ArchiveReader::fail(const std::string& what) const {
    // The worker stops first: whoever reports the failure may look at the
    // file's own error state.
    if (m_ahead) m_ahead->stop();
    throw ArchiveError(what + " (at byte " + std::to_string(position()) + ")");
}

void ArchiveReader::fillFromSource(char* dst, std::size_t n) {
    while (n) {
        const std::int64_t got = m_source(dst, n, m_sourceAt);
        if (got < 0) fail("the file cannot be read");
        if (got == 0) fail("the file ends too early");
        dst += got;
        n -= static_cast<std::size_t>(got);
        m_sourceAt += static_cast<std::uint64_t>(got);
    }
}

// Keeps what is left of the window, then reads on to a chunk (or to n
// bytes, when one item is longer) or to the end of the file. Only called
// when the file still holds n bytes.
void ArchiveReader::refill(std::size_t n) {
    if (!m_source) fail("the file ends too early");
    if (m_ahead) return refillAhead(n);
    const std::size_t keep = m_len - m_at;
    const std::size_t want = std::min(std::max(n, m_chunk), m_size - position());
    if (m_capacity < want) {
        std::unique_ptr<char[]> bigger(new char[want]);
        if (keep) std::memcpy(bigger.get(), here(), keep);
        m_buffer = std::move(bigger);
        m_capacity = want;
    } else if (keep) {
        std::memmove(m_buffer.get(), here(), keep);
    }
    m_base += m_at;
    m_at = 0;
    m_window = m_buffer.get();
    m_len = keep;
    fillFromSource(m_buffer.get() + keep, want - keep);
    m_len = want;
}

// The same from the blocks read ahead: what is left of the window goes in
// front of the next block, or, when more than that is needed at once, the
// blocks are gathered into the buffer.
void ArchiveReader::refillAhead(std::size_t n) {
    const auto takeBlock = [this]() -> ReadAhead::Block& {
        ReadAhead::Block& b = m_ahead->take();
        if (b.status < 0) fail("the file cannot be read");
        if (b.status == 0) fail("the file ends too early");
        return b;
    };
    std::size_t keep = m_len - m_at;
    if (keep <= ReadAhead::kHeadroom && n <= keep + m_chunk) {
        ReadAhead::Block& b = takeBlock();
        char* start = b.data + ReadAhead::kHeadroom - keep;
        if (keep) std::memcpy(start, here(), keep);
        b.carryNotes(m_block, keep);
        if (m_block) m_ahead->release(*m_block);
        m_block = &b;
        m_base += m_at;
        m_at = 0;
        m_window = start;
        m_len = keep + b.len;
        if (m_len >= n) return;
    }
    // Gathered: the n bytes and the rest of the last block they reach into.
    keep = m_len - m_at;
    const std::size_t want = n + m_chunk;
    std::unique_ptr<char[]> gathered(new char[want]);
    if (keep) std::memcpy(gathered.get(), here(), keep);
    if (m_block) m_ahead->release(*m_block);
    m_block = nullptr;
    std::size_t len = keep;
    while (len < n) {
        ReadAhead::Block& b = takeBlock();
        std::memcpy(gathered.get() + len, b.data + ReadAhead::kHeadroom, b.len);
        len += b.len;
        m_ahead->release(b);
    }
    m_buffer = std::move(gathered);
    m_capacity = want;
    m_base += m_at;
    m_at = 0;
    m_window = m_buffer.get();
    m_len = len;
}

void ArchiveReader::skip(std::size_t n) {
    if (remaining() < n) fail("the file ends too early");
    while (n) {
        if (m_at == m_len) refill(std::min(n, m_chunk));
        const std::size_t step = std::min(n, m_len - m_at);
        m_at += step;
        n -= step;
    }
}

const char* ArchiveReader::inPlace(const char*, std::size_t n) {
    need(n);
    const char* p = here();
    m_at += n;
    return p;
}

std::size_t ArchiveReader::contentLength(const char* bytes, std::size_t n) const {
    if (!m_block) return contentLengthOf(bytes, n);
    // From the end back, page by page, from the readers' notes; bytes are
    // looked at only where a page's content straddles the region's end.
    // The window lies within the block's memory, headroom included, and
    // every page of it has its note.
    constexpr std::size_t kPage = AheadBlock::kPage;
    const char* origin = m_block->data;
    std::size_t end = n;
    while (end) {
        const std::size_t page = static_cast<std::size_t>(bytes + end - 1 - origin) / kPage;
        const char* pageStart = origin + page * kPage;
        const std::size_t from = pageStart > bytes ? static_cast<std::size_t>(pageStart - bytes) : 0;
        // The region's part of this page, as offsets in the page.
        const auto lo = static_cast<std::size_t>(bytes + from - pageStart);
        const auto hi = static_cast<std::size_t>(bytes + end - pageStart);
        const AheadBlock::Span span = m_block->pages[page];
        if (span.first < hi && span.end > lo) {
            if (span.end <= hi) return static_cast<std::size_t>(pageStart + span.end - bytes);
            const std::size_t found = contentLengthOf(bytes + from, end - from);
            if (found) return from + found;
        }
        end = from;
    }
    return 0;
}

double ArchiveReader::readF64() { return std::bit_cast<double>(getLE<std::uint64_t>()); }

void ArchiveReader::f64(const char*, double& v) { v = readF64(); }

std::size_t ArchiveReader::readLength() {
    const std::uint8_t b = getLE<std::uint8_t>();
    if (b < 0xFF) return b;
    const std::uint16_t w = getLE<std::uint16_t>();
    if (w == 0xFFFE) return static_cast<std::size_t>(-1);  // wide string follows
    if (w < 0xFFFF) return w;
    const std::uint32_t d = getLE<std::uint32_t>();
    if (d < 0xFFFFFFFFu) return d;
    const std::uint64_t q = getLE<std::uint64_t>();
    if (q > m_size) fail("a text is longer than the file");
    return static_cast<std::size_t>(q);
}

QString ArchiveReader::readWide() {
    const std::size_t n = readLength();
    if (n == static_cast<std::size_t>(-1)) fail("a text has two wide-character markers");
    if (n > remaining() / 2) fail("the file ends too early");
    QString s(static_cast<qsizetype>(n), Qt::Uninitialized);
    for (std::size_t i = 0; i < n; ++i) s[static_cast<qsizetype>(i)] = QChar(getLE<std::uint16_t>());
    return s;
}

QString ArchiveReader::readStr() {
    const std::size_t n = readLength();
    if (n == static_cast<std::size_t>(-1)) return readWide();
    need(n);
    const std::string_view bytes(here(), n);
    m_at += n;
    if (n == 0 || n > TextCache::kLongest) return fromCp1252(bytes);
    if (!m_texts) {
        // Not worth its room in a small file.
        if (m_size < kTextCacheFrom) return fromCp1252(bytes);
        m_texts = std::make_unique<TextCache>();
    }
    return m_texts->get(bytes);
}

void ArchiveReader::str(const char*, QString& v) { v = readStr(); }

void ArchiveReader::raw(const char*, void* data, std::size_t size) {
    if (remaining() < size) fail("the file ends too early");
    char* out = static_cast<char*>(data);
    const std::size_t first = std::min(size, m_len - m_at);
    if (first) std::memcpy(out, here(), first);
    m_at += first;
    std::size_t rest = size - first;
    if (!rest) return;
    if (rest >= m_chunk && !m_ahead) {
        // Large blocks go straight where they belong, not through the buffer.
        m_base += m_len;
        m_at = m_len = 0;
        fillFromSource(out + first, rest);
        m_base += rest;
        return;
    }
    while (rest) {
        need(std::min(rest, m_chunk));
        const std::size_t step = std::min(rest, m_len - m_at);
        std::memcpy(out + size - rest, here(), step);
        m_at += step;
        rest -= step;
    }
}

void ArchiveReader::i32s(const char* name, std::int32_t* v, std::size_t n) {
    if (n > remaining() / sizeof(std::int32_t)) fail("the file ends too early");
    raw(name, v, n * sizeof(std::int32_t));
}

void ArchiveReader::f64s(const char* name, double* v, std::size_t n) {
    if (n > remaining() / sizeof(double)) fail("the file ends too early");
    raw(name, v, n * sizeof(double));
}

std::uint32_t ArchiveReader::readCount() {
    const std::uint16_t w = getLE<std::uint16_t>();
    if (w != 0xFFFF) return w;
    const std::uint32_t d = getLE<std::uint32_t>();
    if (d == 0xFFFFFFFFu) fail("an element count is too large");
    return d;
}

void ArchiveReader::count(const char*, std::uint32_t& n) { n = readCount(); }

std::unique_ptr<CObject> ArchiveReader::readObject() {
    const std::uint16_t tag = getLE<std::uint16_t>();
    std::uint32_t obTag;
    if (tag == kBigObjectTag)
        obTag = getLE<std::uint32_t>();
    else
        obTag = (static_cast<std::uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag);

    if (!(obTag & kBigClassTag)) {
        if (obTag == 0) return nullptr;
        if (obTag >= m_loaded.size()) fail("an object reference points nowhere");
        fail("a record is stored twice in one file");
    }

    const ClassRegistry::Factory* make;
    if (tag == kNewClassTag) {
        const std::uint16_t schema = getLE<std::uint16_t>();
        const std::uint16_t len = getLE<std::uint16_t>();
        need(len);
        QByteArray className(here(), len);
        m_at += len;
        ClassRegistry::Factory factory = ClassRegistry::factory(className);
        if (!factory) fail("unknown record class \"" + className.toStdString() + "\"");
        if (schema != 1) fail("record class \"" + className.toStdString() + "\" has an unknown schema");
        if (m_loaded.size() > kMaxIndex) fail("too many objects");
        m_classes.push_back(std::move(factory));
        m_loaded.push_back(static_cast<std::uint32_t>(m_classes.size()));
        make = &m_classes.back();
    } else {
        const std::uint32_t idx = obTag & ~kBigClassTag;
        if (idx == 0 || idx >= m_loaded.size() || m_loaded[idx] == 0) fail("a class reference points nowhere");
        make = &m_classes[m_loaded[idx] - 1];
    }

    std::unique_ptr<CObject> obj = (*make)();
    if (m_loaded.size() > kMaxIndex) fail("too many objects");
    m_loaded.push_back(0);  // the object's own index
    obj->serialize(*this);
    return obj;
}

void ArchiveReader::object(const char*, std::unique_ptr<CObject>& obj) { obj = readObject(); }

void ArchiveReader::map(const char*, ObjectMap& m) {
    std::uint32_t n = readCount();
    // Each element takes at least three bytes, so a count the file cannot
    // hold is refused before any work is done.
    if (n > remaining() / 3) fail("an element count is larger than the file");
    m.reserve(n);
    while (n--) {
        QString key = readStr();
        std::unique_ptr<CObject> rec = readObject();
        if (!rec) fail("a list holds an empty record");
        if (!m.accepts(*rec))
            fail(std::string("a record of class \"") + rec->className() + "\" stands in the wrong list");
        m.set(key, std::move(rec));
    }
}

void ArchiveReader::map(const char*, TextMap& m) {
    std::uint32_t n = readCount();
    if (n > remaining() / 2) fail("an element count is larger than the file");
    m.reserve(n);
    while (n--) {
        QString key = readStr();
        QString value = readStr();
        m.set(key, std::move(value));
    }
}

}  // namespace qel
