#include "FindEntry.h"

namespace {

bool Holds(std::string_view field, std::string_view text) noexcept
{
    return TextPos(text, UpperCaseAscii(field)) != 0;
}

} // namespace

bool EntryHolds(const TBBS& entry, std::string_view text) noexcept
{
    if (Holds(entry.Name, text) || Holds(entry.Phone, text) || Holds(entry.Mail, text))
        return true;
    for (const auto& line : entry.Summary)
        if (Holds(line, text))
            return true;
    return false;
}

int FindNextEntry(const EntryList& list, std::string_view text, int current)
{
    String255 capitals = UpperCaseAscii(text);
    int count = list.Count();
    if (capitals.Empty() || count == 0)
        return -1;
    int start = current < 0 ? 0 : current + 1;
    for (int step = 0; step < count; ++step) {
        int index = (start + step) % count;
        if (EntryHolds(list.Entry(index), capitals))
            return index;
    }
    return -1;
}
