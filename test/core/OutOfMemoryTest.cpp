// Makes the n-th allocation inside the reader fail, for every n up to a
// complete reading: each time the list keeps a prefix of the records, the
// status shows its count, the cursor is back and nothing leaks.
#include "AllocationBudget.h"
#include "Support.h"

#include <gtest/gtest.h>
#include <new>
#include <set>

namespace {

// Records without allocating, so that it works while memory has run out.
class FixedObserver : public ReadObserver {
  public:
    void ShowStatus(std::string_view text) override { Record(text); }
    void ProcessMessages() override { }
    void SetBusyCursor(bool busy) override { Record(busy ? "busy" : "idle"); }

    std::string_view Last(std::size_t back = 0) const { return events[count - 1 - back]; }
    std::size_t count = 0;

  private:
    void Record(std::string_view text) { events[count++] = text; }
    std::array<String255, 8> events;
};

} // namespace

TEST(OutOfMemory, EveryFailedAllocationKeepsWhatWasRead)
{
    // More entries than one block of the list holds, so that a block
    // fails halfway through the reading too.
    constexpr int kRecords = 10000;
    std::string bytes;
    for (int i = 0; i < kRecords; ++i)
        bytes += Record({ Columns({ { 1, "BBS " + std::to_string(i) }, { 32, "0" } }) });
    TempDir dir;
    std::string path = dir.Write("list.lst", bytes);
    EntryList full;
    ReadQuietly(full, path);
    ASSERT_EQ(full.Count(), kRecords);
    std::vector<std::string> all = Names(full);

    // In order on one thread, and in five chunks on four.
    const ReadPlan plans[] = { {}, { 4, bytes.size() / 5 } };
    std::vector<std::set<int>> keptByPlan;
    for (ReadPlan plan : plans) {
        std::set<int> kept;
        bool completed = false;
        for (long budget = 0; !completed; ++budget) {
            EntryList list;
            list.Append(std::make_unique<TBBS>()); // emptied by the reader
            FixedObserver observer;
            allocationsLeft = budget;
            try {
                ReadBbsList(list, path, observer, plan);
                completed = true;
            } catch (const std::bad_alloc&) {
            }
            allocationsLeft = -1;
            std::vector<std::string> names = Names(list);
            ASSERT_LE(names.size(), all.size());
            kept.insert(list.Count());
            EXPECT_TRUE(std::equal(names.begin(), names.end(), all.begin()))
                << "budget " << budget << ", threads " << plan.threads;
            EXPECT_EQ(observer.Last(), " BBS'en: " + std::to_string(list.Count()))
                << "budget " << budget << ", threads " << plan.threads;
            if (observer.count > 2) {
                EXPECT_EQ(observer.Last(1), "idle") << "budget " << budget << ", threads " << plan.threads;
            }
        }
        ASSERT_TRUE(completed);
        // Some failure came after a whole block was filled.
        EXPECT_TRUE(
            std::any_of(kept.begin(), kept.end(), [](int count) { return count > 0 && count < kRecords; }));
        keptByPlan.push_back(kept);
    }
    // A failure keeps whole blocks of the list, however it was read.
    EXPECT_EQ(keptByPlan[0], keptByPlan[1]);
}
