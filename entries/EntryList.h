// The one store of entries: in file order, owning them. The main window's
// list box shows it through a model; the reader fills it and the
// selections narrow it.
//
// Entries are held by value in blocks of fixed size, in list order: no
// allocation per entry and no pointer per entry. Deleting and selecting
// close the gaps in one pass and release the blocks no longer needed.
// An entry's address holds until the list next changes.
//
// A block is 2 MiB, aligned to its size, so that the kernel can back it
// with one huge page: handing out a million entries' memory page by page
// costs more than reading them.
#pragma once

#include "Bbs.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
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

    // Fails with "List index out of bounds" for an index that names no item.
    const TBBS& Entry(int index) const;

    // The text of an item is its entry's name.
    std::string_view Text(int index) const { return Entry(index).Name; }

    // Fails with "Unable to insert a line" when the list is full.
    void Append(const TBBS& entry);
    void Append(std::unique_ptr<TBBS> entry) { Append(*entry); }
    // Deletes one item, as a list box does; the selections keep theirs
    // with KeepMarked in one pass, so only the tests delete this way.
    void Delete(int index);
    void Clear() noexcept;
    // Empties the list but keeps its blocks for the entries that follow,
    // so that reading a list again writes into memory the process has;
    // ReleaseSpare gives back the blocks they did not need.
    void ClearKeepingBlocks() noexcept { count_ = 0; }
    void ReleaseSpare() noexcept { Truncate(count_); }

    // Filling from several threads at once: Reserve makes room for count
    // entries, taking blocks one by one as appending would, and fails as
    // appending would when a block cannot be had (the room taken stays);
    // each thread Puts entries at indices below Room(), none twice and
    // none while Reserve runs, and ends with EndPuts, which makes its
    // streamed stores visible to the others; then SetCount(count) makes
    // the first count entries the list, each of which must have been put.
    void Reserve(std::size_t count);
    std::size_t Room() const noexcept { return blocks_.size() * kBlockSize; }
    void Put(std::size_t index, const TBBS& entry) noexcept;
    static void EndPuts() noexcept;
    void SetCount(std::size_t count) noexcept { count_ = count; }

    // Keeps, in their order, the entries that marks (one for each entry of
    // the list as it is) marks, and releases the others, in one pass.
    // Returns the count kept.
    int KeepMarked(const std::vector<std::uint8_t>& marks) noexcept;

    // The entry at index, unchecked: index must be below Count(). For the
    // loops that test every entry.
    const TBBS& At(std::size_t i) const noexcept
    {
        return *std::launder(reinterpret_cast<const TBBS*>(blocks_[i / kBlockSize][i % kBlockSize].bytes));
    }

  private:
    static_assert(std::is_trivially_copyable_v<TBBS> && std::is_trivially_destructible_v<TBBS>);
    // Storage for one entry, aligned so that whole slots can be streamed.
    struct alignas(16) Slot {
        unsigned char bytes[(sizeof(TBBS) + 15) / 16 * 16];
    };
    static constexpr std::size_t kBlockBytes = std::size_t { 2 } << 20;
    static constexpr std::size_t kBlockSize = kBlockBytes / sizeof(Slot);
    struct BlockDelete {
        void operator()(Slot* block) const noexcept;
    };
    using Block = std::unique_ptr<Slot[], BlockDelete>;
    static Block NewBlock();

    TBBS& MutableAt(std::size_t i) noexcept { return const_cast<TBBS&>(std::as_const(*this).At(i)); }
    // Drops the entries from count on and the blocks they leave empty.
    void Truncate(std::size_t count) noexcept;

    std::vector<Block> blocks_;
    std::size_t count_ = 0;
    std::size_t maxCount_ = kMaxCount;
};
