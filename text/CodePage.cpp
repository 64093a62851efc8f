#include "CodePage.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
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

enum class Letter { kNone, kLower, kCapital };

Letter AsciiLetter(unsigned char byte) noexcept
{
    if (byte >= 'a' && byte <= 'z')
        return Letter::kLower;
    if (byte >= 'A' && byte <= 'Z')
        return Letter::kCapital;
    return Letter::kNone;
}

bool Fits(char kind, Letter before, bool letterAfter) noexcept
{
    switch (kind) {
    case kLower:
    case kJoining:
        return true;
    case kCapital:
        return before != Letter::kLower;
    case kOpening:
        return before == Letter::kNone;
    case kClosing:
        return !letterAfter;
    default:
        return false;
    }
}

constexpr std::size_t kBlock = 64;

// One bit for each byte of the block at p that is 0x80 or above.
std::uint64_t HighBytes(const unsigned char* p) noexcept
{
#if defined(__SSE2__)
    const auto* block = reinterpret_cast<const __m128i*>(p);
    __m128i a = _mm_loadu_si128(block), b = _mm_loadu_si128(block + 1), c = _mm_loadu_si128(block + 2),
            d = _mm_loadu_si128(block + 3);
    // An ASCII block, the common case, is told by one test.
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0)
        return 0;
    auto bits = [](__m128i bytes) {
        return std::uint64_t { static_cast<std::uint16_t>(_mm_movemask_epi8(bytes)) };
    };
    return bits(a) | bits(b) << 16 | bits(c) << 32 | bits(d) << 48;
#else
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kBlock; ++i)
        bits |= std::uint64_t { p[i] >> 7 } << i;
    return bits;
#endif
}

} // namespace

void CodePageCensus::Judge(unsigned char before, unsigned char byte, unsigned char after) noexcept
{
    anyC1_ = anyC1_ || byte <= 0x9F;
    Letter letterBefore = AsciiLetter(before);
    bool letterAfter = AsciiLetter(after) != Letter::kNone;
    if (letterBefore == Letter::kNone && !letterAfter)
        return;
    bool windows = Fits(kWindows1252Kinds[byte - 0x80], letterBefore, letterAfter);
    bool cp850 = Fits(kCp850Kinds[byte - 0x80], letterBefore, letterAfter);
    if (windows && !cp850)
        ++windowsScore_;
    else if (cp850 && !windows)
        ++cp850Score_;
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
    if (piece.empty())
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
    std::size_t size = piece.size();
    if (pending_) {
        pending_ = false;
        Judge(pendingBefore_, last_, bytes[0]);
    }
    // Most of a list is ASCII: the high bytes of a block are found at once.
    std::size_t at = 0;
    for (; at + kBlock <= size; at += kBlock)
        for (std::uint64_t high = HighBytes(bytes + at); high != 0; high &= high - 1)
            JudgeAt(bytes, at + static_cast<std::size_t>(std::countr_zero(high)), size);
    for (; at < size; ++at)
        if (bytes[at] >= 0x80)
            JudgeAt(bytes, at, size);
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
