// Lists of every shape of line ends, each read again against a list of
// the same size, taken in turn with it: no line end at all, one at the
// very end, a few lines of a third of the file each, CR alone ending the
// lines, NULs only, and no blank line. 512 MiB each in a run of a million
// records or more, else the size of the benchmark's list.
#include "BenchRun.h"
#include "Measure.h"
#include "Rereading.h"
#include "SyntheticList.h"

#include <cstdio>
#include <functional>

namespace {

constexpr std::size_t kFullSize = std::size_t { 512 } << 20;

std::string Repeated(const std::string& unit, std::size_t size)
{
    std::string bytes;
    bytes.reserve(size + unit.size());
    while (bytes.size() < size)
        bytes += unit;
    bytes.resize(size);
    return bytes;
}

// The benchmark's list, of about size bytes.
std::string ListOf(const BenchRun& run, std::size_t size)
{
    double perRecord = Megabytes(run.list) * 1e6 / static_cast<double>(run.records);
    return SyntheticList(static_cast<std::size_t>(static_cast<double>(size) / perRecord) + 1);
}

std::string CrOnly(std::string list)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!(list[i] == '\n' && i > 0 && list[i - 1] == '\r'))
            list[kept++] = list[i] == '\n' ? '\r' : list[i];
    list.resize(kept);
    return list;
}

} // namespace

void PrintShapeFigures(const BenchRun& run)
{
    std::size_t size
        = run.records >= 1000000 ? kFullSize : static_cast<std::size_t>(Megabytes(run.list) * 1e6);
    const std::string line
        = "De Digitale Kabelkrant       A +070-1234567    2948 ZMD.DVZ W Bestanden en echomail ";
    std::string list = WriteFile(run.dir / "shape-list.lst", ListOf(run, size));
    struct Shape {
        const char* name;
        std::function<std::string()> bytes;
    };
    const Shape shapes[] = {
        { "no line end at all", [&] { return Repeated(line, size); } },
        { "one line end, at the very end", [&] { return Repeated(line, size - 2) + "\r\n"; } },
        { "three lines of a third each",
            [&] { return Repeated(Repeated(line, size / 3 - 2) + "\r\n", size); } },
        { "CR-only line ends", [&] { return CrOnly(ListOf(run, size)); } },
        { "NULs only", [&] { return std::string(size, '\0'); } },
        { "no blank line", [&] { return WithoutBlankLines(ListOf(run, size)); } },
    };
    Rereading listAgain(list, ReadPlan::For(std::filesystem::file_size(list)));
    for (const Shape& shape : shapes) {
        std::string path = WriteFile(run.dir / "shape.lst", shape.bytes());
        Rereading shapeAgain(path, ReadPlan::For(std::filesystem::file_size(path)));
        auto [shapeSeconds, listSeconds] = BestOfEach(
            run.runs, [] {}, [&] { return SecondsOf([&] { shapeAgain.Read(); }); },
            [&] { return SecondsOf([&] { listAgain.Read(); }); });
        std::printf("%s, %.1f MB, read again: %.1f ms = %.2fx a list of %.1f MB, %.1f ms (target <= 1.5)\n",
            shape.name, Megabytes(path), shapeSeconds * 1e3, shapeSeconds / listSeconds, Megabytes(list),
            listSeconds * 1e3);
    }
}
