#include "KeywordSelection.h"

#include "EntryMarks.h"

#include "CaselessSearch.h"

String255 MakeKeyword(std::string_view typed) noexcept
{
    return UpperCaseAscii(TrimRight(CopyText(typed, 1, kMaxShortString)));
}

bool SummaryHolds(const TBBS& entry, std::string_view keyword) noexcept
{
    for (const auto& line : entry.Summary)
        if (HoldsIgnoringCase(line, keyword))
            return true;
    return false;
}

int SelectByKeyword(EntryList& list, std::string_view keyword)
{
    return KeepIf(list, [keyword](const TBBS& entry) noexcept { return SummaryHolds(entry, keyword); });
}
