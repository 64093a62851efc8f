#include "Support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace std::literals;

namespace {

constexpr CodePage kWindows = CodePage::Windows1252;
constexpr CodePage kDos = CodePage::Cp850;

struct Case {
    std::string_view name;
    std::string_view bytes;
    CodePage want;
};

const Case kCases[] = {
    { "pure ASCII", "Cafe De Kabel\r\nIdeeen en coordinatie\r\n", kWindows },
    { "nothing at all", "", kWindows },
    { "Latin-1 only above 0x9F", "Caf\xE9 De Kabel\r\nIdee\xEBn \xABgratis\xBB \xA9 1995\r\n", kWindows },
    // Nothing to judge, but no byte in 0x80..0x9F either: box drawing of a
    // DOS header still reads as Windows-1252.
    { "DOS box drawing only", "\xC9\xCD\xCD\xBB\r\n\xBA Lijst \xBA\r\n", kWindows },
    { "DOS Dutch text",
        "Caf\x82 De Kabel\r\nIdee\x89n en co\x94rdinatie\r\nRu\x8Bne, cr\x8Ame, Z\x81rich\r\n", kDos },
    { "one DOS e acute at a word's end", "Caf\x82 De Kabel", kDos },
    { "DOS capitals", "CAF\x90 DE KABEL", kDos },
    { "a DOS letter that ends the data", "Caf\x82", kDos },
    { "Windows text with curly quotes, dashes, e acute, e diaeresis",
        "\x93Kom binnen\x94, zei hij\x85 het caf\xE9 is open 10\x96"
        "22 uur \x97 idee\xEBn\r\n",
        kWindows },
    // In 850 these are lower-case letters, so they speak for neither page.
    { "Windows quotes and dashes alone", "\x93Kom binnen\x94 \x96 hij\x85 woord\x97woord", kWindows },
    { "a Windows apostrophe at a word's end", "De jongens\x92 BBS", kWindows },
    { "Windows capital after a capital",
        "CAF\xC9 \x93"
        "DE KABEL\x94",
        kWindows },
    { "mix, mostly DOS", "| \x93Lijst\x94\r\nCaf\x82 en idee\x89n, co\x94rdinatie, it\x92s\r\n", kDos },
    { "mix, mostly Windows", "Caf\xE9 en idee\xEBn, co\xF6rdinatie, it\x92s, caf\x82\r\n", kWindows },
    { "a tie is Windows-1252", "caf\x82 caf\xE9", kWindows },
    { "high bytes with no letter beside them", "10 \x96 22 \x85 \x82\x82 \x94", kWindows },
};

CodePage Whole(std::string_view bytes)
{
    CodePageCensus census;
    census.Add(bytes);
    return census.Decide();
}

} // namespace

TEST(CodePage, DecidedFromTheBytes)
{
    for (const Case& c : kCases)
        EXPECT_EQ(Whole(c.bytes), c.want) << c.name;
}

TEST(CodePage, WhereTheBytesAreCutDoesNotMatter)
{
    for (const Case& c : kCases) {
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            CodePageCensus census;
            census.Add(c.bytes.substr(0, cut));
            census.Add(c.bytes.substr(cut));
            ASSERT_EQ(census.Decide(), c.want) << c.name << ", cut at " << cut;
        }
        CodePageCensus oneByOne;
        for (char byte : c.bytes)
            oneByOne.Add({ &byte, 1 });
        EXPECT_EQ(oneByOne.Decide(), c.want) << c.name << ", byte by byte";
    }
}

// Long ASCII runs are passed in blocks: a high byte anywhere in a block,
// and its neighbours in the blocks beside it, still count.
TEST(CodePage, HighBytesAmongLongAsciiRuns)
{
    for (std::size_t at = 1; at < 100; ++at) {
        std::string bytes = std::string(at, ' ') + "caf\x82" + std::string(100, 'x');
        EXPECT_EQ(Whole(bytes), kDos) << at;
        bytes = std::string(at, 'x') + "\x82" + std::string(100 - at, ' ');
        EXPECT_EQ(Whole(bytes), kDos) << at;
        EXPECT_EQ(Whole(std::string(at, ' ') + "\x82" + std::string(100, ' ')), kWindows) << at;
    }
}

TEST(CodePage, CensusesOfPiecesStartingAtLineStartsMerge)
{
    const std::string_view lines[] = { "Caf\x82 De Kabel\r\n", "\x82\x82n idee\x89n\r\n",
        "Caf\xE9 \x93"
        "De Kabel\x94\r\n",
        "It\x92s co\xF6rdinatie\n", "Z\x81rich" };
    for (std::size_t mask = 0; mask < (1u << std::size(lines)); ++mask) {
        std::string whole;
        CodePageCensus merged;
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            if ((mask & (1u << i)) == 0)
                continue;
            whole += lines[i];
            CodePageCensus piece;
            piece.Add(lines[i]);
            merged.Merge(piece);
        }
        EXPECT_EQ(merged.Decide(), Whole(whole)) << whole;
    }
    CodePageCensus dos;
    dos.Add("Caf\x82");
    dos.Merge(CodePageCensus());
    EXPECT_EQ(dos.Decide(), kDos);
}

// Where it can, the census takes 64 bytes at once and judges only the high
// bytes beside a letter: bytes of every value, mostly letters and high
// bytes, and letters with a few high bytes, counted so count as they do one
// by one.
TEST(CodePage, BlocksCountAsBytesOneByOne)
{
    std::mt19937 random(5);
    const std::string_view likely = "aAzZmM @`[{\r\n.'\x80\x82\x89\x93\x9F\xA0\xC0\xC9\xDF\xE9\xF7\xFF";
    for (int i = 0; i < 4000; ++i) {
        std::string bytes(random() % 300, ' ');
        for (char& c : bytes) {
            switch (i % 3) {
            case 0:
                c = likely[random() % likely.size()];
                break;
            case 1:
                c = static_cast<char>(random());
                break;
            default: // letters with a high byte here and there, as in a text
                c = random() % 16 == 0 ? likely[random() % likely.size()] : likely[random() % 8];
            }
        }
        CodePageCensus whole;
        whole.Add(bytes);
        CodePageCensus oneByOne;
        for (char byte : bytes)
            oneByOne.Add({ &byte, 1 });
        ASSERT_TRUE(whole == oneByOne) << testing::PrintToString(bytes);
        ASSERT_EQ(whole.Decide(), oneByOne.Decide());
    }
}
