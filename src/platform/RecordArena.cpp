#include "platform/RecordArena.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(QEL_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace qel {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// In front of every allocation: the arena it came from, or null for the
// heap; under the address sanitizer also the size asked for.
constexpr std::size_t kTag = 16;
constexpr std::size_t round16(std::size_t n) { return (n + 15) & ~std::size_t(15); }

// The address sanitizer sees the arena's blocks as one heap allocation
// each, so the arena tells it itself what is off limits: a block's room
// until it is handed out, a record's tag in front of it and a red zone
// behind it (a write past the end lands there), and a record once deleted.
#if defined(QEL_ADDRESS_SANITIZER)
constexpr bool kPoisoned = true;
// Behind a record of so many bytes: as wide as the sanitizer's own red
// zone of a heap object of that size (a write well past a large record
// must not land unseen in the next one), and never under 32.
constexpr std::size_t redZone(std::size_t bytes) {
    constexpr struct {
        std::size_t upTo, zone;
    } zones[] = {{128 - 32, 32},          {512 - 64, 64},           {4096 - 128, 128},
                 {(1 << 14) - 256, 256}, {(1 << 15) - 512, 512}, {(1 << 16) - 1024, 1024}};
    for (const auto& z : zones)
        if (bytes <= z.upTo) return z.zone;
    return 2048;
}
static_assert(redZone(3168) == 128);
void poison(const void* p, std::size_t n) { ASAN_POISON_MEMORY_REGION(p, n); }
void unpoison(const void* p, std::size_t n) { ASAN_UNPOISON_MEMORY_REGION(p, n); }
bool poisoned(const void* p) { return __asan_address_is_poisoned(p) != 0; }
#else
constexpr bool kPoisoned = false;
constexpr std::size_t redZone(std::size_t) { return 0; }
void poison(const void*, std::size_t) {}
void unpoison(const void*, std::size_t) {}
bool poisoned(const void*) { return false; }
#endif

struct Tag {
    RecordArena* arena;
    std::size_t bytes;
};
static_assert(sizeof(Tag) <= kTag);

// Blocks grow from the first to the largest; an allocation larger than a
// quarter of the largest gets a block of its own.
constexpr std::size_t kFirstBlock = std::size_t(256) << 10;
constexpr std::size_t kLargestBlock = std::size_t(4) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

thread_local RecordArena* t_current = nullptr;

}  // namespace

struct RecordArena::Block {
    Block* next;
    std::size_t size;  // the whole block, this header included
};

namespace {
constexpr std::size_t kBlockHeader = round16(sizeof(void*) * 2);

// A block straight from the system. Where the blocks are large, the system
// may back them with large pages: one fault for what would be hundreds.
// The sanitizers' leak check looks for pointers only in heap memory, so
// there the blocks come from the heap.
void* systemBlock(std::size_t size) {
#if defined(__linux__)
    if (!kSanitized) {
        const bool huge = size % kHugePage == 0;
        const std::size_t mapped = huge ? size + kHugePage : size;
        void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        if (!huge) return p;
        // Large pages need their alignment: the mapping is trimmed to it.
        char* start = static_cast<char*>(p);
        char* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) &
                                                ~(std::uintptr_t(kHugePage) - 1));
        if (aligned > start) ::munmap(start, static_cast<std::size_t>(aligned - start));
        if (char* end = start + mapped; end > aligned + size) ::munmap(aligned + size, static_cast<std::size_t>(end - aligned - size));
        ::madvise(aligned, size, MADV_HUGEPAGE);
        return aligned;
    }
#endif
    return ::operator new(size, std::align_val_t(16));
}

void freeSystemBlock(void* p, std::size_t size) noexcept {
#if defined(__linux__)
    if (!kSanitized) {
        ::munmap(p, size);
        return;
    }
#endif
    (void)size;
    ::operator delete(p, std::align_val_t(16));
}
}  // namespace

RecordArena* RecordArena::create() {
    auto* a = new RecordArena();
    a->m_blockSize = kFirstBlock;
    return a;
}

RecordArena::~RecordArena() {
    for (Block* b = m_blocks; b;) {
        Block* next = b->next;
        freeSystemBlock(b, b->size);
        b = next;
    }
}

void RecordArena::retain() noexcept { m_holds.fetch_add(1, std::memory_order_relaxed); }

void RecordArena::release() noexcept {
    if (m_holds.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void* RecordArena::take(std::size_t bytes) {
    if (static_cast<std::size_t>(m_end - m_next) < bytes) {
        if (bytes > kLargestBlock / 4) {
            // A block of its own, behind the newest so that the newest keeps
            // its free room.
            const std::size_t size = kBlockHeader + bytes;
            auto* b = static_cast<Block*>(systemBlock(size));
            b->size = size;
            poison(reinterpret_cast<char*>(b) + kBlockHeader, bytes);
            if (m_blocks) {
                b->next = m_blocks->next;
                m_blocks->next = b;
            } else {
                b->next = nullptr;
                m_blocks = b;
            }
            return reinterpret_cast<char*>(b) + kBlockHeader;
        }
        const std::size_t size = m_blockSize;
        m_blockSize = std::min(m_blockSize * 2, kLargestBlock);
        auto* b = static_cast<Block*>(systemBlock(size));
        b->size = size;
        poison(reinterpret_cast<char*>(b) + kBlockHeader, size - kBlockHeader);
        b->next = m_blocks;
        m_blocks = b;
        m_next = reinterpret_cast<char*>(b) + kBlockHeader;
        m_end = reinterpret_cast<char*>(b) + size;
    }
    char* p = m_next;
    m_next += bytes;
    return p;
}

void* recordAllocate(std::size_t bytes) {
    RecordArena* arena = t_current;
    char* base;
    if (arena) {
        base = static_cast<char*>(arena->take(kTag + round16(bytes) + redZone(bytes)));
        arena->retain();
        unpoison(base, kTag);
    } else {
        base = static_cast<char*>(::operator new(kTag + round16(bytes)));  // aligned to 16 already
    }
    auto* tag = reinterpret_cast<Tag*>(base);
    tag->arena = arena;
    if constexpr (kPoisoned) {
        tag->bytes = bytes;
        if (arena) {
            poison(base, kTag);
            unpoison(base + kTag, bytes);
        }
    }
    return base + kTag;
}

void recordRelease(void* p) noexcept {
    if (!p) return;
    char* base = static_cast<char*>(p) - kTag;
    // Under the sanitizer an arena record's tag is always off limits, a
    // heap record's never. A record deleted twice is reported here, at the
    // second delete: a heap one by the read of its freed tag below, an
    // arena one by the read of its poisoned first byte; letting either
    // through would give the arena's hold away twice.
    if (poisoned(base)) {
        if (poisoned(p)) {
            std::fputs("A record is deleted twice.\n", stderr);
            (void)*static_cast<volatile const char*>(p);
        }
        unpoison(base, kTag);
    }
    const Tag* tag = reinterpret_cast<const Tag*>(base);
    if (RecordArena* arena = tag->arena) {
        if constexpr (kPoisoned) poison(base, kTag + round16(tag->bytes));
        arena->release();
    } else {
        ::operator delete(base);
    }
}

ArenaScope::ArenaScope(RecordArena* arena) : m_previous(t_current) { t_current = arena; }

ArenaScope::~ArenaScope() { t_current = m_previous; }

}  // namespace qel
