// A table of short lines, the worst case for a table kept line by line:
// 50 bytes for each record of the list, 50 MB for a million.
#include "BenchRun.h"
#include "Measure.h"

#include "selection/AreaTable.h"

#include <cstdio>

void PrintTableFigures(const BenchRun& run)
{
    std::string bytes;
    while (bytes.size() < 50 * run.records)
        bytes += "070 070 071\r\n1\r\n\r\n";
    std::string path = WriteFile(run.dir / "short-lines.trf", bytes);
    double before = HeapInUse();
    AreaTable table;
    double seconds = SecondsOf([&] { table.LoadFromFile(path); });
    std::printf("Basis.trf of %.0f MB in %d short lines: %.0f ms, heap %.2fx its size (target <= 2)\n",
        static_cast<double>(bytes.size()) / 1e6, table.Count(), seconds * 1e3,
        (HeapInUse() - before) / static_cast<double>(bytes.size()));
}
