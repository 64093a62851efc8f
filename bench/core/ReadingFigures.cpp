// The first reading against the floor's (b), reading again against (e),
// one core's first reading against (a) on one core, and the memory kept.
#include "BenchRun.h"
#include "KeptMemory.h"
#include "Measure.h"
#include "ReadFloor.h"
#include "Rereading.h"

#include <algorithm>
#include <cstdio>
#include <sched.h>
#include <string>

namespace {

// The last core this process may run on: one the benchmark pins work to.
int OneCore()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) != 0)
        return 0;
    int last = 0;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &cores))
            last = core;
    return last;
}

// Output has already stopped the program when the command fails; stod takes the leading number and
// throws when there is none.
double ChildSeconds(const std::string& command)
{
    return std::stod(Output(command));
}

double PerEntry(double bytes, const KeptByReading& kept)
{
    // A list without entries divides by 1.
    return bytes / std::max(1, kept.entries);
}

} // namespace

// A trial reading comes first, because the bytes it kept set how much (b) and (e) have to write.
// The floors (b), (e) and (a) on one core are then each taken in turn with the reading they are
// compared to, and on the same terms: child process against child process, this process against
// itself, one pinned core against the same core. The address space is measured last, after all
// timings.
KeptByReading PrintReadingFigures(const BenchRun& run)
{
    // What a reading keeps: the bytes (b) writes.
    FreshReading learned = ReadInFreshProcess(run, run.list);
    const KeptByReading kept = learned.kept;
    std::string self = Quoted(run.self), quotedList = Quoted(run.list);
    // main takes them in this order: list, bytes kept, threads.
    std::string freshFloor = self + " --fresh-floor " + quotedList + " " + std::to_string(kept.bytes) + " "
        + std::to_string(run.cores);
    // Raised by the runs below, so it ends as the highest of the unpinned fresh processes, the
    // trial included.
    double peak = learned.peakBytes;
    auto [fresh, first] = BestOfEach(
        run.runs, [] {}, [&] { return ChildSeconds(freshFloor); },
        [&] {
            FreshReading reading = ReadInFreshProcess(run, run.list);
            peak = std::max(peak, reading.peakBytes);
            return reading.seconds;
        });

    ReadFloor floor(run.list, run.cores);
    // These first passes on floor also set the line count that FaultedSeconds is checked against
    // and that is printed below.
    double lineEnds = BestSeconds(run.runs, [&] { return floor.LineEndsSeconds(); });
    KeptMemory memory(kept.bytes);
    Rereading listAgain(run.list, ReadPlan::For(std::filesystem::file_size(run.list)));
    auto [faulted, again] = BestOfEach(
        run.runs, [] {}, [&] { return floor.FaultedSeconds(memory); },
        [&] { return SecondsOf([&] { listAgain.Read(); }); });

    // The prefix goes before both commands, so floor and reading run on the same core.
    std::string pinned = "taskset -c " + std::to_string(OneCore()) + " ";
    auto [oneCoreFloor, oneCore] = BestOfEach(
        run.runs, [] {}, [&] { return ChildSeconds(pinned + self + " --line-floor " + quotedList + " 1"); },
        [&] { return ReadInFreshProcess(run, run.list, pinned).seconds; });

    std::printf(
        "the floor on %zu threads, best of %d: (a) pread the file in 64 KiB windows and count its %zu "
        "line ends: %.2f ms; (b) (a) and write the %.0f bytes per entry a reading keeps into fresh 2 MiB "
        "blocks: %.2f ms; (e) (b) into memory faulted before: %.2f ms\n",
        run.cores, run.runs, floor.LineEnds(), lineEnds * 1e3, PerEntry(kept.bytes, kept), fresh * 1e3,
        faulted * 1e3);
    std::printf("first reading, in a fresh process, best of %d: %.2f ms = %.2fx (b) (target <= 1.15); "
                "it kept %.0f bytes per entry, its process's peak %.0f (target <= 170)\n",
        run.runs, first * 1e3, first / fresh, PerEntry(kept.bytes, kept), PerEntry(peak, kept));
    std::printf("reading again, best of %d: %.2f ms = %.2fx (e) (target <= 1.3)\n", run.runs, again * 1e3,
        again / faulted);
    // Seconds times 1e9 over entries: 0.08 s for 1,000,000 entries is 80 ns. The substr drops the
    // prefix's trailing space.
    std::printf("one core (%s), first reading: %.0f ns per entry = %.2fx (a) on one core, %.1f ns per entry "
                "(target <= 80 ns per entry)\n",
        pinned.substr(0, pinned.size() - 1).c_str(), PerEntry(oneCore * 1e9, kept), oneCore / oneCoreFloor,
        PerEntry(oneCoreFloor * 1e9, kept));

    SilentObserver window;
    EntryList list;
    double before = AddressSpaceBytes();
    // list stays alive until the address space is read again, so the growth includes what it still
    // holds.
    ReadBbsList(list, run.list, window);
    // What a limit on the address space (ulimit -v) counts.
    std::printf("address space: %.0f bytes per entry, the file %.0f (sizeof(TBBS) = %zu)\n",
        PerEntry(AddressSpaceBytes() - before, kept),
        PerEntry(static_cast<double>(std::filesystem::file_size(run.list)), kept), sizeof(TBBS));
    return kept;
}
