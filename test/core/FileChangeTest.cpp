// A list rewritten in place while it is read, in order and in chunks on
// several threads: the entries are always those of one version of it, as a
// reading from the start gives them, the file before the change or after
// it, and the change itself fails nothing.
#include "Support.h"

#include "file/HostFileFault.h"

#include <gtest/gtest.h>

namespace {

// count records whose names begin with prefix, of the same size for
// prefixes of the same length.
std::string ListOf(const std::string& prefix, std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        std::string number = std::to_string(1000 + i).substr(1);
        bytes += Record({ Columns({ { 1, prefix + " " + number }, { 29, "A" }, { 31, "+" }, { 32, "070-1234567" } }),
            Columns({ { 8, "2:280/1" }, { 29, "Bestanden en echomail" } }) });
    }
    return bytes;
}

struct Version {
    std::string name, bytes;
};

class FileChange : public testing::Test {
  protected:
    // Reads the list, which holds before, by plan, while rewrites stand;
    // the entries must be those of the last version written, or of before
    // when none was. Gives the rewrites made.
    std::size_t ReadChanging(ReadPlan plan, std::vector<HostFileFault::Rewrite> rewrites)
    {
        std::string path = dir_.Write("list.lst", before_);
        HostFileFault changing(path, rewrites);
        Reading got = ReadByPlan(path, plan, list_);
        std::size_t made = changing.RewritesMade();
        const std::string& now = made == 0 ? before_ : rewrites[made - 1].bytes;
        EXPECT_EQ(Difference(got, ReadByPlan(dir_.Write("now.lst", now), plan, list_)), "")
            << plan.threads << " threads, chunks of " << plan.chunkBytes << ", rewritten at read "
            << rewrites.front().atRead << ", " << made << " rewrites made";
        return made;
    }

    // The reads of one whole reading of before by plan.
    std::uint64_t ReadsOfOneReading(ReadPlan plan)
    {
        std::string path = dir_.Write("list.lst", before_);
        HostFileFault counting(path, std::vector<HostFileFault::Rewrite> {});
        ReadByPlan(path, plan, list_);
        return counting.Reads();
    }

    const std::string before_ = ListOf("Oud", 60);
    const std::vector<Version> versions_ = {
        { "rewritten, the same size", ListOf("Nwe", 60) },
        { "rewritten, shorter", ListOf("Nieuw", 25) },
        { "rewritten, longer", ListOf("Nieuw", 150) },
        { "cut short", before_.substr(0, before_.size() / 3 + 17) },
        { "grown", before_ + ListOf("Erbij", 40) },
    };
    const std::vector<ReadPlan> plans_ = { kReadInOrder, { 4, 500 }, { 3, 4096 } };
    TempDir dir_;
    EntryList list_;
};

} // namespace

// Rewritten at every read of a reading: at its first, inside it, at its
// last; and once after it, which leaves it whole.
TEST_F(FileChange, AChangeInsideAReadingIsReadAgain)
{
    for (ReadPlan plan : plans_) {
        std::uint64_t reads = ReadsOfOneReading(plan);
        ASSERT_GE(reads, 2u);
        for (const Version& version : versions_)
            for (std::uint64_t at = 1; at <= reads + 1; ++at)
                EXPECT_EQ(ReadChanging(plan, { { at, version.bytes } }), at <= reads ? 1u : 0u)
                    << version.name << ", rewritten at read " << at;
    }
}

// Rewritten inside the first reading and again at the read after: at the
// first and in the middle of the first reading, and at its last read, so
// that the second rewrite comes with the first read of the second reading;
// the reading after that reads the version that stands.
TEST_F(FileChange, AChangeWhileReadingAgainIsReadAgainToo)
{
    const std::string third = ListOf("Derde", 30);
    for (ReadPlan plan : plans_) {
        std::uint64_t reads = ReadsOfOneReading(plan);
        for (const Version& version : versions_)
            for (std::uint64_t at : { std::uint64_t { 1 }, reads / 2 + 1, reads })
                EXPECT_EQ(ReadChanging(plan, { { at, version.bytes }, { at + 1, third } }), 2u)
                    << version.name << ", rewritten at read " << at;
    }
}
