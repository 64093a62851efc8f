// How a reading of a list file is shared out over threads.
#pragma once

#include <cstddef>
#include <cstdint>

// The file cut into chunks of chunkBytes (the last one takes the rest),
// read by up to threads threads; chunkBytes 0 reads the whole file in order
// on the caller's thread.
struct ReadPlan {
    std::size_t threads = 1;
    std::uint64_t chunkBytes = 0;

    // One thread below a few MB, else a thread a core, at most 8, each
    // with one chunk.
    static ReadPlan For(std::uint64_t fileSize) noexcept;
};
