#include "AreaSelection.h"

#include "KeepIf.h"

std::string_view AreaCodeOf(EntryView entry) noexcept
{
    std::string_view phone = entry.Phone();
    return CopyText(phone, 1, TextPos("-", phone) - 1);
}

int SelectByArea(EntryList& list, std::string_view areaLine)
{
    return KeepIf(
        list, [areaLine](EntryView entry) noexcept { return TextPos(AreaCodeOf(entry), areaLine) != 0; });
}
