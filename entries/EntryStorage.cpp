/*
 * Hands writers their blocks under one lock, spare ones before newly mapped ones, so that threads
 * packing at once meet here only when a block is full.
 */
#include "EntryStorage.h"

#include "HugeBlock.h"
#include "PackedEntry.h"

void EntryStorage::Writer::NextBlock()
{
    block_ = at_ = storage_->TakeBlock();
    // One past the block's last place: Keep steps down before it stores.
    places_ = reinterpret_cast<std::uint32_t*>(block_ + kBlockBytes);
}

void EntryStorage::BlockDelete::operator()(unsigned char* block) const noexcept
{
    UnmapHugeBlock(block);
}

unsigned char* EntryStorage::TakeBlock()
{
    std::lock_guard hold(lock_);
    if (used_ == blocks_.size()) {
        // Room for it first, so that a failure leaves no block unowned.
        blocks_.reserve(blocks_.size() + 1);
        blocks_.emplace_back(static_cast<unsigned char*>(MapHugeBlock()));
    }
    return blocks_[used_++].get();
}

void EntryStorage::Recycle() noexcept
{
    std::lock_guard hold(lock_);
    used_ = 0;
}

void EntryStorage::ReleaseSpare() noexcept
{
    std::lock_guard hold(lock_);
    // Only shrinks, since used_ never exceeds the size.
    blocks_.resize(used_);
}

void EntryStorage::Clear() noexcept
{
    std::lock_guard hold(lock_);
    blocks_.clear();
    used_ = 0;
}
