#include "FindEntry.h"

#include "EntryMarks.h"

#include "CaselessSearch.h"
#include "KeywordSelection.h"

#include <algorithm>

bool EntryHolds(const TBBS& entry, std::string_view text) noexcept
{
    return HoldsIgnoringCase(entry.Name, text) || HoldsIgnoringCase(entry.Phone, text)
        || HoldsIgnoringCase(entry.Mail, text) || SummaryHolds(entry, text);
}

int FindNextEntry(const EntryList& list, std::string_view text, int current)
{
    String255 capitals = UpperCaseAscii(text);
    if (capitals.Empty())
        return -1;
    // Every entry is tested, on the threads the selections use; then the
    // first hit after the current entry, round past the last, is the one.
    std::vector<std::uint8_t> hits
        = Marks(list, [&capitals](const TBBS& entry) noexcept { return EntryHolds(entry, capitals); });
    if (hits.empty())
        return -1;
    auto after = hits.begin() + (current < 0 ? 0 : (current + 1) % list.Count());
    auto hit = std::find(after, hits.end(), 1);
    if (hit == hits.end()) {
        hit = std::find(hits.begin(), after, 1);
        if (hit == after)
            return -1;
    }
    return static_cast<int>(hit - hits.begin());
}
