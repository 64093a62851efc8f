// How a reading of a list file is shared out over threads.
#pragma once

#include <cstddef>
#include <cstdint>

// The file cut into chunks of chunkBytes (the last one takes the rest),
// handed out one by one to up to threads threads; or, for kReadInOrder,
// the whole file read in order on the caller's thread.
struct ReadPlan {
    std::size_t threads = 1;
    std::uint64_t chunkBytes = 0;

    bool InOrder() const noexcept { return chunkBytes == 0; }

    // As many threads as cores, at most kMaxThreads and no more than one
    // for each 2 MiB, on chunks of 512 KiB, many for each thread; a file
    // too small for two threads is read in order.
    static ReadPlan For(std::uint64_t fileSize) noexcept;
};

inline constexpr ReadPlan kReadInOrder {};
