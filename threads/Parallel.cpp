#include "Parallel.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

// The cores this process may run on: fewer than the machine's where it
// is held to some, as by taskset.
std::size_t Cores() noexcept
{
#if defined(__linux__)
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<std::size_t>(std::max(1, CPU_COUNT(&allowed)));
#endif
    return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

} // namespace

std::size_t ThreadsFor(std::size_t work, std::size_t perThread) noexcept
{
    std::size_t worth = perThread == 0 ? kMaxThreads : work / perThread;
    return std::clamp<std::size_t>(worth, 1, std::min(Cores(), kMaxThreads));
}
