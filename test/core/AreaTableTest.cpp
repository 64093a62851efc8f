/*
 * Loads AreaTable from small files and checks which lines it keeps, how it fails and what
 * FindAreaLine answers. LoadBytes writes a text to a new temporary directory and returns the
 * lines; a test that looks at a table after a failure holds its own, because an exception out of
 * LoadBytes takes its table along. The 0x1A that ends the text, the 4096-byte limit on a stretch
 * without LF and the limit on the line count are tried at their edges.
 */
#include "Support.h"

#include "errors/Errors.h"
#include "file/HostFileFault.h"
#include "selection/AreaTable.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

using namespace std::literals;

namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const AreaTable& table)
{
    Lines lines;
    for (int i = 0; i < table.Count(); ++i)
        lines.emplace_back(table.Line(i));
    return lines;
}

Lines LoadBytes(std::string_view bytes)
{
    TempDir dir;
    AreaTable table;
    table.LoadFromFile(dir.Write("Basis.trf", bytes));
    return LinesOf(table);
}

} // namespace

TEST(AreaTable, SplitsLinesByItsRules)
{
    struct Case {
        std::string_view bytes;
        Lines want;
    };
    // CR LF, CR and LF each end one line, so "a\r\rb" has an empty line in the middle, while a
    // line end at the very end adds none. Literals are split after \x1a where a hex digit follows,
    // since the escape would otherwise take that digit in too.
    const Case cases[] = {
        { "a\nb", { "a", "b" } },
        { "a\n", { "a" } },
        { "a\r\nb\rc\n", { "a", "b", "c" } },
        { "a\n\nb\n", { "a", "", "b" } },
        { "a\r\rb", { "a", "", "b" } },
        { "\n", { "" } },
        { "", {} },
        { "ab\x1a", { "ab" } },
        { "a\n\x1a"
          "b",
            { "a" } },
        { "a\nb\x1a"
          "cd\nef",
            { "a", "b" } },
        { "\x1a\n", {} },
        { "a\tb\x01", { "a\tb\x01" } },
        { "0a\0b\n\0\0\nc\0"sv, { "0ab", "", "c" } }, // NUL bytes are dropped
        { "\0"sv, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadBytes(c.bytes), c.want) << testing::PrintToString(std::string(c.bytes));
}

TEST(AreaTable, KeepsThe255FirstCharactersOfALine)
{
    // 4 + 251 characters make 255, so the whole of " 0999" is cut off, and the next line still
    // starts after the LF.
    std::string head = "010 " + std::string(251, '1');
    Lines lines = LoadBytes(head + " 0999\nnext\n");
    EXPECT_EQ(lines, (Lines { head, "next" }));
}

// Pieces end after their last LF: lines and CR LF pairs read the same
// wherever a piece boundary falls.
TEST(AreaTable, PieceBoundariesChangeNoLine)
{
    for (std::string unit : { "0123456\r\n", "0123456\n", "0123\r0123456\n" }) {
        std::string body;
        while (body.size() < 3 * 4096)
            body += unit;
        Lines unitLines = LoadBytes(unit);
        for (std::size_t shift = 0; shift < unit.size(); ++shift) {
            // The prefix moves the body by one more byte in each round, so that a fixed offset
            // such as 4096 falls on every byte of the unit in turn, the LF of a CR LF pair
            // included.
            Lines lines = LoadBytes(std::string(shift, 's') + "\n" + body);
            // One line comes from the prefix. The third unit has 13 bytes and two lines: 946 units
            // bring the body past 12288 bytes, which gives 1 + 2 * 946 = 1893 lines.
            ASSERT_EQ(lines.size(), 1 + unitLines.size() * (body.size() / unit.size())) << unit << shift;
            for (std::size_t i = 1; i < lines.size(); ++i)
                ASSERT_EQ(lines[i], unitLines[(i - 1) % unitLines.size()]) << i;
        }
    }
}

TEST(AreaTable, FourKilobytesWithoutLineFeedFail)
{
    EXPECT_EQ(LoadBytes(std::string(4095, 'x')).size(), 1u);
    EXPECT_THROW(LoadBytes(std::string(4096, 'x')), EStringListError);
    std::string crOnly = ReadWholeFile(FixturePath("cr-only-long.trf"));
    EXPECT_EQ(LoadBytes(crOnly.substr(0, 4000)).size(),
        static_cast<std::size_t>(std::count(crOnly.begin(), crOnly.begin() + 4000, '\r')) + 1);

    AreaTable table;
    try {
        table.LoadFromFile(FixturePath("cr-only-long.trf"));
        ADD_FAILURE() << "no failure";
    } catch (const EStringListError& error) {
        EXPECT_STREQ(error.what(), "Line too long");
    }
    // A CR ends a line but not the stretch that must hold an LF, so the short lines of the fixture
    // do not help it, and those ahead of the failure are not kept.
    EXPECT_EQ(table.Count(), 0);
}

// The text ends at its first 0x1A: what follows is never read, so neither
// a stretch without LF nor a failing read there counts.
TEST(AreaTable, NothingAfterTheEndOfTextCounts)
{
    const std::string tail(5000, 'x');
    const std::string y4095(4095, 'y');
    struct Case {
        std::string bytes;
        Lines want;
    };
    // The tail would fail by its length if it were read as text. In the last case the b's lie at
    // offsets 4000 to 4199, so the 0x1A comes after the first 4096 bytes and the line must come
    // out whole across that offset.
    const Case cases[] = {
        { "\x1a" + tail, {} },
        { "a\x1a" + tail, { "a" } },
        { "a\r\n\x1a" + tail + "\n", { "a" } },
        { y4095 + "\x1a" + tail, { y4095.substr(0, 255) } },
        { "a\n" + y4095 + "\x1a" + tail, { "a", y4095.substr(0, 255) } },
        { std::string(4000, '\n') + std::string(200, 'b') + "\x1a" + tail,
            [] {
                Lines lines(4000);
                lines.push_back(std::string(200, 'b'));
                return lines;
            }() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadBytes(c.bytes), c.want) << c.bytes.substr(0, 20);
    EXPECT_THROW(LoadBytes(y4095 + "y\x1a"), EStringListError);

    TempDir dir;
    std::string path = dir.Write("Basis.trf", "010 010\n020 020\x1a" + tail);
    // The 0x1A is at offset 15, ahead of the 20 given for the failing reads.
    HostFileFault failing(path, HostFileFault::ReadFrom { 20, EIO });
    AreaTable table;
    EXPECT_NO_THROW(table.LoadFromFile(path));
    EXPECT_EQ(LinesOf(table), (Lines { "010 010", "020 020" }));
}

TEST(AreaTable, KeepsTheLinesReadBeforeAFailure)
{
    TempDir dir;
    AreaTable table;
    // The first 16 bytes end in an LF and are kept as two lines; the failure comes in the x's
    // behind them, so "030 030" is not reached.
    std::string bytes = "010 010\n020 020\n" + std::string(5000, 'x') + "\n030 030\n";
    EXPECT_THROW(table.LoadFromFile(dir.Write("Basis.trf", bytes)), EStringListError);
    EXPECT_EQ(LinesOf(table), (Lines { "010 010", "020 020" }));
    EXPECT_THROW(table.Line(2), std::out_of_range);
    EXPECT_THROW(table.Line(-1), std::out_of_range);
}

TEST(AreaTable, NoOrdinaryFileLeavesItEmptyWithoutAMessage)
{
    TempDir dir;
    std::string file = dir.Write("file", "010 010\n");
    ASSERT_EQ(::mkdir(dir.PathOf("Basis.trf").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(dir.PathOf("fifo").c_str(), 0600), 0);
    // Opening a fifo that has no writer would block and /dev/zero has no end, so a load that did
    // not check the kind of file could hang here.
    for (const std::string& path : { dir.PathOf("missing"), dir.PathOf("Basis.trf"), dir.PathOf("fifo"),
             "/dev/zero"s, file + "/Basis.trf" }) {
        AreaTable table;
        EXPECT_NO_THROW(table.LoadFromFile(path)) << path;
        EXPECT_EQ(table.Count(), 0) << path;
    }
    // Gone, or no ordinary file any more, when it is opened.
    HostFileFault gone(file, HostFileFault::Open { ENOENT });
    AreaTable table;
    EXPECT_NO_THROW(table.LoadFromFile(file));
    EXPECT_EQ(table.Count(), 0);
}

TEST(AreaTable, AFileThatCannotBeOpenedOrReadNamesItsPath)
{
    TempDir dir;
    std::string path = dir.Write("Basis.trf", "010 010\n");
    // Shows that the file itself loads, so the later failure on it comes from the lack of
    // descriptors.
    AreaTable().LoadFromFile(path);
    // The read failure first: the descriptors run out for the open failure.
    for (const std::string& name : { "/proc/self/mem"s, path }) {
        AreaTable table;
        try {
            std::optional<NoFreeDescriptors> exhausted;
            if (name == path)
                exhausted.emplace();
            table.LoadFromFile(name);
            ADD_FAILURE() << "no failure for " << name;
        } catch (const EFOpenError& error) {
            // A failed read has the same type and message as a failed open.
            EXPECT_EQ(error.what(), "Cannot open file " + name);
        }
        EXPECT_EQ(table.Count(), 0);
    }
}

TEST(AreaTable, FindAreaLineMatchesTheFirstWordExactly)
{
    TempDir dir;
    AreaTable table;
    table.LoadFromFile(dir.Write("Basis.trf",
        "010 010 0180 0181\n"
        "0223\n"
        "dup first\n"
        "dup second\n"
        "015\t015 0174\n"
        " 020 lead\n"
        "\n"
        "Abc abc\n"));
    struct Case {
        std::string_view code, want;
    };
    // The first word ends at a blank, not at a tab, so "015\t015" is one word. A line without a
    // blank, such as "0223", has an empty first word and is what an empty code finds here; of two
    // lines with the same word the first answers.
    const Case cases[] = {
        { "010", "010 010 0180 0181" },
        { "10", "" },
        { " 010", "" },
        { "0 10", "" },
        { "010 ", "" },
        { "0223", "" },
        { "dup", "dup first" },
        { "015\t015", "015\t015 0174" },
        { "015", "" },
        { "", "0223" },
        { "abc", "" },
        { "Abc", "Abc abc" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.FindAreaLine(c.code), c.want) << '[' << c.code << ']';

    AreaTable empty;
    EXPECT_EQ(empty.FindAreaLine(""), "");
    EXPECT_EQ(empty.FindAreaLine("010"), "");
    AreaTable noEmptyWord;
    noEmptyWord.LoadFromFile(dir.Write("other.trf", "010 010\n"));
    EXPECT_EQ(noEmptyWord.FindAreaLine(""), "");
}

TEST(AreaTable, AFullTableTakesNoMore)
{
    std::string manyLines;
    for (int i = 0; i < 2000; ++i)
        manyLines += std::to_string(1000 + i) + " x\n"; // about three pieces
    struct Case {
        std::string bytes;
        std::size_t maxCount;
        bool fails;
    };
    // A table filled exactly to its limit is no failure; one more line is, even an empty one such
    // as "\r\n\r" makes after "c 3". What follows 0x1A does not count.
    const Case cases[] = {
        { "a 1\nb 2\nc 3\n", 3, false },
        { "a 1\nb 2\nc 3", 3, false },
        { "a 1\nb 2\nc 3\n\x1a"
          "d 4\n",
            3, false },
        { "a 1\nb 2\nc 3\nd 4\n", 3, true },
        { "a 1\nb 2\nc 3\nd 4", 3, true },
        { "a 1\nb 2\nc 3\r\n\rd 4", 3, true },
        { "a 1\nb 2\nc 3\nd 4\x1a", 3, true },
        { "a 1\n", 0, true },
        { manyLines, 1500, true },
        { manyLines, 2000, false },
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string path = dir.Write("Basis.trf", c.bytes);
        Lines all = LoadBytes(c.bytes);
        AreaTable table(c.maxCount);
        try {
            table.LoadFromFile(path);
            EXPECT_FALSE(c.fails) << "no failure: " << c.bytes.substr(0, 20);
        } catch (const EInsertError& error) {
            EXPECT_TRUE(c.fails) << c.bytes.substr(0, 20);
            EXPECT_STREQ(error.what(), "Unable to insert a line");
        }
        Lines kept(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), c.maxCount)));
        EXPECT_EQ(LinesOf(table), kept) << c.bytes.substr(0, 20);
        // The first words differ within each case, so a line past the limit can be found only if
        // it was kept by mistake.
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(table.FindAreaLine(FirstWord(all[i])), i < kept.size() ? all[i] : "") << all[i];
    }
}
