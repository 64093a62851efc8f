#include "EntryList.h"

#include "errors/Errors.h"

EntryView EntryList::Checked(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= count_)
        throw EListError();
    return At(static_cast<std::size_t>(index));
}

void EntryList::Append(const TBBS& entry)
{
    if (count_ >= maxCount_)
        throw EInsertError();
    Reserve(count_ + 1);
    unsigned char* room = appender_.Room();
    Slot(count_) = appender_.Keep(PackEntry(entry, room));
    ++count_;
}

void EntryList::Reserve(std::size_t count)
{
    while (Room() < count)
        index_.push_back(std::make_unique_for_overwrite<const unsigned char*[]>(kIndexBlockSize));
}

void EntryList::Delete(int index)
{
    Checked(index);
    for (std::size_t i = static_cast<std::size_t>(index); i + 1 < count_; ++i)
        Slot(i) = Slot(i + 1);
    Truncate(count_ - 1);
}

int EntryList::KeepMarked(const std::vector<std::uint8_t>& marks) noexcept
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        if (!marks[i])
            continue;
        if (kept != i)
            Slot(kept) = Slot(i);
        ++kept;
    }
    Truncate(kept);
    return Count();
}

void EntryList::Clear() noexcept
{
    index_.clear();
    count_ = 0;
    storage_.Clear();
    appender_ = EntryStorage::Writer(storage_);
}

void EntryList::ClearKeepingBlocks() noexcept
{
    count_ = 0;
    storage_.Recycle();
    appender_ = EntryStorage::Writer(storage_);
}

void EntryList::ReleaseSpare() noexcept
{
    Truncate(count_);
    storage_.ReleaseSpare();
}

void EntryList::Truncate(std::size_t count) noexcept
{
    count_ = count;
    index_.resize((count + kIndexBlockSize - 1) / kIndexBlockSize);
}
