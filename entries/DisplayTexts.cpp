/*
 * Turns an entry's one-character codes and day flags into text for display. The functions share no
 * state. Three return views of string literals, which stay valid for the whole run, while
 * OnlineText builds its result and returns it by value.
 */
#include "DisplayTexts.h"

std::string_view StatusText(char statusCode) noexcept
{
    switch (statusCode) {
    case '+':
        return "Nieuw";
    case '*':
        return "Veranderd";
    case '-':
        return "Verwijderd";
    case '!':
        return "Naam gewijzigd";
    default:
        return {};
    }
}

// The '\0' that parsing stores for a first line shorter than 29 columns ends here as "Onbekend",
// where StatusText gives an empty text for its own '\0'.
std::string_view EmulationText(char emulationCode) noexcept
{
    switch (UpperCaseAscii(emulationCode)) {
    case 'A':
        return "Ansi";
    case 'B':
        return "Robo/Ansi/Ascii";
    case 'E':
        return "Excalibur";
    case 'R':
        return "Rip/Ansi/Ascii";
    case 'V':
        return "Videotext";
    case 'W':
        return "Internet";
    default:
        return "Onbekend";
    }
}

ShortString<14> OnlineText(std::array<bool, 8> flags) noexcept
{
    // Z and D each stand for two days, so only the position tells them apart; clear days must keep
    // their dot.
    static constexpr char kDayLetters[] = "ZMDWDVZ";
    bool any = false;
    for (bool flag : flags)
        any = any || flag;
    // The test covers eight flags, the loop below seven: flags[7] alone gives seven dots.
    if (!any)
        return std::string_view("24 uur per dag");
    ShortString<14> pattern;
    // With flags[0] and flags[3] set the result is "Z..W...".
    for (std::size_t day = 0; day < 7; ++day)
        pattern.Append(flags[day] ? kDayLetters[day] : '.');
    return pattern;
}

std::string_view SpeedText(char speedCode) noexcept
{
    switch (UpperCaseAscii(speedCode)) {
    case '2':
        return "V.22Bis (2400 Bps)";
    case '9':
        return "V.32    (9600 Bps)";
    case '4':
        return "V.32Bis (14400 Bps)";
    case 'T':
        return "V.32Terbo  (19200 Bps)";
    case '8':
        return "V.34    (28800 Bps)   ";
    case '+':
        return "V.34+   (33k6) ";
    case 'H':
        return "HST     (Min. 14k4 HST)";
    case 'Z':
        return "ZyXEL   (16800 Bps ZyXEL)";
    case 'R':
        return "V.Fast Class (28k8 Bps ROCKWELL)";
    case 'I':
        return "ISDN   (V.110 19k2)";
    case '3':
        return "ISDN   (V.110 38k4)";
    case '6':
        return "ISDN   (X.75 64k)";
    default:
        return {};
    }
}
