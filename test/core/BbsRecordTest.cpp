/*
 * Parses single records from lines built by column, with columns counted from 1, and checks which
 * characters reach which field of a TBBS. Parse copies its lines into a RecordLines and hands that
 * to ParseBbsRecord, which returns the entry; another test fills an entry of its own through a
 * RecordView. The tests for line kinds work on plain strings, and the flag cases show how the
 * length of line one decides which flags can be set.
 */
#include "Support.h"

#include "entries/PackedEntry.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TBBS> Parse(std::initializer_list<std::string> lines)
{
    RecordLines record;
    std::size_t i = 0;
    for (const std::string& line : lines)
        record[i++] = line;
    return ParseBbsRecord(record);
}

} // namespace

TEST(Bbs, ANewEntryIsEmpty)
{
    TBBS entry;
    EXPECT_TRUE(entry.Name.Empty() && entry.Phone.Empty() && entry.SpeedCodes.Empty() && entry.Mail.Empty());
    EXPECT_EQ(entry.EmulationCode, '\0');
    EXPECT_EQ(entry.StatusCode, '\0');
    EXPECT_EQ(entry.OnlineFlags, FlagsOf(""));
    for (const auto& line : entry.Summary)
        EXPECT_TRUE(line.Empty());
}

// The parser copies fields in blocks of fixed size: a record can only be
// made of lines that are followed by enough readable bytes.
TEST(Bbs, ARecordIsMadeOfPaddedLinesOnly)
{
    static_assert(!std::is_constructible_v<PaddedLine, std::string_view>);
    static_assert(!std::is_constructible_v<PaddedLine, const std::string&>);
    static_assert(std::is_constructible_v<PaddedLine, const String255&>);
    String255 first(Columns({ { 1, "Kort" }, { 32, "0" } }));
    TBBS entry;
    // One line is enough: its own fields are filled as usual and those of the other lines come out
    // empty.
    ParseBbsRecord(RecordView { first }, entry); // the other lines missing
    EXPECT_EQ(entry.Name.View(), "Kort");
    EXPECT_EQ(entry.Phone.View(), "0");
    EXPECT_TRUE(entry.Mail.Empty() && entry.Summary[3].Empty());
}

TEST(Bbs, RecordStartAndCommentAndBlankLines)
{
    const std::string start32 = std::string(31, 'x') + "0";
    EXPECT_TRUE(IsRecordStart(start32));
    EXPECT_TRUE(IsRecordStart(start32 + "123"));
    EXPECT_FALSE(IsRecordStart(start32.substr(0, 31)));
    EXPECT_FALSE(IsRecordStart(std::string(31, 'x') + "1"));
    // The '0' is in column 33 here; column 32 is blank.
    EXPECT_FALSE(IsRecordStart(std::string(31, ' ') + " 0"));
    std::string comment = start32;
    comment[0] = '|';
    EXPECT_TRUE(IsCommentLine(comment));
    EXPECT_FALSE(IsCommentLine(" |"));
    EXPECT_FALSE(IsCommentLine(""));
    EXPECT_TRUE(IsBlankLine(""));
    EXPECT_TRUE(IsBlankLine("     "));
    EXPECT_FALSE(IsBlankLine("\t"));
    EXPECT_FALSE(IsBlankLine("  .  "));
}

TEST(Bbs, TakesEveryColumnOfLineOne)
{
    // Columns 28, 30, 47, 60 to 66 and 74 reach no field. The phone, columns 32 to 46, loses its
    // blanks: "0 71 - 512 34 5" becomes "071-512345". The flags come from columns 67 to 73 and 75,
    // so "Z.D.D Z" gives 1010111 and the W the last 1.
    auto entry = Parse({ Columns({ { 1, "  De Krakende Schuit Zeilen" }, { 28, "X" }, { 29, "A" },
        { 30, "Y" }, { 31, "+" }, { 32, "0 71 - 512 34 " }, { 46, "5" }, { 47, "Q" }, { 48, "24T8        " },
        { 60, "!" }, { 61, "junk  " }, { 67, "Z.D.D Z" }, { 74, "x" }, { 75, "W" }, { 76, "tail" } }) });
    EXPECT_EQ(entry->Name.View(), "  De Krakende Schuit Zeilen");
    EXPECT_EQ(entry->EmulationCode, 'A');
    EXPECT_EQ(entry->StatusCode, '+');
    EXPECT_EQ(entry->Phone.View(), "071-512345");
    EXPECT_EQ(entry->SpeedCodes.View(), "24T8");
    EXPECT_EQ(entry->OnlineFlags, FlagsOf("10101111")); // a blank sets its flag, only "." clears
}

TEST(Bbs, TakesMailAndFourSummaryLines)
{
    auto entry = Parse({ Columns({ { 32, "0" } }),
        Columns({ { 1, "1234567" }, { 8, "2:281/123.45678" }, { 23, "ABCDEF" }, { 29, "  first  " } }),
        Columns({ { 1, "ignored" }, { 29, std::string(50, 's') }, { 79, "beyond" } }),
        Columns({ { 29, "third" } }), Columns({ { 29, "fourth line" } }) });
    EXPECT_EQ(entry->Mail.View(), "2:281/123.45678");
    EXPECT_EQ(entry->Summary[0].View(), "  first");
    EXPECT_EQ(entry->Summary[1].View(), std::string(50, 's'));
    EXPECT_EQ(entry->Summary[2].View(), "third");
    EXPECT_EQ(entry->Summary[3].View(), "fourth line");
}

TEST(Bbs, ShortAndBlankColumns)
{
    auto minimal = Parse({ std::string(31, ' ') + "0" });
    EXPECT_EQ(minimal->Name.View(), "");
    // A blank in the column is kept as a blank, unlike the NUL of a new entry.
    EXPECT_EQ(minimal->EmulationCode, ' ');
    EXPECT_EQ(minimal->StatusCode, ' ');
    EXPECT_EQ(minimal->Phone.View(), "0");
    EXPECT_EQ(minimal->SpeedCodes.View(), "");
    EXPECT_EQ(minimal->OnlineFlags, FlagsOf(""));
    EXPECT_EQ(minimal->Mail.View(), "");
    EXPECT_EQ(minimal->Summary[0].View(), "");
}

TEST(Bbs, OnlineFlagsDependOnTheLengthOfLineOne)
{
    struct Case {
        std::string line;
        std::string_view want;
    };
    // The first seven flags are set by a character other than "." that the line really has, so
    // seven blanks set them, while a line of 70 characters leaves columns 71 to 73 at 0. The
    // eighth needs a capital W in column 75: "w", a blank or a W in column 74 does not set it.
    const Case cases[] = {
        { Columns({ { 32, "0" }, { 60, "x" } }), "00000000" }, // 60 characters: no flags
        { Columns({ { 32, "0" }, { 61, " " } }), "00000000" }, // 61: every flag column missing
        { Columns({ { 32, "0" }, { 67, "Z.D." } }), "10100000" }, // 70: columns past the end set no flag
        { Columns({ { 32, "0" }, { 67, "ZMDWDVZ" } }), "11111110" }, // 73
        { Columns({ { 32, "0" }, { 67, "......." }, { 75, "W" } }), "00000001" },
        { Columns({ { 32, "0" }, { 67, "......." }, { 75, "w" } }), "00000000" },
        { Columns({ { 32, "0" }, { 67, "       " }, { 75, " " } }), "11111110" },
        { Columns({ { 32, "0" }, { 67, ".......W" } }), "00000000" }, // 74 ends before the W column
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse({ c.line })->OnlineFlags, FlagsOf(c.want)) << '[' << c.line << ']';
}
