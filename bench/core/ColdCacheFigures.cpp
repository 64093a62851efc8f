// From a cold page cache, where the host lets this process empty it: the
// first reading against `cat` of the same file, the programs' own files
// read back first, by a run of each on a tiny file.
#include "BenchRun.h"
#include "Measure.h"
#include "SyntheticList.h"

#include <cstdio>

void PrintColdCacheFigures(const BenchRun& run)
{
    std::string tiny = WriteFile(run.dir / "tiny.lst", SyntheticList(1));
    auto cold = [&] {
        if (!DropPageCache()) {
            std::printf("cold cache: not measured, the page cache cannot be emptied (needs root)\n");
            return false;
        }
        Output("cat " + Quoted(tiny) + " >/dev/null");
        ReadInFreshProcess(run, tiny);
        return true;
    };
    if (!cold())
        return;
    auto [cat, first] = BestOfEach(
        3, [&] { cold(); },
        [&] { return SecondsOf([&] { Output("cat " + Quoted(run.list) + " >/dev/null"); }); },
        [&] { return ReadInFreshProcess(run, run.list).seconds; });
    std::printf("cold cache, best of 3: first reading %.1f ms = %.2fx cat of the same file, %.1f ms "
                "(target <= 1.25)\n",
        first * 1e3, first / cat, cat * 1e3);
}
