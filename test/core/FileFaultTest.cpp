// The reader under every file error, as any user, root included: opening
// the list fails, or reading it fails from a chosen byte on, with a chosen
// errno. Each gives its exact message, keeps the entries read before the
// failure and ends with their count in the status line.
#include "Support.h"

#include "errors/Errors.h"
#include "file/HostFileFault.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

using Names_ = std::vector<std::string>;

// One record of exactly kRecordSize bytes, its blank line included.
constexpr std::size_t kRecordSize = 128;

std::string RecordNamed(const std::string& name)
{
    std::string start = Columns({ { 1, name }, { 29, "A" }, { 31, "+" }, { 32, "070-1234567" } });
    std::string summary = Columns({ { 29, "Bestanden en echomail" } });
    std::string record = start + "\r\n" + summary + "\r\n";
    return record + std::string(kRecordSize - record.size() - 4, '=') + "\r\n\r\n";
}

std::string NameOf(std::size_t index)
{
    return "BBS " + std::to_string(index);
}

// The list of count records and the names of its first count entries.
std::string ListOf(std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += RecordNamed(NameOf(i));
    return bytes;
}

Names_ FirstNames(std::size_t count)
{
    Names_ names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(NameOf(i));
    return names;
}

struct Outcome {
    std::string message;
    Names_ names;
    std::vector<std::string> events;
};

// Reads path by plan over a list that held one entry before.
template <class Fault> Outcome ReadFailing(const std::string& path, Fault fault, ReadPlan plan = {})
{
    TempDir other;
    EntryList list;
    ReadQuietly(list, other.Write("before.lst", RecordNamed("Before")));
    HostFileFault failing(path, fault);
    RecordingObserver observer;
    Outcome outcome;
    try {
        ReadBbsList(list, path, observer, plan);
        outcome.message = "no failure";
    } catch (const EInOutError& error) {
        outcome.message = error.what();
    }
    outcome.names = Names(list);
    outcome.events = observer.events;
    return outcome;
}

std::vector<std::string> ReadingEvents(std::size_t count)
{
    return { "status:" + std::string(kReadingStatus), "process", "busy", "idle",
        "status:" + std::string(CountStatusText(static_cast<int>(count))) };
}

} // namespace

// The open fails: the list is emptied, the reading never starts, and the
// status line shows the count 0.
TEST(FileFault, AFailedOpenEmptiesTheList)
{
    struct Case {
        int error;
        std::string message;
    };
    const Case cases[] = {
        { EACCES, "File access denied" },
        { EPERM, "File access denied" },
        { EMFILE, "Too many open files" },
        { ENFILE, "Too many open files" },
        { ENAMETOOLONG, "Invalid filename" },
        { ENOTDIR, "Invalid filename" },
        { ENOENT, "File not found" },
        { EIO, "I/O error 5" },
        { ENOMEM, "I/O error 12" },
    };
    TempDir dir;
    std::string path = dir.Write("list.lst", ListOf(3));
    for (const Case& c : cases) {
        Outcome outcome = ReadFailing(path, HostFileFault::Open { c.error });
        EXPECT_EQ(outcome.message, c.message) << c.error;
        EXPECT_EQ(outcome.names, Names_()) << c.error;
        EXPECT_EQ(outcome.events, Names_ { "status: BBS'en: 0" }) << c.error;
    }
}

// A read fails from a byte on: whatever the host's error, "I/O error 100",
// and the records that end before that byte stay, counted; read in order
// or in chunks on several threads alike.
TEST(FileFault, AFailedReadKeepsTheRecordsBeforeIt)
{
    // Past several of the reader's buffers of 64 KiB, so that the failure
    // comes with a later one; 256 KiB is where one ends.
    constexpr std::size_t kRecords = 4000;
    static_assert(kRecords * kRecordSize > 256 * 1024 + 20 * kRecordSize);
    struct Case {
        std::uint64_t from;
        std::size_t kept;
    };
    const Case cases[] = {
        { 0, 0 },
        { 40, 0 },
        { kRecordSize - 1, 0 },
        { 2 * kRecordSize, 2 },
        { 2 * kRecordSize + 50, 2 },
        { 256 * 1024, 256 * 1024 / kRecordSize },
        { 300 * 1024 + 7, 300 * 1024 / kRecordSize },
        { kRecords * kRecordSize - 1, kRecords - 1 },
        // Every byte delivered; the read that would find the end fails.
        { kRecords * kRecordSize, kRecords },
    };
    TempDir dir;
    std::string path = dir.Write("list.lst", ListOf(kRecords));
    const ReadPlan plans[] = { {}, { 4, 64 * 1024 }, { 3, 1000 } };
    auto check = [&](int error, const Case& c, const ReadPlan& plan) {
        Outcome outcome = ReadFailing(path, HostFileFault::ReadFrom { c.from, error }, plan);
        std::string where = "errno " + std::to_string(error) + " from " + std::to_string(c.from)
            + " in chunks of " + std::to_string(plan.chunkBytes);
        EXPECT_EQ(outcome.message, "I/O error 100") << where;
        EXPECT_EQ(outcome.names, FirstNames(c.kept)) << where;
        EXPECT_EQ(outcome.events, ReadingEvents(c.kept)) << where;
    };
    for (const Case& c : cases)
        for (const ReadPlan& plan : plans)
            check(EIO, c, plan);
    for (int error : { EACCES, EMFILE, ENAMETOOLONG, ENOMEM })
        for (const ReadPlan& plan : plans)
            check(error, cases[6], plan);
}
