#pragma once
#include <cstddef>

namespace qel {

// Memory the program has not touched yet costs a page fault per 4 KB page
// on first use, and a virtual machine adds an exit of its own to each. The
// reader's blocks, known beforehand and used again and again, are faulted
// in at once.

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

}  // namespace qel
