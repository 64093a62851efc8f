#include "BreakBuffer.h"

#include "errors/Errors.h"
#include "text/VectorPath.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kCR = BreakBuffer::kCR, kLF = BreakBuffer::kLF, kCtrlZ = BreakBuffer::kCtrlZ;

// The line ends of the bytes from at on, Lanes::kBytes of them, one bit
// for each, and their high bytes (0x80 and above), for the census; the
// byte before at can be read. A line ends at a CR, at an LF that follows
// no CR (one that follows a CR belongs to the CR's end) and at a Ctrl-Z.
// Byte by byte, or 16 or 32 bytes at a time.
struct Marks {
    std::uint64_t ends, highs;
};

struct PlainLanes {
    static constexpr std::size_t kBytes = 64;
    static Marks Mark(const char* at) noexcept
    {
        Marks marks { 0, 0 };
        for (std::size_t i = 0; i < kBytes; ++i, ++at) {
            marks.ends |= std::uint64_t { *at == kCR || *at == kCtrlZ || (*at == kLF && at[-1] != kCR) } << i;
            marks.highs |= std::uint64_t { static_cast<unsigned char>(*at) >= 0x80 } << i;
        }
        return marks;
    }
};

#if defined(__SSE2__)
struct Sse2Lanes {
    static constexpr std::size_t kBytes = 16;
    static Marks Mark(const char* at) noexcept
    {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 1));
        __m128i found = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCR)),
                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCtrlZ))),
            _mm_andnot_si128(
                _mm_cmpeq_epi8(before, _mm_set1_epi8(kCR)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kLF))));
        return { static_cast<std::uint16_t>(_mm_movemask_epi8(found)),
            static_cast<std::uint16_t>(_mm_movemask_epi8(bytes)) };
    }
};
#endif

#if defined(__x86_64__)
// Not inlined but into FindEndsAvx2, so that no AVX2 instruction runs
// elsewhere.
struct Avx2Lanes {
    static constexpr std::size_t kBytes = 32;
    [[gnu::target("avx2")]] static Marks Mark(const char* at) noexcept
    {
        __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at - 1));
        // A CR or a Ctrl-Z is the byte that its low four bits look up: no
        // other byte is (a high byte looks up zero).
        const __m256i crOrCtrlZ = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, kCtrlZ, -1, -1, kCR,
            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, kCtrlZ, -1, -1, kCR, -1, -1);
        __m256i found = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(crOrCtrlZ, bytes), bytes),
            _mm256_andnot_si256(_mm256_cmpeq_epi8(before, _mm256_set1_epi8(kCR)),
                _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(kLF))));
        return { static_cast<std::uint32_t>(_mm256_movemask_epi8(found)),
            static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes)) };
    }
};
#endif

// The marks of words words of 64 bytes from p on, into ends and highs.
template <class Lanes>
void FindEndsIn(const char* p, std::size_t words, std::uint64_t* ends, std::uint64_t* highs) noexcept
{
    for (std::size_t w = 0; w < words; ++w) {
        Marks word { 0, 0 };
        for (std::size_t i = 0; i < 64 / Lanes::kBytes; ++i) {
            Marks lanes = Lanes::Mark(p + 64 * w + Lanes::kBytes * i);
            word.ends |= lanes.ends << (Lanes::kBytes * i);
            word.highs |= lanes.highs << (Lanes::kBytes * i);
        }
        ends[w] = word.ends;
        highs[w] = word.highs;
    }
}

#if defined(__x86_64__)
[[gnu::target("avx2"), gnu::flatten]] void FindEndsAvx2(
    const char* p, std::size_t words, std::uint64_t* ends, std::uint64_t* highs) noexcept
{
    FindEndsIn<Avx2Lanes>(p, words, ends, highs);
}
#endif

void FindEnds(const char* p, std::size_t words, std::uint64_t* ends, std::uint64_t* highs) noexcept
{
    switch (ChosenVectorPath()) {
#if defined(__x86_64__)
    case VectorPath::Avx2:
        return FindEndsAvx2(p, words, ends, highs);
#endif
#if defined(__SSE2__)
    case VectorPath::Sse2:
        return FindEndsIn<Sse2Lanes>(p, words, ends, highs);
#endif
    default:
        return FindEndsIn<PlainLanes>(p, words, ends, highs);
    }
}

} // namespace

BreakBuffer::BreakBuffer(std::size_t capacity)
    : capacity_(capacity)
    , bytes_(std::make_unique_for_overwrite<char[]>(kFront + capacity + kSlack))
    , ends_(std::make_unique_for_overwrite<std::uint64_t[]>(capacity / 64 + 1))
    , highs_(std::make_unique_for_overwrite<std::uint64_t[]>(capacity / 64))
    , end_(Begin())
{
    REVEVAD_EXPECTS(capacity % 64 == 0 && capacity >= 64);
    std::memset(bytes_.get(), 0, kFront);
    std::memset(bytes_.get() + kFront + capacity_, 0, kSlack);
}

void BreakBuffer::EmptyAt(std::uint64_t offset) noexcept
{
    end_ = Begin();
    words_ = 0;
    offset_ = offset;
    ended_ = false;
}

bool BreakBuffer::LoadNext(const HostFile& file, std::size_t size)
{
    offset_ = OffsetOf(end_);
    end_ = Begin();
    words_ = 0;
    if (ended_)
        return false;
    REVEVAD_EXPECTS(size <= capacity_);
    char* bytes = bytes_.get() + kFront;
    long got = file.ReadAt(bytes, size, offset_);
    if (got < 0)
        throw EInOutError(kReadErrorCode);
    if (got == 0) {
        ended_ = true;
        return false;
    }
    end_ = Begin() + got;
    words_ = (static_cast<std::size_t>(got) + 63) / 64;
    FindEnds(bytes, words_, ends_.get(), highs_.get());
    // The bytes of the last word that were not read are no ends.
    if (std::size_t tail = static_cast<std::size_t>(got) % 64)
        ends_[words_ - 1] &= (std::uint64_t { 1 } << tail) - 1;
    ends_[words_] = 0;
    return true;
}
