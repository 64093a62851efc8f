#include "AreaSelection.h"

#include "EntryMarks.h"

std::string_view AreaCodeOf(const TBBS& entry) noexcept
{
    std::string_view phone = entry.Phone;
    return CopyText(phone, 1, TextPos("-", phone) - 1);
}

int SelectByArea(EntryList& list, std::string_view areaLine)
{
    return KeepIf(
        list, [areaLine](const TBBS& entry) noexcept { return TextPos(AreaCodeOf(entry), areaLine) != 0; });
}
