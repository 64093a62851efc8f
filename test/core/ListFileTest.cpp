#include "Support.h"

#include "file/ListFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace std::literals;

namespace {

// The lines of bytes, read into the slots of one hold in turn: every line
// held must stay as it was read while the next ones are read.
std::vector<std::string> LinesOf(std::string_view bytes)
{
    TempDir dir;
    HostFile host(dir.Write("lines.lst", bytes));
    ListFile file(host);
    const LineHold& hold = file.Lines();
    std::vector<std::string> lines;
    while (!file.Eof()) {
        std::size_t slot = lines.size() % LineHold::kSlots;
        file.ReadLine(slot);
        lines.emplace_back(hold[slot]);
        for (std::size_t back = 1; back < LineHold::kSlots && back < lines.size(); ++back) {
            std::size_t i = lines.size() - 1 - back;
            if (hold[i % LineHold::kSlots] != lines[i]) {
                ADD_FAILURE() << "line " << i << " changed while line " << lines.size() - 1 << " was read";
                return lines;
            }
        }
    }
    // Past the end every line read is empty and the end stays.
    file.ReadLine(0);
    EXPECT_TRUE(hold[0].empty());
    EXPECT_TRUE(file.Eof());
    return lines;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(ListFile, SplitsLinesByItsRules)
{
    struct Case {
        std::string_view bytes;
        Lines want;
    };
    const Case cases[] = {
        { "a\rb\r\nc\nd", { "a", "b", "c", "d" } }, // a lone LF ends a line too
        { "a\r\n", { "a" } },
        { "a\n", { "a" } },
        { "a\r", { "a" } },
        { "", {} },
        { "\r\n", { "" } },
        { "a\r\r\nb", { "a", "", "b" } },
        { "a\n\rb", { "a", "", "b" } },
        { "a\r\n\nb", { "a", "", "b" } },
        { "ab\x1a\r\ncd", { "ab" } },
        { "\x1a"sv, {} },
        { "a\rb\x1a", { "a", "b" } },
        { "a\r\x1a\r\n", { "a" } },
        { "a\tb\0c\x7f\xff"sv, { "a\tb\0c\x7f\xff"s } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesOf(c.bytes), c.want) << testing::PrintToString(std::string(c.bytes));
}

TEST(ListFile, KeepsThe255FirstCharactersAndSkipsTheRest)
{
    std::string head(255, 'x');
    EXPECT_EQ(LinesOf(head + "TAIL\r\nnext\r\n"), (Lines { head, "next" }));
    EXPECT_EQ(LinesOf(head + std::string(100000, 'y') + "\nnext"), (Lines { head, "next" }));
    EXPECT_EQ(LinesOf(std::string(254, 'z') + "\r\n"), (Lines { std::string(254, 'z') }));
}

// The reader takes the file in large buffers: line ends, CR LF pairs and
// long lines must read the same wherever a buffer boundary cuts them.
TEST(ListFile, BufferBoundariesChangeNoLine)
{
    const std::string units[] = { "0123456789\r\n", std::string(300, 'q') + "\r\n", "ab\r", "cd\n" };
    for (const std::string& unit : units) {
        std::string body;
        while (body.size() < 600 * 1024)
            body += unit;
        std::string line = unit.substr(0, std::min<std::size_t>(unit.find_first_of("\r\n"), 255));
        for (std::size_t shift = 0; shift < 12; ++shift) {
            Lines lines = LinesOf(std::string(shift, 's') + "\n" + body);
            ASSERT_EQ(lines.size(), 1 + body.size() / unit.size())
                << "unit size " << unit.size() << " shift " << shift;
            EXPECT_EQ(lines.front(), std::string(shift, 's'));
            for (std::size_t i = 1; i < lines.size(); ++i)
                ASSERT_EQ(lines[i], line) << "line " << i << " shift " << shift;
        }
    }
}

// The buffer's scan marks the high bytes that the census judges, in the
// same pass as the line ends: a file read line by line, across buffers and
// with lines past 255 characters, counts as its bytes counted at once.
TEST(ListFile, CensusCountsAsTheBytesThemselves)
{
    std::mt19937 random(20);
    const std::string_view likely = "aAzZ \r\n.\x80\x82\x89\x93\x9F\xA0\xC9\xE9\xFF";
    for (int round = 0; round < 6; ++round) {
        std::string bytes(150 * 1024 + random() % 4096, ' ');
        for (char& c : bytes) {
            c = round % 2 == 0 ? likely[random() % likely.size()] : static_cast<char>(random());
            if (c == ListFile::kCtrlZ)
                c = 'z';
        }
        // Long lines too, whose bytes past the 255th are passed, not read.
        for (std::size_t at = random() % 1000; at + 600 < bytes.size(); at += 20000)
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 600, '\x82');
        TempDir dir;
        HostFile host(dir.Write("census.lst", bytes));
        ListFile file(host);
        while (!file.Eof())
            file.ReadLine(0);
        CodePageCensus whole;
        whole.Add(bytes);
        EXPECT_TRUE(file.Census() == whole) << "round " << round;
    }
}
