// The Dutch texts that show an entry's codes in the detail panels.
#pragma once

#include "text/ShortString.h"

#include <array>
#include <string_view>

// "Nieuw", "Veranderd", "Verwijderd", "Naam gewijzigd", or empty.
std::string_view StatusText(char statusCode) noexcept;

// The emulation's name, "Onbekend" for an unknown code; case is ignored.
std::string_view EmulationText(char emulationCode) noexcept;

// "24 uur per dag" when no flag is set, else seven characters: the day's
// letter for a set flag and "." for a clear one. Flag 8 only counts for
// the first test. Index 0 holds flag 1.
ShortString<14> OnlineText(std::array<bool, 8> flags) noexcept;

// The connection-type line of one code, empty for a code that adds none;
// case is ignored. Trailing blanks are part of the texts.
std::string_view SpeedText(char speedCode) noexcept;
