// The one store of entries: in file order, owning them. The main window's
// list box shows it through a model; the reader fills it and the
// selections narrow it.
#pragma once

#include "Bbs.h"

#include <algorithm>
#include <memory>
#include <vector>

class EntryList {
  public:
    int Count() const noexcept { return static_cast<int>(entries_.size()); }

    // Fails with "List index out of bounds" for an index that names no item.
    const TBBS& Entry(int index) const;

    // The text of an item is its entry's name.
    std::string_view Text(int index) const { return Entry(index).Name; }

    void Append(std::unique_ptr<TBBS> entry);
    void Delete(int index);
    void Clear() noexcept { entries_.clear(); }

    // Keeps, in their order, the entries for which keep is true and
    // releases the others, in one pass. Returns the count kept.
    template <class Predicate> int KeepIf(Predicate keep)
    {
        std::erase_if(entries_, [&](const std::unique_ptr<TBBS>& e) { return !keep(*e); });
        return Count();
    }

  private:
    std::vector<std::unique_ptr<TBBS>> entries_;
};
