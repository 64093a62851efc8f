#include "CodePage.h"

#include "VectorPath.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// The score. A file without bytes in 0x80..0x9F reads the same in
// Windows-1252 and Latin-1 and is Windows-1252. In the others, the bytes
// 0x80..0xFF that stand next to an ASCII letter are judged, each in its
// place in the word: inside it (letters on both sides), at its end (a
// letter before only) or at its start (a letter after only). Each page
// reads the byte as one of the kinds below; a page scores a point when its
// reading fits the place and the other page's does not:
//  - a lower-case letter fits anywhere in a word;
//  - a capital fits, but not right after a lower-case letter;
//  - a joining mark (apostrophe, dash, soft hyphen) fits anywhere;
//  - an opening mark (opening quotes) fits only at a word's start;
//  - a closing mark (closing quotes, ellipsis, trade mark) only at its end;
//  - anything else (symbols, box drawing, unassigned bytes) never.
// So DOS Dutch "idee\x89n" and "caf\x82" score for 850 (a per mille sign
// inside a word, a low quote after one), Windows "caf\xE9" scores for
// Windows (in 850 a capital U after "f"), and the Windows quotes and dashes
// around words score for neither: in 850 they are lower-case letters.

namespace {

enum Kind : char {
    kLower = 'l',
    kCapital = 'u',
    kJoining = 'j',
    kOpening = 'o',
    kClosing = 'c',
    kOther = '-'
};

// The kind of each byte 0x80..0xFF, sixteen to a row.
constexpr char kWindows1252Kinds[] = "--oloc----uou-u-" // € . ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ . Ž .
                                     "-ojoc-jj-clcl-lu" // . ‘ ’ “ ” • – — ˜ ™ š › œ . ž Ÿ
                                     "-o---------o-jc-" // nbsp ¡ ¢ £ ¤ ¥ ¦ § ¨ © ª « ¬ shy ® ¯
                                     "--cc-l---c-c---o" // ° ± ² ³ ´ µ ¶ · ¸ ¹ º » ¼ ½ ¾ ¿
                                     "uuuuuuuuuuuuuuuu" // À to Ï
                                     "uuuuuuu-uuuuuuul" // Ð to ß
                                     "llllllllllllllll" // à to ï
                                     "lllllll-llllllll"; // ð to ÿ

constexpr char kCp850Kinds[] = "ullllllllllllluu" // Ç ü é â ä à å ç ê ë è ï î ì Ä Å
                               "ululllllluul-u-l" // É æ Æ ô ö ò û ù ÿ Ö Ü ø £ Ø × ƒ
                               "lllllu--oc---ooc" // á í ó ú ñ Ñ ª º ¿ ® ¬ ½ ¼ ¡ « »
                               "-----uuu--------" // ░ ▒ ▓ │ ┤ Á Â À © ╣ ║ ╗ ╝ ¢ ¥ ┐
                               "------lu--------" // └ ┴ ┬ ├ ─ ┼ ã Ã ╚ ╔ ╩ ╦ ╠ ═ ╬ ¤
                               "luuuuluuu-----u-" // ð Ð Ê Ë È ı Í Î Ï ┘ ┌ █ ▄ ¦ Ì ▀
                               "uluululluuuulu--" // Ó ß Ô Ò õ Õ µ þ Þ Ú Û Ù ý Ý ¯ ´
                               "j----------ccc--"; // shy ± ‗ ¾ ¶ § ÷ ¸ ° ¨ · ¹ ³ ² ■ nbsp

static_assert(sizeof(kWindows1252Kinds) == 129 && sizeof(kCp850Kinds) == 129);

// What a letter's neighbour is, as bits of a byte's place: the letter
// before it lower case, a capital, or the byte after it a letter.
constexpr unsigned kLowerBefore = 1;
constexpr unsigned kCapitalBefore = 2;
constexpr unsigned kLetterAfter = 4;
constexpr unsigned kPlaces = 8;

constexpr bool IsLower(unsigned char byte) noexcept
{
    return byte >= 'a' && byte <= 'z';
}

constexpr bool IsCapital(unsigned char byte) noexcept
{
    return byte >= 'A' && byte <= 'Z';
}

constexpr bool Fits(char kind, unsigned place) noexcept
{
    switch (kind) {
    case kLower:
    case kJoining:
        return true;
    case kCapital:
        return (place & kLowerBefore) == 0;
    case kOpening:
        return (place & (kLowerBefore | kCapitalBefore)) == 0;
    case kClosing:
        return (place & kLetterAfter) == 0;
    default:
        return false;
    }
}

// The point that the high byte 0x80 + i scores in each place: 1 for
// Windows-1252, 2 for 850, 0 for none, also where no letter is beside it.
struct Verdicts {
    unsigned char point[128][kPlaces];
};

constexpr Verdicts MakeVerdicts() noexcept
{
    Verdicts verdicts {};
    for (unsigned i = 0; i < 128; ++i) {
        for (unsigned place = 1; place < kPlaces; ++place) {
            bool windows = Fits(kWindows1252Kinds[i], place);
            bool cp850 = Fits(kCp850Kinds[i], place);
            verdicts.point[i][place] = static_cast<unsigned char>(windows == cp850 ? 0 : windows ? 1 : 2);
        }
    }
    return verdicts;
}

constexpr Verdicts kVerdicts = MakeVerdicts();

// What each byte makes of a place as the byte before a high byte, and as
// the byte after it: looked up, as a test of the letters' ranges would
// branch on bytes that follow no pattern.
struct PlaceParts {
    unsigned char before[256], after[256];
};

constexpr PlaceParts MakePlaceParts() noexcept
{
    PlaceParts parts {};
    for (unsigned byte = 0; byte < 256; ++byte) {
        auto b = static_cast<unsigned char>(byte);
        parts.before[byte]
            = static_cast<unsigned char>((IsLower(b) ? kLowerBefore : 0) | (IsCapital(b) ? kCapitalBefore : 0));
        parts.after[byte] = static_cast<unsigned char>(IsLower(b) || IsCapital(b) ? kLetterAfter : 0);
    }
    return parts;
}

constexpr PlaceParts kPlaceParts = MakePlaceParts();

constexpr unsigned PlaceOf(unsigned char before, unsigned char after) noexcept
{
    return unsigned { kPlaceParts.before[before] } | kPlaceParts.after[after];
}

// The high bytes of count bytes (at most 64) from p on, bit i for p[i].
std::uint64_t HighBytesOf(const unsigned char* p, std::size_t count) noexcept
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < count; ++i)
        bits |= static_cast<std::uint64_t>(p[i] >> 7) << i;
    return bits;
}

