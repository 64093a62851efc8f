#include "CaselessSearch.h"

#include "text/ShortString.h"

bool HoldsIgnoringCase(std::string_view text, std::string_view capitals) noexcept
{
    std::size_t length = capitals.size();
    const char first = length == 0 ? 0 : capitals.front();
    if (length == 0 || length > text.size() || (first >= 'a' && first <= 'z'))
        return false;
    // The first character picks the places worth comparing: with bit 5
    // set on both sides, a capital letter matches both its cases and no
    // other byte; any other character must match exactly.
    const char fold = first >= 'A' && first <= 'Z' ? 0x20 : 0;
    const char wanted = static_cast<char>(first | fold);
    const char* end = text.data() + (text.size() - length) + 1;
    for (const char* at = text.data(); at != end; ++at) {
        if (static_cast<char>(*at | fold) != wanted)
            continue;
        std::size_t i = 1;
        while (i < length && UpperCaseAscii(at[i]) == capitals[i])
            ++i;
        if (i == length)
            return true;
    }
    return false;
}
