#include "PackedEntry.h"

#include "text/VectorPath.h"
#include "text/WordBytes.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Appends a text at out + at and notes its length as text's.
void PutText(unsigned char* out, std::size_t& at, std::size_t text, std::string_view bytes) noexcept
{
    out[text] = static_cast<unsigned char>(bytes.size());
    std::memcpy(out + at, bytes.data(), bytes.size());
    at += bytes.size();
}

constexpr std::size_t kPhoneColumn = 32;
constexpr std::size_t kFlagColumnsFrom = 61; // flags only for longer first lines

char ColumnOr(std::string_view line, std::size_t column, char missing) noexcept
{
    return column <= line.size() ? line[column - 1] : missing;
}

// How many of the columns from column on, width of them, the line holds.
constexpr std::size_t Available(std::size_t length, std::size_t column, std::size_t width) noexcept
{
    return length < column ? 0 : std::min(width, length - (column - 1));
}

constexpr std::uint64_t LowBits(std::size_t count) noexcept
{
    return count >= 64 ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << count) - 1;
}

// Copies a field's columns in a block of fixed size, which stays inside
// the 255 bytes that a padded line offers and inside the room that packing
// has, and tells which of the block's bytes are no blanks (bit i for byte
// i), so that trimming a field is a matter of bits: byte by byte, or, on
// the SSE2 path, 16 bytes at a time.
struct PlainBlocks {
    static constexpr bool kHeldInVectors = false;

    template <std::size_t Block> static std::uint64_t Copy(unsigned char* out, const char* from) noexcept
    {
        std::uint64_t others = 0;
        for (std::size_t i = 0; i < Block; ++i) {
            out[i] = static_cast<unsigned char>(from[i]);
            others |= std::uint64_t { from[i] != ' ' } << i;
        }
        return others;
    }
};

#if defined(__SSE2__)
struct Sse2Blocks {
    static constexpr bool kHeldInVectors = false;

    template <std::size_t Block> static std::uint64_t Copy(unsigned char* out, const char* from) noexcept
    {
        static_assert(Block % 16 == 0 && Block <= 64);
        std::uint64_t blanks = 0;
        for (std::size_t i = 0; i < Block / 16; ++i) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i), bytes);
            auto hits
                = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
            blanks |= std::uint64_t { hits } << (16 * i);
        }
        return ~blanks & LowBits(Block);
    }
};
#endif

#if defined(__x86_64__)
// The places in a line of the columns from Column on, Width of them, each
// in the byte of its place in a block, and a place no line reaches in the
// bytes past them: the columns that a line of a length holds are those
// whose places are below it.
struct alignas(32) ColumnPlaces {
    signed char places[64];
};

template <std::size_t Column, std::size_t Width> constexpr ColumnPlaces kColumnPlaces = [] {
    ColumnPlaces places {};
    for (std::size_t i = 0; i < 64; ++i)
        places.places[i] = static_cast<signed char>(i < Width ? Column - 1 + i : 127);
    return places;
}();

// 32 bytes at a time, and the columns a line holds told by comparing
// their places with its length in the same registers. Not inlined but
// where a whole packing is made for AVX2 (PackAvx2), so that no code of it
// runs elsewhere.
struct Avx2Blocks {
    static constexpr bool kHeldInVectors = true;

