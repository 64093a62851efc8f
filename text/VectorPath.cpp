#include "VectorPath.h"

namespace {

VectorPath Widest() noexcept
{
#if defined(__x86_64__)
    __builtin_cpu_init(); // this runs before main, maybe before libgcc's own start
    // The AVX2 paths count bits with popcnt too, which every processor
    // with AVX2 has.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"))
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
