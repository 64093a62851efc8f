// The reader in chunks on several threads against the reader in order on
// one: for every place a chunk can be cut and for every failure, the same
// entries and the same message.
#include "Support.h"

#include "errors/Errors.h"
#include "file/HostFileFault.h"
#include "reader/RecordScanner.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <span>

namespace {

std::string Start(std::string_view name, std::string_view tail = "")
{
    return Columns({ { 1, name }, { 29, "A" }, { 31, "+" }, { 32, "070-1234567" }, { 48, "2948" },
        { 67, "ZMD.DVZ" }, { 75, "W" }, { 76, tail } });
}

std::string Summary(std::string_view mail, std::string_view text)
{
    return Columns({ { 8, mail }, { 29, text } });
}

// Every rule of lines and records in a few kilobytes: CR, CR LF and LF
// line ends, blank lines of 300 characters (the first 255 of one blank),
// a record of seven lines, a comment line and a second record start inside
// a record, lines past 255 characters, a tab line, a record start alone,
// and no line end at the end. A Windows word first and two DOS words late
// make the code page depend on how far the bytes are counted.
std::string Fixture()
{
    const std::string blanks(300, ' ');
    return "| kop\r\n\r\n" + Start("Een") + "\r\n" + Summary("2:280/1", "eerste caf\xe9") + "\r\n"
        + Summary("", "tweede") + "\n" + Summary("", "derde") + "\r" + Summary("", "vierde") + "\r\n"
        + Summary("", "vijfde") + "\r\n" + Start("Verborgen") + "\r\n" + blanks + "\r\n" + Start("Twee")
        + "\r\n" + "|" + Start("Commentaar").substr(1) + "\r\n" + std::string(255, ' ') + "x\n"
        + "| overgeslagen " + Start("Nee") + "\r\n" + Start("Drie", std::string(300, 'l')) + "\r\n\t\r\n"
        + Summary("2:280/3", "na de tab") + "\r\r\n" + Start("Vier") + "\n\n" + Start("Vijf") + "\r" + blanks
        + "\r" + Start("Zes") + "\r\n" + Summary("", "zes idee\x89n") + "\r\n" + blanks + "\n"
        + Start("Zeven") + "\r\n" + Start("Acht") + "\r\n    \r\n" + Start("Negen") + "\r\n"
        + Summary("2:280/9", "laatste idee\x89n zonder regeleinde");
}

constexpr ReadPlan kOneThread {};

// Each file, whose first one is in code page 850, read by each plan gives
// what the reading in order gives; so does the first with its reads
// failing from failAt on, by the first plan.
void ExpectReadAsInOrder(
    std::span<const std::string> files, std::initializer_list<ReadPlan> plans, std::uint64_t failAt)
{
    TempDir dir;
    EntryList list;
    for (const std::string& file : files) {
        std::string path = dir.Write("list.lst", file);
        Reading want = ReadByPlan(path, kOneThread, list);
        ASSERT_EQ(want.page, &file == &files[0] ? CodePage::Cp850 : want.page);
        for (ReadPlan plan : plans)
            EXPECT_EQ(Difference(ReadByPlan(path, plan, list), want), "")
                << plan.threads << " threads, chunks of " << plan.chunkBytes << ", file "
                << &file - files.data();
    }
    std::string path = dir.Write("list.lst", files[0]);
    HostFileFault failing(path, HostFileFault::ReadFrom { failAt, EIO });
    Reading want = ReadByPlan(path, kOneThread, list);
    ASSERT_EQ(want.failure, "I/O error 100");
    EXPECT_EQ(Difference(ReadByPlan(path, *plans.begin(), list), want), "");
}

} // namespace

TEST(ChunkedRead, TheFixtureHoldsWhatItShould)
{
    TempDir dir;
    EntryList list;
    Reading reading = ReadByPlan(dir.Write("list.lst", Fixture()), kOneThread, list);
    std::vector<std::string> names;
    for (const TBBS& entry : reading.entries)
        names.emplace_back(entry.Name.View());
    EXPECT_EQ(
        names, (std::vector<std::string> { "Een", "Twee", "Drie", "Vier", "Vijf", "Zes", "Zeven", "Negen" }));
    EXPECT_EQ(reading.entries[0].Summary[3].View(), "vierde");
    EXPECT_EQ(reading.entries[2].Mail.View(), ""); // from the tab line
    EXPECT_EQ(reading.entries[2].Summary[1].View(), "na de tab");
    EXPECT_EQ(reading.entries.back().Summary[0].View(), "laatste idee\x89n zonder regeleinde");
    EXPECT_EQ(reading.page, CodePage::Cp850);
}