    // Copies the columns' block as Copy does, giving only the bits of the
    // columns from Column on, Width of them, that line holds.
    template <std::size_t Column, std::size_t Width, std::size_t Block>
    [[gnu::target("avx2")]] static std::uint64_t Held(unsigned char* out, std::string_view line) noexcept
    {
        static_assert(Column - 1 + Width <= 127 && Block % 16 == 0 && Block <= 64);
        const char* from = line.data() + (Column - 1);
        const auto* places = kColumnPlaces<Column, Width>.places;
        auto length = static_cast<char>(std::min<std::size_t>(line.size(), 127));
        if constexpr (Block == 16) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
            __m128i held = _mm_cmpgt_epi8(_mm_set1_epi8(length), _mm_load_si128(reinterpret_cast<const __m128i*>(places)));
            return static_cast<std::uint16_t>(
                _mm_movemask_epi8(_mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), held)));
        } else {
            std::uint64_t others = 0;
            for (std::size_t i = 0; i < Block / 32; ++i) {
                __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 32 * i));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32 * i), bytes);
                __m256i held = _mm256_cmpgt_epi8(
                    _mm256_set1_epi8(length), _mm256_load_si256(reinterpret_cast<const __m256i*>(places + 32 * i)));
                auto kept = static_cast<std::uint32_t>(_mm256_movemask_epi8(
                    _mm256_andnot_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(' ')), held)));
                others |= std::uint64_t { kept } << (32 * i);
            }
            return others;
        }
    }
};
#endif

// Columns Column to Column + Width - 1 of line, trailing blanks removed,
// put at out + at as the text of that number; gives which of them before
// the trailing blanks are blanks.
template <class Blocks, std::size_t Column, std::size_t Width, std::size_t Block>
[[gnu::always_inline]] inline std::uint64_t TakeColumns(
    unsigned char* out, std::size_t& at, std::size_t text, std::string_view line) noexcept
{
    static_assert(Column - 1 + Block <= kMaxShortString && Block >= Width);
    std::uint64_t others;
    if constexpr (Blocks::kHeldInVectors)
        others = Blocks::template Held<Column, Width, Block>(out + at, line);
    else
        others = Blocks::template Copy<Block>(out + at, line.data() + (Column - 1))
            & LowBits(Available(line.size(), Column, Width));
    auto length = static_cast<std::size_t>(std::bit_width(others));
    out[text] = static_cast<unsigned char>(length);
    at += length;
    return ~others & LowBits(length);
}

// Flag i for column 66 + i when it holds no ".", for the columns the line
// holds; flag 8 for a "W" in column 75.
unsigned OnlineFlagsOf(std::string_view first) noexcept
{
    if (first.size() < kFlagColumnsFrom)
        return 0;
    // A column beyond the end of a shorter first line sets no flag, as none
    // is set when the line ends before column 61. The bit of each byte of
    // the word that is a dot, byte i to bit i:
    std::uint64_t dots = ZeroBytes(LoadWord(first.data() + 66) ^ EachByte('.')) >> 7;
    auto dotBits = static_cast<unsigned>(dots * 0x0102040810204080 >> 56);
    unsigned days = ~dotBits & static_cast<unsigned>(LowBits(Available(first.size(), 67, 7)));
    return days | unsigned { ColumnOr(first, 75, '.') == 'W' } << 7;
}

template <class Blocks> std::size_t Pack(const RecordView& lines, unsigned char* out) noexcept
{
    std::string_view first = lines[0];
    std::size_t at = EntryView::kHeader;
    TakeColumns<Blocks, 1, 27, 32>(out, at, EntryView::kName, first);
    // The phone number closes up around its blanks: most hold none.
    std::size_t phone = at;
    if (std::uint64_t blanks = TakeColumns<Blocks, kPhoneColumn, 15, 16>(out, at, EntryView::kPhone, first)) {
        std::size_t kept = phone;
        for (std::size_t i = phone; i < at; ++i, blanks >>= 1)
            if ((blanks & 1) == 0)
                out[kept++] = out[i];
        at = kept;
        out[EntryView::kPhone] = static_cast<unsigned char>(at - phone);
    }
    TakeColumns<Blocks, 48, 12, 16>(out, at, EntryView::kSpeedCodes, first);
    TakeColumns<Blocks, 8, 15, 16>(out, at, EntryView::kMail, lines[1]);
    TakeColumns<Blocks, 29, 50, 64>(out, at, EntryView::kSummary, lines[1]);
    TakeColumns<Blocks, 29, 50, 64>(out, at, EntryView::kSummary + 1, lines[2]);
    TakeColumns<Blocks, 29, 50, 64>(out, at, EntryView::kSummary + 2, lines[3]);
    TakeColumns<Blocks, 29, 50, 64>(out, at, EntryView::kSummary + 3, lines[4]);
    out[EntryView::kEmulationCode] = static_cast<unsigned char>(ColumnOr(first, 29, '\0'));
    out[EntryView::kStatusCode] = static_cast<unsigned char>(ColumnOr(first, 31, '\0'));
    out[EntryView::kOnlineFlags] = static_cast<unsigned char>(OnlineFlagsOf(first));
    return at;
}

} // namespace

