/*
 * Pins down the text functions and the fixed-capacity strings: positions that count from 1,
 * results cut at the capacity, and NUL and bytes above 127 treated as ordinary characters. Most
 * functions with many edge cases have a table and a loop, whose EXPECT lets the remaining rows run
 * after a failure. The tests share no state, so they can run in any order. Texts with a NUL inside
 * carry the sv suffix, because a plain literal turned into a string_view ends at its first NUL.
 */
#include "text/ShortString.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

using namespace std::string_view_literals;

TEST(CopyText, TakesOnlyWhatTheTextHoldsOfTheRange)
{
    struct Case {
        std::string_view s;
        int p, n;
        std::string_view want;
    };
    // A start below 1 counts as 1 without shortening n: p = -9, n = 2 still gives "ab". A start
    // past the end, or an n of 0 or less, gives nothing. The INT_MAX rows catch an end worked out
    // as p + n in an int, which would overflow.
    const Case cases[] = {
        { "abcdef", 3, 2, "cd" },
        { "abcdef", 7, 1, "" },
        { "abcdef", 6, 1, "f" },
        { "abcdef", 6, 9, "f" },
        { "abcdef", 0, 2, "ab" },
        { "abcdef", -9, 2, "ab" },
        { "abcdef", 2, -1, "" },
        { "abcdef", 2, 0, "" },
        { "abcdef", 1, 99, "abcdef" },
        { "", 1, 1, "" },
        { "abcdef", INT_MAX, 1, "" },
        { "abcdef", 2, INT_MAX, "bcdef" },
        { "a\0b"sv, 2, 2, "\0b"sv },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyText(c.s, c.p, c.n), c.want) << c.s << " p=" << c.p << " n=" << c.n;
}

