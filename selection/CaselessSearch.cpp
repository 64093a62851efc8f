#include "CaselessSearch.h"

#include "text/ShortString.h"
#include "text/VectorPath.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The texts searched, and the place of the one that holds the byte last
// looked at: places are looked at in order, so it only moves on.
class Texts {
  public:
    Texts(const unsigned char* lengths) noexcept
        : lengths_(lengths)
        , end_(lengths[0])
    {
    }

    // The end of the text that holds the byte at, which Text() then tells.
    std::size_t EndOfTextAt(std::size_t at) noexcept
    {
        while (at >= end_)
            end_ += lengths_[++text_];
        return end_;
    }
    std::size_t Text() const noexcept { return text_; }

  private:
    const unsigned char* lengths_;
    std::size_t text_ = 0;
    std::size_t end_;
};

// What a place must hold to be worth comparing: the first Characters
// characters of the word (one, or two for a longer word), each matched
// with bit 5 set on both sides where it is a capital letter, so that it
// matches both its cases and no other byte; any other character must
// match exactly. Looking at two characters leaves few places to compare.
template <std::size_t Characters> struct Lead {
    static_assert(Characters == 1 || Characters == 2);

    explicit Lead(std::string_view capitals) noexcept
    {
        for (std::size_t i = 0; i < Characters; ++i) {
            fold[i] = capitals[i] >= 'A' && capitals[i] <= 'Z' ? 0x20 : 0;
            wanted[i] = static_cast<char>(capitals[i] | fold[i]);
        }
    }

    bool At(const char* p) const noexcept
    {
        for (std::size_t i = 0; i < Characters; ++i)
            if (static_cast<char>(p[i] | fold[i]) != wanted[i])
                return false;
        return true;
    }

    char fold[Characters];
    char wanted[Characters];
};

// One bit for each of the 16 places at p that holds lead.
template <std::size_t Characters>
std::uint32_t CandidatesPlain(const char* p, const Lead<Characters>& lead) noexcept
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 16; ++i)
        bits |= std::uint32_t { lead.At(p + i) } << i;
    return bits;
}

#if defined(__SSE2__)
template <std::size_t Characters>
std::uint32_t CandidatesSse2(const char* p, const Lead<Characters>& lead) noexcept
{
    __m128i found = _mm_set1_epi8(-1);
    for (std::size_t i = 0; i < Characters; ++i) {
        __m128i bytes = _mm_or_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), _mm_set1_epi8(lead.fold[i]));
        found = _mm_and_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(lead.wanted[i])));
    }
    return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
}
#endif

#if defined(__x86_64__)
// Not inlined but into SearchAvx2, so that no AVX2 instruction runs
// elsewhere.
template <std::size_t Characters>
[[gnu::target("avx2")]] std::uint32_t CandidatesAvx2(const char* p, const Lead<Characters>& lead) noexcept
{
    __m256i found = _mm256_set1_epi8(-1);
    for (std::size_t i = 0; i < Characters; ++i) {
        __m256i bytes = _mm256_or_si256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i)), _mm256_set1_epi8(lead.fold[i]));
        found = _mm256_and_si256(found, _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(lead.wanted[i])));
    }
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(found));
}
#endif

// The search past the checks of HoldsIgnoringCase, with the candidates of
// Places places (16 or 32) found by candidates.
template <std::size_t Characters, std::size_t Places,
    std::uint32_t (*candidates)(const char*, const Lead<Characters>&) noexcept>
bool Search(const char* bytes, const unsigned char* lengths, std::size_t total, std::string_view capitals,
    std::size_t passed) noexcept
{
    const std::size_t length = capitals.size();
    const Lead<Characters> lead(capitals);
    Texts texts(lengths);
    auto holdsAt = [&](std::size_t at) {
        if (at + length > texts.EndOfTextAt(at) || texts.Text() == passed)
            return false;
        std::size_t i = Characters;
        while (i < length && UpperCaseAscii(bytes[at + i]) == capitals[i])
            ++i;
        return i == length;
    };
    const std::size_t last = total - length; // the last place a match can begin
    // Whether one of the places from + each bit of found holds capitals;
    // past is set at a place past the last.
    bool past = false;
    auto holdsIn = [&](std::size_t from, std::uint32_t found) {
        for (; found != 0; found &= found - 1) {
            std::size_t place = from + static_cast<std::size_t>(std::countr_zero(found));
            if (place > last) {
                past = true;
                return false;
            }
            if (holdsAt(place))
                return true;
        }
        return false;
    };
    // Places places at a time, the last span of bytes taken again for the
    // places past the last whole Places, so that only texts shorter than a
    // span are looked at place by place.
    static_assert(Places == 16 || Places == 32);
    constexpr std::size_t kSpan = Places + Characters - 1; // the bytes Places places read
    std::size_t at = 0;
    for (; at + kSpan <= total; at += Places)
        if (holdsIn(at, candidates(bytes + at, lead)) || past)
            return !past;
    if (at > last)
        return false;
    if (total >= kSpan) {
        // Past the check above, fewer than Places places were taken.
        std::size_t from = total - kSpan;
        return holdsIn(from, candidates(bytes + from, lead) & ~0u << (at - from));
    }
    for (; at <= last; ++at)
        if (lead.At(bytes + at) && holdsAt(at))
            return true;
    return false;
}

#if defined(__x86_64__)
template <std::size_t Characters>
[[gnu::target("avx2"), gnu::flatten]] bool SearchAvx2(const char* bytes, const unsigned char* lengths,
    std::size_t total, std::string_view capitals, std::size_t passed) noexcept
{
    return Search<Characters, 32, CandidatesAvx2<Characters>>(bytes, lengths, total, capitals, passed);
}
#endif

// The search on the path chosen, led by Characters characters; texts
// shorter than 32 places take the path of 16.
template <std::size_t Characters>
bool SearchOnPath(const char* bytes, const unsigned char* lengths, std::size_t total,
    std::string_view capitals, std::size_t passed) noexcept
{
    switch (ChosenVectorPath()) {
#if defined(__x86_64__)
    case VectorPath::Avx2:
        if (total >= 32 + Characters - 1)
            return SearchAvx2<Characters>(bytes, lengths, total, capitals, passed);
        [[fallthrough]];
#endif
#if defined(__SSE2__)
    case VectorPath::Sse2:
        return Search<Characters, 16, CandidatesSse2<Characters>>(bytes, lengths, total, capitals, passed);
#endif
    default:
        return Search<Characters, 16, CandidatesPlain<Characters>>(bytes, lengths, total, capitals, passed);
    }
}

} // namespace

bool HoldsIgnoringCase(const char* bytes, const unsigned char* lengths, std::size_t count,
    std::string_view capitals, std::size_t passed) noexcept
{
    // A to z in capitals match nothing; the places are picked by the first
    // two characters, so neither may be one.
    auto small = [](char c) { return c >= 'a' && c <= 'z'; };
    std::size_t length = capitals.size();
    if (length == 0 || count == 0 || small(capitals[0]) || (length > 1 && small(capitals[1])))
        return false;
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i)
        total += lengths[i];
    if (length > total)
        return false;
    return length == 1 ? SearchOnPath<1>(bytes, lengths, total, capitals, passed)
                       : SearchOnPath<2>(bytes, lengths, total, capitals, passed);
}
