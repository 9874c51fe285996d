#pragma once
#include <atomic>
#include <cstddef>

namespace qel {

// The memory of the records a document reads from its file (and of their
// maps' blocks): taken from large blocks one after another instead of one
// heap allocation each, and given back whole when the last of them goes.
// Records made at any other time come from the heap; which of the two a
// record came from is noted just in front of it, so whoever deletes it
// never needs to know. Under the address sanitizer the arena marks what is
// not a live record (free room, the notes, red zones behind records,
// deleted records) as off limits, so that a fault in a record read from a
// file is reported as one on the heap is.
class RecordArena {
public:
    // A new arena, held once by the caller.
    static RecordArena* create();
    void retain() noexcept;
    // Gives up one hold; the last one frees every block.
    void release() noexcept;

    // Memory for bytes (aligned to 16) from the arena current on this
    // thread, else from the heap; freed by recordRelease alone.
    friend void* recordAllocate(std::size_t bytes);
    friend void recordRelease(void* p) noexcept;

private:
    RecordArena() = default;
    ~RecordArena();
    void* take(std::size_t bytes);

    struct Block;
    Block* m_blocks = nullptr;  // the newest first
    char* m_next = nullptr;     // free room of the newest block
    char* m_end = nullptr;
    std::size_t m_blockSize;
    // The owner's hold plus one per live allocation. Atomic: a record may
    // be deleted on another thread than the one that read it.
    std::atomic<std::size_t> m_holds{1};
};

void* recordAllocate(std::size_t bytes);
void recordRelease(void* p) noexcept;

// An owner's hold on an arena (a document's on the arena of its last read).
class ArenaHold {
public:
    ArenaHold() = default;
    ~ArenaHold() { reset(); }
    ArenaHold(const ArenaHold&) = delete;
    ArenaHold& operator=(const ArenaHold&) = delete;
    // Holds a new arena; the one held before goes once its records have gone.
    RecordArena* renew() {
        reset();
        m_arena = RecordArena::create();
        return m_arena;
    }
    void reset() noexcept {
        if (m_arena) m_arena->release();
        m_arena = nullptr;
    }

private:
    RecordArena* m_arena = nullptr;
};

// While it lives, records and maps made on this thread come from the arena.
class ArenaScope {
public:
    explicit ArenaScope(RecordArena* arena);
    ~ArenaScope();
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

private:
    RecordArena* m_previous;
};

}  // namespace qel