std::array<bool, 8> EntryView::OnlineFlags() const noexcept
{
    std::array<bool, 8> flags;
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = (bytes_[kOnlineFlags] >> i & 1) != 0;
    return flags;
}

TBBS EntryView::Bbs() const noexcept
{
    TBBS entry;
    entry.Name = Name();
    entry.Phone = Phone();
    entry.EmulationCode = EmulationCode();
    entry.StatusCode = StatusCode();
    entry.SpeedCodes = SpeedCodes();
    entry.OnlineFlags = OnlineFlags();
    entry.Mail = Mail();
    for (std::size_t line = 0; line < entry.Summary.size(); ++line)
        entry.Summary[line] = Summary(line);
    return entry;
}

std::size_t PackEntry(const TBBS& entry, unsigned char* out) noexcept
{
    std::size_t at = EntryView::kHeader;
    PutText(out, at, EntryView::kName, entry.Name);
    PutText(out, at, EntryView::kPhone, entry.Phone);
    PutText(out, at, EntryView::kSpeedCodes, entry.SpeedCodes);
    PutText(out, at, EntryView::kMail, entry.Mail);
    for (std::size_t line = 0; line < entry.Summary.size(); ++line)
        PutText(out, at, EntryView::kSummary + line, entry.Summary[line]);
    out[EntryView::kEmulationCode] = static_cast<unsigned char>(entry.EmulationCode);
    out[EntryView::kStatusCode] = static_cast<unsigned char>(entry.StatusCode);
    unsigned char flags = 0;
    for (std::size_t i = 0; i < entry.OnlineFlags.size(); ++i)
        flags = static_cast<unsigned char>(flags | entry.OnlineFlags[i] << i);
    out[EntryView::kOnlineFlags] = flags;
    return at;
}

#if defined(__x86_64__)
// The packing with every call in it inlined, for AVX2.
[[gnu::target("avx2,lzcnt"), gnu::flatten]] std::size_t PackAvx2(
    const RecordView& lines, unsigned char* out) noexcept
{
    return Pack<Avx2Blocks>(lines, out);
}
#endif

std::size_t PackRecord(const RecordView& lines, unsigned char* out) noexcept
{
    switch (ChosenVectorPath()) {
#if defined(__x86_64__)
    case VectorPath::Avx2:
        return PackAvx2(lines, out);
#endif
#if defined(__SSE2__)
    case VectorPath::Sse2:
        return Pack<Sse2Blocks>(lines, out);
#endif
    default:
        return Pack<PlainBlocks>(lines, out);
    }
}

void ParseBbsRecord(const RecordView& lines, TBBS& entry) noexcept
{
    unsigned char packed[kPackingRoom];
    PackRecord(lines, packed);
    entry = EntryView(packed).Bbs();
}

void ParseBbsRecord(const RecordLines& lines, TBBS& entry) noexcept
{
    ParseBbsRecord(RecordView { lines[0], lines[1], lines[2], lines[3], lines[4] }, entry);
}

std::unique_ptr<TBBS> ParseBbsRecord(const RecordLines& lines)
{
    auto entry = std::make_unique_for_overwrite<TBBS>();
    ParseBbsRecord(lines, *entry);
    return entry;
}
