// Makes the n-th allocation inside the reader fail, for every n up to a
// complete reading: each time the list keeps a prefix of the records, the
// status shows its count, the cursor is back and nothing leaks.
#include "Support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

long allocationsLeft = -1; // below 0: no limit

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

void* operator new(std::size_t size)
{
    if (allocationsLeft == 0)
        throw std::bad_alloc();
    if (allocationsLeft > 0)
        --allocationsLeft;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

TEST(OutOfMemory, EveryFailedAllocationKeepsWhatWasRead)
{
    std::string bytes;
    for (int i = 0; i < 40; ++i)
        bytes += Record({ Columns({ { 1, "BBS " + std::to_string(i) }, { 32, "0" } }) });
    TempDir dir;
    std::string path = dir.Write("list.lst", bytes);
    EntryList full;
    ReadQuietly(full, path);
    ASSERT_EQ(full.Count(), 40);
    std::vector<std::string> all = Names(full);

    bool completed = false;
    for (long budget = 0; !completed; ++budget) {
        EntryList list;
        list.Append(std::make_unique<TBBS>()); // emptied by the reader
        FixedObserver observer;
        allocationsLeft = budget;
        try {
            ReadBbsList(list, path, observer);
            completed = true;
        } catch (const std::bad_alloc&) {
        }
        allocationsLeft = -1;
        std::vector<std::string> names = Names(list);
        ASSERT_LE(names.size(), all.size());
        EXPECT_TRUE(std::equal(names.begin(), names.end(), all.begin())) << "budget " << budget;
        EXPECT_EQ(observer.Last(), " BBS'en: " + std::to_string(list.Count())) << "budget " << budget;
        if (observer.count > 2) {
            EXPECT_EQ(observer.Last(1), "idle") << "budget " << budget;
        }
    }
    ASSERT_TRUE(completed);
}
