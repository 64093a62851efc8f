#include "Support.h"

#include "selection/FindEntry.h"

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
        EXPECT_EQ(EntryHolds(Packed(entry), c.text), c.holds) << c.text;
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

// A list long enough to be searched in parts on several threads: the hit
// found is the first after the current entry, whichever part it lies in.
TEST(FindEntry, ALongListSearchedInPartsFindsTheFirstHitInOrder)
{
    constexpr int kCount = 140'000;
    const std::vector<int> hits { 5, 16'383, 16'384, 70'000, kCount - 1 };
    EntryList list;
    std::size_t next = 0;
    for (int i = 0; i < kCount; ++i) {
        bool hit = next < hits.size() && hits[next] == i;
        next += hit;
        list.Append(Entry(hit ? "Treffer" : "Anders"));
    }
    auto firstAfter = [&](int current) {
        for (int hit : hits)
            if (hit > current)
                return hit;
        return hits.front();
    };
    for (int current : { -1, 4, 5, 6, 16'383, 16'384, 69'999, 70'000, kCount - 2, kCount - 1 })
        EXPECT_EQ(FindNextEntry(list, "treffer", current), firstAfter(current)) << current;
    EXPECT_EQ(FindNextEntry(list, "nergens", 70'000), -1);
}