#if defined(__x86_64__)
// Where the processor has AVX2, 32 bytes are judged at once: each high
// byte's kind in both pages comes from table lookups of 16 bytes, the
// fits from its neighbours' letters, all without a branch. A list of
// random bytes, half of them high, then costs little more than one of
// ASCII.
constexpr std::size_t kWideBlock = 32;

// The bytes 0x80..0xFF of kinds of a page, as lookups by the low four
// bits: bit r of entry n is set when 0x80 + 16 r + n is of those kinds.
// Twice over, for the two halves of a lookup of 32 bytes.
struct KindSet {
    alignas(32) unsigned char rows[32];
};

constexpr KindSet SetOf(const char* kinds, char kind, char orKind) noexcept
{
    KindSet set {};
    for (unsigned i = 0; i < 128; ++i) {
        if (kinds[i] == kind || kinds[i] == orKind) {
            for (unsigned half : { 0u, 16u })
                set.rows[half + i % 16] = static_cast<unsigned char>(set.rows[half + i % 16] | 1u << (i / 16));
        }
    }
    return set;
}

struct PageSets {
    KindSet anywhere, capital, opening, closing;
};

constexpr PageSets SetsOf(const char* kinds) noexcept
{
    return { SetOf(kinds, kLower, kJoining), SetOf(kinds, kCapital, kCapital), SetOf(kinds, kOpening, kOpening),
        SetOf(kinds, kClosing, kClosing) };
}

