#include "FindEntry.h"

#include "CaselessSearch.h"
#include "FirstHit.h"

// The texts searched follow one another but for the speed codes between
// the phone number and the mail address, which are passed over.
bool EntryHolds(EntryView entry, std::string_view text) noexcept
{
    return HoldsIgnoringCase(entry.TextsFrom(EntryView::kName), entry.LengthsFrom(EntryView::kName),
        EntryView::kTexts, text, EntryView::kSpeedCodes);
}

int FindNextEntry(const EntryList& list, std::string_view text, int current)
{
    String255 capitals = UpperCaseAscii(text);
    auto count = static_cast<std::size_t>(list.Count());
    if (capitals.Empty() || count == 0)
        return -1;
    // The last entry tested is current itself.
    std::size_t first = current < 0 ? 0 : (static_cast<std::size_t>(current) + 1) % count;
    std::size_t found = FirstIndexHolding(
        count, first, [&](std::size_t index) noexcept { return EntryHolds(list.At(index), capitals); });
    return found < count ? static_cast<int>(found) : -1;
}
