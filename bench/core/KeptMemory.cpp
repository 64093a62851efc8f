/*
 * Holds one zeroed run of memory in whole 2 MiB blocks and times parallel passes over it. The
 * constructor touches every page, so a pass pays for reading and not for first faults. Each pass
 * counts its hits in a local atomic and adds them to found_ after the clock has stopped.
 */
#include "KeptMemory.h"

#include "ByteCount.h"
#include "Measure.h"

#include "threads/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kBlock = std::size_t { 2 } << 20;
constexpr std::size_t kEntriesPerPart = 1 << 16;

std::size_t Rounded(std::size_t bytes)
{
    return (bytes + kBlock - 1) / kBlock * kBlock;
}

} // namespace

KeptMemory::KeptMemory(std::size_t bytes)
    : bytes_(
        static_cast<char*>(::operator new (Rounded(std::max(bytes, kBlock)), std::align_val_t { kBlock })))
    , size_(std::max(bytes, kBlock))
{
    ::madvise(bytes_, Rounded(size_), MADV_HUGEPAGE);
    // After madvise, since it is the first write that makes the kernel choose its pages.
    std::memset(bytes_, 0, Rounded(size_));
}

KeptMemory::~KeptMemory()
{
    ::operator delete (bytes_, std::align_val_t { kBlock });
}

double KeptMemory::ScanSeconds(std::size_t threads)
{
    std::atomic<std::size_t> found { 0 };
    double seconds = SecondsOf([&] {
        ForEachPart((size_ + kBlock - 1) / kBlock, threads, [&](std::size_t part, std::size_t) noexcept {
            std::size_t at = part * kBlock;
            // size_ is not rounded, so the last part may be short: 5 MiB gives parts of 2, 2 and 1
            // MiB.
            found.fetch_add(
                CountByte(bytes_ + at, std::min(kBlock, size_ - at), 'B'), std::memory_order_relaxed);
        });
    });
    found_ += found;
    return seconds;
}

double KeptMemory::TouchSeconds(std::size_t entries, std::size_t threads)
{
    std::atomic<std::size_t> found { 0 };
    // Holding back 4 bytes keeps the last 3-byte compare inside the memory. 1000 entries in 2 MiB
    // lie 2097.148 bytes apart.
    double stride = static_cast<double>(size_ - 4) / static_cast<double>(entries);
    double seconds = SecondsOf([&] {
        ForEachPart((entries + kEntriesPerPart - 1) / kEntriesPerPart, threads,
            [&](std::size_t part, std::size_t) noexcept {
                std::size_t hits = 0;
                for (std::size_t i = part * kEntriesPerPart, end = std::min(entries, i + kEntriesPerPart);
                     i < end; ++i)
                    hits += std::memcmp(
                                bytes_ + static_cast<std::size_t>(static_cast<double>(i) * stride), "020", 3)
                        == 0;
                // Once per part of up to 65,536 entries, so the threads seldom contend for the
                // counter.
                found.fetch_add(hits, std::memory_order_relaxed);
            });
    });
    found_ += found;
    return seconds;
}
