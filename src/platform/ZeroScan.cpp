/*
 * Measures the leading and trailing runs of zero bytes in a buffer. On x86-64 GCC-style builds, a
 * flag set once at start-up picks an AVX2 path that tests 128 bytes per step. Otherwise a portable
 * path tests 64 bytes per step as eight 64-bit words. The AVX2 paths hand whatever is left to the
 * word loops, and the word loops finish byte by byte.
 */
#include "platform/ZeroScan.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QEL_ZERO_SCAN_X86 1
#endif

namespace qel {
namespace {

// For example, with n = 130 and the only non-zero byte at index 40: block 66..129 is zero, so n
// becomes 66. Block 2..65 holds index 40, so the block loop stops. The byte loop then trims down
// to 41.
std::size_t contentWords(const char* p, std::size_t n) {
    while (n >= 64) {
        std::uint64_t w[8];
        // Copying into words allows unaligned reads of any buffer without breaking aliasing rules.
        std::memcpy(w, p + n - 64, sizeof w);
        if (w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) break;
        n -= 64;
    }
    while (n && p[n - 1] == 0) --n;
    return n;
}

std::size_t firstWords(const char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        std::uint64_t w[8];
        std::memcpy(w, p + i, sizeof w);
        if (w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) break;
    }
    while (i < n && p[i] == 0) ++i;
    return i;
}

#ifdef QEL_ZERO_SCAN_X86
// Whether any of the 128 bytes at q is not zero: four loads, folded, one test.
__attribute__((target("avx2"))) inline bool anyIn128(const char* q) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 32));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 64));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 96));
    const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
    return !_mm256_testz_si256(any, any);
}

__attribute__((target("avx2"))) std::size_t contentAvx2(const char* p, std::size_t n) {
    while (n >= 128 && !anyIn128(p + n - 128)) n -= 128;
    return contentWords(p, n);
}

__attribute__((target("avx2"))) std::size_t firstAvx2(const char* p, std::size_t n) {
    std::size_t i = 0;
    while (i + 128 <= n && !anyIn128(p + i)) i += 128;
    // The word scan runs on the remainder only, so its offset is added to i.
    return i + firstWords(p + i, n - i);
}

const bool kHasAvx2 = [] {
    __builtin_cpu_init();  // may run before the library's own start-up code
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

}  // namespace

std::size_t contentLengthOf(const char* p, std::size_t n) {
#ifdef QEL_ZERO_SCAN_X86
    if (kHasAvx2) return contentAvx2(p, n);
#endif
    return contentWords(p, n);
}

std::size_t firstNonZeroOf(const char* p, std::size_t n) {
#ifdef QEL_ZERO_SCAN_X86
    if (kHasAvx2) return firstAvx2(p, n);
#endif
    return firstWords(p, n);
}

}  // namespace qel
