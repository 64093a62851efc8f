// What the core tests share: scratch files, fixture paths, an observer that
// records what the reader shows, and a way to run out of file descriptors.
#pragma once

#include "reader/BbsReader.h"

#include <array>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

std::string FixturePath(std::string_view name);

// The page's name in a failed expectation.
void PrintTo(CodePage page, std::ostream* out);
std::string ReadWholeFile(const std::string& path);

// A fresh directory, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }
    // Writes bytes to name and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;

  private:
    std::string path_;
};

// Records the reader's calls in order: "status:<text>", "process",
// "busy", "idle".
class RecordingObserver : public ReadObserver {
  public:
    void ShowStatus(std::string_view text) override { events.push_back("status:" + std::string(text)); }
    void ProcessMessages() override { events.emplace_back("process"); }
    void SetBusyCursor(bool busy) override { events.emplace_back(busy ? "busy" : "idle"); }

    std::vector<std::string> events;
};

// A line with each text placed at its 1-based column, blanks in between.
std::string Columns(std::initializer_list<std::pair<int, std::string_view>> texts);

// A record's lines joined with CR LF, closed by a blank line.
std::string Record(std::initializer_list<std::string> lines);

std::vector<std::string> Names(const EntryList& list);

// An entry packed as the list keeps it, for the tests of what is asked of
// one entry alone.
class Packed {
  public:
    explicit Packed(const TBBS& entry) noexcept { PackEntry(entry, bytes_.data()); }
    operator EntryView() const noexcept { return EntryView(bytes_.data()); } // NOLINT: a view of it

  private:
    std::array<unsigned char, kPackingRoom> bytes_;
};

// Online flags from a pattern of "1" (set) and other characters (clear),
// flag 1 first; flags past the pattern are clear.
std::array<bool, 8> FlagsOf(std::string_view pattern);

// Reads path into list with a recording observer that is thrown away.
void ReadQuietly(EntryList& list, const std::string& path);

// The entries a reading kept, its failure's message, if any, and the code
// page it gave the list.
struct Reading {
    std::vector<TBBS> entries;
    std::string failure;
    CodePage page;
};

// Reads path by plan into list, whose blocks the reader reuses: fresh ones
// for each of thousands of readings would cost more than the readings.
Reading ReadByPlan(const std::string& path, ReadPlan plan, EntryList& list);

// Field by field; the first difference as text, or empty.
std::string Difference(const Reading& got, const Reading& want);

// While it lives, opening any file fails with EMFILE. UBSan's type check
// needs a pipe the first time it meets a class, so run the code under test
// once, to its failure too, before.
class NoFreeDescriptors {
  public:
    NoFreeDescriptors();
    ~NoFreeDescriptors();
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

  private:
    unsigned long saved_;
};
