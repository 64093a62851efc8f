// Searching a text for a word in capitals, a to z in the text matched
// without case: what the keyword selection and the search both ask of
// every entry, in place, without a capitalised copy of the text.
#pragma once

#include <cstddef>
#include <string_view>

// For count texts that follow one another in memory from bytes on, the
// i-th of lengths[i] bytes: true when capitals lies within one of them once
// a to z in it are turned into A to Z, as TextPos(capitals,
// UpperCaseAscii(text)) != 0 for one of them; false for empty capitals,
// and a to z in capitals never match. One pass over them all costs less
// than one for each. The text at index passed, if one, is passed over: it
// holds nothing searched for.
inline constexpr std::size_t kNoTextPassed = ~std::size_t { 0 };
bool HoldsIgnoringCase(const char* bytes, const unsigned char* lengths, std::size_t count,
    std::string_view capitals, std::size_t passed = kNoTextPassed) noexcept;
