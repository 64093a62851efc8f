/*
 * Tests the injected file faults themselves, since other tests rely on them to stand in for a
 * failing host. A fault acts on its file from construction until it goes out of scope, so the
 * tests use blocks and the order of declarations to say when it stands. Failing opens, reads
 * failing from an offset and interrupted reads are each observed through HostFile or through the
 * list and table readers above it.
 */
#include "Support.h"

#include "errors/Errors.h"
#include "file/HostFile.h"
#include "file/HostFileFault.h"
#include "selection/AreaTable.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

std::string Start(std::string_view name)
{
    return Columns({ { 1, name }, { 32, "070-1234567" } });
}

} // namespace

TEST(HostFileFault, OpeningTheFileFailsWithTheChosenError)
{
    TempDir dir;
    std::string list = dir.Write("list.lst", Record({ Start("One") }));
    std::string table = dir.Write("Basis.trf", "070 070 071\r\n");
    std::string other = dir.Write("other.lst", Record({ Start("Other") }));
    // A second name for the same file: the fault must hit the file however its path is written, as
    // the "./" form below checks too.
    ASSERT_EQ(::symlink(list.c_str(), dir.PathOf("link.lst").c_str()), 0);
    EntryList entries;
    {
        // Two faults stand at once, each with its own file and errno; neither may replace the
        // other.
        HostFileFault refusedList(list, HostFileFault::Open { EACCES });
        HostFileFault refusedTable(table, HostFileFault::Open { EMFILE });
        for (const std::string& path : { list, dir.PathOf("link.lst"), dir.PathOf("./list.lst") }) {
            RecordingObserver observer;
            try {
                ReadBbsList(entries, path, observer);
                ADD_FAILURE() << "the open succeeded: " << path;
            } catch (const EInOutError& error) {
                EXPECT_STREQ(error.what(), "File access denied") << path;
            }
            // The count is the one event: a refused open never gets as far as the reading status
            // or the busy state.
            EXPECT_EQ(observer.events, std::vector<std::string> { "status: BBS'en: 0" });
        }
        AreaTable areas;
        try {
            areas.LoadFromFile(table);
            ADD_FAILURE() << "the open succeeded";
        } catch (const EFOpenError& error) {
            // The table's failure names the path and not the errno, unlike the list's message.
            EXPECT_EQ(error.what(), "Cannot open file " + table);
        }
        // Read while both faults still stand, to show that a neighbour in the same directory
        // opens.
        ReadQuietly(entries, other);
        EXPECT_EQ(Names(entries), std::vector<std::string> { "Other" });
    }
    // Both faults ended with the block, so the same list opens again.
    ReadQuietly(entries, list);
    EXPECT_EQ(Names(entries), std::vector<std::string> { "One" });
}