constexpr PageSets kWindowsSets = SetsOf(kWindows1252Kinds);
constexpr PageSets kCp850Sets = SetsOf(kCp850Kinds);

struct WideScore {
    unsigned windows = 0, cp850 = 0;
    bool anyC1 = false;
};

// The same byte in all 32 places, or 32 bytes of a lookup, in memory,
// where the processor takes them from as it needs them: in registers they
// would crowd out the block's own.
struct alignas(32) Bytes32 {
    unsigned char bytes[32];
};

constexpr Bytes32 Splat(unsigned char byte) noexcept
{
    Bytes32 all {};
    for (unsigned char& each : all.bytes)
        each = byte;
    return all;
}

constexpr Bytes32 kCaseBit = Splat(0x20);
constexpr Bytes32 kLetterBase = Splat('a' + 128);
constexpr Bytes32 kLetterLimit = Splat(128 + 26); // -128 + 26, signed
constexpr Bytes32 kLowBits = Splat(0x0F);
constexpr Bytes32 kRowBits = Splat(0x07);
constexpr Bytes32 kTopThree = Splat(0xE0);
constexpr Bytes32 kC1 = Splat(0x80);
constexpr Bytes32 kBitOfRow = { { 1, 2, 4, 8, 16, 32, 64, 128, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 8, 16, 32, 64, 128,
    0, 0, 0, 0, 0, 0, 0, 0 } };

#define REVEVAD_WIDE __attribute__((target("avx2,popcnt"), always_inline)) inline

// Loads bytes from memory, each time: the empty asm hides what they hold,
// so that the compiler neither makes them again in a register from their
// value nor keeps them there.
REVEVAD_WIDE __m256i Load(const Bytes32& bytes) noexcept
{
    const Bytes32* from = &bytes;
    asm("" : "+r"(from));
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(from->bytes));
}

// Where x holds a letter, either case: a to z moved to the 26 lowest
// signed values.
REVEVAD_WIDE __m256i Letters(__m256i x) noexcept
{
    __m256i moved = _mm256_sub_epi8(_mm256_or_si256(x, Load(kCaseBit)), Load(kLetterBase));
    return _mm256_cmpgt_epi8(Load(kLetterLimit), moved);
}

// The rows of set in which each byte's low four bits stand.
REVEVAD_WIDE __m256i Rows(const KindSet& set, __m256i low) noexcept
{
    const KindSet* from = &set;
    asm("" : "+r"(from));
    return _mm256_shuffle_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(from->rows)), low);
}

// Not zero where the byte's kind in a page fits its place: the rows of the
// kinds that fit there, and then the byte's own row among them.
REVEVAD_WIDE __m256i Fits(const PageSets& sets, __m256i low, __m256i rowBit, __m256i lowerBefore,
    __m256i letterBefore, __m256i letterAfter) noexcept
{
    __m256i fit = Rows(sets.anywhere, low);
    fit = _mm256_or_si256(fit, _mm256_andnot_si256(lowerBefore, Rows(sets.capital, low)));
    fit = _mm256_or_si256(fit, _mm256_andnot_si256(letterBefore, Rows(sets.opening, low)));
    fit = _mm256_or_si256(fit, _mm256_andnot_si256(letterAfter, Rows(sets.closing, low)));
    return _mm256_and_si256(fit, rowBit);
}

REVEVAD_WIDE unsigned Count(__m256i set) noexcept
{
    return static_cast<unsigned>(std::popcount(static_cast<std::uint32_t>(_mm256_movemask_epi8(set))));
}

// Fewer high bytes than this in a block are judged one by one.
constexpr int kFewHighBytes = 4;

