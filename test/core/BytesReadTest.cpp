// However its lines fall, a list is read in one pass and a little: all the
// reads of one reading, on every thread, take at most twice the file's
// size and a few kilobytes for each chunk. Each byte is read by its own
// chunk and at most by the reading of one chunk before it, which passes
// what later chunks found to hold no blank line or no line end.
#include "Support.h"

#include "file/HostFileFault.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kSize = std::size_t { 8 } << 20;
// What a chunk may read beyond that: the byte before it and the first
// read after its end.
constexpr std::uint64_t kPerChunk = 4096 + 1;

std::string Repeated(std::string_view unit, std::size_t size)
{
    std::string bytes;
    while (bytes.size() < size)
        bytes += unit;
    bytes.resize(size);
    return bytes;
}

std::string RecordStart(std::size_t i)
{
    return Columns({ { 1, "BBS " + std::to_string(i) }, { 29, "A" }, { 31, "+" }, { 32, "070-1234567" } });
}

// A list of records of a few lines, each line ended by lineEnd.
std::string Records(std::string_view lineEnd, bool blankLines)
{
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < kSize; ++i) {
        bytes.append(RecordStart(i)).append(lineEnd);
        bytes.append(Columns({ { 8, "2:280/1" }, { 29, "Bestanden en echomail" } })).append(lineEnd);
        if (blankLines)
            bytes.append(lineEnd);
    }
    return bytes;
}

} // namespace

TEST(BytesRead, EveryShapeOfListIsReadInProportionToItsSize)
{
    const std::string line = RecordStart(0) + " echomail";
    const std::string oneLine = Repeated(line, kSize);
    struct Shape {
        const char* name;
        std::string bytes;
    };
    const Shape shapes[] = {
        { "a list as it should be", Records("\r\n", true) },
        { "no line end at all", oneLine },
        { "one line end, at the very end", oneLine.substr(2) + "\r\n" },
        { "a few lines of megabytes", Repeated(oneLine.substr(0, kSize / 3 - 2) + "\r\n", kSize) },
        { "CR alone ending the lines", Records("\r", true) },
        { "NULs only", std::string(kSize, '\0') },
        { "no blank line", Records("\r\n", false) },
    };
    const ReadPlan plans[] = { ReadPlan::For(kSize), { 4, 64 * 1024 }, { 16, 4096 } };
    TempDir dir;
    for (const Shape& shape : shapes) {
        std::string path = dir.Write("list.lst", shape.bytes);
        for (const ReadPlan& plan : plans) {
            HostFileFault counting(path, HostFileFault::Count {});
            EntryList list;
            RecordingObserver observer;
            ReadBbsList(list, path, observer, plan);
            std::uint64_t chunks = (shape.bytes.size() + plan.chunkBytes - 1) / plan.chunkBytes;
            EXPECT_LE(counting.BytesRead(), 2 * shape.bytes.size() + chunks * kPerChunk)
                << shape.name << ", chunks of " << plan.chunkBytes;
        }
    }
}
