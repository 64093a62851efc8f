// The global allocation functions of the out-of-memory test, replaced so
// that each allocation takes one from a budget and the one that finds it
// spent throws std::bad_alloc. They live in a file of their own: where a
// compiler sees that a delete frees what a new took from malloc, it inlines
// the free and warns of a new freed with free.
#pragma once

#include <atomic>

// Allocations left before the next one fails; below 0: no limit.
extern std::atomic<long> allocationsLeft;