// Whether bits holds kFewHighBytes bits or more, without a call: this
// build's popcount of a word may be one.
constexpr bool AtLeastFour(std::uint64_t bits) noexcept
{
    static_assert(kFewHighBytes == 4);
    bits &= bits - 1;
    bits &= bits - 1;
    bits &= bits - 1;
    return bits != 0;
}

// Adds to score the scores of the 32 bytes at p, whose neighbours p[-1]
// and p[32] are readable and whose high bytes highs marks.
REVEVAD_WIDE void JudgeWideBlock(const unsigned char* p, std::uint32_t highs, WideScore& score) noexcept
{
    if (highs == 0)
        return;
    // A few high bytes, as the accents of a text in a Latin script give,
    // cost less one by one: the judgement of all 32 pays off for more.
    if (std::popcount(highs) < kFewHighBytes) {
        for (; highs != 0; highs &= highs - 1) {
            // The byte's own address first: at - 1 wraps round at the first.
            const unsigned char* byte = p + std::countr_zero(highs);
            unsigned point = kVerdicts.point[*byte - 0x80][PlaceOf(byte[-1], byte[1])];
            score.windows += point & 1;
            score.cp850 += point >> 1;
            score.anyC1 = score.anyC1 || *byte <= 0x9F;
        }
        return;
    }
    __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i high = _mm256_cmpgt_epi8(_mm256_setzero_si256(), bytes);
    __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1));
    __m256i letterBefore = Letters(before);
    __m256i lowerBefore
        = _mm256_and_si256(letterBefore, _mm256_cmpeq_epi8(_mm256_and_si256(before, Load(kCaseBit)), Load(kCaseBit)));
    __m256i letterAfter = Letters(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1)));

    __m256i low = _mm256_and_si256(bytes, Load(kLowBits));
    __m256i row = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), Load(kRowBits));
    __m256i rowBit = _mm256_shuffle_epi8(Load(kBitOfRow), row);
    __m256i windowsMisfits
        = _mm256_cmpeq_epi8(Fits(kWindowsSets, low, rowBit, lowerBefore, letterBefore, letterAfter), _mm256_setzero_si256());
    __m256i cp850Misfits
        = _mm256_cmpeq_epi8(Fits(kCp850Sets, low, rowBit, lowerBefore, letterBefore, letterAfter), _mm256_setzero_si256());
    __m256i judged = _mm256_and_si256(high, _mm256_or_si256(letterBefore, letterAfter));
    score.windows += Count(_mm256_andnot_si256(windowsMisfits, _mm256_and_si256(judged, cp850Misfits)));
    score.cp850 += Count(_mm256_andnot_si256(cp850Misfits, _mm256_and_si256(judged, windowsMisfits)));
    if (!score.anyC1) {
        __m256i c1 = _mm256_cmpeq_epi8(_mm256_and_si256(bytes, Load(kTopThree)), Load(kC1));
        score.anyC1 = !_mm256_testz_si256(c1, c1);
    }
}

// From word on, the words of many high bytes whose bytes all have both
// neighbours in the piece, which ends at the bit end of the marks, judged
// 32 bytes at once; gives the first word after them.
__attribute__((target("avx2,popcnt"))) std::size_t JudgeWideWords(const unsigned char* bytes,
    const std::uint64_t* marks, std::size_t word, std::size_t first, std::size_t end, WideScore& score) noexcept
{
    const std::size_t inside = (end - 1) / 64; // the words before it end before the piece's last byte
    WideScore local = score; // in registers
    for (; word < inside && std::popcount(marks[word]) >= kFewHighBytes; ++word) {
        const unsigned char* p = bytes + (64 * word - first);
        JudgeWideBlock(p, static_cast<std::uint32_t>(marks[word]), local);
        JudgeWideBlock(p + kWideBlock, static_cast<std::uint32_t>(marks[word] >> 32), local);
    }
    score = local;
    return word;
}

#undef REVEVAD_WIDE
#endif

} // namespace

