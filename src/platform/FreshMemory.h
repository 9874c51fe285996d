#pragma once
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace qel {

// Memory the program has not touched yet costs a page fault per 4 KB page
// on first use, and a virtual machine adds an exit of its own to each. Where
// it is known beforehand, it is faulted in and touched at once, or by
// another thread ahead of the one that needs it.

// A buffer straight from the system, page-aligned, outside the heap: a
// long-lived block there would keep the heap below it from shrinking.
class PageBuffer {
public:
    PageBuffer() = default;
    explicit PageBuffer(std::size_t size);
    ~PageBuffer();
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    // Faults in n bytes of it from `at` at once, so that the reads that
    // fill them first do not fault page by page.
    void prefault(std::size_t at, std::size_t n) const;

private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
};

// While a large file loads, the records built from it take fresh heap
// memory page after page. For as long as this lives, the main heap grows in
// larger steps (a thirty-second of the file, up to 16 MB) and helper
// threads fault each step in ahead of the records. What a step leaves over
// stays with the heap.
class HeapPrefault {
public:
    explicit HeapPrefault(std::size_t fileSize);
    ~HeapPrefault();
    HeapPrefault(const HeapPrefault&) = delete;
    HeapPrefault& operator=(const HeapPrefault&) = delete;

private:
    void run();
    std::atomic<bool> m_done{false};
    std::atomic<char*> m_next{nullptr};  // the lowest page no helper has taken
    std::vector<std::thread> m_helpers;
};

}  // namespace qel
