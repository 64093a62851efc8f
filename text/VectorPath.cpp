#include "VectorPath.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

#if defined(__x86_64__)
// Asked of the processor itself: not every compiler's test of features
// names it.
bool HasLzcnt() noexcept
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(0x80000001, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_LZCNT) != 0;
}
#endif

VectorPath Widest() noexcept
{
#if defined(__x86_64__)
    __builtin_cpu_init(); // this runs before main, maybe before libgcc's own start
    // The AVX2 paths count bits with popcnt and lzcnt too, which every
    // processor with AVX2 has.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && HasLzcnt())
        return VectorPath::Avx2;
#endif
#if defined(__SSE2__)
    return VectorPath::Sse2;
#else
    return VectorPath::Plain;
#endif
}

const VectorPath kWidest = Widest();

} // namespace

std::atomic<VectorPath> vector_path::chosen { kWidest };

bool ChooseVectorPath(VectorPath path) noexcept
{
    if (path > kWidest)
        return false;
    vector_path::chosen.store(path, std::memory_order_relaxed);
    return true;
}
