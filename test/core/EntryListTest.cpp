/*
 * Exercises the list through what its callers see: indexes, texts, counts and failure messages.
 * Entries are named so that a wrong order shows in the text read back, and the long test repeats
 * each change on a plain vector to compare with. The filler test bypasses Append: a storage writer
 * keeps packed entries, Put sets each at an index, and Publish makes a leading run of them
 * visible.
 */
#include "entries/EntryList.h"
#include "entries/EntryFiller.h"
#include "errors/Errors.h"
#include "selection/KeepIf.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TBBS> Named(std::string_view name)
{
    auto entry = std::make_unique<TBBS>();
    entry->Name = name;
    return entry;
}

} // namespace

TEST(EntryList, IndexesCountFromZeroAndFailOutsideTheList)
{
    EntryList list;
    EXPECT_THROW(list.Entry(-1), EListError);
    EXPECT_THROW(list.Entry(0), EListError);
    list.Append(Named("a"));
    list.Append(Named("b"));
    list.Append(Named("a"));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Text(2), "a");
    // EXPECT_THROW looks at the type alone, so the message is compared here; 3 is the first index
    // past three entries.
    try {
        list.Entry(3);
        ADD_FAILURE() << "no failure";
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds");
    }
    EXPECT_THROW(list.Delete(3), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);

    // Later entries move down by one: "b" from 1 to 0, the second "a" from 2 to 1. An index held
    // across a Delete names another entry.
    list.Delete(0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Text(0), "b");
    EXPECT_EQ(list.Text(1), "a");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(EntryList, KeepIfKeepsTheOrderOfWhatItKeeps)
{
    EntryList list;
    for (std::string_view name : { "k1", "d1", "d2", "k2", "k3", "d3" })
        list.Append(Named(name));
    EXPECT_EQ(KeepIf(list, [](EntryView e) noexcept { return e.Name().front() == 'k'; }), 3);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Text(0), "k1");
    EXPECT_EQ(list.Text(1), "k2");
    EXPECT_EQ(list.Text(2), "k3");
    EXPECT_EQ(KeepIf(list, [](EntryView) noexcept { return false; }), 0);
}

// Enough entries for three blocks of the list: deleting and keeping move
// entries across the edges of blocks and release the emptied ones.
TEST(EntryList, DeleteAndKeepIfAcrossBlocks)
{
    constexpr int kCount = 15000;
    EntryList list;
    std::vector<int> expected;
    for (int i = 0; i < kCount; ++i) {
        list.Append(Named(std::to_string(i)));
        expected.push_back(i);
    }
    // Each index counts in the list as the deletes before it left it: 6897 twice removes "6897"
    // and then "6898", which moved into its place.
    for (int index : { 9000, 6897, 6897, 0 }) {
        list.Delete(index);
        expected.erase(expected.begin() + index);
    }
    // Names ending in 0, 3, 6 or 9 go. Of 15000 that leaves 9000, less "6897" and "6898" deleted
    // above: 8998.
    KeepIf(list, [](EntryView e) noexcept { return (e.Name().back() - '0') % 3 != 0; });
    std::erase_if(expected, [](int i) { return i % 10 % 3 == 0; });
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.Count(); ++i)
        ASSERT_EQ(list.Text(i), std::to_string(expected[static_cast<std::size_t>(i)])) << "index " << i;
    list.Append(Named("last"));
    EXPECT_EQ(list.Text(list.Count() - 1), "last");
}

TEST(EntryList, AFullListTakesNoMore)
{
    EntryList list(2);
    list.Append(Named("a"));
    list.Append(Named("b"));
    try {
        list.Append(Named("c"));
        ADD_FAILURE() << "no failure";
    } catch (const EInsertError& error) {
        EXPECT_STREQ(error.what(), "Unable to insert a line");
    }
    EXPECT_EQ(list.Count(), 2);
    // The limit is on the entries held, not on the appends made, so a delete makes room again.
    list.Delete(0);
    list.Append(Named("c"));
    EXPECT_EQ(list.Text(1), "c");
    EXPECT_EQ(EntryList().MaxCount(), static_cast<std::size_t>(std::numeric_limits<int>::max()));
}

// Entries put by a filler, across index blocks and out of order, are none
// of the list's until it publishes them; a filler that ends without
// publishing leaves the list as empty as it found it.
TEST(EntryList, AFillerShowsNothingUntilItPublishes)
{
    constexpr std::size_t kCount = 5000;
    EntryList list;
    {
        EntryFiller abandoned(list);
        abandoned.Reserve(10);
        EntryStorage::Writer writer = abandoned.Writer();
        abandoned.Put(0, writer.Keep(PackEntry(*Named("lost"), writer.Room())));
    }
    EXPECT_EQ(list.Count(), 0);

    EntryFiller filler(list);
    filler.Reserve(kCount);
    ASSERT_GE(filler.Room(), kCount);
    EntryStorage::Writer writer = filler.Writer();
    // Counts down from 4999 to 0; the test comes before the decrement, as an unsigned i is never
    // below zero.
    for (std::size_t i = kCount; i-- > 0;) {
        filler.Put(i, writer.Keep(PackEntry(*Named(std::to_string(i)), writer.Room())));
        ASSERT_EQ(list.Count(), 0);
    }
    // One fewer than were put: the entry at 4999 stays outside the list, and its index fails
    // below.
    filler.Publish(kCount - 1);
    ASSERT_EQ(list.Count(), static_cast<int>(kCount - 1));
    EXPECT_EQ(list.Text(0), "0");
    EXPECT_EQ(list.Text(4096), "4096");
    EXPECT_EQ(list.Text(static_cast<int>(kCount - 2)), std::to_string(kCount - 2));
    EXPECT_THROW(list.Entry(static_cast<int>(kCount - 1)), EListError);
}
