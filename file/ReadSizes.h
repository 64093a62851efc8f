// How much of a file each read of a buffer takes: as much as the buffer
// holds up to where the reading is expected to end, then reads that begin
// small and grow, so that a chunk read up to the first blank line after
// its end reads little of the next one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

class ReadSizes {
  public:
    // Reads of at most most bytes, a buffer's, none across a multiple of
    // grid (unless 0), where others' chunks of the file begin.
    ReadSizes(std::size_t most, std::uint64_t grid) noexcept
        : most_(most)
        , grid_(grid)
    {
    }

    // The reads from now on are expected to end about until.
    void ExpectEnd(std::uint64_t until) noexcept
    {
        until_ = until;
        beyond_ = kFirstBeyond;
    }

    // The size of the read from offset on; each read past the expected
    // end makes the next one larger.
    std::size_t Next(std::uint64_t offset) noexcept
    {
        std::size_t size = most_;
        if (offset < until_) {
            size = static_cast<std::size_t>(std::min<std::uint64_t>(size, until_ - offset));
        } else {
            size = std::min(size, beyond_);
            beyond_ = std::min(2 * beyond_, most_);
        }
        if (grid_ != 0)
            size = static_cast<std::size_t>(std::min<std::uint64_t>(size, grid_ - offset % grid_));
        return size;
    }

  private:
    static constexpr std::size_t kFirstBeyond = 4096;
    std::size_t most_;
    std::uint64_t grid_;
    std::uint64_t until_ = std::numeric_limits<std::uint64_t>::max();
    std::size_t beyond_ = kFirstBeyond;
};
