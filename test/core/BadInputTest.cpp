// Inputs no list or table was meant to be: the readers must end, fail
// with their own messages or read what the rules give, and never hang.
#include "Support.h"

#include "errors/Errors.h"
#include "selection/AreaTable.h"

#include <gtest/gtest.h>

TEST(BadInput, RandomBytes)
{
    EntryList list;
    RecordingObserver observer;
    ReadBbsList(list, FixturePath("random.bin"), observer);
    EXPECT_EQ(observer.events.back(), "status: BBS'en: " + std::to_string(list.Count()));
    // Which entries random bytes give is left open, but each began at a line with '0' in column
    // 32, the first character of the phone.
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Entry(i).Phone.At(1), '0');

    AreaTable table;
    table.LoadFromFile(FixturePath("random.bin"));
    EXPECT_GT(table.Count(), 0);
    // The length is given because the set ends in a NUL, which would otherwise end the string
    // before it counted.
    for (int i = 0; i < table.Count(); ++i)
        EXPECT_EQ(table.Line(i).find_first_of(std::string_view("\r\n\x1a\0", 4)), std::string_view::npos);
}

TEST(BadInput, NulBytes)
{
    EntryList list;
    ReadQuietly(list, FixturePath("nuls.bin"));
    EXPECT_EQ(list.Count(), 0);

    AreaTable table;
    EXPECT_THROW(table.LoadFromFile(FixturePath("nuls.bin")), EStringListError); // 8 KiB without LF
    TempDir dir;
    // NUL bytes are dropped from lines yet count towards the stretch without LF: 8 KiB of them
    // fail, 100 load as nothing.
    table.LoadFromFile(dir.Write("short.trf", std::string(100, '\0')));
    EXPECT_EQ(table.Count(), 0);
}

TEST(BadInput, EmptyFile)
{
    TempDir dir;
    std::string path = dir.Write("empty", "");
    EntryList list;
    RecordingObserver observer;
    ReadBbsList(list, path, observer);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(observer.events.back(), "status: BBS'en: 0");
    AreaTable table;
    table.LoadFromFile(path);
    EXPECT_EQ(table.Count(), 0);
}

TEST(BadInput, OneLineOfTenMegabytes)
{
    std::string start = Columns({ { 1, "Huge" }, { 32, "0" } });
    std::string huge = start + std::string(10 << 20, 'y');
    TempDir dir;
    std::string path
        = dir.Write("huge", huge + "\r\n\r\n" + Columns({ { 1, "After" }, { 32, "0" } }) + "\r\n");
    EntryList list;
    ReadQuietly(list, path);
    ASSERT_EQ(Names(list), (std::vector<std::string> { "Huge", "After" }));
    // The line goes on with y from column 33, so the speed columns 48 to 59 hold twelve of them;
    // the rest of the ten megabytes must not disturb the next record.
    EXPECT_EQ(list.Entry(0).SpeedCodes.View(), std::string(12, 'y'));

    AreaTable table;
    EXPECT_THROW(table.LoadFromFile(path), EStringListError);
    EXPECT_EQ(table.Count(), 0);
}
