// bench_core [records]: the list core's figures for a synthetic list of
// that many records (1,000,000 unless given), each set against `wc -l` of
// the same cached file, run here in the same run: the first reading in a
// fresh process, reading again, both selections on the list and on a tenth
// of it, one search against the keyword selection, the heap per entry, and
// a Basis.trf of short lines.
//   bench_core --read <list>   reads once and prints the milliseconds: the
//                              fresh process for the first reading
#include "SyntheticList.h"

#include "reader/BbsReader.h"
#include "reader/ReadPlan.h"
#include "selection/AreaSelection.h"
#include "selection/AreaTable.h"
#include "selection/EntryMarks.h"
#include "selection/FindEntry.h"
#include "selection/KeywordSelection.h"
#include "threads/Parallel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsOf(const std::function<void()>& work)
{
    Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best of five runs, in seconds: the least disturbed one.
double BestOfFive(const std::function<void()>& prepare, const std::function<void()>& measured)
{
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        prepare();
        best = std::min(best, SecondsOf(measured));
    }
    return best;
}

// Runs command through the shell and gives its output, or stops.
std::string Output(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        if (::pclose(pipe) == 0)
            return output;
    }
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
}

// The whole `wc -l` process, best of five.
double WcSeconds(const std::string& path)
{
    std::string command = "wc -l '" + path + "' >/dev/null";
    return BestOfFive([] {}, [&] { Output(command); });
}

// A reading in a process of its own, so into memory it never had.
double FreshReadSeconds(const std::string& self, const std::string& path)
{
    double best = 1e300;
    for (int i = 0; i < 5; ++i)
        best = std::min(best, std::stod(Output("'" + self + "' --read '" + path + "'")) / 1e3);
    return best;
}

std::size_t HeapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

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
    times.keyword = BestOfFive(reread, [&] { times.keywordKept = SelectByKeyword(list, keyword); });
    times.area = BestOfFive(reread, [&] { times.areaKept = SelectByArea(list, areaLine); });
    return times;
}

// One search over the list for a text in no entry. Every entry is tested
// whether or not one holds it, so this is any search's time.
double FindSeconds(const std::string& path)
{
    SilentObserver window;
    EntryList list;
    ReadBbsList(list, path, window);
    int found = 0;
    double seconds = BestOfFive([] {}, [&] { found = FindNextEntry(list, "xyzzy", 0); });
    if (found != -1) {
        std::fprintf(stderr, "find: \"xyzzy\" found in entry %d\n", found);
        std::exit(1);
    }
    return seconds;
}

void PrintSelection(const char* what, double full, int kept, double tenth, std::size_t records, double floor)
{
    std::printf("%s: %.1f ms for %zu entries (%d kept) = %.2fx wc -l (target <= 1.5); %.2f ms for %zu, "
                "so 10x the entries take %.2fx the time (target <= 11)\n",
        what, full * 1e3, records, kept, full / floor, tenth * 1e3, records / 10, full / tenth);
}

// A table of short lines, the worst case for a table kept line by line:
// 50 bytes for each record of the list, 50 MB for a million.
void TableFigures(const std::filesystem::path& dir, std::size_t records)
{
    std::string bytes;
    while (bytes.size() < 50 * records)
        bytes += "070 070 071\r\n1\r\n\r\n";
    std::string path = WriteFile(dir / "short-lines.trf", bytes);
    std::size_t before = HeapInUse();
    AreaTable table;
    double seconds = SecondsOf([&] { table.LoadFromFile(path); });
    double ratio = static_cast<double>(HeapInUse() - before) / static_cast<double>(bytes.size());
    std::printf("Basis.trf of %.0f MB in %d short lines: %.0f ms, heap %.2fx its size (target <= 2)\n",
        static_cast<double>(bytes.size()) / 1e6, table.Count(), seconds * 1e3, ratio);
}

int ReadOnce(const std::string& path)
{
    SilentObserver window;
    EntryList list;
    double seconds = SecondsOf([&] { ReadBbsList(list, path, window); });
    std::printf("%.3f\n", seconds * 1e3);
    return list.Count() > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--read")
        return ReadOnce(argv[2]);
    std::size_t records = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    if (records < 10) {
        std::fprintf(stderr, "usage: %s [records, at least 10] | --read <list>\n", argv[0]);
        return 2;
    }
    std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::filesystem::path dir
        = std::filesystem::temp_directory_path() / ("revevad-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    std::string listPath = WriteFile(dir / "big.lst", SyntheticList(records));
    std::string tenthPath = WriteFile(dir / "tenth.lst", SyntheticList(records / 10));
    AreaTable table;
    table.LoadFromFile(WriteFile(dir / "Basis.trf", SyntheticAreaTable()));
    String255 areaLine = table.FindAreaLine("020");
    auto size = std::filesystem::file_size(listPath);

    std::printf("list: %zu records, %.1f MB; %u cores; the reader uses %zu threads, a selection %zu\n",
        records, static_cast<double>(size) / 1e6, std::thread::hardware_concurrency(),
        ReadPlan::For(size).threads, ThreadsFor(records, kEntriesPerThread));

    double floor = WcSeconds(listPath);
    std::printf("wc -l of the cached file, whole process, best of 5 (the floor): %.1f ms\n", floor * 1e3);

    double first = FreshReadSeconds(self, listPath);
    std::printf("first reading, in a fresh process, best of 5: %.1f ms = %.2fx wc -l (target <= 3)\n",
        first * 1e3, first / floor);

    SilentObserver window;
    EntryList list;
    ReadBbsList(list, listPath, window);
    // Reading again writes into the blocks the list kept, as Herladen does.
    double again = BestOfFive([] {}, [&] { ReadBbsList(list, listPath, window); });
    std::printf("reading again, best of 5: %d entries, %.1f ms = %.2fx wc -l (target <= 2)\n", list.Count(),
        again * 1e3, again / floor);

    list.Clear();
    std::size_t before = HeapInUse();
    ReadBbsList(list, listPath, window);
    std::printf("heap: %.0f bytes per entry (sizeof(TBBS) = %zu)\n",
        static_cast<double>(HeapInUse() - before) / list.Count(), sizeof(TBBS));
    list.Clear();

    SelectionTimes full = TimeSelections(listPath, areaLine);
    SelectionTimes tenth = TimeSelections(tenthPath, areaLine);
    PrintSelection(
        "keyword \"BBS\", best of 5", full.keyword, full.keywordKept, tenth.keyword, records, floor);
    PrintSelection("base area 020, best of 5", full.area, full.areaKept, tenth.area, records, floor);
    double find = FindSeconds(listPath);
    std::printf("find \"xyzzy\" (in no entry), best of 5: %.1f ms for %zu entries = %.2fx the keyword "
                "selection (target <= 1)\n",
        find * 1e3, records, find / full.keyword);

    TableFigures(dir, records);
    std::filesystem::remove_all(dir);
    return 0;
}
