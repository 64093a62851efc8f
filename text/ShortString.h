// Counted 8-bit texts of at most N characters, held inline, and the few
// byte-exact operations every other module builds on.
//
// A ShortString<N> never holds more than N bytes: storing a longer text keeps
// its first N bytes. Operations take std::string_view so that any text,
// inline field or slice of a line, can be passed without a copy; the views
// they return point into their argument.
#pragma once

#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

inline constexpr std::size_t kMaxShortString = 255;

template <std::size_t N = kMaxShortString> class ShortString {
    static_assert(N >= 1 && N <= kMaxShortString);

  public:
    static constexpr std::size_t kCapacity = N;

    // Only the count is set: bytes past it are never read.
    ShortString() noexcept
        : length_(0)
    {
    }
    ShortString(std::string_view text) noexcept { Assign(text); } // NOLINT: texts convert implicitly

    template <std::size_t M> ShortString(const ShortString<M>& other) noexcept // NOLINT
    {
        Assign(other.View());
    }

    // Storing into the field keeps the first N characters. The text may
    // be a view of this string itself.
    void Assign(std::string_view text) noexcept
    {
        length_ = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
        if (length_ != 0)
            std::memmove(bytes_, text.data(), length_);
    }

    ShortString& operator=(std::string_view text) noexcept
    {
        Assign(text);
        return *this;
    }

    template <std::size_t M> ShortString& operator=(const ShortString<M>& other) noexcept
    {
        Assign(other.View());
        return *this;
    }

    void Clear() noexcept { length_ = 0; }

    // Appends what fits; the rest is dropped.
    void Append(std::string_view text) noexcept
    {
        std::size_t room = N - length_;
        std::size_t count = text.size() < room ? text.size() : room;
        if (count != 0)
            std::memcpy(bytes_ + length_, text.data(), count);
        length_ = static_cast<std::uint8_t>(length_ + count);
    }

    void Append(char c) noexcept
    {
        if (length_ < N)
            bytes_[length_++] = c;
    }

    std::string_view View() const noexcept { return { bytes_, length_ }; }
    operator std::string_view() const noexcept { return View(); } // NOLINT

    std::size_t Length() const noexcept { return length_; }
    bool Empty() const noexcept { return length_ == 0; }
    const char* Data() const noexcept { return bytes_; }

    // Character at 1-based position p, 1 <= p <= Length().
    char At(std::size_t p) const noexcept { return bytes_[p - 1]; }

  private:
    std::uint8_t length_;
    char bytes_[N];
};

using String255 = ShortString<>;

template <std::size_t N, std::size_t M>
bool operator==(const ShortString<N>& a, const ShortString<M>& b) noexcept
{
    return a.View() == b.View();
}

template <std::size_t N> bool operator==(const ShortString<N>& a, std::string_view b) noexcept
{
    return a.View() == b;
}

// A set of byte values, membership decided per byte.
using CharSet = std::bitset<256>;

CharSet MakeCharSet(std::string_view members) noexcept;

// The part of s from 1-based position p holding at most n characters.
// p below 1 counts as 1, n below 0 as 0; past the end gives the empty text.
// Inline, as TrimRight: the reader calls both for every field it takes.
inline std::string_view CopyText(std::string_view s, int p, int n) noexcept
{
    std::size_t start = p < 1 ? 0 : static_cast<std::size_t>(p) - 1;
    if (start >= s.size())
        return {};
    return s.substr(start, n < 0 ? 0 : static_cast<std::size_t>(n));
}

// 1-based position of the first occurrence of t in s, or 0 (also for an
// empty t or a t longer than s).
int TextPos(std::string_view t, std::string_view s) noexcept;

// a followed by b, cut to 255 characters.
String255 Join(std::string_view a, std::string_view b) noexcept;

// s without its trailing blanks; only the space character is a blank.
// Eight bytes a step: fields end in runs of blanks, and the reader trims
// every field it takes.
inline std::string_view TrimRight(std::string_view s) noexcept
{
    std::size_t end = s.size();
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kBlanks = 0x2020202020202020;
        for (; end >= 8; end -= 8) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + end - 8, 8);
            // The highest byte that is no blank is the last character kept.
            if (std::uint64_t other = word ^ kBlanks)
                return s.substr(0, end - static_cast<std::size_t>(__builtin_clzll(other)) / 8);
        }
    }
    while (end > 0 && s[end - 1] == ' ')
        --end;
    return s.substr(0, end);
}

String255 RemoveChars(std::string_view s, const CharSet& remove) noexcept;

constexpr char UpperCaseAscii(char c) noexcept
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

String255 UpperCaseAscii(std::string_view s) noexcept;

ShortString<11> DecimalText(std::int32_t n) noexcept;
