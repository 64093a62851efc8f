// Eight bytes of a text at a time, in one machine word: the first byte in
// the lowest bits whatever the byte order of the machine, so that a byte's
// place in the text is its place in the word.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

inline std::uint64_t LoadWord(const char* bytes) noexcept
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// One byte value in every byte of a word.
constexpr std::uint64_t EachByte(unsigned char byte) noexcept
{
    return std::uint64_t { 0x0101010101010101 } * byte;
}

// 0x80 in each byte of word that is zero, and nothing in the others.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) noexcept
{
    constexpr std::uint64_t kLow7 = EachByte(0x7F);
    return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// The bits of the bytes below count: all of them for 8 or more.
constexpr std::uint64_t BytesBelow(std::size_t count) noexcept
{
    return count >= 8 ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << (8 * count)) - 1;
}
