/*
 * Points each held line at its own copy, leaving alone those already there.
 */
#include "LineHold.h"

void LineHold::Pin() noexcept
{
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (views_[slot].View().data() == copies_[slot].Data())
            continue;
        copies_[slot].Assign(views_[slot]);
        views_[slot] = copies_[slot];
    }
}
