// The lines a reader keeps while it reads on, as views into the list
// file's buffer. Before the file refills its buffer it copies them into
// the hold's own storage, so they stay valid.
#pragma once

#include "text/PaddedLine.h"
#include "text/ShortString.h"

#include <array>
#include <cstddef>
#include <string_view>

class LineHold {
  public:
    static constexpr std::size_t kSlots = 6;

    LineHold() noexcept
    {
        for (std::size_t slot = 0; slot < kSlots; ++slot)
            Clear(slot);
    }
    LineHold(const LineHold&) = delete;
    LineHold& operator=(const LineHold&) = delete;

    std::string_view operator[](std::size_t slot) const noexcept { return views_[slot]; }
    PaddedLine Padded(std::size_t slot) const noexcept { return views_[slot]; }
    // Empties the slot's view; its copy is left as it is, unread until
    // the next Pin or copy into it.
    void Clear(std::size_t slot) noexcept { views_[slot] = PaddedLine(); }

  private:
    friend class ListFile;
    // Copies every line that is a view into the buffer into its own slot.
    void Pin() noexcept;

    std::array<PaddedLine, kSlots> views_;
    std::array<String255, kSlots> copies_;
};
