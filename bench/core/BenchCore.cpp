// bench_core [records] [--cold]: the list core's figures for a synthetic list of
// that many records (1,000,000 unless given), each set against the
// hardware's floor measured in the same run (hardware_floor, beside this
// program), with `wc -l` of the same file beside it: the first reading in
// a fresh process, reading again, both selections on the list and on a
// tenth of it, find of a hit a few rows on and of a text in no entry, a
// list of random bytes and one without blank lines against the list and a
// reading in order, the heap per entry, a Basis.trf of short lines, and
// with --cold the first reading from a cold page cache against `cat`
// (as root only: it empties the whole host's cache).
//   bench_core --read <list>   reads once and prints the milliseconds: the
//                              fresh process for the first reading
#include "Measure.h"
#include "SyntheticList.h"

#include "reader/BbsReader.h"
#include "reader/ReadPlan.h"
#include "selection/AreaSelection.h"
#include "selection/AreaTable.h"
#include "selection/EntryMarks.h"
#include "selection/FindEntry.h"
#include "selection/KeywordSelection.h"
#include "threads/Parallel.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kRuns = 5;

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

// A reading in a process of its own, so into memory it never had: the
// seconds it says it took.
double FreshReadSeconds(const std::string& self, const std::string& path)
{
    return std::stod(Output(Quoted(self) + " --read " + Quoted(path))) / 1e3;
}

// A list read once, to be read again into the memory it kept, as Herladen
// does.
class Rereading {
  public:
    Rereading(std::string path, ReadPlan plan)
        : path_(std::move(path))
        , plan_(plan)
    {
        Read();
    }
    void Read() { ReadBbsList(list_, path_, window_, plan_); }

  private:
    std::string path_;
    ReadPlan plan_;
    SilentObserver window_;
    EntryList list_;
};

