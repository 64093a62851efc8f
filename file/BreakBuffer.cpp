#include "BreakBuffer.h"

#include "errors/Contract.h"
#include "errors/Errors.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The break bits of the 64 bytes at p.
std::uint64_t BreakBits(const char* p) noexcept
{
    constexpr char kCR = BreakBuffer::kCR, kLF = BreakBuffer::kLF, kCtrlZ = BreakBuffer::kCtrlZ;
#if defined(__SSE2__)
    std::uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCR)),
                                              _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kLF))),
            _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCtrlZ)));
        bits |= std::uint64_t { static_cast<std::uint16_t>(_mm_movemask_epi8(hits)) } << (16 * i);
    }
    return bits;
#else
    std::uint64_t bits = 0;
    for (int i = 0; i < 64; ++i)
        bits |= std::uint64_t { p[i] == kCR || p[i] == kLF || p[i] == kCtrlZ } << i;
    return bits;
#endif
}

} // namespace

BreakBuffer::BreakBuffer(std::size_t capacity)
    : capacity_(capacity)
    , bytes_(std::make_unique_for_overwrite<char[]>(capacity + kSlack))
    , breaks_(std::make_unique_for_overwrite<std::uint64_t[]>(capacity / 64))
    , end_(bytes_.get())
{
    REVEVAD_EXPECTS(capacity % 64 == 0 && capacity >= 64);
    std::memset(bytes_.get() + capacity_, 0, kSlack);
}

void BreakBuffer::EmptyAt(std::uint64_t offset) noexcept
{
    end_ = Begin();
    offset_ = offset;
    ended_ = false;
}

bool BreakBuffer::LoadNext(const HostFile& file, std::size_t size)
{
    offset_ = OffsetOf(end_);
    end_ = Begin();
    if (ended_)
        return false;
    REVEVAD_EXPECTS(size <= capacity_);
    long got = file.ReadAt(bytes_.get(), size, offset_);
    if (got < 0)
        throw EInOutError(kReadErrorCode);
    if (got == 0) {
        ended_ = true;
        return false;
    }
    end_ = Begin() + got;
    std::size_t words = (static_cast<std::size_t>(got) + 63) / 64;
    for (std::size_t w = 0; w < words; ++w)
        breaks_[w] = BreakBits(Begin() + 64 * w);
    // The bytes of the last word that were not read are no breaks.
    if (std::size_t tail = static_cast<std::size_t>(got) % 64)
        breaks_[words - 1] &= (std::uint64_t { 1 } << tail) - 1;
    return true;
}

const char* BreakBuffer::FindBreak(const char* from) const noexcept
{
    REVEVAD_EXPECTS(from >= Begin() && from < end_);
    std::size_t at = static_cast<std::size_t>(from - Begin());
    std::size_t word = at / 64;
    std::size_t words = (static_cast<std::size_t>(end_ - Begin()) + 63) / 64;
    std::uint64_t bits = breaks_[word] & (~std::uint64_t { 0 } << (at % 64));
    while (bits == 0) {
        if (++word >= words)
            return end_;
        bits = breaks_[word];
    }
    return Begin() + 64 * word + static_cast<std::size_t>(__builtin_ctzll(bits));
}
