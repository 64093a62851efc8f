#include "AreaCodeSet.h"

#include "text/WordBytes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The place of the first "-" in the word's bytes, or 8.
std::size_t FirstDash(std::uint64_t word) noexcept
{
    std::uint64_t dashes = ZeroBytes(word ^ EachByte('-'));
    return dashes == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(dashes)) / 8;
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
    return { LoadWord(padded), LoadWord(padded + 8), length };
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
    std::uint64_t low = LoadWord(phone.data()), high = LoadWord(phone.data() + 8);
    std::size_t dash = FirstDash(low);
    if (dash == 8)
        dash += FirstDash(high);
    if (dash == 0 || dash >= phone.size())
        return false;
    Key key { low & BytesBelow(dash), dash > 8 ? high & BytesBelow(dash - 8) : 0, dash };
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask_) {
        if (slots_[slot] == key)
            return true;
        if (slots_[slot].length == 0)
            return false;
    }
}