// A chunk size of n cuts the file at every n-th byte: chunks of 1 cut it
// at every byte, on 1 to 16 threads; then every size up to the whole file,
// which cuts nowhere, on one and two threads in turn. With a Ctrl-Z in the
// middle of a line, what follows it must not count, wherever the cuts, for
// the entries nor for the code page: in a line outside a record, and in a
// record's summary line, which the Ctrl-Z ends as the record's last.
TEST(ChunkedRead, EveryCutGivesTheSameEntries)
{
    TempDir dir;
    std::string bytes = Fixture();
    std::size_t middle = bytes.find("Zes") + 10;
    std::size_t inRecord = bytes.find("zes idee") + 8;
    const std::string files[] = { bytes, bytes.substr(0, middle) + "\x1a" + bytes.substr(middle),
        bytes.substr(0, inRecord) + "\x1a" + bytes.substr(inRecord) };
    EntryList list;
    for (const std::string& file : files) {
        std::string path = dir.Write("list.lst", file);
        Reading want = ReadByPlan(path, kOneThread, list);
        ASSERT_EQ(
            want.page, &file == files ? CodePage::Cp850 : CodePage::Windows1252); // the DOS words after it
        std::vector<ReadPlan> plans;
        for (std::size_t threads = 1; threads <= 16; ++threads)
            plans.push_back({ threads, 1 });
        for (std::uint64_t chunk = 2; chunk <= file.size(); ++chunk)
            plans.push_back({ 1 + chunk % 2, chunk });
        for (ReadPlan plan : plans)
            ASSERT_EQ(Difference(ReadByPlan(path, plan, list), want), "")
                << plan.threads << " threads, chunks of " << plan.chunkBytes
                << ", Ctrl-Z: " << (&file != files);
    }
}

// A read that fails from a byte on keeps what the reader in order keeps,
// with its message: failing at the start, at the end, and on and around
// every line end, with cuts every few bytes, and cuts just before, at and
// just after the failing byte.
TEST(ChunkedRead, AFailedReadKeepsWhatTheReaderInOrderKeeps)
{
    TempDir dir;
    std::string bytes = Fixture();
    std::string path = dir.Write("list.lst", bytes);
    std::vector<std::uint64_t> offsets = { 0, 1, bytes.size() - 1, bytes.size() };
    for (std::size_t at = bytes.find_first_of("\r\n"); at != std::string::npos;
         at = bytes.find_first_of("\r\n", at + 1))
        offsets.insert(offsets.end(), { at - 1, at, at + 1, at + 2 });
    EntryList list;
    for (std::uint64_t failAt : offsets) {
        HostFileFault failing(path, HostFileFault::ReadFrom { failAt, EIO });
        Reading want = ReadByPlan(path, kOneThread, list);
        ASSERT_EQ(want.failure, "I/O error 100"); // the end, too, is known by a read
        for (std::uint64_t chunk : { std::uint64_t { 3 }, std::max<std::uint64_t>(failAt, 2) - 1,
                 std::max<std::uint64_t>(failAt, 1), failAt + 1 })
            ASSERT_EQ(Difference(ReadByPlan(path, { 2, chunk }, list), want), "")
                << "failing at " << failAt << ", chunks of " << chunk;
    }
}

// Chunks of a few buffers each: the lines a chunk holds while its buffer
// is refilled, and failures deep inside a chunk.
TEST(ChunkedRead, ChunksLongerThanTheirBuffersReadTheSame)
{
    std::string bytes;
    for (int copy = 0; bytes.size() < 1500000; ++copy)
        bytes.append("|").append(std::to_string(copy)).append("\r\n").append(Fixture()).append("\r\n\r\n");
    TempDir dir;
    std::string path = dir.Write("list.lst", bytes);
    EntryList list;
    Reading want = ReadByPlan(path, kOneThread, list);
    ASSERT_GT(want.entries.size(), 4000u);
    for (ReadPlan plan : { ReadPlan { 3, 500009 }, ReadPlan { 8, 100003 } })
        EXPECT_EQ(Difference(ReadByPlan(path, plan, list), want), "") << plan.threads << " threads";
    HostFileFault failing(path, HostFileFault::ReadFrom { 777777, EIO });
    want = ReadByPlan(path, kOneThread, list);
    ASSERT_EQ(want.failure, "I/O error 100");
    EXPECT_EQ(Difference(ReadByPlan(path, { 8, 100003 }, list), want), "");
}

