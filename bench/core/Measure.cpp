/*
 * Times work with a monotonic clock and keeps the least of several runs, and reads this process's
 * memory figures from the kernel and the C library. The timers nest: BestProcessSeconds passes
 * Output to BestOf, which times it with SecondsOf. Output returns only when its command succeeded,
 * so a failed command never yields a time.
 */
#include "Measure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

double SecondsOf(const std::function<void()>& work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& measured)
{
    // With runs at 0 this value comes back.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        best = std::min(best, SecondsOf(measured));
    }
    return best;
}

double BestSeconds(int runs, const std::function<double()>& seconds)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, seconds());
    return best;
}

std::pair<double, double> BestOfEach(int runs, const std::function<void()>& prepare,
    const std::function<double()>& first, const std::function<double()>& second)
{
    std::pair<double, double> best { 1e300, 1e300 };
    for (int i = 0; i < runs; ++i) {
        prepare();
        best.first = std::min(best.first, first());
        // Prepared again, so that second does not start from what first left behind, such as a
        // filled page cache.
        prepare();
        best.second = std::min(best.second, second());
    }
    return best;
}

std::string Output(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        // The command's exit status shows only here; on another status than 0 the output is
        // dropped and the program ends.
        if (::pclose(pipe) == 0)
            return output;
    }
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
}

double BestProcessSeconds(int runs, const std::string& command, const std::function<void()>& prepare)
{
    return BestOf(runs, prepare, [&] { Output(command); });
}

double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

double AddressSpaceBytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    statm >> pages;
    return pages * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

double PeakResidentBytes()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in units of 1024 bytes.
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

double HeapInUse()
{
    struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

bool DropPageCache()
{
    if (::geteuid() != 0)
        return false;
    ::sync();
    // Dirty pages cannot be dropped, hence the sync first.
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3\n";
    // The stream buffers, so a refused write may show in its state only after the close.
    drop.close();
    return static_cast<bool>(drop);
}
