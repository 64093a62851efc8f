// Searching a text for a word in capitals, a to z in the text matched
// without case: what the keyword selection and the search both ask of
// every entry, in place, without a capitalised copy of the text.
#pragma once

#include <string_view>

// True when capitals lies within text once a to z in text are turned into
// A to Z, as TextPos(capitals, UpperCaseAscii(text)) != 0: false for empty
// capitals, and a to z in capitals never match.
bool HoldsIgnoringCase(std::string_view text, std::string_view capitals) noexcept;
