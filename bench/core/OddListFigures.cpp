// A list of random bytes per byte against the benchmark's list, and a list
// without blank lines shared out against the same read in order, each read
// again and taken in turn with what it is set against.
#include "BenchRun.h"
#include "Measure.h"
#include "Rereading.h"
#include "SyntheticList.h"

#include <cstdio>

namespace {

std::pair<double, double> AgainSeconds(const BenchRun& run, Rereading& first, Rereading& second)
{
    return BestOfEach(
        run.runs, [] {}, [&] { return SecondsOf([&] { first.Read(); }); },
        [&] { return SecondsOf([&] { second.Read(); }); });
}

ReadPlan PlanFor(const std::string& path)
{
    return ReadPlan::For(std::filesystem::file_size(path));
}

} // namespace

void PrintOddListFigures(const BenchRun& run)
{
    std::string random = WriteFile(run.dir / "random.lst", RandomBytesList(run.records));
    std::string noBlanks
        = WriteFile(run.dir / "no-blank-lines.lst", WithoutBlankLines(SyntheticList(run.records)));
    Rereading listAgain(run.list, PlanFor(run.list)), randomAgain(random, PlanFor(random));
    auto [randomBytes, list] = AgainSeconds(run, randomAgain, listAgain);
    double perMegabyte = list * 1e3 / Megabytes(run.list);
    double randomPerMegabyte = randomBytes * 1e3 / Megabytes(random);
    std::printf("random bytes, %zu records, %.1f MB, read again: %.1f ms, %.3f ms per MB = %.2fx the list's "
                "%.3f (target <= 1.3)\n",
        run.records, Megabytes(random), randomBytes * 1e3, randomPerMegabyte, randomPerMegabyte / perMegabyte,
        perMegabyte);
    Rereading sharedAgain(noBlanks, PlanFor(noBlanks)), inOrderAgain(noBlanks, kReadInOrder);
    auto [shared, inOrder] = AgainSeconds(run, sharedAgain, inOrderAgain);
    std::printf("no blank lines, %.1f MB, read again: %.1f ms = %.2fx reading it in order, %.1f ms "
                "(target <= 1)\n",
        Megabytes(noBlanks), shared * 1e3, shared / inOrder, inOrder * 1e3);
}
