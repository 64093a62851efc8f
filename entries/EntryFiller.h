// Fills an empty entry list from several threads at once: the one way to
// a half-filled list, which only the filler sees. The list shows none of
// the entries put until Publish makes them its own.
//
// Each thread packs entries with a writer of its own; Reserve makes room
// in the index for count entries, taking blocks one by one as appending
// would, and fails as appending would when a block cannot be had (the
// room taken stays); the threads Put entries at indices below Room(),
// none twice and none while Reserve runs; once they have ended,
// Publish(count) makes the first count of them, all put, the list.
#pragma once

#include "EntryList.h"
#include "errors/Contract.h"

class EntryFiller {
  public:
    // list must be empty.
    explicit EntryFiller(EntryList& list) noexcept
        : list_(list)
    {
        REVEVAD_EXPECTS(list.Count() == 0);
    }
    EntryFiller(const EntryFiller&) = delete;
    EntryFiller& operator=(const EntryFiller&) = delete;

    std::size_t MaxCount() const noexcept { return list_.MaxCount(); }
    EntryStorage::Writer Writer() noexcept { return EntryStorage::Writer(list_.storage_); }

    // Gives back the memory of every entry packed so far, none of which
    // has been put: for a reading that starts again.
    void GiveBackEntries() noexcept { list_.DropEntryMemory(); }

    void Reserve(std::size_t count) { list_.Reserve(count); }
    std::size_t Room() const noexcept { return list_.Room(); }
    void Put(std::size_t index, const unsigned char* entry) noexcept
    {
        REVEVAD_EXPECTS(index < Room());
        list_.Slot(index) = entry;
    }

    void Publish(std::size_t count) noexcept
    {
        REVEVAD_EXPECTS(count <= Room() && count <= MaxCount());
        list_.count_ = count;
    }

  private:
    EntryList& list_;
};
