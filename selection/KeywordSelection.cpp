/*
 * Narrows the list to entries whose summary holds a keyword, which must come capitalised, as
 * MakeKeyword gives it.
 */
#include "KeywordSelection.h"

#include "KeepIf.h"

#include "CaselessSearch.h"

String255 MakeKeyword(std::string_view typed) noexcept
{
    return UpperCaseAscii(TrimRight(CopyText(typed, 1, kMaxShortString)));
}

bool SummaryHolds(EntryView entry, std::string_view keyword) noexcept
{
    return HoldsIgnoringCase(
        entry.TextsFrom(EntryView::kSummary), entry.LengthsFrom(EntryView::kSummary), 4, keyword);
}

int SelectByKeyword(EntryList& list, std::string_view keyword)
{
    // An empty keyword matches no entry, so nothing is kept.
    return KeepIf(list, [keyword](EntryView entry) noexcept { return SummaryHolds(entry, keyword); });
}
