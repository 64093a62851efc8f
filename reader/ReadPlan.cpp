#include "ReadPlan.h"

#include "threads/Parallel.h"

namespace {

// Below this a thread is not worth starting.
constexpr std::size_t kBytesPerThread = std::size_t { 2 } << 20;

} // namespace

ReadPlan ReadPlan::For(std::uint64_t fileSize) noexcept
{
    std::size_t threads = ThreadsFor(static_cast<std::size_t>(fileSize), kBytesPerThread);
    if (threads == 1)
        return {};
    return { threads, (fileSize + threads - 1) / threads };
}
