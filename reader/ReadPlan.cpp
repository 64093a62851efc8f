#include "ReadPlan.h"

#include "threads/Parallel.h"

namespace {

// Below this a thread is not worth starting.
constexpr std::size_t kBytesPerThread = std::size_t { 2 } << 20;

// Small chunks, many for each thread: a thread held up leaves its last
// ones to the others, and the threads, reading neighbouring chunks at
// once, ask for the file nearly in order, so that from a cold cache the
// disk's read-ahead serves them all, where threads a few megabytes apart
// each wait for their own reads (2.3x the time of cat, against 1.1x). A
// chunk costs a few reads at its start and the record after its end.
constexpr std::uint64_t kChunkBytes = std::uint64_t { 512 } << 10;

} // namespace

ReadPlan ReadPlan::For(std::uint64_t fileSize) noexcept
{
    std::size_t threads = ThreadsFor(static_cast<std::size_t>(fileSize), kBytesPerThread);
    if (threads == 1)
        return kReadInOrder;
    return { threads, kChunkBytes };
}
