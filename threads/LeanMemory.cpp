/*
 * Sets glibc's process-wide heap limits and default thread stack; built without glibc, it does
 * nothing.
 */
#include "LeanMemory.h"

#include <cstddef>
#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#endif

void KeepMemoryLean() noexcept
{
#if defined(__GLIBC__)
    ::mallopt(M_ARENA_MAX, 1);
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Filled from the current defaults first, so that only the stack size changes.
    pthread_attr_t defaults;
    if (::pthread_getattr_default_np(&defaults) == 0) {
        ::pthread_attr_setstacksize(&defaults, std::size_t { 1 } << 20);
        ::pthread_setattr_default_np(&defaults);
        ::pthread_attr_destroy(&defaults);
    }
#endif
}
