#include "EntryList.h"

#include "Errors.h"

const TBBS& EntryList::Entry(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError();
    return *entries_[static_cast<std::size_t>(index)];
}

void EntryList::Append(std::unique_ptr<TBBS> entry)
{
    entries_.push_back(std::move(entry));
}

void EntryList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError();
    entries_.erase(entries_.begin() + index);
}
