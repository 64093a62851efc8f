/*
 * Checks ReadBbsList from the outside: the tests write a list file or take a fixture, read it into
 * an EntryList and compare what the list and the observer then hold. Start and Summary lay out
 * single lines by column, Record puts lines together into a record, and NamesRead reduces a
 * reading to its names. What a test changes in the process, its user or its free descriptors, is
 * undone by guard objects.
 */
#include "Support.h"

#include "errors/Errors.h"
#include "file/HostFile.h"
#include "reader/RecordScanner.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::literals;

namespace {

// A record start naming a BBS, its phone number after it.
std::string Start(std::string_view name, std::string_view phone = "070-1234567")
{
    // The phone number begins in column 32, so its leading 0 is what marks the line as a record
    // start; an empty phone leaves 31 characters, one too few.
    return Columns({ { 1, name }, { 29, "A" }, { 31, "+" }, { 32, phone } });
}

std::string Summary(std::string_view text)
{
    return Columns({ { 29, text } });
}

std::vector<std::string> NamesRead(std::string_view bytes)
{
    TempDir dir;
    EntryList list;
    ReadQuietly(list, dir.Write("list.lst", bytes));
    return Names(list);
}

using Names_ = std::vector<std::string>;

// While it lives, a process run as root has the rights of "nobody".
class AsOrdinaryUser {
  public:
    AsOrdinaryUser()
    {
        // Changes the effective user alone: the saved one stays root, which is what lets the
        // destructor go back.
        if (root_ && ::seteuid(65534) != 0)
            throw std::runtime_error("seteuid failed");
    }
    ~AsOrdinaryUser()
    {
        // A destructor must not throw, and going on would run the tests that follow with the wrong
        // rights.
        if (root_ && ::seteuid(0) != 0)
            std::abort();
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

  private:
    // Set before the constructor's body runs, while the process still has its own rights, and
    // kept: asked again in the destructor, geteuid would give 65534.
    bool root_ = ::geteuid() == 0;
};

} // namespace

// Each case pins one rule by the names alone: a start needs a 0 in column 32 and no | in column 1,
// a line of blanks ends a record but a tab does not, and a start inside a record is just another
// of its lines.
TEST(BbsReader, GroupsLinesIntoRecords)
{
    struct Case {
        std::string name, bytes;
        Names_ want;
    };
    const Case cases[] = {
        { "no record start", "|\r\nheader\r\n\r\n", {} },
        { "records in file order",
            Record({ Start("One") }) + Record({ Start("Two") }) + Record({ Start("One") }),
            { "One", "Two", "One" } },
        { "comment with 0 in column 32",
            "|" + Start("Comment").substr(1) + "\r\n" + Record({ Start("Real") }), { "Real" } },
        { "31 characters", Start("Short", "").substr(0, 31) + "\r\n" + Record({ Start("Real") }),
            { "Real" } },
        { "last record without blank line", Record({ Start("One") }) + Start("Last"), { "One", "Last" } },
        { "two starts without blank line", Record({ Start("One"), Summary("text"), Start("Two") }),
            { "One" } },
        { "a tab line does not end a record", Start("One") + "\r\n\t\r\n" + Start("Two") + "\r\n",
            { "One" } },
        { "a blank line ends a record", Start("One") + "\r\n     \r\n" + Start("Two") + "\r\n",
            { "One", "Two" } },
        { "Ctrl-Z ends the reading",
            Record({ Start("One") }) + Start("Two") + "\x1a\r\n" + Record({ Start("Three") }),
            { "One", "Two" } },
        { "a long line does not shift the next",
            Start("Long") + std::string(1000, 'x') + "\r\n\r\n" + Start("Next"), { "Long", "Next" } },
        { "a comment inside a record is a record line",
            Record({ Start("One"), "|" + Start("Two").substr(1) }), { "One" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesRead(c.bytes), c.want) << c.name;
}

TEST(BbsReader, ASecondStartRightAfterTheFirstIsItsLineTwo)
{
    TempDir dir;
    EntryList list;
    // The mark of a start, a 0 in column 32, falls on the fourth character of the text put at
    // column 29, so "summary" must come back as "sum0ary".
    ReadQuietly(list,
        dir.Write("list.lst",
            Record({ Start("One"), Columns({ { 8, "2:280/1" }, { 29, "summary" }, { 32, "0" } }) })));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Entry(0).Mail.View(), "2:280/1");
    EXPECT_EQ(list.Entry(0).Summary[0].View(), "sum0ary");
}

TEST(BbsReader, CtrlZEndsTheRecordInProgress)
{
    TempDir dir;
    EntryList list;
    // The 0x1A keeps a literal of its own: written as one with "after", the escape would swallow
    // the a and f, which are hex digits too.
    ReadQuietly(
        list, dir.Write("list.lst", Start("One") + "\r\n" + Summary("before") + "\x1a" + "after\r\n"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Entry(0).Summary[0].View(), "before");
}

// Lines after the fifth are skipped up to the blank line, even a record
// start, and lines 1 to 5 reach the entry unchanged.
TEST(BbsReader, SkipsLinesAfterTheFifthUpToTheBlankLine)
{
    TempDir dir;
    EntryList list;
    ReadQuietly(list,
        dir.Write("list.lst",
            Record({ Start("One"), Summary("s1"), Summary("s2"), Summary("s3"), Summary("s4"), Summary("s5"),
                Start("Hidden") })
                + Record({ Start("Two") })));
    ASSERT_EQ(Names(list), (Names_ { "One", "Two" }));
    const TBBS& one = list.Entry(0);
    EXPECT_EQ(one.Summary[0].View(), "s1");
    EXPECT_EQ(one.Summary[3].View(), "s4");
    EXPECT_TRUE(list.Entry(1).Summary[0].Empty());
}

// The fixture ends its lines with LF alone; each line end reads the same.
TEST(BbsReader, EachLineEndReadsRecordByRecord)
{
    const std::string lf = ReadWholeFile(FixturePath("lf-only.lst"));
    for (std::string_view end : { "\n", "\r", "\r\n" }) {
        std::string bytes;
        for (char c : lf)
            bytes += c == '\n' ? end : std::string_view(&c, 1);
        TempDir dir;
        EntryList list;
        ReadQuietly(list, dir.Write("list.lst", bytes));
        const std::string shown = end == "\n" ? "LF" : end == "\r" ? "CR" : "CR LF";
        ASSERT_EQ(Names(list), (Names_ { "Polderlicht BBS", "De Krakende Schuit", "Grachtenmodem" }))
            << shown;
        EXPECT_EQ(list.Entry(0).Summary[1].View(), "elke week.") << shown;
        EXPECT_EQ(list.Entry(2).Phone.View(), "020-6234567") << shown;
    }
}

// The tightest records: a record start of 32 characters and an empty line
// each, the last with no line end. A reading gives as many as the least
// bytes of a record say a file of that size can give.
TEST(BbsReader, TheTightestListGivesMostEntries)
{
    for (std::size_t records : { 1, 2, 3, 1000 }) {
        std::string bytes;
        for (std::size_t i = 0; i < records; ++i)
            bytes += (i > 0 ? "\n\n" : "") + Columns({ { 1, "BBS " + std::to_string(i) }, { 32, "0" } });
        ASSERT_EQ(NamesRead(bytes).size(), records);
        // Each record but the last takes 32 characters and two LFs, 34 bytes. Three records make
        // 100 bytes, and 100 / 34 + 1 = 3; a thousand make 33,998, which gives 999 + 1.
        EXPECT_EQ(bytes.size() / kLeastRecordBytes + 1, records);
    }
}

TEST(BbsReader, EveryFieldAtAndPastItsMaximum)
{
    EntryList list;
    ReadQuietly(list, FixturePath("max-fields.lst"));
    ASSERT_EQ(list.Count(), 2);
    const TBBS& e = list.Entry(0);
    EXPECT_EQ(e.Name.View(), "NNNNNNNNNNNNNNNNNNNNNNNNNNN");
    EXPECT_EQ(e.EmulationCode, 'r');
    EXPECT_EQ(e.StatusCode, '!');
    EXPECT_EQ(e.Phone.View(), "012345678901234");
    EXPECT_EQ(e.SpeedCodes.View(), "2948+HZRI36T");
    EXPECT_EQ(e.OnlineFlags, (std::array<bool, 8> { true, true, true, true, true, true, true, true }));
    EXPECT_EQ(e.Mail.View(), "MMMMMMMMMMMMMMM");
    for (const auto& line : e.Summary)
        EXPECT_EQ(line.View(), std::string(50, 'S'));
    EXPECT_EQ(list.Entry(1).Name.View(), "After");
}

TEST(BbsReader, ReadingAgainReplacesTheList)
{
    TempDir dir;
    std::string path = dir.Write("list.lst", Record({ Start("One") }) + Record({ Start("Two") }));
    EntryList list;
    ReadQuietly(list, path);
    // With One gone, a reading that added to the list instead of replacing it would give Two, One,
    // Two.
    list.Delete(0);
    ReadQuietly(list, path);
    EXPECT_EQ(Names(list), (Names_ { "One", "Two" }));
}

TEST(BbsReader, ShowsProgressThenTheCount)
{
    TempDir dir;
    EntryList list;
    RecordingObserver observer;
    ReadBbsList(list, dir.Write("list.lst", Record({ Start("One") }) + Record({ Start("Two") })), observer);
    EXPECT_EQ(observer.events,
        (Names_ {
            "status: BBS'en lezen. Een moment a.u.b...", "process", "busy", "idle", "status: BBS'en: 2" }));
}

TEST(BbsReader, ReadsLongPathsLinksAndDotNames)
{
    TempDir dir;
    std::string deep;
    // Six rounds of 101 characters give 606, more than a String255 holds. mkdir makes one level at
    // a time, so each round creates its directory before the next goes below it.
    while (deep.size() < 600) {
        deep += std::string(100, 'd') + "/";
        ASSERT_EQ(::mkdir(dir.PathOf(deep).c_str(), 0700), 0);
    }
    std::string path = dir.Write(deep + ".hidden.lst", Record({ Start("Deep") }));
    ASSERT_EQ(::symlink(path.c_str(), dir.PathOf("link.lst").c_str()), 0);
    for (const std::string& name : { path, dir.PathOf("link.lst") }) {
        EntryList list;
        ReadQuietly(list, name);
        EXPECT_EQ(Names(list), Names_ { "Deep" }) << name;
    }
}

// Whatever fails, the list is emptied first and the status line shows the
// count of the list as it is afterwards. The code is the one the host's
// error maps onto (ErrorsTest holds the messages). Root opens every file,
// so as root the refused open runs with the rights of an ordinary user:
// the file's own mode must be what refuses it.
TEST(BbsReader, FileErrorsEmptyTheListAndShowItsCount)
{
    TempDir dir;
    std::string file = dir.Write("file.lst", Record({ Start("One") }));
    std::string denied = dir.Write("denied.lst", Record({ Start("Denied") }));
    // Lets other users pass through the directory; otherwise the ordinary user would be stopped
    // here, before the mode of the file itself came into play.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(denied.c_str(), 0), 0);
    // A plain open of a fifo for reading waits for a writer, so a reader that did not sort it out
    // first would hang here.
    ASSERT_EQ(::mkfifo(dir.PathOf("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("loop", dir.PathOf("loop").c_str()), 0);
    enum class While { Always, NoFreeDescriptor, OrdinaryUser };
    // The code is what EInOutError must carry: 2 where no ordinary file stands at the path, 3
    // where the path itself cannot be followed, 4 without a free descriptor, 5 for refused access;
    // ELOOP comes through as the host's own number.
    struct Case {
        std::string name, path;
        int code;
        While when = While::Always;
    };
    // The descriptors run out last: the cases before have met every class
    // UBSan checks on the way to the failure.
    const Case cases[] = {
        { "missing", dir.PathOf("missing.lst"), 2 },
        { "a directory", dir.Path(), 2 },
        { "a fifo", dir.PathOf("fifo"), 2 },
        { "a device", "/dev/zero", 2 },
        { "no name", "", 2 },
        { "a file as a directory", file + "/inside.lst", 3 },
        { "a name too long", dir.PathOf(std::string(300, 'n')), 3 },
        { "a path too long", dir.Path() + std::string(PATH_MAX, '/') + "file.lst", 3 },
        { "a loop of links", dir.PathOf("loop"), ELOOP },
        { "access denied", denied, 5, While::OrdinaryUser },
        { "no descriptor free", file, 4, While::NoFreeDescriptor },
    };
    for (const Case& c : cases) {
        EntryList list;
        // Fills the list with One before anything is restricted, so the count of 0 below proves
        // that the failed reading emptied it.
        ReadQuietly(list, file);
        RecordingObserver observer;
        try {
            // Both guards live inside the try block, so unwinding ends them before the handler
            // runs: the checks and the next case have the usual rights and descriptors again.
            std::optional<AsOrdinaryUser> user;
            std::optional<NoFreeDescriptors> exhausted;
            if (c.when == While::OrdinaryUser)
                user.emplace();
            if (c.when == While::NoFreeDescriptor)
                exhausted.emplace();
            ReadBbsList(list, c.path, observer);
            ADD_FAILURE() << "no failure: " << c.name;
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.Code(), c.code) << c.name;
        }
        EXPECT_EQ(list.Count(), 0) << c.name;
        EXPECT_EQ(observer.events, Names_ { "status: BBS'en: 0" }) << c.name;
    }
    EntryList list; // the descriptor limit is back, nothing leaked
    ReadQuietly(list, file);
    EXPECT_EQ(list.Count(), 1);
}

// /proc/self/mem is a regular file whose first read fails.
TEST(BbsReader, AFailedReadIsIoError100)
{
    EntryList list;
    RecordingObserver observer;
    try {
        ReadBbsList(list, "/proc/self/mem", observer);
        ADD_FAILURE() << "the read succeeded";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), kReadErrorCode);
    }
    EXPECT_EQ(observer.events.back(), "status: BBS'en: 0");
    // Here the open succeeded and the busy sign was already up, so it must be taken back before
    // the count is shown.
    EXPECT_EQ(observer.events[observer.events.size() - 2], "idle");
}

// Records cut by the reader's buffer boundaries, wherever they fall, read
// as whole as the others.
TEST(BbsReader, RecordsAcrossBufferBoundariesReadWhole)
{
    std::string record = Record({ Start("Boundary BBS"), Columns({ { 8, "2:280/1" }, { 29, "first" } }),
        Summary("second"), Summary("third"), Summary("fourth") });
    // The shift lengthens the comment line at the top and so moves the records against the buffer
    // boundaries, which then cut them at other places.
    for (std::size_t shift : { 0, 37, 101, 199 }) {
        std::string bytes = "|" + std::string(shift, '-') + "\r\n";
        while (bytes.size() < 800 * 1024)
            bytes += record;
        TempDir dir;
        EntryList list;
        ReadQuietly(list, dir.Write("list.lst", bytes));
        // Takes off the comment line, a | plus shift dashes plus CR LF, so 40 bytes for a shift of
        // 37; the rest is whole records and divides evenly.
        ASSERT_EQ(static_cast<std::size_t>(list.Count()), (bytes.size() - shift - 3) / record.size());
        for (int i = 0; i < list.Count(); ++i) {
            const TBBS& e = list.Entry(i);
            ASSERT_TRUE(e.Name == "Boundary BBS" && e.Mail == "2:280/1" && e.Summary[0] == "first"
                && e.Summary[3] == "fourth" && e.Phone == "070-1234567")
                << "entry " << i << " shift " << shift;
        }
    }
}

// The page is that of every byte before the first Ctrl-Z, comment lines
// and the tails of long lines included, told once, right before the count.
TEST(BbsReader, TellsTheCodePageOfTheBytesRead)
{
    // In code page 850 the byte 0x82 is é and 0x89 is ë, which makes these texts Café and Ideeën;
    // in Windows-1252 they are a low quote and a per mille sign.
    const std::string dos = Record({ Start("Caf\x82"), Summary("Idee\x89n") });
    const std::string ascii = Record({ Start("Cafe"), Summary("Ideeen") });
    // One long comment line, which gives no entry but puts the text after it into a later buffer.
    const std::string padding(300 * 1024, '|');
    struct Case {
        std::string name, bytes;
        CodePage want;
    };
    // Where ascii stands next to DOS text, a result of Cp850 can come from that text alone; where
    // a Ctrl-Z lies between, the same bytes must not count.
    const Case cases[] = {
        { "DOS Dutch text", ReadWholeFile(FixturePath("code-pages/dos-dutch.lst")), CodePage::Cp850 },
        { "Windows text with quotes", ReadWholeFile(FixturePath("code-pages/windows-quotes.lst")),
            CodePage::Windows1252 },
        { "pure ASCII", ReadWholeFile(FixturePath("code-pages/ascii.lst")), CodePage::Windows1252 },
        { "Latin-1 only above 0x9F", ReadWholeFile(FixturePath("code-pages/latin1.lst")),
            CodePage::Windows1252 },
        { "a mix", ReadWholeFile(FixturePath("code-pages/mix.lst")), CodePage::Cp850 },
        { "DOS text in a comment", "| Caf\x82 en idee\x89n\r\n" + ascii, CodePage::Cp850 },
        { "DOS text past column 255", Start("Cafe") + std::string(300, ' ') + "caf\x82\r\n\r\n",
            CodePage::Cp850 },
        { "DOS text after a Ctrl-Z", ascii + "\x1a" + dos, CodePage::Windows1252 },
        { "DOS text in a later buffer", padding + "\r\n" + ascii + dos, CodePage::Cp850 },
        { "DOS text after a Ctrl-Z in a later buffer", padding + "\r\n" + ascii + "\x1a" + dos,
            CodePage::Windows1252 },
    };
    for (const Case& c : cases) {
        TempDir dir;
        EntryList list;
        // Starts from the page not wanted, so that a reading that leaves the page alone fails.
        list.SetPage(c.want == CodePage::Cp850 ? CodePage::Windows1252 : CodePage::Cp850);
        ReadQuietly(list, dir.Write("list.lst", c.bytes));
        EXPECT_EQ(list.Page(), c.want) << c.name;
    }
}

// The list of before, in the other page, goes with its page.
TEST(BbsReader, AFailedOpenLeavesWindows1252)
{
    TempDir dir;
    EntryList list;
    ReadQuietly(list, FixturePath("code-pages/dos-dutch.lst"));
    // Without this the check below could pass on a page that had been Windows-1252 all along.
    ASSERT_EQ(list.Page(), CodePage::Cp850);
    RecordingObserver observer;
    EXPECT_THROW(ReadBbsList(list, dir.PathOf("missing.lst"), observer), EInOutError);
    EXPECT_EQ(list.Page(), CodePage::Windows1252);
    EXPECT_EQ(observer.events, Names_ { "status: BBS'en: 0" });
}
