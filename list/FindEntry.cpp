#include "FindEntry.h"

#include "Parallel.h"

#include <algorithm>
#include <atomic>

namespace {

// Parts small enough that a text found early ends the search soon, large
// enough that handing them out costs nothing.
constexpr std::size_t kPartEntries = 16 * 1024;
constexpr std::size_t kEntriesPerThread = 64 * 1024;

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
    auto count = static_cast<std::size_t>(list.Count());
    if (capitals.Empty() || count == 0)
        return -1;
    std::size_t start = current < 0 ? 0 : (static_cast<std::size_t>(current) + 1) % count;
    // Step s of the search looks at entry start + s, round past the last.
    // Parts of steps go out in order; a part stops at its first hit, and
    // at a step past a hit already found.
    std::atomic<std::size_t> firstHit { count };
    auto search = [&](std::size_t part, std::size_t) noexcept {
        std::size_t step = part * kPartEntries;
        std::size_t end = std::min(count, step + kPartEntries);
        std::size_t index = (start + step) % count;
        for (; step < end && step < firstHit.load(std::memory_order_relaxed); ++step) {
            if (EntryHolds(list.Entry(static_cast<int>(index)), capitals)) {
                std::size_t seen = firstHit.load(std::memory_order_relaxed);
                while (
                    step < seen && !firstHit.compare_exchange_weak(seen, step, std::memory_order_relaxed)) { }
                return;
            }
            if (++index == count)
                index = 0;
        }
    };
    ForEachPart((count + kPartEntries - 1) / kPartEntries, ThreadsFor(count, kEntriesPerThread), search);
    std::size_t hit = firstHit.load(std::memory_order_relaxed);
    return hit == count ? -1 : static_cast<int>((start + hit) % count);
}
