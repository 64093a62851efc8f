// What every group of the core's figures shares: the benchmark's list and
// a tenth of it, the folder its files go to, this program, which times a
// first reading in a process of its own, and the threads of the floor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct BenchRun {
    std::filesystem::path dir;
    std::string self;
    std::string list;
    std::string tenth;
    std::size_t records = 0;
    // The floor runs on every core.
    std::size_t cores = 1;
    int runs = 1;
};

// What a first reading of the list kept: its resident bytes and its
// entries.
struct KeptByReading {
    std::uint64_t bytes = 0;
    int entries = 0;
};

// The path quoted for the shell.
std::string Quoted(const std::string& path);

// Writes bytes as the file at path and gives the path; stops the program
// when that fails.
std::string WriteFile(const std::filesystem::path& path, const std::string& bytes);

double Megabytes(const std::string& path);

// A first reading of path in a process of its own, so into memory it
// never had, run through the shell after prefix (e.g. taskset).
struct FreshReading {
    double seconds = 0;
    KeptByReading kept;
    double peakBytes = 0;
};
FreshReading ReadInFreshProcess(const BenchRun& run, const std::string& path, const std::string& prefix = "");

// Each group prints its figures, each against its floor.
// The first reading against the floor's (b), reading again against (e),
// one core's first reading against (a) on one core, and the memory kept.
KeptByReading PrintReadingFigures(const BenchRun& run);
// Both selections against the floor's (s) and (t), and on a tenth of the
// list; find.
void PrintSelectionFigures(const BenchRun& run, const KeptByReading& kept);
// A list of random bytes and one without blank lines, read again.
void PrintOddListFigures(const BenchRun& run);
// Every shape of line ends, read again against a list of the same size.
void PrintShapeFigures(const BenchRun& run);
// A Basis.trf of short lines.
void PrintTableFigures(const BenchRun& run);
// The first reading from a cold page cache against cat, as root only.
void PrintColdCacheFigures(const BenchRun& run);
