// Threads started once for work that comes in steps: each step's parts are
// handed out to the team's threads, the caller's included, and the caller
// goes on once every part is done, while the helpers wait for the next
// step, where two sets of threads would cost two starts; after the last
// step they end without waiting.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <thread>
#include <type_traits>

// The most threads any work runs on, the caller's included.
inline constexpr std::size_t kMaxThreads = 16;

// Starts one of a team's helper threads; tests give one that fails.
struct StartHelper {
    template <class Run> std::jthread operator()(const Run& run, std::size_t worker) const
    {
        return std::jthread(run, worker);
    }
};

class ThreadTeam {
  public:
    // Up to threads threads (at most kMaxThreads), the caller's included,
    // started by the first step.
    explicit ThreadTeam(std::size_t threads) noexcept
        : wanted_(std::clamp<std::size_t>(threads, 1, kMaxThreads))
    {
    }
    ThreadTeam(const ThreadTeam&) = delete;
    ThreadTeam& operator=(const ThreadTeam&) = delete;
    // Ends the helpers.
    ~ThreadTeam();

    // Runs work(part, worker) once for every part below parts and returns
    // when all have ended. worker tells the thread, so that work can keep
    // things of its own per thread. Parts go to the thread that is free
    // first. work must not throw: keep a failure with its part. The first
    // step starts the helpers with start, no more than it has parts for,
    // each at work at once; a helper that cannot be started leaves its
    // share to the others.
    template <class Work, class Start = StartHelper>
    void ForEachPart(std::size_t parts, Work&& work, Start start = {})
    {
        static_assert(std::is_nothrow_invocable_v<Work&, std::size_t, std::size_t>, "work must be noexcept");
        BeginStep(
            parts,
            [](void* step, std::size_t part, std::size_t worker) noexcept {
                (*static_cast<std::remove_reference_t<Work>*>(step))(part, worker);
            },
            &work);
        if (!begun_) {
            begun_ = true;
            for (std::size_t worker = 1; worker < std::min(wanted_, std::max<std::size_t>(parts, 1));
                 ++worker) {
                busy_.fetch_add(1, std::memory_order_relaxed);
                try {
                    helpers_[worker - 1] = start([this](std::size_t w) noexcept { Serve(w); }, worker);
                } catch (...) {
                    busy_.fetch_sub(1, std::memory_order_relaxed);
                    break;
                }
                ++started_;
            }
        }
        FinishStep();
    }

    // ForEachPart as the team's last step, after which no other may come:
    // the helpers end as they finish their parts, so that the team ends
    // without waking them again, which on a busy machine can take longer
    // than the step.
    template <class Work, class Start = StartHelper>
    void LastStep(std::size_t parts, Work&& work, Start start = {})
    {
        last_ = true;
        ForEachPart(parts, work, start);
    }

  private:
    using Step = void (*)(void* work, std::size_t part, std::size_t worker) noexcept;

    // Sets the step out for the helpers started.
    void BeginStep(std::size_t parts, Step step, void* work) noexcept;
    // Takes the caller's share, then waits for the helpers'.
    void FinishStep() noexcept;
    void TakeParts(std::size_t worker) noexcept;
    // A helper's loop: each step as it comes, until the team ends.
    void Serve(std::size_t worker) noexcept;

    std::size_t wanted_;
    bool begun_ = false;
    std::array<std::jthread, kMaxThreads - 1> helpers_;
    std::size_t started_ = 0;
    // The step: written before steps_ moves on, read after.
    std::size_t parts_ = 0;
    Step step_ = nullptr;
    void* work_ = nullptr;
    bool last_ = false; // the step set out is the last
    bool ending_ = false;
    // Counts the steps set out, and wakes the helpers for each.
    std::atomic<std::size_t> steps_ { 0 };
    std::atomic<std::size_t> next_ { 0 };
    // The helpers still at the step.
    std::atomic<std::size_t> busy_ { 0 };
};
