// Timing for the benchmarks: the best of several runs, in this process or
// as whole processes, and a cold page cache where the process may make one.
#pragma once

#include <functional>
#include <string>
#include <utility>

// The seconds work takes.
double SecondsOf(const std::function<void()>& work);

// The best of runs runs of measured, each after prepare, in seconds: the
// least disturbed one.
double BestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& measured);

// The least of runs results of seconds, each giving the seconds it
// measured.
double BestSeconds(int runs, const std::function<double()>& seconds);

// The best of runs turns of each of two measurements taken in turn, each
// after prepare and giving its seconds: what disturbs the machine for a
// while disturbs both alike, where one measured after the other may meet
// it alone.
std::pair<double, double> BestOfEach(int runs, const std::function<void()>& prepare,
    const std::function<double()>& first, const std::function<double()>& second);

// Runs command through the shell and gives its output; stops the program
// when it fails.
std::string Output(const std::string& command);

// The best of runs runs of command, each a whole process, in seconds;
// before each, prepare.
double BestProcessSeconds(
    int runs, const std::string& command, const std::function<void()>& prepare = [] {});

// The bytes of this process's memory that are resident now, and the
// most that have been.
double ResidentBytes();
double PeakResidentBytes();

// The bytes of address space this process has mapped now.
double AddressSpaceBytes();

// The bytes the C library's heap has handed out, mapped blocks included.
double HeapInUse();

// Empties the host's page cache, as root only: false where it cannot.
bool DropPageCache();
