/*
 * Owns a block taken straight from the system (mmap on Linux, new[] elsewhere) and can pre-fault a
 * range of it in one call. The buffer can only be moved, and it is freed with the call that
 * matches how it was taken.
 */
#include "platform/FreshMemory.h"

#include <cstdint>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qel {
namespace {
constexpr std::uintptr_t kPage = 4096;
#if defined(__linux__) && !defined(MADV_POPULATE_WRITE)
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older kernels refuse it
#endif
}  // namespace

PageBuffer::PageBuffer(std::size_t size) : m_size(size) {
    // A zero size leaves m_data null, and the destructor checks for that before it frees anything.
    if (!size) return;
#if defined(__linux__)
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    m_data = static_cast<char*>(p);
#else
    m_data = new char[size];
#endif
}

void PageBuffer::prefault(std::size_t at, std::size_t n) const {
#if defined(__linux__)
    // The start is rounded up to a page boundary: with the block at 0x10000 and at=100, begin is
    // 0x11000, so a partly covered first page faults normally.
    const auto begin = (reinterpret_cast<std::uintptr_t>(m_data + at) + kPage - 1) & ~(kPage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(m_data + at + n);
    if (end <= begin) return;
    // Where the kernel cannot, the pages fault one by one as before.
    ::madvise(reinterpret_cast<void*>(begin), (end - begin + kPage - 1) & ~(kPage - 1), MADV_POPULATE_WRITE);
#else
    (void)at;
    (void)n;
#endif
}

PageBuffer::~PageBuffer() {
    if (!m_data) return;
#if defined(__linux__)
    ::munmap(m_data, m_size);
#else
    delete[] m_data;
#endif
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
    if (this != &other) {
        // Moving the old contents into a local frees them when the local leaves scope, before this
        // object takes over the other's block.
        PageBuffer gone(std::move(*this));
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

}  // namespace qel