// A list with room for fewer entries than the file holds keeps as many as
// it can, wherever the chunks are cut.
TEST(ChunkedRead, AFullListKeepsTheEntriesItHasRoomFor)
{
    TempDir dir;
    std::string path = dir.Write("list.lst", Fixture());
    for (std::size_t room : { 0, 1, 5, 7, 8 }) {
        EntryList list(room);
        Reading want = ReadByPlan(path, kOneThread, list);
        EXPECT_EQ(want.failure, room < 8 ? "Unable to insert a line" : "");
        EXPECT_EQ(want.entries.size(), room);
        for (std::uint64_t chunk : { 1, 40, 333 })
            EXPECT_EQ(Difference(ReadByPlan(path, { 3, chunk }, list), want), "")
                << "room " << room << ", chunks of " << chunk;
    }
}

// A list with room for fewer entries than the file holds, and a read that
// fails: whichever comes first in file order is the failure, as the reader
// in order meets it, however the chunks fall. A read that fails right
// after the last entry the list has room for comes first.
TEST(ChunkedRead, TheFirstFailureInFileOrderCounts)
{
    TempDir dir;
    std::string bytes = Fixture();
    std::string path = dir.Write("list.lst", bytes);
    const std::uint64_t third = bytes.find(Start("Drie")); // after two entries
    const std::uint64_t last = bytes.find(Start("Negen")); // after seven
    struct Case {
        std::size_t room;
        std::uint64_t failAt;
        std::string failure;
    };
    const Case cases[] = {
        { 1, third, "Unable to insert a line" },
        { 2, third, "I/O error 100" },
        { 6, last, "Unable to insert a line" },
        { 7, last, "I/O error 100" },
        { 8, last, "I/O error 100" },
    };
    for (const Case& c : cases) {
        EntryList list(c.room);
        HostFileFault failing(path, HostFileFault::ReadFrom { c.failAt, EIO });
        Reading want = ReadByPlan(path, kOneThread, list);
        EXPECT_EQ(want.failure, c.failure) << "room " << c.room << ", failing at " << c.failAt;
        for (std::uint64_t chunk : { 1, 40, 333 })
            EXPECT_EQ(Difference(ReadByPlan(path, { 3, chunk }, list), want), "")
                << "room " << c.room << ", failing at " << c.failAt << ", chunks of " << chunk;
    }
}

// A record whose lines run on over many chunks with no blank line among
// them, which the scanner of its chunk passes where the chunks after it
// found none: the same entries, and a code page that counts the DOS words
// among the lines passed, also with a Ctrl-Z among them and with a read
// that fails there; and the same lines outside a record, which are read.
TEST(ChunkedRead, LinesWithoutABlankLineReadTheSameWhenPassed)
{
    std::string lines;
    for (int i = 0; lines.size() < 200000; ++i)
        lines += Summary("", "regel " + std::to_string(i) + (i % 997 == 500 ? " idee\x89n" : "")) + "\r\n";
    const std::string inRecord = Start("Een") + "\r\n" + lines + "\r\n" + Record({ Start("Twee") });
    const std::size_t middle = inRecord.size() / 2;
    const std::string files[] = { inRecord, "| kop\r\n" + lines + Record({ Start("Drie") }),
        inRecord.substr(0, middle) + "\x1a" + inRecord.substr(middle) };
    ExpectReadAsInOrder(files, { ReadPlan { 4, 1000 }, ReadPlan { 3, 7777 }, ReadPlan { 8, 65536 } }, middle);
}

// A line longer than many chunks, which the scanner that reads it passes
// past its 255th character where later chunks found no line end: the
// same entries, and a code page that counts the DOS words it passes
// against the Windows ones after it, wherever a high byte falls beside a
// chunk's start; in a record, as a record's first line and outside one,
// and with a Ctrl-Z in it and a read failing in it.
TEST(ChunkedRead, ALineLongerThanChunksReadsTheSameWhenPassed)
{
    std::string words;
    while (words.size() < 200000)
        words += "idee\x89n caf\x82 ";
    std::string quotes;
    while (quotes.size() < 200)
        quotes += "it\x92s \x93ja\x94 ";
    std::string windows;
    for (int line = 0; line < 4; ++line)
        windows += Summary("", quotes) + "\r\n";
    const std::string inRecord
        = Start("Een") + "\r\n" + Summary("", words) + "\r\n" + windows + "\r\n" + Record({ Start("Twee") });
    const std::size_t middle = inRecord.size() / 2;
    const std::string files[]
        = { inRecord, Start("Een", words) + "\r\n" + windows + "\r\n" + Record({ Start("Twee") }),
              "| " + words + "\r\n" + Start("Drie") + "\r\n" + windows + "\r\n",
              inRecord.substr(0, middle) + "\x1a" + inRecord.substr(middle) };
    ExpectReadAsInOrder(files,
        { ReadPlan { 4, 997 }, ReadPlan { 3, 1000 }, ReadPlan { 8, 4099 }, ReadPlan { 2, 65536 } }, middle);
}

