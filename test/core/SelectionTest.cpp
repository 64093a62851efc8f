#include "Support.h"

#include "selection/AreaCodeSet.h"
#include "selection/AreaSelection.h"
#include "selection/CaselessSearch.h"
#include "selection/KeepIf.h"
#include "selection/KeywordSelection.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

// Without a summary the four lines are empty, which suits the tests that look at the phone alone.
std::unique_ptr<TBBS> Entry(
    std::string_view name, std::string_view phone, std::array<std::string_view, 4> summary = {})
{
    auto entry = std::make_unique<TBBS>();
    entry->Name = name;
    entry->Phone = phone;
    for (std::size_t i = 0; i < summary.size(); ++i)
        entry->Summary[i] = summary[i];
    return entry;
}

// The entries are copied out, so a result can still be compared after the list has been thinned
// out further.
std::vector<TBBS> Entries(const EntryList& list)
{
    std::vector<TBBS> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back(list.Entry(i));
    return entries;
}

// The selection as a visit from the last item down to the first that
// deletes each item it does not keep.
std::vector<TBBS> VisitDownwards(EntryList& list, const std::function<bool(const TBBS&)>& keep)
{
    // From the last down, because a deletion moves the items behind it, and those have been judged
    // by then. Going up, the item that moves into the gap would be skipped.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (!keep(list.Entry(i)))
            list.Delete(i);
    return Entries(list);
}

// Two lists of the same pseudo-random entries.
void FillTwin(EntryList& a, EntryList& b, std::size_t count)
{
    // The standard fixes the numbers this engine gives for a seed, and taking them modulo the
    // table size keeps the entries the same with any library.
    std::mt19937 random(7);
    // Three of the nine words hold BB in either case, so an entry misses it in all four lines with
    // a chance of (6/9)^4, about 0.2: some four in five are kept.
    const char* words[] = { "bbs", "BBS", "Amiga", "games", "b b s", "", "FIDO", "bb", "s" };
    // Against the area line used below, 020, 0294, 029, 97 and 0 are found. 030 is not, and 0201
    // and -020 give no code, so five of the eight phones are kept.
    const char* phones[] = { "020-123", "0294-55", "029-1", "97-12", "030-1", "0201", "-020", "0-1" };
    for (std::size_t i = 0; i < count; ++i) {
        std::array<std::string_view, 4> summary;
        for (auto& line : summary)
            line = words[random() % std::size(words)];
        std::string_view phone = phones[random() % std::size(phones)];
        // The running number makes each name unique, so comparing names shows a lost, doubled or
        // misplaced entry.
        std::string name = std::to_string(i);
        a.Append(Entry(name, phone, summary));
        b.Append(Entry(name, phone, summary));
    }
}

// Returns strings that own their text, since a caller may pass a temporary vector whose views
// would not outlive it.
std::vector<std::string> Phones(const std::vector<TBBS>& entries)
{
    std::vector<std::string> phones;
    for (const TBBS& e : entries)
        phones.emplace_back(e.Phone.View());
    return phones;
}

// A text of up to most characters from alphabet.
std::string RandomText(std::mt19937& random, std::string_view alphabet, std::size_t most)
{
    // The length runs from 0 to most inclusive, so empty texts and empty search words come up too.
    std::string text(random() % (most + 1), ' ');
    for (char& c : text)
        c = alphabet[random() % alphabet.size()];
    return text;
}

// The base-area rule said plainly: the phone number up to its first "-",
// when that is not empty, stands somewhere in the line.
bool InAreaLine(std::string_view phone, std::string_view line) noexcept
{
    std::size_t dash = phone.find('-');
    return dash != std::string_view::npos && dash > 0
        && line.find(phone.substr(0, dash)) != std::string_view::npos;
}

std::vector<std::string> NamesOf(const std::vector<TBBS>& entries)
{
    std::vector<std::string> names;
    for (const TBBS& e : entries)
        names.emplace_back(e.Name.View());
    return names;
}

} // namespace