void CodePageCensus::Judge(unsigned char before, unsigned char byte, unsigned char after) noexcept
{
    anyC1_ |= byte <= 0x9F;
    unsigned point = kVerdicts.point[byte - 0x80][PlaceOf(before, after)];
    windowsScore_ += point & 1;
    cp850Score_ += point >> 1;
}

// Judges the high byte at bytes[at] of a piece of size bytes, or leaves it
// waiting when it ends the piece.
void CodePageCensus::JudgeAt(const unsigned char* bytes, std::size_t at, std::size_t size) noexcept
{
    unsigned char before = at == 0 ? last_ : bytes[at - 1];
    if (at + 1 < size) {
        Judge(before, bytes[at], bytes[at + 1]);
    } else {
        pending_ = true;
        pendingBefore_ = before;
    }
}

void CodePageCensus::Add(std::string_view piece) noexcept
{
    // Marked here a part at a time, as the scan of a buffer marks them.
    constexpr std::size_t kWords = 64;
    std::uint64_t marks[kWords];
    const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
    for (std::size_t from = 0; from < piece.size(); from += 64 * kWords) {
        std::size_t size = std::min(piece.size() - from, 64 * kWords);
        for (std::size_t word = 0; 64 * word < size; ++word)
            marks[word] = HighBytesOf(bytes + from + 64 * word, std::min<std::size_t>(64, size - 64 * word));
        Add(piece.substr(from, size), marks, 0);
    }
}

void CodePageCensus::Add(std::string_view piece, const std::uint64_t* marks, std::size_t first) noexcept
{
    if (piece.empty())
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
    std::size_t size = piece.size();
    if (pending_) {
        pending_ = false;
        Judge(pendingBefore_, last_, bytes[0]);
    }
#if defined(__x86_64__)
    const bool wide = ChosenVectorPath() == VectorPath::Avx2;
    WideScore score;
#endif
    // Most of a list is ASCII: a word of marks passes 64 bytes at once.
    // Word k's bit 0 is the mark of the byte at 64 k - first.
    const std::size_t end = first + size;
    for (std::size_t word = first / 64; 64 * word < end; ++word) {
        std::uint64_t high = marks[word];
        if (high == 0)
            continue;
#if defined(__x86_64__)
        if (wide && AtLeastFour(high) && 64 * word > first) {
            std::size_t after = JudgeWideWords(bytes, marks, word, first, end, score);
            if (after != word) {
                word = after - 1;
                continue;
            }
        }
#endif
        if (64 * word < first)
            high &= ~std::uint64_t { 0 } << (first % 64);
        if (64 * word + 64 > end)
            high &= ~(~std::uint64_t { 0 } << (end % 64));
        const std::size_t at = 64 * word - first; // wraps for the first word
        for (; high != 0; high &= high - 1)
            JudgeAt(bytes, at + static_cast<std::size_t>(std::countr_zero(high)), size);
    }
#if defined(__x86_64__)
    windowsScore_ += score.windows;
    cp850Score_ += score.cp850;
    anyC1_ = anyC1_ || score.anyC1;
#endif
    last_ = bytes[size - 1];
    fed_ = true;
}

void CodePageCensus::Merge(const CodePageCensus& next) noexcept
{
    if (!next.fed_)
        return;
    if (pending_)
        Judge(pendingBefore_, last_, '\n');
    windowsScore_ += next.windowsScore_;
    cp850Score_ += next.cp850Score_;
    anyC1_ = anyC1_ || next.anyC1_;
    fed_ = true;
    last_ = next.last_;
    pending_ = next.pending_;
    pendingBefore_ = next.pendingBefore_;
}

CodePage CodePageCensus::Decide() const noexcept
{
    CodePageCensus ended = *this;
    if (ended.pending_)
        ended.Judge(pendingBefore_, last_, '\n');
    if (!ended.anyC1_)
        return CodePage::Windows1252;
    return ended.cp850Score_ > ended.windowsScore_ ? CodePage::Cp850 : CodePage::Windows1252;
}
