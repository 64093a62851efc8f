/*
 * Builds small text results in fixed-size strings returned by value, so nothing here allocates.
 * The functions that return a String255 silently drop what passes 255 bytes. All of them work on
 * single bytes and know nothing of code pages.
 */
#include "ShortString.h"

#include <algorithm>

CharSet MakeCharSet(std::string_view members) noexcept
{
    CharSet set;
    // The cast keeps bytes from 0x80 up in 128..255; a negative char would become a huge index.
    for (char c : members)
        set.set(static_cast<unsigned char>(c));
    return set;
}

int TextPos(std::string_view t, std::string_view s) noexcept
{
    // Without this test find would report an empty t at the start, giving 1 instead of 0.
    if (t.empty() || t.size() > s.size())
        return 0;
    std::size_t at = s.find(t);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

String255 Join(std::string_view a, std::string_view b) noexcept
{
    String255 joined(a);
    joined.Append(b);
    return joined;
}

String255 RemoveChars(std::string_view s, const CharSet& remove) noexcept
{
    String255 kept;
    for (char c : s)
        if (!remove.test(static_cast<unsigned char>(c)))
            kept.Append(c);
    return kept;
}

String255 UpperCaseAscii(std::string_view s) noexcept
{
    char upper[kMaxShortString];
    std::size_t n = std::min(s.size(), kMaxShortString);
    std::transform(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), upper,
        [](char c) { return UpperCaseAscii(c); });
    return String255(std::string_view(upper, n));
}

ShortString<11> DecimalText(std::int32_t n) noexcept
{
    // Work in 64 bits so that the most negative value has a magnitude.
    std::int64_t value = n;
    bool negative = value < 0;
    if (negative)
        value = -value;
    // Room for the longest result, -2147483648: ten digits and a sign.
    char digits[11];
    std::size_t at = sizeof digits;
    // Digits are written from the end backwards, so -45 stores 5, 4, then the sign. The test comes
    // last so that 0 still yields one digit.
    do {
        digits[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative)
        digits[--at] = '-';
    return ShortString<11>(std::string_view(digits + at, sizeof digits - at));
}
