// The memory every thread of the process takes from, set once before any
// thread starts, so that the room the window holds back while the core
// works counts true, and so that the benchmarks measure what the program
// runs with.
#pragma once

// All threads take from one heap (each further heap of the C library
// takes 64 MiB of address space, which the threads Qt paints with took
// whenever they could); blocks of 1 MiB and more are mapped each on its
// own, so that freeing one gives its address space back (the C library,
// once it has freed such a block, keeps the next ones in its heap); and a
// thread has 1 MiB of stack, as every thread has on Windows, where the C
// library would give it 8 MiB.
void KeepMemoryLean() noexcept;
