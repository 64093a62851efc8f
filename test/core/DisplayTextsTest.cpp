/*
 * Checks the texts shown for an entry's one-character codes and its online flags. One test
 * compares known codes with their literal texts. The other runs through all 256 byte values and
 * counts those that have a text, so a code added by mistake shows up even when no row names it.
 */
#include "Support.h"

#include "entries/DisplayTexts.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Seven flags give the seven letters, a dot standing for a flag that is off. The eighth has no
// letter but still counts as set: "00000001" gives seven dots, while "00000000" gives "24 uur per
// dag".
std::string Online(std::string_view pattern)
{
    return std::string(OnlineText(FlagsOf(pattern)).View());
}

} // namespace

TEST(DisplayTexts, EveryCodeGivesItsTextByteForByte)
{
    struct Row {
        std::string got, want;
    };
    // Runs of blanks and blanks at the end of a text are part of what is compared, as in the one
    // for '8'.
    const Row rows[] = {
        { std::string(StatusText('+')), "Nieuw" },
        { std::string(StatusText('*')), "Veranderd" },
        { std::string(StatusText('-')), "Verwijderd" },
        { std::string(StatusText('!')), "Naam gewijzigd" },
        { std::string(StatusText(' ')), "" },
        { std::string(StatusText('N')), "" },
        { std::string(EmulationText('A')), "Ansi" },
        { std::string(EmulationText('a')), "Ansi" },
        { std::string(EmulationText('B')), "Robo/Ansi/Ascii" },
        { std::string(EmulationText('e')), "Excalibur" },
        { std::string(EmulationText('R')), "Rip/Ansi/Ascii" },
        { std::string(EmulationText('v')), "Videotext" },
        { std::string(EmulationText('W')), "Internet" },
        { std::string(EmulationText(' ')), "Onbekend" },
        { std::string(EmulationText('1')), "Onbekend" },
        { std::string(EmulationText('Z')), "Onbekend" },
        { std::string(EmulationText('\xc1')), "Onbekend" },
        { Online("00000000"), "24 uur per dag" },
        { Online("00000001"), "......." },
        { Online("01111100"), ".MDWDV." },
        { Online("10000000"), "Z......" },
        { Online("10000010"), "Z.....Z" },
        { Online("11111111"), "ZMDWDVZ" },
        { Online("11111110"), "ZMDWDVZ" },
        { std::string(SpeedText('2')), "V.22Bis (2400 Bps)" },
        { std::string(SpeedText('9')), "V.32    (9600 Bps)" },
        { std::string(SpeedText('4')), "V.32Bis (14400 Bps)" },
        { std::string(SpeedText('T')), "V.32Terbo  (19200 Bps)" },
        { std::string(SpeedText('t')), "V.32Terbo  (19200 Bps)" },
        { std::string(SpeedText('8')), "V.34    (28800 Bps)   " },
        { std::string(SpeedText('+')), "V.34+   (33k6) " },
        { std::string(SpeedText('h')), "HST     (Min. 14k4 HST)" },
        { std::string(SpeedText('Z')), "ZyXEL   (16800 Bps ZyXEL)" },
        { std::string(SpeedText('r')), "V.Fast Class (28k8 Bps ROCKWELL)" },
        { std::string(SpeedText('I')), "ISDN   (V.110 19k2)" },
        { std::string(SpeedText('3')), "ISDN   (V.110 38k4)" },
        { std::string(SpeedText('6')), "ISDN   (X.75 64k)" },
        { std::string(SpeedText('x')), "" },
        { std::string(SpeedText('1')), "" },
        { std::string(SpeedText(' ')), "" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.want);
}

// Only the table's codes, and the lower case of their letters, have texts.
TEST(DisplayTexts, NoOtherByteHasAText)
{
    int status = 0, emulation = 0, speed = 0;
    // An int counter can reach 256 and end the loop; a char would wrap before that.
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        status += !StatusText(c).empty();
        emulation += EmulationText(c) != "Onbekend";
        speed += !SpeedText(c).empty();
    }
    EXPECT_EQ(status, 4);
    // Six letters, A, B, E, R, V and W, in both cases. An emulation without a text gives
    // "Onbekend" instead of an empty string, hence the other test above.
    EXPECT_EQ(emulation, 12);
    // Five letters in both cases make ten, and 2, 3, 4, 6, 8, 9 and + make seven.
    EXPECT_EQ(speed, 17);
}
