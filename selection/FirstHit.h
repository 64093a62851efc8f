// Looking through a list round from one entry for the first that passes a
// test, and no further: find, and the list box's type-ahead.
#pragma once

#include "KeepIf.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace first_hit {
// Tested on the caller's thread before any other starts: a hit a few
// entries on is found long before threads would have started.
inline constexpr std::size_t kNearSteps = 2048;
// The rest is tested in parts of this many, handed out in the order of
// the search; a part that begins after a hit found is not tested.
inline constexpr std::size_t kPartSteps = 8192;
// How often a part looks whether an earlier one has found a hit.
inline constexpr std::size_t kLookEvery = 256;
} // namespace first_hit

// The first index for which holds is true when indices are tested from
// first (below count) to count - 1 and then from 0 up to first; count when
// none is. holds must be safe to call on several threads at once.
template <class Holds> std::size_t FirstIndexHolding(std::size_t count, std::size_t first, const Holds& holds)
{
    static_assert(std::is_nothrow_invocable_r_v<bool, const Holds&, std::size_t>, "holds must be noexcept");
    using namespace first_hit;
    auto indexAt
        = [&](std::size_t step) { return first + step < count ? first + step : first + step - count; };
    std::size_t near = std::min(count, kNearSteps);
    for (std::size_t step = 0; step < near; ++step)
        if (holds(indexAt(step)))
            return indexAt(step);

    // The first step with a hit found so far.
    std::atomic<std::size_t> hit { count };
    std::size_t parts = (count - near + kPartSteps - 1) / kPartSteps;
    ForEachPart(parts, ThreadsFor(count, kEntriesPerThread), [&](std::size_t part, std::size_t) noexcept {
        std::size_t from = near + part * kPartSteps;
        std::size_t to = std::min(count, from + kPartSteps);
        for (std::size_t step = from; step < to; ++step) {
            if (step % kLookEvery == 0 && hit.load(std::memory_order_relaxed) < step)
                return;
            if (holds(indexAt(step))) {
                std::size_t found = hit.load(std::memory_order_relaxed);
                while (step < found && !hit.compare_exchange_weak(found, step, std::memory_order_relaxed))
                    ;
                return;
            }
        }
    });
    return hit < count ? indexAt(hit) : count;
}
