// bench_core [records]: the list core's figures for a synthetic list of
// that many records (1,000,000 unless given). Prints the reader's speed
// against a memchr line count over the same cached bytes, the heap bytes
// per entry, and the times of both selections on the list and on a tenth
// of it.
#include "SyntheticList.h"

#include "list/BbsReader.h"
#include "selection/AreaSelection.h"
#include "selection/AreaTable.h"
#include "selection/KeywordSelection.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The best of a few runs, in seconds: the least disturbed one.
double BestSeconds(int runs, const std::function<void()>& prepare, const std::function<void()>& measured)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        Clock::time_point start = Clock::now();
        measured();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

std::size_t CountLines(const std::string& bytes)
{
    std::size_t lines = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(lf) + 1;
    }
    return lines;
}

// Heap bytes in use, the large blocks the allocator maps on its own
// included.
std::size_t HeapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Writes bytes to path and returns the path.
std::string WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    if (!WriteBytes(path.string(), bytes)) {
        std::perror(path.c_str());
        std::exit(1);
    }
    return path.string();
}

struct SelectionTimes {
    double keyword, area;
    int keywordKept, areaKept;
};

SelectionTimes TimeSelections(const std::string& path, std::string_view areaLine)
{
    SilentObserver window;
    EntryList list;
    SelectionTimes times {};
    auto reread = [&] { ReadBbsList(list, path, window); };
    String255 keyword = MakeKeyword("bbs");
    times.keyword = BestSeconds(3, reread, [&] { times.keywordKept = SelectByKeyword(list, keyword); });
    times.area = BestSeconds(3, reread, [&] { times.areaKept = SelectByArea(list, areaLine); });
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t records = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    if (records < 10) {
        std::fprintf(stderr, "usage: %s [records, at least 10]\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir
        = std::filesystem::temp_directory_path() / ("revevad-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    std::string bytes = SyntheticList(records);
    std::string listPath = WriteFile(dir / "big.lst", bytes);
    std::string tenthPath = WriteFile(dir / "tenth.lst", SyntheticList(records / 10));
    AreaTable table;
    table.LoadFromFile(WriteFile(dir / "Basis.trf", SyntheticAreaTable()));
    String255 areaLine = table.FindAreaLine("020");

    double megabytes = static_cast<double>(bytes.size()) / 1e6;
    std::printf("list: %zu records, %.1f MB\n", records, megabytes);

    std::size_t lines = 0;
    double floor = BestSeconds(
        5, [] {}, [&] { lines = CountLines(bytes); });
    std::printf(
        "memchr line count (floor): %zu lines, %.1f ms, %.0f MB/s\n", lines, floor * 1e3, megabytes / floor);

    SilentObserver window;
    EntryList list;
    Clock::time_point coldStart = Clock::now();
    ReadBbsList(list, listPath, window);
    double cold = std::chrono::duration<double>(Clock::now() - coldStart).count();
    std::printf("ReadBbsList, first run: %.1f ms, %.0f MB/s (into fresh memory, page faults included)\n",
        cold * 1e3, megabytes / cold);
    // Reading again writes into the blocks the list kept, as Herladen does:
    // these runs measure the reader, not the kernel handing out pages.
    double reader = BestSeconds(
        5, [] {}, [&] { ReadBbsList(list, listPath, window); });
    std::printf(
        "ReadBbsList again, best of 5: %d entries, %.1f ms, %.0f MB/s, %.2fx the floor (target <= 4)\n",
        list.Count(), reader * 1e3, megabytes / reader, reader / floor);

    list.Clear();
    std::size_t before = HeapInUse();
    ReadBbsList(list, listPath, window);
    double perEntry = static_cast<double>(HeapInUse() - before) / list.Count();
    std::printf(
        "memory: %.0f heap bytes per entry (mallinfo2 growth / count; sizeof(TBBS) = %zu) (target <= 400)\n",
        perEntry, sizeof(TBBS));
    list.Clear();

    SelectionTimes full = TimeSelections(listPath, areaLine);
    SelectionTimes tenth = TimeSelections(tenthPath, areaLine);
    std::printf(
        "keyword \"BBS\": %.2f ms for %zu entries (%d kept), %.3f ms for %zu; ratio %.2f (target <= 12)\n",
        full.keyword * 1e3, records, full.keywordKept, tenth.keyword * 1e3, records / 10,
        full.keyword / tenth.keyword);
    std::printf(
        "base area 020: %.2f ms for %zu entries (%d kept), %.3f ms for %zu; ratio %.2f (target <= 12)\n",
        full.area * 1e3, records, full.areaKept, tenth.area * 1e3, records / 10, full.area / tenth.area);

    std::filesystem::remove_all(dir);
    return 0;
}
