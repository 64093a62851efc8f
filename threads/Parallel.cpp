/*
 * Divides the work by the least share per thread, rounding down: 250 at 100 allows two threads.
 */
#include "Parallel.h"

#include <algorithm>

std::size_t ThreadsFor(std::size_t work, std::size_t perThread) noexcept
{
    // hardware_concurrency may return 0, which would put the clamp's upper bound below its lower
    // one.
    std::size_t cores = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    std::size_t worth = perThread == 0 ? kMaxThreads : work / perThread;
    return std::clamp<std::size_t>(worth, 1, std::min(cores, kMaxThreads));
}
