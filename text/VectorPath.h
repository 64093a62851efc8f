// Which vector instructions the scans of bytes use: the widest this
// processor runs, or a narrower set a test chose, so that every path a
// scan carries runs in the tests on any machine. A scan reads the choice
// as it starts and runs that path's code for all of its bytes; the tests
// of what scans bytes run once on each path (test/core/CMakeLists.txt).
#pragma once

#include <atomic>
#include <cstdint>

// Plain is zero, the path of a scan that might run before the choice is
// initialised.
enum class VectorPath : std::uint8_t { Plain, Sse2, Avx2 };

namespace vector_path {
// A choice is made before the scans that follow it start, on threads
// started after it: relaxed is enough, and costs a plain load.
extern std::atomic<VectorPath> chosen;
} // namespace vector_path

// The path the scans take now.
inline VectorPath ChosenVectorPath() noexcept
{
    return vector_path::chosen.load(std::memory_order_relaxed);
}

// Makes the scans that start from now on take path; false, choosing
// nothing, when the processor or the build lacks it.
bool ChooseVectorPath(VectorPath path) noexcept;
