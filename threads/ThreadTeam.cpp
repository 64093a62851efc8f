#include "ThreadTeam.h"

ThreadTeam::~ThreadTeam()
{
    ending_ = true;
    steps_.fetch_add(1, std::memory_order_release);
    steps_.notify_all();
    for (std::jthread& helper : helpers_)
        if (helper.joinable())
            helper.join();
}

void ThreadTeam::BeginStep(std::size_t parts, Step step, void* work) noexcept
{
    parts_ = parts;
    step_ = step;
    work_ = work;
    next_.store(0, std::memory_order_relaxed);
    busy_.store(started_, std::memory_order_relaxed);
    steps_.fetch_add(1, std::memory_order_release);
    steps_.notify_all();
}

void ThreadTeam::FinishStep() noexcept
{
    TakeParts(0);
    for (std::size_t busy; (busy = busy_.load(std::memory_order_acquire)) != 0;)
        busy_.wait(busy, std::memory_order_acquire);
}

void ThreadTeam::TakeParts(std::size_t worker) noexcept
{
    for (std::size_t part; (part = next_.fetch_add(1, std::memory_order_relaxed)) < parts_;)
        step_(work_, part, worker);
}

void ThreadTeam::Serve(std::size_t worker) noexcept
{
    // A helper started by a step takes its parts at once; the steps after
    // it wake it.
    for (std::size_t seen = steps_.load(std::memory_order_acquire);;) {
        if (ending_)
            return;
        // Read before the step is done: the caller may then set out the next.
        const bool last = last_;
        TakeParts(worker);
        if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            busy_.notify_one();
        if (last)
            return;
        steps_.wait(seen, std::memory_order_acquire);
        seen = steps_.load(std::memory_order_acquire);
    }
}
