// The memory of an entry list's index: blocks of a fixed number of entry
// addresses, carved out of slabs that double in size up to 2 MiB, the
// size of a huge page. A long list's index takes a few allocations and,
// where the kernel backs its slabs of 2 MiB with huge pages, a few page
// faults, where blocks of their own took hundreds of each; a short list's
// takes a slab of one block.
#pragma once

#include "HugeBlock.h"

#include <cstddef>
#include <memory>
#include <vector>

class IndexBlocks {
  public:
    using Address = const unsigned char*;
    static constexpr std::size_t kBlockSize = 4096; // addresses
    static constexpr std::size_t kLargestSlab = kHugeBlockBytes;

    IndexBlocks() noexcept = default;
    IndexBlocks(const IndexBlocks&) = delete;
    IndexBlocks& operator=(const IndexBlocks&) = delete;

    std::size_t Count() const noexcept { return blocks_.size(); }
    Address* operator[](std::size_t block) const noexcept { return blocks_[block]; }

    // Takes slabs one by one, each with all its blocks, until there are
    // at least count blocks. Throws std::bad_alloc where a slab cannot be
    // had, the slabs taken kept.
    void Reserve(std::size_t count);
    // Gives back the last slabs as long as the others hold count blocks.
    void KeepFirst(std::size_t count) noexcept;

  private:
    static constexpr std::size_t kBlocksPerLargestSlab = kLargestSlab / (kBlockSize * sizeof(Address));

    struct SlabDelete {
        bool largest = false; // a huge block
        void operator()(Address* slab) const noexcept;
    };
    using Slab = std::unique_ptr<Address[], SlabDelete>;

    std::vector<Address*> blocks_;
    std::vector<Slab> slabs_;
};
