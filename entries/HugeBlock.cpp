#include "HugeBlock.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__linux__)

namespace {

constexpr std::size_t kPage = 4096;

char* Map(std::size_t bytes, int protection, void* at = nullptr, int flags = 0) noexcept
{
    void* mapped = ::mmap(at, bytes, protection, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
    return mapped == MAP_FAILED ? nullptr : static_cast<char*>(mapped);
}

bool Aligned(const char* at) noexcept
{
    return reinterpret_cast<std::uintptr_t>(at) % kHugeBlockBytes == 0;
}

// A block with a page of its own just below that no one may touch: it
// keeps the block apart from a block mapped next to it, which the kernel
// would otherwise merge with it into one mapping, so that every block
// taken would make the threads that fault the others' pages wait.
char* MapGuarded() noexcept
{
    // Most often the kernel places a mapping of the size where it is
    // aligned, and the page below is free.
    if (char* block = Map(kHugeBlockBytes, PROT_READ | PROT_WRITE)) {
        if (Aligned(block) && Map(kPage, PROT_NONE, block - kPage, MAP_FIXED_NOREPLACE | MAP_NORESERVE))
            return block;
        ::munmap(block, kHugeBlockBytes);
    }
    // Otherwise a mapping large enough to hold both is cut down to them.
    std::size_t bytes = 2 * kHugeBlockBytes + kPage;
    char* wide = Map(bytes, PROT_READ | PROT_WRITE);
    if (wide == nullptr)
        return nullptr;
    char* block = wide + kPage;
    block += (kHugeBlockBytes - reinterpret_cast<std::uintptr_t>(block) % kHugeBlockBytes) % kHugeBlockBytes;
    char* guard = block - kPage;
    if (guard != wide)
        ::munmap(wide, static_cast<std::size_t>(guard - wide));
    if (char* end = block + kHugeBlockBytes; end != wide + bytes)
        ::munmap(end, static_cast<std::size_t>(wide + bytes - end));
    ::mprotect(guard, kPage, PROT_NONE);
    return block;
}

} // namespace

void* MapHugeBlock()
{
    char* block = MapGuarded();
    if (block == nullptr)
        throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    ::madvise(block, kHugeBlockBytes, MADV_HUGEPAGE); // a hint; without it the memory is only slower
#endif
    return block;
}

void UnmapHugeBlock(void* block) noexcept
{
    ::munmap(static_cast<char*>(block) - kPage, kPage + kHugeBlockBytes);
}

#else

void* MapHugeBlock()
{
    return ::operator new (kHugeBlockBytes, std::align_val_t { kHugeBlockBytes });
}

void UnmapHugeBlock(void* block) noexcept
{
    ::operator delete (block, std::align_val_t { kHugeBlockBytes });
}

#endif
