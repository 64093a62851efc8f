// Every text of up to 14 characters that stands in an area line, so that
// whether an entry's area code stands in the line takes one look-up, not a
// search of the line: what the base-area selection asks of every entry.
#pragma once

#include "entries/PackedEntry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class AreaCodeSet {
  public:
    // The longest area code: a phone number holds at most 15 characters,
    // and its code ends before a "-".
    static constexpr std::size_t kLongestCode = 14;

    explicit AreaCodeSet(std::string_view line);

    // True when the entry's area code (AreaCodeOf) is not empty and stands
    // in the line: TextPos(AreaCodeOf(entry), line) != 0.
    bool HoldsAreaCodeOf(EntryView entry) const noexcept;

  private:
    // A text of up to 16 bytes as two words, its bytes from the lowest,
    // zero past its end; with its length, as texts may hold zero bytes.
    struct Key {
        std::uint64_t low = 0, high = 0;
        std::size_t length = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    static Key KeyOf(const char* bytes, std::size_t length) noexcept;
    std::size_t SlotOf(const Key& key) const noexcept;
    void Insert(const Key& key) noexcept;

    // Open addressing in a power of two of slots, a length of 0 free.
    std::vector<Key> slots_;
    std::size_t mask_ = 0;
};
