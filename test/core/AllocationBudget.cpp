#include "AllocationBudget.h"

#include <cstdlib>
#include <new>

std::atomic<long> allocationsLeft = -1;

namespace {

void TakeFromBudget()
{
    long left = allocationsLeft;
    while (left > 0 && !allocationsLeft.compare_exchange_weak(left, left - 1))
        ;
    if (left == 0)
        throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    TakeFromBudget();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// Objects aligned to cache lines (a reading's list files) come from here;
// the entry list's blocks are mapped on their own.
void* operator new(std::size_t size, std::align_val_t alignment)
{
    TakeFromBudget();
    auto align = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
