#include "ReadPlan.h"

#include "threads/Parallel.h"

#include <algorithm>

namespace {

// Below this a thread is not worth starting.
constexpr std::size_t kBytesPerThread = std::size_t { 2 } << 20;
constexpr std::size_t kChunksPerThread = 8;
// A chunk reads on past its end to the next blank line, a window's worth
// at most: small chunks would read much twice.
constexpr std::uint64_t kLeastChunkBytes = std::uint64_t { 512 } << 10;

} // namespace

ReadPlan ReadPlan::For(std::uint64_t fileSize) noexcept
{
    std::size_t threads = ThreadsFor(static_cast<std::size_t>(fileSize), kBytesPerThread);
    if (threads == 1)
        return kReadInOrder;
    std::uint64_t chunks = threads * kChunksPerThread;
    return { threads, std::max(kLeastChunkBytes, (fileSize + chunks - 1) / chunks) };
}
