/*
 * Counts one byte value by keeping sixteen small counters side by side and adding them up before
 * one can overflow.
 */
#include "ByteCount.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::size_t CountByte(const char* bytes, std::size_t size, char value) noexcept
{
    std::size_t count = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    // Each lane counts up to 255 hits before the lanes are summed.
    const __m128i wanted = _mm_set1_epi8(value);
    while (at + 16 <= size) {
        __m128i lanes = _mm_setzero_si128();
        for (int round = 0; round < 255 && at + 16 <= size; ++round, at += 16) {
            __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
            // A hit compares as 0xFF, which is -1, so subtracting it adds 1.
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, wanted));
        }
        // Gives one sum per 8 lanes, at most 8 * 255 = 2040.
        __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums))
            + static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    // The last bytes, fewer than 16, or all of them without SSE2.
    return count + static_cast<std::size_t>(std::count(bytes + at, bytes + size, value));
}
