#include "FindEntry.h"

#include "CaselessSearch.h"
#include "KeepIf.h"

#include <algorithm>
#include <atomic>

namespace {

// Tested on the caller's thread before any other starts: a hit a few rows
// on is found long before threads would have started.
constexpr std::size_t kNearEntries = 2048;
// The rest is searched in parts of this many, handed out in the order of
// the search; a part that begins after a hit found is not searched.
constexpr std::size_t kPartEntries = 8192;
// How often a part looks whether an earlier one has found a hit.
constexpr std::size_t kLookEvery = 256;

} // namespace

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
    // Step k of the search tests the k-th entry after current, round past
    // the last, so that the last step tests current itself.
    std::size_t first = current < 0 ? 0 : (static_cast<std::size_t>(current) + 1) % count;
    auto indexAt
        = [&](std::size_t step) { return first + step < count ? first + step : first + step - count; };
    auto holds = [&](std::size_t step) { return EntryHolds(list.At(indexAt(step)), capitals); };

    std::size_t near = std::min(count, kNearEntries);
    for (std::size_t step = 0; step < near; ++step)
        if (holds(step))
            return static_cast<int>(indexAt(step));

    // The first step with a hit found so far.
    std::atomic<std::size_t> hit { count };
    std::size_t parts = (count - near + kPartEntries - 1) / kPartEntries;
    ForEachPart(parts, ThreadsFor(count, kEntriesPerThread), [&](std::size_t part, std::size_t) noexcept {
        std::size_t from = near + part * kPartEntries;
        std::size_t to = std::min(count, from + kPartEntries);
        for (std::size_t step = from; step < to; ++step) {
            if (step % kLookEvery == 0 && hit.load(std::memory_order_relaxed) < step)
                return;
            if (holds(step)) {
                std::size_t found = hit.load(std::memory_order_relaxed);
                while (step < found && !hit.compare_exchange_weak(found, step, std::memory_order_relaxed))
                    ;
                return;
            }
        }
    });
    return hit < count ? static_cast<int>(indexAt(hit)) : -1;
}
