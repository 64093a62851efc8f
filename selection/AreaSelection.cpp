/*
 * Turns the area line into a code set once, then tests each entry's area code against it on
 * KeepIf's threads.
 */
#include "AreaSelection.h"

#include "AreaCodeSet.h"
#include "KeepIf.h"

std::string_view AreaCodeOf(EntryView entry) noexcept
{
    std::string_view phone = entry.Phone();
    return CopyText(phone, 1, TextPos("-", phone) - 1);
}

int SelectByArea(EntryList& list, std::string_view areaLine)
{
    const AreaCodeSet codes(areaLine);
    return KeepIf(list, [&codes](EntryView entry) noexcept { return codes.HoldsAreaCodeOf(entry); });
}
