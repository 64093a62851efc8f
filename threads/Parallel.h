// Work shared out over threads: the rule for how many, and a loop that
// hands parts of the work to them. The reader, the selections and the
// search use both, so that they all share out alike.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <thread>
#include <type_traits>

// The most threads any work runs on, the caller's included.
inline constexpr std::size_t kMaxThreads = 16;

// The threads worth starting for work of the given size when each thread
// should have at least perThread of it: as many as the cores the process
// may run on (taskset can hold it to some), at most kMaxThreads, and one
// for small work, where starting threads costs more than it saves.
std::size_t ThreadsFor(std::size_t work, std::size_t perThread) noexcept;

// Starts one helper thread; tests give one that fails.
struct StartHelper {
    template <class Run> std::jthread operator()(const Run& run, std::size_t worker) const
    {
        return std::jthread(run, worker);
    }
};

// Runs work(part, worker) once for every part below parts, on up to
// threads threads (at most kMaxThreads), the caller's included, and
// returns when all have ended. worker tells the thread, so that work can
// keep things of its own per thread. Parts go to the thread that is free
// first. work must not throw: keep a failure with its part. The helpers
// are started with start, no more than there are parts, each at work at
// once, and end as the parts run out; a helper that cannot be started
// leaves its share to the others.
template <class Work, class Start = StartHelper>
void ForEachPart(std::size_t parts, std::size_t threads, Work&& work, Start start = {})
{
    static_assert(std::is_nothrow_invocable_v<Work&, std::size_t, std::size_t>, "work must be noexcept");
    std::atomic<std::size_t> next { 0 };
    auto takeParts = [&](std::size_t worker) noexcept {
        for (std::size_t part; (part = next.fetch_add(1, std::memory_order_relaxed)) < parts;)
            work(part, worker);
    };
    const std::size_t wanted
        = std::min(std::clamp<std::size_t>(threads, 1, kMaxThreads), std::max<std::size_t>(parts, 1));
    // Declared after what the helpers use, so that they are joined first.
    std::array<std::jthread, kMaxThreads - 1> helpers;
    for (std::size_t worker = 1; worker < wanted; ++worker) {
        try {
            helpers[worker - 1] = start(takeParts, worker);
        } catch (...) {
            break;
        }
    }
    takeParts(0);
}
