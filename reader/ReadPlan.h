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

    // A chunk a thread, with as many threads as cores, at most 8 and no
    // more than one for each 2 MiB; a file too small for two is read in
    // order.
    static ReadPlan For(std::uint64_t fileSize) noexcept;
};
