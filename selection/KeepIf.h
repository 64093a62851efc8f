// Narrowing a list by a test of each entry, on several threads at once for
// a long list: both selections narrow this way, and find shares out its
// tests by the same rule.
#pragma once

#include "entries/EntryList.h"
#include "threads/Parallel.h"

// Below this a thread is not worth starting: a few milliseconds of tests.
inline constexpr std::size_t kEntriesPerThread = 32768;

// Keeps the entries of list for which keep is true, in their order, on as
// many threads as are worth it (threads 0) or on threads; keep must be safe
// to call on several at once. Returns the count kept.
template <class Predicate> int KeepIf(EntryList& list, const Predicate& keep, std::size_t threads = 0)
{
    if (threads == 0)
        threads = ThreadsFor(static_cast<std::size_t>(list.Count()), kEntriesPerThread);
    return list.KeepIf(keep, threads);
}
