/*
 * Times parallel passes over a file: the threads take windows of 64 KiB, pread each into their
 * worker's buffer, count its line ends and hand it to a callback. The three public timings differ
 * in that callback, which writes nothing, into fresh blocks, or into memory faulted before.
 * ShareAt fixes how many bytes each window writes, so the total does not depend on which thread
 * gets which window. Once a pass has counted line ends, later passes must count the same.
 */
#include "ReadFloor.h"

#include "ByteCount.h"
#include "Measure.h"

#include "threads/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kWindow = 64 * 1024;
constexpr std::size_t kBlock = std::size_t { 2 } << 20;

// Copies count bytes, from as many rounds of bytes as they take.
void CopyOut(char* to, std::size_t count, const char* bytes, std::size_t size) noexcept
{
    // When more is wanted than there is, the source repeats: 80 KiB from a 64 KiB window copies
    // 64, then 16. An empty source writes nothing.
    for (std::size_t part; count > 0 && size > 0; to += part, count -= part) {
        part = std::min(count, size);
        std::memcpy(to, bytes, part);
    }
}

// Fresh memory for one thread, taken a block at a time as the entry list
// takes its own.
class FreshBlocks {
  public:
    FreshBlocks() = default;
    FreshBlocks(const FreshBlocks&) = delete;
    FreshBlocks& operator=(const FreshBlocks&) = delete;
    ~FreshBlocks()
    {
        for (char* block : blocks_)
            ::operator delete (block, std::align_val_t { kBlock });
    }

    // A block that cannot be had ends the benchmark.
    void Write(std::size_t count, const char* bytes, std::size_t size) noexcept
    {
        while (count > 0) {
            // Both are null at first, so the first write takes a block too.
            if (at_ == end_) {
                at_ = static_cast<char*>(::operator new (kBlock, std::align_val_t { kBlock }));
                ::madvise(at_, kBlock, MADV_HUGEPAGE);
                blocks_.push_back(at_);
                end_ = at_ + kBlock;
            }
            // A write may cross blocks: with 10 KiB left, 64 KiB go as 10 and 54.
            std::size_t part = std::min(count, static_cast<std::size_t>(end_ - at_));
            CopyOut(at_, part, bytes, size);
            at_ += part;
            count -= part;
        }
    }

  private:
    std::vector<char*> blocks_;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

} // namespace

ReadFloor::ReadFloor(const std::string& path, std::size_t threads)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    , threads_(threads)
{
    struct stat info { };
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
}

ReadFloor::~ReadFloor()
{
    ::close(fd_);
}

std::uint64_t ReadFloor::ShareAt(std::uint64_t keptBytes, std::uint64_t offset) const noexcept
{
    // In floating point, as the product can outgrow 64 bits. With 1000 bytes kept of a 128 KiB
    // file, window 1 starts at 500 and ends at 1000.
    return static_cast<std::uint64_t>(static_cast<long double>(keptBytes) * static_cast<long double>(offset)
        / static_cast<long double>(size_));
}

template <class Keep> double ReadFloor::Pass(const Keep& keep)
{
    std::size_t windows = static_cast<std::size_t>((size_ + kWindow - 1) / kWindow);
    // Filled before the clock starts, so the pass does not pay for their first faults. Indexed by
    // worker: two threads must not share a number at once.
    std::vector<std::vector<char>> buffers(threads_, std::vector<char>(kWindow));
    std::atomic<std::size_t> lineEnds { 0 };
    std::atomic<bool> failed { false };
    double seconds = SecondsOf([&] {
        ForEachPart(windows, threads_, [&](std::size_t window, std::size_t worker) noexcept {
            char* buffer = buffers[worker].data();
            ssize_t got = ::pread(fd_, buffer, kWindow, static_cast<off_t>(window * kWindow));
            if (got < 0) {
                failed = true;
                return;
            }
            auto size = static_cast<std::size_t>(got);
            lineEnds.fetch_add(CountByte(buffer, size, '\n'), std::memory_order_relaxed);
            keep(worker, window, buffer, size);
        });
    });
    if (failed || (lineEnds_ != 0 && lineEnds != lineEnds_)) {
        std::fprintf(stderr, "the floor: a read failed or the file changed\n");
        std::exit(1);
    }
    lineEnds_ = lineEnds;
    return seconds;
}

double ReadFloor::LineEndsSeconds()
{
    return Pass([](std::size_t, std::size_t, const char*, std::size_t) noexcept {});
}

double ReadFloor::FreshSeconds(std::uint64_t keptBytes)
{
    // Its blocks are taken inside the timed pass but freed after it, so the clock counts the
    // faults and not the release.
    std::vector<FreshBlocks> fresh(threads_);
    return Pass([&](std::size_t worker, std::size_t window, const char* bytes, std::size_t size) noexcept {
        std::uint64_t from = ShareAt(keptBytes, window * kWindow);
        fresh[worker].Write(
            static_cast<std::size_t>(ShareAt(keptBytes, window * kWindow + size) - from), bytes, size);
    });
}

double ReadFloor::FaultedSeconds(KeptMemory& kept)
{
    return Pass([&](std::size_t, std::size_t window, const char* bytes, std::size_t size) noexcept {
        // The windows' shares follow one another without overlap, so the threads write into one
        // memory without a lock.
        std::uint64_t from = ShareAt(kept.Size(), window * kWindow);
        CopyOut(kept.Bytes() + from,
            static_cast<std::size_t>(ShareAt(kept.Size(), window * kWindow + size) - from), bytes, size);
    });
}
