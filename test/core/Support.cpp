/*
 * Makes list files for the reader, runs the reader on them and turns the outcome into values a
 * test can compare. Text goes from Columns to a line, from Record to a record's bytes and from
 * TempDir::Write to a path, which ReadQuietly or ReadByPlan then reads. ReadByPlan gathers what
 * came of it in a Reading, and Difference holds two of those against each other.
 */
#include "Support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

std::string FixturePath(std::string_view name)
{
    return std::string(REVEVAD_FIXTURES) + "/" + std::string(name);
}

void PrintTo(CodePage page, std::ostream* out)
{
    *out << (page == CodePage::Cp850 ? "Cp850" : "Windows1252");
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    // An empty file inserts nothing and sets failbit on bytes, yet str() still gives the empty
    // text.
    bytes << in.rdbuf();
    return bytes.str();
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "revevad-test-XXXXXX").string();
    // mkdtemp writes the directory's real name over the X's, so it needs the string's own buffer.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, which would end the
    // program from a destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(std::string_view name, std::string_view bytes) const
{
    std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string Columns(std::initializer_list<std::pair<int, std::string_view>> texts)
{
    std::string line;
    for (const auto& [column, text] : texts) {
        std::size_t at = static_cast<std::size_t>(column) - 1;
        // The line only grows: "BBS 7" at column 1 makes it 5 long, then "0" at column 32 makes it
        // 32, with blanks in columns 6 to 31. Columns start at 1, as 0 would wrap around here.
        if (line.size() < at + text.size())
            line.resize(at + text.size(), ' ');
        line.replace(at, text.size(), text);
    }
    return line;
}

std::string Record(std::initializer_list<std::string> lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes + "\r\n";
}

std::vector<std::string> Names(const EntryList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.emplace_back(list.Text(i));
    return names;
}

std::array<bool, 8> FlagsOf(std::string_view pattern)
{
    std::array<bool, 8> flags {};
    for (std::size_t i = 0; i < pattern.size() && i < flags.size(); ++i)
        flags[i] = pattern[i] == '1';
    return flags;
}

void ReadQuietly(EntryList& list, const std::string& path)
{
    RecordingObserver observer;
    ReadBbsList(list, path, observer);
}

Reading ReadByPlan(const std::string& path, ReadPlan plan, EntryList& list)
{
    Reading reading;
    RecordingObserver observer;
    // The other page, so that a reading that sets none shows.
    list.SetPage(list.Page() == CodePage::Cp850 ? CodePage::Windows1252 : CodePage::Cp850);
    try {
        ReadBbsList(list, path, observer, plan);
    } catch (const std::exception& error) {
        reading.failure = error.what();
    }
    // Gathered after a failure too, so that the entries kept until then are compared as well.
    for (int i = 0; i < list.Count(); ++i)
        reading.entries.push_back(list.Entry(i));
    // The blank after "status:" belongs to the reader's own text. The count must be the last
    // event, also when the reading failed.
    EXPECT_EQ(observer.events.back(), "status: BBS'en: " + std::to_string(list.Count()));
    reading.page = list.Page();
    return reading;
}

std::string Difference(const Reading& got, const Reading& want)
{
    if (got.failure != want.failure)
        return "failure \"" + got.failure + "\", not \"" + want.failure + "\"";
    if (got.page != want.page)
        return "another code page";
    // The loop below indexes both lists by one count, so unequal sizes must return first.
    if (got.entries.size() != want.entries.size())
        return std::to_string(got.entries.size()) + " entries, not " + std::to_string(want.entries.size());
    for (std::size_t i = 0; i < got.entries.size(); ++i) {
        const TBBS& a = got.entries[i];
        const TBBS& b = want.entries[i];
        bool same = a.Name == b.Name && a.Phone == b.Phone && a.EmulationCode == b.EmulationCode
            && a.StatusCode == b.StatusCode && a.SpeedCodes == b.SpeedCodes && a.OnlineFlags == b.OnlineFlags
            && a.Mail == b.Mail;
        for (std::size_t line = 0; line < a.Summary.size(); ++line)
            same = same && a.Summary[line] == b.Summary[line];
        if (!same)
            return "entry " + std::to_string(i) + " (" + std::string(b.Name.View()) + ") differs";
    }
    return {};
}

NoFreeDescriptors::NoFreeDescriptors()
{
    rlimit limit {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    saved_ = limit.rlim_cur;
    // The lowest free descriptor is the one the next open would get.
    int lowest = ::dup(0);
    ::close(lowest);
    // The limit is one above the highest number allowed: with 0 to 4 open, lowest is 5 and no
    // number below it is free. The hard limit stays, so the destructor may raise the soft one
    // again.
    limit.rlim_cur = static_cast<rlim_t>(lowest);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

NoFreeDescriptors::~NoFreeDescriptors()
{
    rlimit limit {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = saved_;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}
