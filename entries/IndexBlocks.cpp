/*
 * Grows and cuts back the index slab by slab. A slab's block count follows from its position
 * alone, so KeepFirst works it out again rather than storing it.
 */
#include "IndexBlocks.h"

#include <algorithm>

void IndexBlocks::SlabDelete::operator()(Address* slab) const noexcept
{
    if (largest)
        UnmapHugeBlock(slab);
    else
        delete[] slab;
}

void IndexBlocks::Reserve(std::size_t count)
{
    while (blocks_.size() < count) {
        // With 8-byte addresses the slabs hold 1, 2, 4 blocks and so on; the seventh is the first
        // to reach the largest, 2 MiB / 32 KiB = 64.
        std::size_t blocks = std::min(kBlocksPerLargestSlab, std::size_t { 1 } << slabs_.size());
        bool largest = blocks == kBlocksPerLargestSlab;
        // Room for the slab and its blocks first, so that a failure leaves
        // no slab unowned.
        slabs_.reserve(slabs_.size() + 1);
        blocks_.reserve(std::max(blocks_.size() + blocks, 2 * blocks_.size()));
        std::size_t addresses = blocks * kBlockSize;
        Address* slab = largest ? static_cast<Address*>(MapHugeBlock()) : new Address[addresses];
        slabs_.emplace_back(slab, SlabDelete { largest });
        for (std::size_t block = 0; block < blocks; ++block)
            blocks_.push_back(slab + block * kBlockSize);
    }
}

void IndexBlocks::KeepFirst(std::size_t count) noexcept
{
    while (!slabs_.empty()) {
        std::size_t last = std::min(kBlocksPerLargestSlab, std::size_t { 1 } << (slabs_.size() - 1));
        // With slabs of 1, 2 and 4 blocks, a count of 3 drops the last, while 4 keeps all seven.
        if (blocks_.size() - last < count)
            break;
        blocks_.resize(blocks_.size() - last);
        slabs_.pop_back();
    }
}
