#include "AreaCodeSet.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

std::uint64_t Load(const char* bytes) noexcept
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// The bytes of a word below count, the others zero.
std::uint64_t Below(std::uint64_t word, std::size_t count) noexcept
{
    return count >= 8 ? word : word & ((std::uint64_t { 1 } << (8 * count)) - 1);
}

// The place of the first "-" in the word's bytes, or 8. The lowest byte
// flagged is always a "-"; only bytes above one can be flagged falsely.
std::size_t FirstDash(std::uint64_t word) noexcept
{
    std::uint64_t x = word ^ (kOnes * '-');
    std::uint64_t found = (x - kOnes) & ~x & kHighBits;
    return found == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(found)) / 8;
}

} // namespace

AreaCodeSet::AreaCodeSet(std::string_view line)
{
    // Room for every text of the line, at most half the slots taken.
    std::size_t texts = line.size() * kLongestCode;
    slots_.resize(std::bit_ceil(std::max<std::size_t>(16, 2 * texts)));
    mask_ = slots_.size() - 1;
    for (std::size_t from = 0; from < line.size(); ++from)
        for (std::size_t length = 1; length <= std::min(kLongestCode, line.size() - from); ++length)
            Insert(KeyOf(line.data() + from, length));
}

AreaCodeSet::Key AreaCodeSet::KeyOf(const char* bytes, std::size_t length) noexcept
{
    char padded[16] = {};
    std::memcpy(padded, bytes, length);
    return { Load(padded), Load(padded + 8), length };
}

std::size_t AreaCodeSet::SlotOf(const Key& key) const noexcept
{
    std::uint64_t hash = (key.low * 0x9E3779B97F4A7C15 ^ key.high * 0xC2B2AE3D27D4EB4F) + key.length;
    return static_cast<std::size_t>(hash ^ hash >> 29) & mask_;
}

void AreaCodeSet::Insert(const Key& key) noexcept
{
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask_) {
        if (slots_[slot] == key)
            return;
        if (slots_[slot].length == 0) {
            slots_[slot] = key;
            return;
        }
    }
}

bool AreaCodeSet::HoldsAreaCodeOf(EntryView entry) const noexcept
{
    // Both words lie within the room every packed entry has from its start
    // on; the bytes past the phone number are masked off.
    std::string_view phone = entry.Phone();
    std::uint64_t low = Load(phone.data()), high = Load(phone.data() + 8);
    std::size_t dash = FirstDash(low);
    if (dash == 8)
        dash += FirstDash(high);
    if (dash == 0 || dash >= phone.size())
        return false;
    Key key { Below(low, dash), dash > 8 ? Below(high, dash - 8) : 0, dash };
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask_) {
        if (slots_[slot] == key)
            return true;
        if (slots_[slot].length == 0)
            return false;
    }
}
