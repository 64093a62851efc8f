/*
 * Reports a broken condition on stderr, then aborts without running destructors.
 */
#include "Contract.h"

#include <cstdio>
#include <cstdlib>

void ContractBroken(const char* condition, const char* file, int line) noexcept
{
    std::fprintf(stderr, "%s:%d: broken contract: %s\n", file, line, condition);
    std::abort();
}
