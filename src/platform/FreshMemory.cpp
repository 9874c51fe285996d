#include "platform/FreshMemory.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qel {
namespace {
constexpr std::uintptr_t kPage = 4096;
#if defined(__linux__) && !defined(MADV_POPULATE_WRITE)
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older kernels refuse it
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // the sanitizers' allocators keep no brk heap
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

#if defined(__GLIBC__) && defined(__linux__)
char* currentBreak() { return reinterpret_cast<char*>(::syscall(SYS_brk, 0)); }

// How far the heap grows in one step while a large file loads, and what it
// keeps otherwise (the allocator's own default).
constexpr std::size_t kLargestTopPad = std::size_t(16) << 20;
constexpr std::size_t kPadPart = 32;
constexpr std::size_t kUsualTopPad = std::size_t(128) << 10;
constexpr int kMmapThreshold = 32 << 20;
constexpr int kTrimThreshold = 64 << 20;
// What one helper takes at a time.
constexpr std::size_t kStep = std::size_t(256) << 10;
#endif

// Faults in the whole pages of n bytes at p, keeping what they hold; false
// where any of them is not mapped (or the system cannot).
bool populate(void* p, std::size_t n) {
#if defined(__linux__)
    return ::madvise(p, n, MADV_POPULATE_WRITE) == 0;
#else
    (void)p;
    (void)n;
    return false;
#endif
}

#if defined(__GLIBC__) && defined(__linux__)
// Touches each page, which a virtual machine may still want once per page
// after the kernel faulted it in. Adding zero atomically never changes a
// byte another thread is writing.
void touch(void* p, std::size_t n) {
    char* bytes = static_cast<char*>(p);
    for (std::size_t at = 0; at < n; at += kPage)
        std::atomic_ref<char>(bytes[at]).fetch_add(0, std::memory_order_relaxed);
}
#endif
}  // namespace

PageBuffer::PageBuffer(std::size_t size) : m_size(size) {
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
    const auto begin = (reinterpret_cast<std::uintptr_t>(m_data + at) + kPage - 1) & ~(kPage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(m_data + at + n);
    if (end <= begin) return;
    populate(reinterpret_cast<void*>(begin), (end - begin + kPage - 1) & ~(kPage - 1));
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
        PageBuffer gone(std::move(*this));
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

#if defined(__GLIBC__) && defined(__linux__)
namespace {
// The allocator's settings are the process's: while any large load runs,
// its step and no shrinking hold; the last one to end restores them.
std::mutex g_settingsMutex;
int g_loadsRunning = 0;
}  // namespace
#endif

HeapPrefault::HeapPrefault([[maybe_unused]] std::size_t fileSize) {
#if defined(__GLIBC__) && defined(__linux__)
    if (kSanitized) return;
    {
        std::lock_guard lock(g_settingsMutex);
        // Setting the top pad ends the allocator's own tuning of its mmap
        // and trim thresholds, so both are set to where that tuning leads
        // when large blocks come and go.
        ::mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
        ::mallopt(M_TOP_PAD,
                  static_cast<int>(std::clamp<std::size_t>(fileSize / kPadPart, kUsualTopPad, kLargestTopPad)));
        // The heap does not shrink meanwhile: the helpers touch pages below
        // the break, which must stay mapped.
        ::mallopt(M_TRIM_THRESHOLD, INT_MAX);
        ++g_loadsRunning;
    }
    // From the break as it stands now: the helpers start later than the
    // heap's next step may be taken.
    m_next.store(currentBreak());
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned helpers = cores >= 6 ? 2 : 1;
    for (unsigned i = 0; i < helpers; ++i) m_helpers.emplace_back([this] { run(); });
#endif
}

HeapPrefault::~HeapPrefault() {
    if (m_helpers.empty()) return;
    m_done.store(true, std::memory_order_relaxed);
    for (std::thread& t : m_helpers) t.join();
#if defined(__GLIBC__) && defined(__linux__)
    std::lock_guard lock(g_settingsMutex);
    if (--g_loadsRunning == 0) {
        ::mallopt(M_TOP_PAD, static_cast<int>(kUsualTopPad));
        ::mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    }
#endif
}

// Follows the break: what lies between the pages taken so far and the break
// is taken a step at a time, lowest first, so the loading thread finds its
// next pages ready.
void HeapPrefault::run() {
#if defined(__GLIBC__) && defined(__linux__)
    while (!m_done.load(std::memory_order_relaxed)) {
        char* end = currentBreak();
        char* from = m_next.load();
        if (end < from) {
            m_next.compare_exchange_strong(from, end);  // trimmed meanwhile
            continue;
        }
        if (end == from) {
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            continue;
        }
        const std::size_t step = std::min<std::size_t>(static_cast<std::size_t>(end - from), kStep);
        // Touched only where the kernel found every page mapped.
        if (m_next.compare_exchange_strong(from, from + step) && populate(from, step)) touch(from, step);
    }
#endif
}

}  // namespace qel
