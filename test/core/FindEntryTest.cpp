#include "list/FindEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TBBS Entry(std::string_view name, std::string_view phone = "", std::string_view mail = "",
    std::array<std::string_view, 4> summary = {})
{
    TBBS entry;
    entry.Name = name;
    entry.Phone = phone;
    entry.Mail = mail;
    for (std::size_t i = 0; i < summary.size(); ++i)
        entry.Summary[i] = summary[i];
    return entry;
}

} // namespace

TEST(FindEntry, LooksInNamePhoneMailAndTheFourSummaryLines)
{
    const TBBS entry = Entry("Polderlicht BBS", "070-3456789", "2:281/123",
        { "Grote files", "elke week", "Caf\xE9 en bar", "Alleen in regel vier" });
    struct Case {
        std::string_view text;
        bool holds;
    };
    const Case cases[] = {
        { "POLDERLICHT", true },
        { "070-34", true },
        { "2:281/1", true },
        { "GROTE", true },
        { "ELKE WEEK", true },
        { "REGEL VIER", true },
        { "BBS", true },
        // Within one field: not across the end of one into the next.
        { "BBS070", false },
        { "FILESELKE", false },
        // The text is in capitals; letters beyond a to z match in their own
        // case only.
        { "CAF\xE9", true },
        { "CAF\xC9", false },
        { "polderlicht", false },
        { "NERGENS", false },
        { "POLDERLICHT BBS PLUS", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryHolds(entry, c.text), c.holds) << c.text;
}

TEST(FindEntry, SearchesOnFromAfterTheCurrentOneWrappingOnce)
{
    EntryList list;
    for (const TBBS& entry : { Entry("Amiga Een"), Entry("Atari"), Entry("Amiga Twee"), Entry("PC"),
             Entry("Amiga Drie"), Entry("Alleen", "", "", { "", "", "", "ATARI" }) })
        list.Append(entry);
    struct Case {
        std::string_view text;
        int current, want;
    };
    const Case cases[] = {
        { "amiga", -1, 0 },
        { "amiga", 0, 2 },
        { "amiga", 2, 4 },
        { "amiga", 4, 0 }, // past the last, on from the first
        { "amiga", 5, 0 },
        { "atari", 1, 5 },
        { "atari", 5, 1 },
        { "pc", 3, 3 }, // the current one alone holds it: it is found last
        { "twee", 2, 2 },
        { "niets", 0, -1 },
        { "niets", -1, -1 },
        { "", 0, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNextEntry(list, c.text, c.current), c.want) << c.text << " after " << c.current;
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(FindNextEntry(EntryList(), "amiga", -1), -1);
}
