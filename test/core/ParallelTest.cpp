#include "threads/Parallel.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

// Starts the first started helpers, then fails as the system does when it
// has no more threads to give.
struct StartSome {
    std::size_t started;
    std::size_t* tries;

    template <class Run> std::jthread operator()(const Run& run, std::size_t worker) const
    {
        if (++*tries > started)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return StartHelper {}(run, worker);
    }
};

// Helpers that cannot be started leave their parts to the threads that
// did start, the caller's included: every part is done once, by a worker
// that runs.
TEST(Parallel, AHelperThatCannotStartLeavesItsPartsToTheOthers)
{
    constexpr std::size_t kParts = 2000;
    for (std::size_t started : { 0, 1, 3 }) {
        std::vector<std::size_t> doneBy(kParts, kMaxThreads);
        std::vector<int> times(kParts, 0);
        std::size_t tries = 0;
        ForEachPart(
            kParts, 8,
            [&](std::size_t part, std::size_t worker) noexcept {
                doneBy[part] = worker;
                ++times[part];
            },
            StartSome { started, &tries });
        for (std::size_t part = 0; part < kParts; ++part) {
            ASSERT_EQ(times[part], 1) << "part " << part << ", " << started << " started";
            ASSERT_LE(doneBy[part], started) << "part " << part;
        }
    }
}

// Held to one core, as by taskset, work gets one thread, not one for each
// core of the machine.
TEST(Parallel, ThreadsAreCountedOnTheCoresAllowed)
{
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &all)) {
            CPU_SET(core, &one);
            break;
        }
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    std::size_t held = ThreadsFor(std::size_t { 1 } << 30, 1);
    ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(held, 1u);
    EXPECT_EQ(ThreadsFor(std::size_t { 1 } << 30, 1),
        std::min<std::size_t>(kMaxThreads, static_cast<std::size_t>(CPU_COUNT(&all))));
}

// Starts helpers that count themselves as they end.
struct CountEnds {
    std::atomic<int>* ended;

    template <class Run> std::jthread operator()(const Run& run, std::size_t worker) const
    {
        return std::jthread([run, worker, ended = ended] {
            run(worker);
            ended->fetch_add(1);
        });
    }
};

// The helpers have ended when the work returns: none is left running
// or waiting for more.
TEST(Parallel, TheHelpersHaveEndedWhenTheWorkReturns)
{
    constexpr std::size_t kParts = 500;
    std::atomic<int> ended { 0 };
    std::vector<int> times(kParts, 0);
    ForEachPart(
        kParts, 4, [&](std::size_t part, std::size_t) noexcept { ++times[part]; }, CountEnds { &ended });
    EXPECT_EQ(ended.load(), 3);
    for (std::size_t part = 0; part < kParts; ++part)
        ASSERT_EQ(times[part], 1) << "part " << part;
}
