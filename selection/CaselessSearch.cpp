#include "CaselessSearch.h"

#include "text/ShortString.h"
#include "text/VectorPath.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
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

    // The end of the text that holds the byte at.
    std::size_t EndOfTextAt(std::size_t at) noexcept
    {
        while (at >= end_)
            end_ += lengths_[++text_];
        return end_;
    }

  private:
    const unsigned char* lengths_;
    std::size_t text_ = 0;
    std::size_t end_;
};

// One bit for each of the 16 bytes at p that, with fold or'ed in, is
// wanted.
std::uint32_t CandidatesPlain(const char* p, char fold, char wanted) noexcept
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 16; ++i)
        bits |= std::uint32_t { static_cast<char>(p[i] | fold) == wanted } << i;
    return bits;
}

#if defined(__SSE2__)
std::uint32_t CandidatesSse2(const char* p, char fold, char wanted) noexcept
{
    __m128i bytes = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8(fold));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(wanted))));
}
#endif

// The search past the checks of HoldsIgnoringCase, with the candidates of
// 16 bytes found by candidates.
template <std::uint32_t (*candidates)(const char*, char, char) noexcept>
bool Search(
    const char* bytes, const unsigned char* lengths, std::size_t total, std::string_view capitals) noexcept
{
    const std::size_t length = capitals.size();
    const char first = capitals.front();
    // The first character picks the places worth comparing: with bit 5
    // set on both sides, a capital letter matches both its cases and no
    // other byte; any other character must match exactly. They are found
    // 16 bytes at a time, the bytes past the last 16 one by one.
    const char fold = first >= 'A' && first <= 'Z' ? 0x20 : 0;
    const char wanted = static_cast<char>(first | fold);
    Texts texts(lengths);
    auto holdsAt = [&](std::size_t at) {
        if (at + length > texts.EndOfTextAt(at))
            return false;
        std::size_t i = 1;
        while (i < length && UpperCaseAscii(bytes[at + i]) == capitals[i])
            ++i;
        return i == length;
    };
    std::size_t last = total - length; // the last place a match can begin
    std::size_t at = 0;
    for (; at + 16 <= total; at += 16)
        for (std::uint32_t found = candidates(bytes + at, fold, wanted); found != 0; found &= found - 1) {
            std::size_t place = at + static_cast<std::size_t>(std::countr_zero(found));
            if (place > last)
                return false;
            if (holdsAt(place))
                return true;
        }
    for (; at <= last; ++at)
        if (static_cast<char>(bytes[at] | fold) == wanted && holdsAt(at))
            return true;
    return false;
}

} // namespace

bool HoldsIgnoringCase(
    const char* bytes, const unsigned char* lengths, std::size_t count, std::string_view capitals) noexcept
{
    std::size_t length = capitals.size();
    const char first = length == 0 ? 0 : capitals.front();
    if (length == 0 || count == 0 || (first >= 'a' && first <= 'z'))
        return false;
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i)
        total += lengths[i];
    if (length > total)
        return false;
#if defined(__SSE2__)
    if (ChosenVectorPath() != VectorPath::Plain)
        return Search<CandidatesSse2>(bytes, lengths, total, capitals);
#endif
    return Search<CandidatesPlain>(bytes, lengths, total, capitals);
}