// A scanner told of a stretch that another scanner found passes it where
// it may, and reads what a scanner that reads every byte reads: the same
// records and the same census, DOS words in what it passed included. Lines
// without a blank line are passed past a record's fifth line; bytes
// without a line end past a line's 255th character, unless the byte
// before them is a high one, whose judgement looks across the join.
TEST(ChunkedRead, AScannerPassesTheStretchesItIsTold)
{
    std::string lines;
    for (int i = 0; i < 3000; ++i)
        lines += Summary("", "regel " + std::to_string(i) + (i % 97 == 50 ? " idee\x89n" : "")) + "\r\n";
    const std::string blankless = Start("Een") + "\r\n" + lines + "\r\n" + Record({ Start("Twee") });
    // Between letters, 0xA9 scores for no page, but judged with a letter
    // on one side only it scores for 850.
    std::string words;
    while (words.size() < 200000)
        words += "idee\x89n caf\x82 xy\xA9zw ";
    const std::string longLine
        = Start("Een") + "\r\n" + Summary("", words) + "\r\n\r\n" + Record({ Start("Twee") });
    // Reads end at each multiple of it, where a stretch without a line end
    // can begin.
    constexpr std::uint64_t kGrid = 4096;
    auto after = [&](char before) {
        std::uint64_t from = 3 * kGrid;
        while (longLine[from - 1] != before)
            from += kGrid;
        return from;
    };
    struct Case {
        const char* name;
        const std::string& bytes;
        std::uint64_t from, to;
        bool passes;
    };
    const Case cases[] = {
        { "lines without a blank line", blankless, blankless.size() / 4, blankless.size() * 3 / 4, true },
        { "bytes without a line end", longLine, after(' '), after(' ') + 3 * kGrid, true },
        { "the same after a high byte", longLine, after('\xA9'), after('\xA9') + 3 * kGrid, false },
    };
    TempDir dir;
    for (const Case& c : cases) {
        ASSERT_LT(c.to, c.bytes.size() - 100) << c.name;
        HostFile host(dir.Write("list.lst", c.bytes));
        class OneStretch : public KnownStretches {
          public:
            const KnownStretch* From(std::uint64_t offset) const noexcept override
            {
                passed = passed || offset == stretch.from;
                return offset == stretch.from ? &stretch : nullptr;
            }
            KnownStretch stretch;
            mutable bool passed = false;
        } told;
        ListFile seeking(host, c.bytes.size(), kGrid);
        RecordScanner seeker(seeking);
        ASSERT_FALSE(seeker.SeekChunk(c.from, c.to)) << c.name;
        ASSERT_TRUE(seeker.Known()) << c.name;
        told.stretch = *seeker.Known();

        auto read = [&](ListFile& file, const KnownStretches* stretches) {
            RecordScanner scanner(file, stretches);
            EXPECT_EQ(scanner.SeekChunk(0, UINT64_MAX), 0u);
            std::vector<TBBS> entries;
            while (scanner.Next()) {
                entries.emplace_back();
                ParseBbsRecord(scanner.Record(), entries.back());
            }
            return entries;
        };
        ListFile every(host, c.bytes.size(), kGrid), passing(host, c.bytes.size(), kGrid);
        std::vector<TBBS> want = read(every, nullptr);
        std::vector<TBBS> got = read(passing, &told);
        EXPECT_EQ(told.passed, c.passes) << c.name;
        EXPECT_EQ(Difference({ got, "", CodePage::Windows1252 }, { want, "", CodePage::Windows1252 }), "")
            << c.name;
        EXPECT_TRUE(passing.Census() == every.Census()) << c.name;
        EXPECT_EQ(every.Census().Decide(), CodePage::Cp850) << c.name;
    }
}
