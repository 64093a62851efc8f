// The memory that holds a list's packed entries: blocks of 2 MiB, each
// aligned to its size so that the kernel can back it with one huge page,
// written by one thread each. Handing out a million entries' memory page
// by page costs more than reading them. The entries' addresses hold until
// their blocks go.
//
// A block holds entries from its start on, in the order they were
// packed, and from its end down the place of each, so that a reader on
// several threads can find the entries of each part of the file it read
// without a list of its own that would have to grow.
#pragma once

#include "HugeBlock.h"
#include "PackedEntry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class EntryStorage {
  public:
    // The entries a writer kept one after the other in one block: the
    // first count places below places, the first entry's place highest.
    struct Run {
        const unsigned char* block = nullptr;
        const std::uint32_t* places = nullptr;
        std::size_t count = 0;

        const unsigned char* operator[](std::size_t i) const noexcept
        {
            return block + places[-1 - static_cast<std::ptrdiff_t>(i)];
        }
    };

    // Packs entries into the blocks of one storage, for one thread.
    class Writer {
      public:
        explicit Writer(EntryStorage& storage) noexcept
            : storage_(&storage)
        {
        }

        // Where the next entry goes: kPackingRoom bytes. Takes a block when
        // the current one has no room for them and the entry's place, a
        // spare one first; throws std::bad_alloc when there is none to be
        // had. Inline: it runs for every entry.
        unsigned char* Room()
        {
            if (block_ == nullptr
                || static_cast<std::size_t>(reinterpret_cast<unsigned char*>(places_) - at_) < kRoom)
                NextBlock();
            return at_;
        }

        // Keeps the entry just packed at Room(), of size bytes; gives its
        // address.
        const unsigned char* Keep(std::size_t size) noexcept
        {
            *--places_ = static_cast<std::uint32_t>(at_ - block_);
            const unsigned char* entry = at_;
            at_ += size;
            return entry;
        }

        // A run that the entries kept from now on in the current block
        // join, as long as Room() takes no other block.
        Run StartRun() const noexcept { return { block_, places_, 0 }; }
        bool InRun(const Run& run) const noexcept { return run.block == block_; }

      private:
        static constexpr std::size_t kRoom = kPackingRoom + sizeof(std::uint32_t);
        void NextBlock();

        EntryStorage* storage_;
        unsigned char* block_ = nullptr;
        unsigned char* at_ = nullptr;
        std::uint32_t* places_ = nullptr;
    };

    EntryStorage() noexcept = default;
    EntryStorage(const EntryStorage&) = delete;
    EntryStorage& operator=(const EntryStorage&) = delete;

    // Makes every block spare, for the entries written from now on: the
    // entries written before are gone. Writers made before must not write
    // again.
    void Recycle() noexcept;
    // Gives back the spare blocks.
    void ReleaseSpare() noexcept;
    // Gives back every block.
    void Clear() noexcept;

    static constexpr std::size_t kBlockBytes = kHugeBlockBytes;

  private:
    struct BlockDelete {
        void operator()(unsigned char* block) const noexcept;
    };
    using Block = std::unique_ptr<unsigned char[], BlockDelete>;

    // Safe from several writers at once.
    unsigned char* TakeBlock();

    std::mutex lock_;
    // The first used_ hold entries; the others are spare.
    std::vector<Block> blocks_;
    std::size_t used_ = 0;
};
