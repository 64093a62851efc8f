#include "EntryList.h"

#include "errors/Errors.h"

#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Copies an entry into its slot without reading the slot into the cache:
// a list of a million entries is written once and is far larger than the
// cache, so ordinary stores would first fetch every line they fill.
template <class Slot> void StreamEntry(Slot& to, const TBBS& from) noexcept
{
#if defined(__SSE2__)
    static_assert(sizeof(TBBS) >= 16 && sizeof(Slot) == (sizeof(TBBS) + 15) / 16 * 16 && alignof(Slot) >= 16);
    constexpr std::size_t kWhole = sizeof(TBBS) / 16;
    constexpr int kRest = sizeof(TBBS) % 16;
    auto* out = reinterpret_cast<__m128i*>(to.bytes);
    const char* in = reinterpret_cast<const char*>(&from);
    for (std::size_t i = 0; i < kWhole; ++i)
        _mm_stream_si128(out + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * i)));
    if constexpr (kRest != 0) {
        // The last 16 bytes of the entry, moved down so that its tail
        // lands at the start of the slot's last 16 bytes.
        __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + sizeof(TBBS) - 16));
        _mm_stream_si128(out + kWhole, _mm_srli_si128(tail, 16 - kRest));
    }
#else
    std::memcpy(to.bytes, &from, sizeof(TBBS));
#endif
}

} // namespace

EntryList::Block EntryList::NewBlock()
{
    // The slots are trivial, so the storage holds them as it is.
    void* block = ::operator new (kBlockBytes, std::align_val_t { kBlockBytes });
#if defined(MADV_HUGEPAGE)
    ::madvise(block, kBlockBytes, MADV_HUGEPAGE); // a hint; without it the list is only slower
#endif
    return Block(static_cast<Slot*>(block));
}

void EntryList::BlockDelete::operator()(Slot* block) const noexcept
{
    ::operator delete (block, std::align_val_t { kBlockBytes });
}

const TBBS& EntryList::Entry(int index) const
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
    Put(count_, entry);
    ++count_;
}

void EntryList::Reserve(std::size_t count)
{
    while (Room() < count)
        blocks_.push_back(NewBlock());
}

void EntryList::Put(std::size_t index, const TBBS& entry) noexcept
{
    StreamEntry(blocks_[index / kBlockSize][index % kBlockSize], entry);
}

void EntryList::EndPuts() noexcept
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

void EntryList::Delete(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= count_)
        throw EListError();
    for (std::size_t i = static_cast<std::size_t>(index); i + 1 < count_; ++i)
        MutableAt(i) = At(i + 1);
    Truncate(count_ - 1);
}

int EntryList::KeepMarked(const std::vector<std::uint8_t>& marks) noexcept
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        if (!marks[i])
            continue;
        if (kept != i)
            Put(kept, At(i));
        ++kept;
    }
    EndPuts();
    Truncate(kept);
    return Count();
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
