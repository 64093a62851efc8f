// bench_core [records] [--cold]: the list core's figures for a synthetic
// list of that many records (1,000,000 unless given), each set against a
// floor that all cores measure in the same run: the first reading in a
// fresh process, reading again and one core's first reading against the
// floor of a reading (ReadFloor), both selections against passes over
// memory of the size the reading kept (KeptMemory), and on a tenth of the
// list; find, a list of random bytes and one without blank lines, a
// Basis.trf of short lines, and with --cold the first reading from a cold
// page cache against `cat` (as root only: it empties the whole host's
// cache). It runs with the program's own memory set-up.
// Each in a process of its own, printing its seconds:
//   bench_core --read <list>                      a first reading, then
//                                                 the bytes it kept, its
//                                                 entries, the peak bytes
//   bench_core --fresh-floor <list> <kept> <threads>   the floor's (b)
//   bench_core --line-floor <list> <threads>           the floor's (a)
#include "BenchRun.h"
#include "Measure.h"
#include "ReadFloor.h"
#include "SyntheticList.h"

#include "reader/BbsReader.h"
#include "reader/ReadPlan.h"
#include "selection/KeepIf.h"
#include "threads/LeanMemory.h"
#include "threads/Parallel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kRuns = 9;

int ReadOnce(const std::string& path)
{
    SilentObserver window;
    EntryList list;
    double before = ResidentBytes();
    double seconds = SecondsOf([&] { ReadBbsList(list, path, window); });
    std::printf("%.9f %.0f %d %.0f\n", seconds, std::max(0.0, ResidentBytes() - before), list.Count(),
        PeakResidentBytes());
    return 0;
}

int FloorOnce(const std::string& path, const char* threads, const char* kept)
{
    ReadFloor floor(path, std::strtoull(threads, nullptr, 10));
    double seconds
        = kept == nullptr ? floor.LineEndsSeconds() : floor.FreshSeconds(std::strtoull(kept, nullptr, 10));
    std::printf("%.9f\n", seconds);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    KeepMemoryLean();
    std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && mode == "--read")
        return ReadOnce(argv[2]);
    if (argc == 5 && mode == "--fresh-floor")
        return FloorOnce(argv[2], argv[4], argv[3]);
    if (argc == 4 && mode == "--line-floor")
        return FloorOnce(argv[2], argv[3], nullptr);
    bool cold = argc > 1 && std::string(argv[argc - 1]) == "--cold";
    BenchRun run;
    run.records = argc > (cold ? 2 : 1) ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    if (run.records < 10) {
        std::fprintf(stderr, "usage: %s [records, at least 10] [--cold]\n", argv[0]);
        return 2;
    }
    run.self = std::filesystem::canonical("/proc/self/exe").string();
    run.dir = std::filesystem::temp_directory_path() / ("revevad-bench-" + std::to_string(::getpid()));
    run.cores = std::max(1u, std::thread::hardware_concurrency());
    run.runs = kRuns;
    std::filesystem::create_directories(run.dir);
    run.list = WriteFile(run.dir / "big.lst", SyntheticList(run.records));
    run.tenth = WriteFile(run.dir / "tenth.lst", SyntheticList(run.records / 10));

    auto size = std::filesystem::file_size(run.list);
    ReadPlan plan = ReadPlan::For(size);
    std::printf("list: %zu records, %.1f MB; %zu cores; the reader uses %zu threads on chunks of %.1f MB, a "
                "selection %zu\n",
        run.records, static_cast<double>(size) / 1e6, run.cores, plan.threads,
        static_cast<double>(plan.chunkBytes) / 1e6, ThreadsFor(run.records, kEntriesPerThread));

    KeptByReading kept = PrintReadingFigures(run);
    PrintSelectionFigures(run, kept);
    PrintOddListFigures(run);
    PrintShapeFigures(run);
    PrintTableFigures(run);
    if (cold)
        PrintColdCacheFigures(run);
    std::filesystem::remove_all(run.dir);
    return 0;
}
