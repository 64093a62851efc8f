// Memory of 2 MiB aligned to its size, so that the kernel can back it with
// one huge page: the entries' blocks and the largest slabs of the index.
// Mapped on its own, not taken from the heap: under the program's memory
// set-up the heap maps a block this large on its own too, but takes twice
// its size of address space to align it, which would halve what a limit
// on the address space lets a list keep.
#pragma once

#include <cstddef>

inline constexpr std::size_t kHugeBlockBytes = std::size_t { 2 } << 20;

// A block of kHugeBlockBytes, aligned to its size and marked for huge
// pages, with a page of address space below it; throws std::bad_alloc
// where none can be had.
void* MapHugeBlock();
void UnmapHugeBlock(void* block) noexcept;
