// The entries of a list tested on several threads at once: the selections
// and find test every entry this way, then keep or look among the marked.
#pragma once

#include "entries/EntryList.h"
#include "threads/Parallel.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

// Below this a thread is not worth starting: a few milliseconds of tests.
inline constexpr std::size_t kEntriesPerThread = 32768;

// Tests every entry of list with test, on several threads at once for a
// long list (threads 0: as many as are worth it); test must be safe to call
// so. Gives for each index whether test was true for its entry.
template <class Test> std::vector<std::uint8_t> Marks(const EntryList& list, Test test, std::size_t threads = 0)
{
    static_assert(std::is_nothrow_invocable_r_v<bool, Test&, EntryView>, "test must be noexcept");
    std::size_t count = static_cast<std::size_t>(list.Count());
    std::vector<std::uint8_t> marks(count);
    if (threads == 0)
        threads = ThreadsFor(count, kEntriesPerThread);
    // A few parts a thread, so that one held up leaves its last ones to the
    // others.
    std::size_t parts = std::min(count, threads == 1 ? 1 : 4 * threads);
    std::size_t size = parts == 0 ? 0 : (count + parts - 1) / parts;
    ForEachPart(parts, threads, [&](std::size_t part, std::size_t) noexcept {
        std::size_t end = std::min(count, (part + 1) * size);
        for (std::size_t i = part * size; i < end; ++i)
            marks[i] = test(list.At(i));
    });
    return marks;
}

// Keeps the entries of list for which keep is true: tested as Marks does,
// then kept by KeepMarked. Returns the count kept.
template <class Predicate> int KeepIf(EntryList& list, Predicate keep, std::size_t threads = 0)
{
    return list.KeepMarked(Marks(list, keep, threads));
}