// Reading again of two lists, or of one by two plans, in turn.
std::pair<double, double> AgainSeconds(Rereading& first, Rereading& second)
{
    return BestOfEach(
        kRuns, [] {}, [&] { return SecondsOf([&] { first.Read(); }); },
        [&] { return SecondsOf([&] { second.Read(); }); });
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

double Megabytes(const std::string& path)
{
    return static_cast<double>(std::filesystem::file_size(path)) / 1e6;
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
    times.keyword = BestOf(kRuns, reread, [&] { times.keywordKept = SelectByKeyword(list, keyword); });
    times.area = BestOf(kRuns, reread, [&] { times.areaKept = SelectByArea(list, areaLine); });
    return times;
}

void PrintSelection(const char* what, double full, int kept, double tenth, std::size_t records, double floor)
{
    std::printf("%s: %.1f ms for %zu entries (%d kept) = %.2fx the floor (target <= 1); %.2f ms for %zu, "
                "so 10x the entries take %.2fx the time (target <= 11)\n",
        what, full * 1e3, records, kept, full / floor, tenth * 1e3, records / 10, full / tenth);
}

// F3 from the middle entry to the next that holds "BBS", a few rows on,
// and a search for a text in no entry, which tests every entry.
void FindFigures(const std::string& path, double keyword)
{
    SilentObserver window;
    EntryList list;
    ReadBbsList(list, path, window);
    int current = list.Count() / 2;
    int next = -1;
    double near = BestOf(kRuns, [] {}, [&] { next = FindNextEntry(list, "BBS", current); });
    std::printf("find \"BBS\" from entry %d, next hit %d rows on, best of %d: %.3f ms (target <= 1)\n", current,
        next - current, kRuns, near * 1e3);
    int found = 0;
    double miss = BestOf(kRuns, [] {}, [&] { found = FindNextEntry(list, "xyzzy", 0); });
    if (found != -1 || next <= current) {
        std::fprintf(stderr, "find: \"xyzzy\" found in entry %d, \"BBS\" in %d\n", found, next);
        std::exit(1);
    }
    std::printf("find \"xyzzy\" (in no entry), best of %d: %.1f ms for %d entries = %.2fx the keyword "
                "selection (target <= 1)\n",
        kRuns, miss * 1e3, list.Count(), miss / keyword);
}

// The list of random bytes per byte against the benchmark's list, and the
// list without blank lines shared out against the same read in order,
// each read again.
void OddListFigures(const std::filesystem::path& dir, const std::string& listPath, std::size_t records)
{
    std::string random = WriteFile(dir / "random.lst", RandomBytesList(records));
    std::string noBlanks = WriteFile(dir / "no-blank-lines.lst", WithoutBlankLines(SyntheticList(records)));
    auto plan = [](const std::string& path) { return ReadPlan::For(std::filesystem::file_size(path)); };
    Rereading listAgain(listPath, plan(listPath)), randomAgain(random, plan(random));
    auto [randomBytes, list] = AgainSeconds(randomAgain, listAgain);
    double perMegabyte = list * 1e3 / Megabytes(listPath);
    double randomPerMegabyte = randomBytes * 1e3 / Megabytes(random);
    std::printf("random bytes, %zu records, %.1f MB, read again: %.1f ms, %.3f ms per MB = %.2fx the list's "
                "%.3f (target <= 1.3)\n",
        records, Megabytes(random), randomBytes * 1e3, randomPerMegabyte, randomPerMegabyte / perMegabyte,
        perMegabyte);
    Rereading sharedAgain(noBlanks, plan(noBlanks)), inOrderAgain(noBlanks, kReadInOrder);
    auto [shared, inOrder] = AgainSeconds(sharedAgain, inOrderAgain);
    std::printf("no blank lines, %.1f MB, read again: %.1f ms = %.2fx reading it in order, %.1f ms "
                "(target <= 1)\n",
        Megabytes(noBlanks), shared * 1e3, shared / inOrder, inOrder * 1e3);
}

// From a cold page cache, where the host lets this process empty it:
// the first reading against `cat` of the same file, the programs' own
// files read back first, by a run of each on a tiny file.
void ColdFigures(const std::filesystem::path& dir, const std::string& self, const std::string& path)
{
    std::string tiny = WriteFile(dir / "tiny.lst", SyntheticList(1));
    auto cold = [&] {
        if (!DropPageCache()) {
            std::printf("cold cache: not measured, the page cache cannot be emptied (needs root)\n");
            return false;
        }
        Output("cat " + Quoted(tiny) + " >/dev/null; " + Quoted(self) + " --read " + Quoted(tiny) + " >/dev/null");
        return true;
    };
    if (!cold())
        return;
    auto [cat, first] = BestOfEach(
        3, [&] { cold(); }, [&] { return SecondsOf([&] { Output("cat " + Quoted(path) + " >/dev/null"); }); },
        [&] { return FreshReadSeconds(self, path); });
    std::printf("cold cache, best of 3: first reading %.1f ms = %.2fx cat of the same file, %.1f ms "
                "(target <= 1.25)\n",
        first * 1e3, first / cat, cat * 1e3);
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
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--read")
        return ReadOnce(argv[2]);
    bool cold = argc > 1 && std::string(argv[argc - 1]) == "--cold";
    std::size_t records = argc > (cold ? 2 : 1) ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    if (records < 10) {
        std::fprintf(stderr, "usage: %s [records, at least 10] [--cold] | --read <list>\n", argv[0]);
        return 2;
    }
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    std::filesystem::path dir
        = std::filesystem::temp_directory_path() / ("revevad-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    std::string listPath = WriteFile(dir / "big.lst", SyntheticList(records));
    std::string tenthPath = WriteFile(dir / "tenth.lst", SyntheticList(records / 10));
    AreaTable table;
    table.LoadFromFile(WriteFile(dir / "Basis.trf", SyntheticAreaTable()));
    String255 areaLine = table.FindAreaLine("020");
    auto size = std::filesystem::file_size(listPath);
    ReadPlan plan = ReadPlan::For(size);

    std::printf("list: %zu records, %.1f MB; %u cores; the reader uses %zu threads on chunks of %.1f MB, a "
                "selection %zu\n",
        records, static_cast<double>(size) / 1e6, std::thread::hardware_concurrency(), plan.threads,
        static_cast<double>(plan.chunkBytes) / 1e6, ThreadsFor(records, kEntriesPerThread));

    std::string floorCommand = Quoted((self.parent_path() / "hardware_floor").string()) + " " + Quoted(listPath);
    auto [floor, first] = BestOfEach(
        kRuns, [] {}, [&] { return SecondsOf([&] { Output(floorCommand); }); },
        [&] { return FreshReadSeconds(self.string(), listPath); });
    double wc = BestProcessSeconds(kRuns, "wc -l " + Quoted(listPath) + " >/dev/null");
    std::printf("the floor: 8 threads pread the cached file in 64 KiB windows, count its lines and copy 1.3x "
                "its bytes into fresh memory, whole process, best of %d: %.1f ms (wc -l: %.1f ms)\n",
        kRuns, floor * 1e3, wc * 1e3);

    std::printf("first reading, in a fresh process, best of %d: %.1f ms = %.2fx the floor (target <= 1.5), "
                "%.2fx wc -l\n",
        kRuns, first * 1e3, first / floor, first / wc);
    Rereading listAgain(listPath, plan);
    double again = BestOf(kRuns, [] {}, [&] { listAgain.Read(); });
    std::printf("reading again, best of %d: %.1f ms = %.2fx the floor (target <= 1.25), %.2fx wc -l\n", kRuns,
        again * 1e3, again / floor, again / wc);

    {
        SilentObserver window;
        EntryList list;
        std::size_t before = HeapInUse();
        ReadBbsList(list, listPath, window);
        std::printf("heap: %.0f bytes per entry, the file %.0f (sizeof(TBBS) = %zu)\n",
            static_cast<double>(HeapInUse() - before) / list.Count(), static_cast<double>(size) / list.Count(),
            sizeof(TBBS));
    }

    SelectionTimes full = TimeSelections(listPath, areaLine);
    SelectionTimes tenth = TimeSelections(tenthPath, areaLine);
    PrintSelection("keyword \"BBS\", best of 5", full.keyword, full.keywordKept, tenth.keyword, records, floor);
    PrintSelection("base area 020, best of 5", full.area, full.areaKept, tenth.area, records, floor);
    FindFigures(listPath, full.keyword);
    OddListFigures(dir, listPath, records);
    TableFigures(dir, records);
    if (cold)
        ColdFigures(dir, self.string(), listPath);
    std::filesystem::remove_all(dir);
    return 0;
}
