/*
 * Helpers that write the benchmark's files and run a first reading in a child process; what fails
 * here ends the program, so callers check nothing.
 */
#include "BenchRun.h"

#include "Measure.h"
#include "SyntheticList.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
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

FreshReading ReadInFreshProcess(const BenchRun& run, const std::string& path, const std::string& prefix)
{
    std::string command = prefix + Quoted(run.self) + " --read " + Quoted(path);
    std::istringstream out(Output(command));
    FreshReading reading;
    // The same order as ReadOnce prints: seconds, bytes kept, entries, peak. A missing or
    // malformed number fails the stream and is caught below.
    out >> reading.seconds >> reading.kept.bytes >> reading.kept.entries >> reading.peakBytes;
    if (!out) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
    return reading;
}