TEST(TextPos, FindsTheFirstExactOccurrence)
{
    struct Case {
        std::string_view t, s;
        int want;
    };
    // The result counts from 1, and 0 means not found. An empty t is never found, not even in an
    // empty text, unlike with string_view::find. "aab" in "aaab" needs the search to start again
    // at the second character after a partial match. \xe9 and \xc9 are different bytes, so they do
    // not match.
    const Case cases[] = {
        { "", "abc", 0 },
        { "", "", 0 },
        { "abc", "abc", 1 },
        { "B", "abc", 0 },
        { "bc", "abcbc", 2 },
        { "abcd", "abc", 0 },
        { "c", "abc", 3 },
        { "\0"sv, "a\0b"sv, 2 },
        { "aab", "aaab", 2 },
        { "a", "", 0 },
        { "\xe9", "caf\xe9", 4 },
        { "\xc9", "caf\xe9", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextPos(c.t, c.s), c.want) << c.t << " in " << c.s;
}

TEST(ShortString, StoringKeepsTheFirstNCharacters)
{
    ShortString<30> wide(std::string(27, 'a'));
    EXPECT_EQ(wide.View(), std::string(27, 'a'));
    ShortString<15> narrow(std::string("abcdefghijklmnopqrst"));
    EXPECT_EQ(narrow.View(), "abcdefghijklmno");
    // Assigning between capacities cuts as construction does: of the 27 characters 15 stay.
    narrow = wide; // from a wider field
    EXPECT_EQ(narrow.View(), std::string(15, 'a'));
    String255 full(std::string(300, 'x'));
    EXPECT_EQ(full.Length(), 255u);

    // One place is free: 'c' fills it, and 'd' and "ef" are then dropped without an error.
    ShortString<3> small("ab");
    small.Append('c');
    small.Append('d');
    small.Append("ef");
    EXPECT_EQ(small.View(), "abc");
}

// The source and the target overlap: AddressSanitizer reports a copy
// that does not allow for it.
TEST(ShortString, StoringAViewOfItself)
{
    String255 text("abcdefgh");
    text = text.View();
    EXPECT_EQ(text.View(), "abcdefgh");
    // The six bytes at offsets 2 to 7 move to 0 to 5, so source and target share 2 to 5. A copy in
    // the wrong direction would overwrite characters before reading them.
    text = text.View().substr(2);
    EXPECT_EQ(text.View(), "cdefgh");
    text.Assign(text.View().substr(0, 3));
    EXPECT_EQ(text.View(), "cde");
    ShortString<4> narrow("wxyz");
    narrow = narrow.View().substr(1);
    EXPECT_EQ(narrow.View(), "xyz");
}

TEST(ShortString, EqualityComparesLengthAndEveryByte)
{
    // The capacity plays no part in equality, only the text held.
    EXPECT_TRUE(ShortString<15>("abc") == ShortString<30>("abc"));
    EXPECT_FALSE(String255("abc") == String255("abcd"));
    EXPECT_FALSE(String255("abc") == String255("abC"));
    EXPECT_TRUE(String255("a\0b"sv) == "a\0b"sv);
    // The texts differ only after the NUL; a comparison that ended there would call them equal.
    EXPECT_FALSE(String255("a\0b"sv) == "a\0c"sv);
    EXPECT_TRUE(String255() == ""sv);
}

TEST(Join, CutsTheResultTo255Characters)
{
    EXPECT_EQ(Join("ab", "cd").View(), "abcd");
    EXPECT_EQ(Join("", "").View(), "");
    // 250 and 10 characters make 260; the last five go, which leaves "01234" of the second text.
    String255 joined = Join(std::string(250, 'a'), "0123456789");
    EXPECT_EQ(joined.View(), std::string(250, 'a') + "01234");
    EXPECT_EQ(Join(std::string(255, 'a'), "b").View(), std::string(255, 'a'));
}

TEST(TrimRight, RemovesTrailingSpacesOnly)
{
    struct Case {
        std::string_view s, want;
    };
    // Only the space is trimmed: a tab or a NUL at the end stays and also shields what is before
    // it.
    const Case cases[] = {
        { "abc\t", "abc\t" },
        { "abc\t  ", "abc\t" },
        { " ", "" },
        { "", "" },
        { "  a b  ", "  a b" },
        { "a\0 "sv, "a\0"sv },
        { "     ", "" },
        { "abc", "abc" },
        // Longer than one eight-byte step: the last character kept at each
        // place in a step, and runs of blanks across steps.
        { "abcdefgh", "abcdefgh" },
        { "abcdefgh        ", "abcdefgh" },
        { "abcdefg         ", "abcdefg" },
        { "a               ", "a" },
        { "a                ", "a" },
        { "                 ", "" },
        { "abcdefghi       ", "abcdefghi" },
        { "x          y      ", "x          y" },
        { "\t               ", "\t" },
        { "abc\0        "sv, "abc\0"sv },
        { "  a b c d e f g h i j k l m n o p q r s t u v w x y z   ",
            "  a b c d e f g h i j k l m n o p q r s t u v w x y z" },
    };
    // The brackets make blanks at the ends visible in a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(TrimRight(c.s), c.want) << '[' << c.s << ']';
}

TEST(RemoveChars, DropsEveryMemberAndClosesUp)
{
    const CharSet blank = MakeCharSet(" ");
    EXPECT_EQ(RemoveChars("    ", blank).View(), "");
    EXPECT_EQ(RemoveChars("070-1234", blank).View(), "070-1234");
    // The set holds the space alone, so the tab stays.
    EXPECT_EQ(RemoveChars(" 0 70 - 12\t34 ", blank).View(), "070-12\t34");
    EXPECT_EQ(RemoveChars("a-b c-d", MakeCharSet("- ")).View(), "abcd");
    // \xff is negative where char is signed, so this row fails if the set is looked up by the
    // plain char value.
    EXPECT_EQ(RemoveChars("\xff\x01\xff", MakeCharSet("\xff")).View(), "\x01");
}

TEST(UpperCaseAscii, ChangesOnlyAToZ)
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    // Every byte in order, with a to z in their capitals.
    const std::string want = bytes.substr(0, 'a') + "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + bytes.substr('z' + 1);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(UpperCaseAscii(bytes[b]), want[b]) << "byte " << b;
    // The result holds at most 255 characters, so all 256 bytes do not fit in one call and go in
    // two halves of 128.
    EXPECT_EQ(UpperCaseAscii(std::string_view(bytes).substr(0, 128)).View(), want.substr(0, 128));
    EXPECT_EQ(UpperCaseAscii(std::string_view(bytes).substr(128)).View(), want.substr(128));
    // The z after the NUL is changed too, and \xe9 is left alone, since it lies outside a to z.
    EXPECT_EQ(UpperCaseAscii("abc XYZ {`@} caf\xe9 \xff\0z"sv).View(), "ABC XYZ {`@} CAF\xe9 \xff\0Z"sv);
    EXPECT_EQ(UpperCaseAscii(std::string(300, 'q')).View(), std::string(255, 'Q'));
}

TEST(DecimalText, WritesSignedDecimal)
{
    struct Case {
        std::int32_t n;
        std::string_view want;
    };
    // INT32_MIN has no positive counterpart in 32 bits, so code that simply negates a negative
    // number first would overflow on it.
    const Case cases[] = {
        { 0, "0" },
        { 7, "7" },
        { -7, "-7" },
        { 10, "10" },
        { -10, "-10" },
        { 1234567890, "1234567890" },
        { INT32_MAX, "2147483647" },
        { INT32_MIN, "-2147483648" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalText(c.n).View(), c.want);
}
