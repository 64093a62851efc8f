#include "EntryList.h"

#include "Errors.h"

#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Copies a slot without reading its destination into the cache: a list
// of a million entries is written once and far larger than the cache, so
// ordinary stores would first fetch every line they fill.
template <class Slot> void StreamSlot(Slot& to, const Slot& from) noexcept
{
#if defined(__SSE2__)
    static_assert(sizeof(Slot) % 16 == 0 && alignof(Slot) >= 16);
    auto* out = reinterpret_cast<__m128i*>(to.bytes);
    const auto* in = reinterpret_cast<const __m128i*>(from.bytes);
    for (std::size_t i = 0; i < sizeof(Slot) / 16; ++i)
        _mm_stream_si128(out + i, _mm_load_si128(in + i));
#else
    to = from;
#endif
}

} // namespace

const TBBS& EntryList::Entry(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= count_)
        throw EListError();
    return At(static_cast<std::size_t>(index));
}

void EntryList::Append(const TBBS& entry)
{
    if (count_ == blocks_.size() * kBlockSize) {
        blocks_.push_back(std::make_unique_for_overwrite<Slot[]>(kBlockSize));
    }
    Slot staged;
    std::memcpy(staged.bytes, &entry, sizeof(TBBS));
    std::memset(staged.bytes + sizeof(TBBS), 0, sizeof(Slot) - sizeof(TBBS));
    StreamSlot(blocks_[count_ / kBlockSize][count_ % kBlockSize], staged);
    ++count_;
}

void EntryList::Delete(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= count_)
        throw EListError();
    for (std::size_t i = static_cast<std::size_t>(index); i + 1 < count_; ++i)
        At(i) = At(i + 1);
    Truncate(count_ - 1);
}

void EntryList::Clear() noexcept
{
    blocks_.clear();
    count_ = 0;
}

void EntryList::Truncate(std::size_t count) noexcept
{
    count_ = count;
    blocks_.resize((count + kBlockSize - 1) / kBlockSize);
}