TEST(KeywordSelection, TheKeywordIsTrimmedOnTheRightAndInCapitals)
{
    struct Case {
        std::string_view typed, want;
    };
    // Blanks go from the right end only: leading ones are part of the keyword, a tab stays, and a
    // keyword of blanks alone becomes empty.
    const Case cases[] = {
        { "bbs  ", "BBS" },
        { "  bbs", "  BBS" },
        { "a b", "A B" },
        { "caf\xe9", "CAF\xe9" },
        { "   ", "" },
        { "", "" },
        { "bbs\t", "BBS\t" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeKeyword(c.typed).View(), c.want) << '[' << c.typed << ']';
}

TEST(KeywordSelection, LooksInEachOfTheFourSummaryLines)
{
    struct Case {
        std::array<std::string_view, 4> summary;
        std::string_view keyword;
        bool holds;
    };
    // The keyword is given in capitals, as MakeKeyword makes it. Blanks in it count like other
    // characters, and AB must not be found where one line ends in A and the next begins with B.
    const Case cases[] = {
        { { "Veel Files", "", "", "" }, "FILES", true },
        { { "", "", "", "alleen in regel vier" }, "VIER", true },
        { { "caf\xe9", "", "", "" }, "CAF\xc9", false }, // only a to z change case
        { { "caf\xe9", "", "", "" }, "CAF\xe9", true }, { { "word at start", "", "", "" }, " WORD", false },
        { { "a word inside", "", "", "" }, " WORD", true },
        { { "two  blanks", "", "", "" }, "TWO BLANKS", false },
        { { "ends with A", "B starts", "", "" }, "AB", false }, { { "", "", "", "" }, "X", false },
        { { std::string_view("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"), "", "", "" },
            "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", false }, // 51 characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(SummaryHolds(Packed(*Entry("e", "0", c.summary)), c.keyword), c.holds) << c.keyword;
}

TEST(AreaSelection, TheAreaCodeIsThePhoneBeforeItsFirstDash)
{
    struct Case {
        std::string_view phone, want;
    };
    // No dash at all gives an empty code, and so does a dash in front. With two dashes the first
    // one decides.
    const Case cases[] = {
        { "070-123", "070" },
        { "070123", "" },
        { "-070", "" },
        { "0-", "0" },
        { "0--1", "0" },
        { "01234567890123-", "01234567890123" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreaCodeOf(Packed(*Entry("e", c.phone))), c.want) << c.phone;
}

// The look-up of a code among the texts of the line against the search of
// the line it replaces: phone numbers with dashes anywhere, zero and high
// bytes, codes up to the longest, half of them taken from the line, and
// lines up to 255 characters, with repeats.
TEST(AreaSelection, LookingUpTheCodeEqualsSearchingTheLine)
{
    std::mt19937 random(17);
    for (int i = 0; i < 3000; ++i) {
        const std::string alphabet = i % 2 ? std::string("01-") : std::string("0129-\0\xe9", 7);
        std::string line = RandomText(random, alphabet, i % 10 ? 40 : 255);
        const AreaCodeSet codes(line);
        for (int j = 0; j < 20; ++j) {
            std::string phone = RandomText(random, alphabet, 15);
            if (j % 2 && !line.empty()) {
                std::size_t from = random() % line.size();
                phone = (line.substr(from, random() % AreaCodeSet::kLongestCode + 1) + "-" + phone)
                            .substr(0, 15);
            }
            Packed entry(*Entry("e", phone));
            std::string_view code = AreaCodeOf(entry);
            ASSERT_EQ(codes.HoldsAreaCodeOf(entry), TextPos(code, line) != 0)
                << '[' << EntryView(entry).Phone() << "] [" << line << ']';
        }
    }
}

TEST(AreaSelection, KeepsEntriesWhoseCodeStandsAnywhereInTheLine)
{
    EntryList list;
    for (std::string_view phone :
        { "020-1", "0297-1", "029-1", "294-1", "97-1", "030-1", "0201", "-020", "0 2-1" })
        list.Append(Entry("e", phone));
    // 029 is found inside 0294, 294 there too, and 97 inside 0297. 030 and the code "0 2" stand
    // nowhere in the line, and the two phones without a code are dropped rather than matching
    // everything.
    EXPECT_EQ(SelectByArea(list, "020 020 0294 0297 075"), 5);
    EXPECT_EQ(
        Phones(Entries(list)), (std::vector<std::string> { "020-1", "0297-1", "029-1", "294-1", "97-1" }));
    EXPECT_EQ(SelectByArea(list, "0297 0297"), 3); // cumulative: 0297, 029 and 97
    EntryList empty;
    EXPECT_EQ(SelectByArea(empty, "020"), 0);
}

TEST(Selections, OnePassEqualsTheDownwardVisit)
{
    EntryList fast, reference;
    FillTwin(fast, reference, 2000);
    auto keyword = [](const TBBS& e) { return SummaryHolds(Packed(e), "BB"); };
    auto area = [](const TBBS& e) { return InAreaLine(e.Phone.View(), "020 020 0294 0297"); };

    int kept = SelectByKeyword(fast, "BB");
    std::vector<TBBS> expected = VisitDownwards(reference, keyword);
    ASSERT_GT(kept, 0);
    ASSERT_LT(kept, 2000);
    EXPECT_EQ(kept, static_cast<int>(expected.size()));
    EXPECT_EQ(NamesOf(Entries(fast)), NamesOf(expected));

    kept = SelectByArea(fast, "020 020 0294 0297");
    expected = VisitDownwards(reference, area);
    ASSERT_GT(kept, 0);
    EXPECT_EQ(NamesOf(Entries(fast)), NamesOf(expected));

    EXPECT_EQ(SelectByKeyword(fast, "NOWHERE"), 0);
    EXPECT_EQ(fast.Count(), 0);
}

// The search in place against the search in a capitalised copy that it
// replaces, on texts of letters in both cases, the bytes whose bit 5 alone
// tells them from letters (@ ` [ {), and accented letters.
TEST(KeywordSelection, SearchingInPlaceEqualsSearchingACapitalisedCopy)
{
    std::mt19937 random(11);
    // A search that simply ignored bit 5 would take ` (0x60) for @ (0x40), and would join the two
    // accented letters, which must stay apart.
    auto text = [&](std::size_t most) { return RandomText(random, "aAbBzZ @`[{\xe9\xc9", most); };
    for (int i = 0; i < 200000; ++i) {
        std::string line = text(12);
        std::string word = text(4);
        const auto length = static_cast<unsigned char>(line.size());
        // A word with a small letter from a to z must not be found by either side, since the
        // capitalised line has none; an empty word must get the same answer from both.
        ASSERT_EQ(HoldsIgnoringCase(line.data(), &length, 1, word), TextPos(word, UpperCaseAscii(line)) != 0)
            << '[' << line << "] [" << word << ']';
    }
}

// Several texts that follow one another, long enough to be searched 16
// bytes at a time: a hit within one of them counts, none across two.
TEST(KeywordSelection, SearchingTextsInOnePassEqualsSearchingEachAlone)
{
    std::mt19937 random(13);
    auto text = [&](std::size_t most) { return RandomText(random, "aAbB @`\xe9", most); };
    for (int i = 0; i < 100000; ++i) {
        std::string bytes;
        std::vector<unsigned char> lengths;
        bool any = false;
        std::string word = text(3);
        for (std::size_t count = 1 + random() % 5; count > 0; --count) {
            std::string one = text(60);
            // The texts are joined without a separator, and the lengths alone tell where one ends.
            // With "aA" and "bB" the bytes read aAbB, yet the word AB must not be found. At most
            // 60 characters each, the lengths fit in a byte.
            bytes += one;
            lengths.push_back(static_cast<unsigned char>(one.size()));
            any = any || TextPos(word, UpperCaseAscii(one)) != 0;
        }
        ASSERT_EQ(HoldsIgnoringCase(bytes.data(), lengths.data(), lengths.size(), word), any)
            << '[' << bytes << "] [" << word << ']';
    }
}

// Tested on threads, then kept in one pass: the same entries as the tests
// of before on one thread; a list long enough to be shared out where the
// machine has the cores, and shorter ones forced onto several threads.
TEST(Selections, TestsOnThreadsKeepWhatOneThreadKeeps)
{
    auto keywordBefore = [](EntryView e) noexcept {
        const std::size_t lines[] = { 0, 1, 2, 3 };
        return std::any_of(std::begin(lines), std::end(lines),
            [e](std::size_t line) { return TextPos("BB", UpperCaseAscii(e.Summary(line))) != 0; });
    };
    auto area = [](EntryView e) noexcept { return InAreaLine(e.Phone(), "020 020 0294 0297"); };
    {
        EntryList shared, alone;
        FillTwin(shared, alone, 70000);
        EXPECT_EQ(SelectByKeyword(shared, "BB"), KeepIf(alone, keywordBefore, 1));
        EXPECT_EQ(SelectByArea(shared, "020 020 0294 0297"), KeepIf(alone, area, 1));
        ASSERT_GT(shared.Count(), 1000);
        EXPECT_EQ(NamesOf(Entries(shared)), NamesOf(Entries(alone)));
    }
    for (std::size_t threads : { 2, 3, 16 }) {
        for (std::size_t count : { 0, 1, 7, 5000 }) {
            EntryList shared, alone;
            FillTwin(shared, alone, count);
            EXPECT_EQ(KeepIf(shared, keywordBefore, threads), KeepIf(alone, keywordBefore, 1));
            EXPECT_EQ(KeepIf(shared, area, threads), KeepIf(alone, area, 1));
            EXPECT_EQ(NamesOf(Entries(shared)), NamesOf(Entries(alone))) << threads << " threads, " << count;
        }
    }
}