// A fault names one file: a missing file, and a file on another file
// system, open as they would without it. A fault needs its file.
TEST(HostFileFault, OtherFilesAreUntouched)
{
    TempDir dir;
    std::string list = dir.Write("list.lst", Record({ Start("One") }));
    HostFileFault refused(list, HostFileFault::Open { EACCES });
    EXPECT_THROW(HostFileFault(dir.PathOf("missing"), HostFileFault::Open { EACCES }), std::runtime_error);

    HostFile missing(dir.PathOf("missing"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Error(), ENOENT);
    HostFile elsewhere("/proc/self/status");
    ASSERT_TRUE(elsewhere.IsOpen());
    char first = 0;
    EXPECT_EQ(elsewhere.Read(&first, 1), 1);
    // The first fault still stands after the failed construction of another and the opens of other
    // files.
    EXPECT_FALSE(HostFile(list).IsOpen());
}

// Reads from several threads at once: the bytes before the offset come
// whole, a read that reaches it stops there, the next one fails.
TEST(HostFileFault, ReadsFailFromTheOffsetOn)
{
    TempDir dir;
    std::string bytes;
    for (int i = 0; bytes.size() < 100000; ++i)
        bytes += std::to_string(i) + ",";
    std::string path = dir.Write("bytes", bytes);
    constexpr std::uint64_t kFailFrom = 65537;
    HostFileFault failing(path, HostFileFault::ReadFrom { kFailFrom, EIO });
    const HostFile file(path);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), bytes.size());

    std::vector<std::string> problems(8);
    std::vector<std::thread> readers;
    // The threads share one const file, and ReadAt takes its offset as an argument. Each writes to
    // its own element of problems, sized beforehand, so no lock is needed; the expectations wait
    // until all are joined.
    for (std::size_t t = 0; t < problems.size(); ++t)
        readers.emplace_back([&, t] {
            std::string buffer(4096 + t, '\0');
            // Thread t starts at 97 * t and steps one byte less than its buffer, so reads overlap
            // and the threads reach the failing offset at different distances.
            for (std::uint64_t offset = t * 97; offset < bytes.size(); offset += buffer.size() - 1) {
                long got = file.ReadAt(buffer.data(), buffer.size(), offset);
                // For thread 0 the read at 65520 must give 17 bytes, up to 65537, and the next, at
                // 69615, must fail. Past the failing offset the unsigned difference wraps, but
                // want is then not used: got must be -1.
                std::uint64_t want = std::min<std::uint64_t>(buffer.size(), kFailFrom - offset);
                if (offset >= kFailFrom ? got != -1 || errno != EIO : static_cast<std::uint64_t>(got) != want)
                    problems[t] += "offset " + std::to_string(offset) + " got " + std::to_string(got) + "; ";
                else if (got > 0 && buffer.compare(0, want, bytes, offset, want) != 0)
                    problems[t] += "other bytes at " + std::to_string(offset) + "; ";
            }
        });
    for (std::thread& reader : readers)
        reader.join();
    for (const std::string& problem : problems)
        EXPECT_EQ(problem, "");
}

// Every read interrupted by a signal before it delivers anything is tried
// again: the list, in order and in chunks on several threads, and the
// table read as they read without the fault.
TEST(HostFileFault, InterruptedReadsAreTriedAgain)
{
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += Record({ Start("BBS " + std::to_string(i)), "summary" });
    std::string list = dir.Write("list.lst", bytes);
    std::string table = dir.Write("Basis.trf", std::string(5000, '\n') + "070 070 071\n");
    // The names read by each plan before any fault stands, in the order in which the second loop
    // takes the plans again.
    std::vector<std::vector<std::string>> want;
    for (ReadPlan plan : { ReadPlan {}, ReadPlan { 4, 50000 } }) {
        EntryList entries;
        RecordingObserver observer;
        ReadBbsList(entries, list, observer, plan);
        want.push_back(Names(entries));
    }
    // Without this, two empty readings would compare equal and prove nothing.
    ASSERT_EQ(want[0].size(), 3000u);

    HostFileFault interruptedList(list, HostFileFault::Interrupt {});
    HostFileFault interruptedTable(table, HostFileFault::Interrupt {});
    std::size_t i = 0;
    for (ReadPlan plan : { ReadPlan {}, ReadPlan { 4, 50000 } }) {
        EntryList entries;
        RecordingObserver observer;
        ReadBbsList(entries, list, observer, plan);
        EXPECT_EQ(Names(entries), want[i++]);
    }
    AreaTable areas;
    areas.LoadFromFile(table);
    // The 5000 empty lines count as well as the last one, so a lost or repeated stretch of the
    // table would change the count.
    EXPECT_EQ(areas.Count(), 5001);
    EXPECT_EQ(areas.FindAreaLine("070"), "070 070 071");

    // The same fault seen directly at HostFile: one Read delivers all 100 bytes, with no
    // interruption passed on to the caller.
    HostFile file(list);
    std::string first(100, '\0');
    EXPECT_EQ(file.Read(first.data(), first.size()), 100);
    EXPECT_EQ(first, bytes.substr(0, 100));
}
