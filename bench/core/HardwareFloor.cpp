// hardware_floor <file>: what the machine does at best with a cached list
// file, the floor of the reader's figures: 8 threads read the file with
// pread in windows of 64 KiB, handed out one by one, count its lines and
// copy 1.3x its bytes into fresh memory, as a first reading that builds
// its entries must at least. Each thread copies into memory of its own,
// had as the entry list has its own: blocks of 2 MiB that the kernel may
// back with huge pages. Prints the count of lines; bench_core times it as
// a whole process.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kThreads = 8;
constexpr std::size_t kWindow = 64 * 1024;
constexpr std::size_t kBlock = std::size_t { 2 } << 20;

std::size_t LineEnds(const char* bytes, std::size_t size)
{
    std::size_t count = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    for (; at + 16 <= size; at += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        count += static_cast<std::size_t>(
            __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))))));
    }
#endif
    return count + static_cast<std::size_t>(std::count(bytes + at, bytes + size, '\n'));
}

// Fresh memory for one thread, taken a block at a time.
class FreshMemory {
  public:
    FreshMemory() = default;
    FreshMemory(const FreshMemory&) = delete;
    FreshMemory& operator=(const FreshMemory&) = delete;
    ~FreshMemory()
    {
        for (char* block : blocks_)
            ::operator delete (block, std::align_val_t { kBlock });
    }

    void Copy(const char* bytes, std::size_t size)
    {
        if (static_cast<std::size_t>(end_ - at_) < size) {
            at_ = static_cast<char*>(::operator new (kBlock, std::align_val_t { kBlock }));
            ::madvise(at_, kBlock, MADV_HUGEPAGE);
            blocks_.push_back(at_);
            end_ = at_ + kBlock;
        }
        std::memcpy(at_, bytes, size);
        at_ += size;
    }

  private:
    std::vector<char*> blocks_;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat info { };
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::size_t windows = (static_cast<std::size_t>(info.st_size) + kWindow - 1) / kWindow;
    std::atomic<std::size_t> next { 0 };
    std::atomic<std::size_t> lines { 0 };
    std::atomic<bool> failed { false };
    auto work = [&] {
        std::vector<char> window(kWindow);
        FreshMemory fresh;
        std::size_t counted = 0;
        for (std::size_t w; (w = next.fetch_add(1)) < windows;) {
            ssize_t got = ::pread(fd, window.data(), kWindow, static_cast<off_t>(w * kWindow));
            if (got < 0) {
                failed = true;
                return;
            }
            auto size = static_cast<std::size_t>(got);
            counted += LineEnds(window.data(), size);
            // The bytes, then their first 30% once more.
            fresh.Copy(window.data(), size);
            fresh.Copy(window.data(), size * 3 / 10);
        }
        lines += counted;
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < kThreads; ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    std::printf("%zu\n", lines.load());
    return failed ? 1 : 0;
}
