// Both selections against the floor's (s) and (t), each taken in turn with
// its floor, and on a tenth of the list; find of a hit a few rows on and
// of a text in no entry.
#include "BenchRun.h"
#include "KeptMemory.h"
#include "Measure.h"
#include "ReadFloor.h"
#include "SyntheticList.h"

#include "reader/BbsReader.h"
#include "selection/AreaSelection.h"
#include "selection/AreaTable.h"
#include "selection/FindEntry.h"
#include "selection/KeywordSelection.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace {

struct SelectionTimes {
    double keyword = 0, area = 0;
    double scan = 0, touch = 0;
    int keywordKept = 0, areaKept = 0;
};

// Each selection on the list read again before it; with memory, each in
// turn with its floor on that memory.
SelectionTimes TimeSelections(
    const BenchRun& run, const std::string& path, std::string_view areaLine, KeptMemory* memory, int entries)
{
    SilentObserver window;
    EntryList list;
    SelectionTimes times;
    auto reread = [&] { ReadBbsList(list, path, window); };
    String255 keyword = MakeKeyword("bbs");
    auto keywordSeconds
        = [&] { return SecondsOf([&] { times.keywordKept = SelectByKeyword(list, keyword); }); };
    auto areaSeconds = [&] { return SecondsOf([&] { times.areaKept = SelectByArea(list, areaLine); }); };
    if (memory == nullptr) {
        times.keyword = BestOf(run.runs, reread, [&] { keywordSeconds(); });
        times.area = BestOf(run.runs, reread, [&] { areaSeconds(); });
        return times;
    }
    std::tie(times.scan, times.keyword) = BestOfEach(
        run.runs, reread, [&] { return memory->ScanSeconds(run.cores); }, keywordSeconds);
    std::tie(times.touch, times.area) = BestOfEach(
        run.runs, reread, [&] { return memory->TouchSeconds(static_cast<std::size_t>(entries), run.cores); },
        areaSeconds);
    return times;
}

// F3 from the middle entry to the next that holds "BBS", a few rows on,
// and a search for a text in no entry, which tests every entry.
void PrintFindFigures(const BenchRun& run, double keyword)
{
    SilentObserver window;
    EntryList list;
    ReadBbsList(list, run.list, window);
    int current = list.Count() / 2;
    int next = -1;
    double near = BestOf(
        run.runs, [] {}, [&] { next = FindNextEntry(list, "BBS", current); });
    std::printf("find \"BBS\" from entry %d, next hit %d rows on, best of %d: %.3f ms (target <= 1)\n",
        current, next - current, run.runs, near * 1e3);
    int found = 0;
    double miss = BestOf(
        run.runs, [] {}, [&] { found = FindNextEntry(list, "xyzzy", 0); });
    if (found != -1 || next <= current) {
        std::fprintf(stderr, "find: \"xyzzy\" found in entry %d, \"BBS\" in %d\n", found, next);
        std::exit(1);
    }
    std::printf("find \"xyzzy\" (in no entry), best of %d: %.1f ms for %d entries = %.2fx the keyword "
                "selection (target <= 1)\n",
        run.runs, miss * 1e3, list.Count(), miss / keyword);
}

} // namespace

void PrintSelectionFigures(const BenchRun& run, const KeptByReading& kept)
{
    AreaTable table;
    table.LoadFromFile(WriteFile(run.dir / "Basis.trf", SyntheticAreaTable()));
    String255 areaLine = table.FindAreaLine("020");
    KeptMemory memory(kept.bytes);
    ReadFloor(run.list, run.cores).FaultedSeconds(memory); // the list's bytes, not zeros
    SelectionTimes full = TimeSelections(run, run.list, areaLine, &memory, kept.entries);
    SelectionTimes tenth = TimeSelections(run, run.tenth, areaLine, nullptr, 0);
    std::printf(
        "keyword \"BBS\", best of %d: %.2f ms for %d entries (%d kept) = %.2fx (s), all threads scanning "
        "the %.0f MB kept once, %.2f ms (target <= 1.25); %.2f ms for a tenth, so 10x the entries take "
        "%.2fx the time (target <= 11)\n",
        run.runs, full.keyword * 1e3, kept.entries, full.keywordKept, full.keyword / full.scan,
        static_cast<double>(kept.bytes) / 1e6, full.scan * 1e3, tenth.keyword * 1e3,
        full.keyword / tenth.keyword);
    std::printf(
        "base area 020, best of %d: %.2f ms for %d entries (%d kept) = %.2fx (t), all threads touching "
        "one phone prefix for each entry kept, %.2f ms (target <= 1.5); %.2f ms for a tenth, so 10x the "
        "entries take %.2fx the time (target <= 11)\n",
        run.runs, full.area * 1e3, kept.entries, full.areaKept, full.area / full.touch, full.touch * 1e3,
        tenth.area * 1e3, full.area / tenth.area);
    PrintFindFigures(run, full.keyword);
}
