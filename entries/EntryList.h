// The one store of entries: in file order, owning them. The main window's
// list box shows it through a model; the reader fills it, through an
// EntryFiller, and the selections narrow it.
//
// Each entry is kept packed (PackedEntry.h) in the list's storage, and
// the list is an index of the entries' addresses in blocks of fixed size:
// no allocation per entry. Deleting and selecting close the gaps of the
// index in one pass; its blocks and the packed bytes stay until the list is
// cleared or read again, which is where they are wanted again.
#pragma once

#include "Bbs.h"
#include "EntryStorage.h"
#include "IndexBlocks.h"
#include "PackedEntry.h"
#include "text/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

class EntryList {
  public:
    // The most entries a list holds: as many as its index counts.
    static constexpr std::size_t kMaxCount = std::numeric_limits<int>::max();

    EntryList() noexcept = default;
    // A list that holds at most maxCount entries (below kMaxCount), so that
    // tests can fill it up.
    explicit EntryList(std::size_t maxCount) noexcept
        : maxCount_(std::min(maxCount, kMaxCount))
    {
    }

    int Count() const noexcept { return static_cast<int>(count_); }
    std::size_t MaxCount() const noexcept { return maxCount_; }

    // The code page of the entries' bytes, decided from the bytes read by
    // the reading that made them: the reader sets it as a reading ends,
    // and whoever shows the entries or compares typed text with them reads
    // it. Windows-1252 for a list never read; selections keep it.
    CodePage Page() const noexcept { return page_; }
    void SetPage(CodePage page) noexcept { page_ = page; }

    // The entry as a TBBS of its own. Fails with "List index out of bounds"
    // for an index that names no item.
    TBBS Entry(int index) const { return Checked(index).Bbs(); }

    // The text of an item is its entry's name; fails as Entry does.
    std::string_view Text(int index) const { return Checked(index).Name(); }

    // Fails with "Unable to insert a line" when the list is full.
    void Append(const TBBS& entry);
    void Append(std::unique_ptr<TBBS> entry) { Append(*entry); }
    // Deletes one item, as a list box does; the selections keep theirs
    // with KeepIf in one pass, so only the tests delete this way.
    void Delete(int index);
    void Clear() noexcept;
    // Empties the list but keeps its memory for the entries that follow,
    // so that reading a list again writes into memory the process has;
    // ReleaseSpare gives back what they did not need.
    void ClearKeepingBlocks() noexcept;
    void ReleaseSpare() noexcept;

    // Keeps, in their order, the entries for which keep is true and
    // releases the others, testing them on up to threads threads at once:
    // each closes up its part of the index as it tests it, and then the
    // parts are moved together. keep must be safe to call so. Returns the
    // count kept.
    template <class Keep> int KeepIf(const Keep& keep, std::size_t threads);

    // The entry at index, unchecked: index must be below Count(). For the
    // loops that test every entry.
    EntryView At(std::size_t i) const noexcept
    {
        return EntryView(index_[i / kIndexBlockSize][i % kIndexBlockSize]);
    }

  private:
    // Only a filler makes a list half-filled (EntryFiller.h).
    friend class EntryFiller;

    static constexpr std::size_t kIndexBlockSize = IndexBlocks::kBlockSize;

    EntryView Checked(int index) const;
    // Room in the index for count entries, taken block by block; fails,
    // the room taken kept, when a block cannot be had.
    void Reserve(std::size_t count);
    std::size_t Room() const noexcept { return index_.Count() * kIndexBlockSize; }
    // Gives back the memory of every entry packed and of the index, while
    // the list holds none.
    void DropEntryMemory() noexcept;
    const unsigned char*& Slot(std::size_t i) noexcept
    {
        return index_[i / kIndexBlockSize][i % kIndexBlockSize];
    }
    // Closes up the entries from..to, keeping those for which keep is
    // true; gives how many it kept.
    template <class Keep> std::size_t KeepInPart(std::size_t from, std::size_t to, const Keep& keep) noexcept;
    using PartKeeper
        = std::size_t (*)(EntryList& list, const void* keep, std::size_t from, std::size_t to) noexcept;
    // KeepIf for the test of a part that keeper makes of keep.
    int KeepInParts(PartKeeper keeper, const void* keep, std::size_t threads);
    // Moves count entries from from down to to.
    void MoveDown(std::size_t to, std::size_t from, std::size_t count) noexcept;

    IndexBlocks index_;
    std::size_t count_ = 0;
    std::size_t maxCount_ = kMaxCount;
    CodePage page_ = CodePage::Windows1252;
    EntryStorage storage_;
    // Where Append packs.
    EntryStorage::Writer appender_ { storage_ };
};

template <class Keep> int EntryList::KeepIf(const Keep& keep, std::size_t threads)
{
    static_assert(std::is_nothrow_invocable_r_v<bool, const Keep&, EntryView>, "keep must be noexcept");
    return KeepInParts(
        [](EntryList& list, const void* test, std::size_t from, std::size_t to) noexcept {
            return list.KeepInPart(from, to, *static_cast<const Keep*>(test));
        },
        &keep, threads);
}

template <class Keep>
std::size_t EntryList::KeepInPart(std::size_t from, std::size_t to, const Keep& keep) noexcept
{
    std::size_t at = from;
    for (std::size_t i = from; i < to; ++i) {
        // Written whether kept or not: no branch to mispredict.
        const unsigned char* entry = Slot(i);
        Slot(at) = entry;
        at += keep(EntryView(entry)) ? 1 : 0;
    }
    return at - from;
}
