/*
 * Splits a file into lines through one buffer that is refilled as reading goes on. Fill reads a
 * block and marks its line ends and Ctrl-Z bytes in a bitmap; ReadLine looks up the next mark and
 * hands out a view into the buffer, or gathers a copy when the line reaches the buffer's edge.
 * Before a refill the held views are pinned and the bytes consumed are counted, since both need
 * the old contents.
 */
#include "ListFile.h"

#include "errors/Errors.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kCtrlZ = ListFile::kCtrlZ;

// The break bits of the 64 bytes at p.
std::uint64_t BreakBits(const char* p) noexcept
{
#if defined(__SSE2__)
    std::uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCR)),
                                              _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kLF))),
            _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCtrlZ)));
        // The mask has one bit for each of 16 bytes, so block i belongs at bit 16 * i: a CR at
        // byte 18 is bit 2 of block 1 and ends up as bit 18.
        bits |= std::uint64_t { static_cast<std::uint16_t>(_mm_movemask_epi8(hits)) } << (16 * i);
    }
    return bits;
#else
    std::uint64_t bits = 0;
    for (int i = 0; i < 64; ++i)
        bits |= std::uint64_t { p[i] == kCR || p[i] == kLF || p[i] == kCtrlZ } << i;
    return bits;
#endif
}

} // namespace

void LineHold::Pin() noexcept
{
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        // A cleared or already pinned slot views its own copy, which must not be assigned from
        // itself.
        if (views_[slot].View().data() == copies_[slot].Data())
            continue;
        copies_[slot].Assign(views_[slot]);
        views_[slot] = copies_[slot];
    }
}

// Rounds the buffer up to the next multiple of 64 above size, at most kBufferSize: 0 gives 64, 100
// gives 128, 128 gives 192. Whole blocks of 64 let one word of breaks_ stand for each.
ListFile::ListFile(const HostFile& file, std::uint64_t size)
    : file_(&file)
    , bufferSize_(static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, (size + 64) / 64 * 64)))
{
    buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_ + kSlack);
    std::memset(buffer_.get() + bufferSize_, 0, kSlack);
    breaks_ = std::make_unique_for_overwrite<std::uint64_t[]>(bufferSize_ / 64);
}

void ListFile::Restart(std::uint64_t offset, std::uint64_t until) noexcept
{
    until_ = until;
    beyond_ = kFirstReadBeyond;
    for (std::size_t slot = 0; slot < LineHold::kSlots; ++slot)
        lines_.Clear(slot);
    next_ = end_ = counted_ = nullptr;
    filePos_ = offset;
    atEnd_ = false;
    census_ = CodePageCensus();
}

void ListFile::PassTo(std::uint64_t offset, const CodePageCensus& skipped) noexcept
{
    lines_.Pin();
    // Must come before the pointers are reset, as it counts the bytes between counted_ and next_;
    // skipped then carries on from next_.
    CountRead();
    census_.Merge(skipped);
    next_ = end_ = counted_ = nullptr;
    filePos_ = offset;
    atEnd_ = false;
}

const CodePageCensus& ListFile::Census() noexcept
{
    CountRead();
    return census_;
}

void ListFile::StartCensus() noexcept
{
    census_ = CodePageCensus();
    // Keeps bytes already consumed from this buffer, but not yet counted, out of the new census.
    counted_ = next_;
}

void ListFile::CountRead() noexcept
{
    if (counted_ != next_)
        census_.Add({ counted_, static_cast<std::size_t>(next_ - counted_) });
    counted_ = next_;
}

bool ListFile::Fill()
{
    if (atEnd_)
        return false;
    lines_.Pin();
    CountRead(); // before the buffer is overwritten
    std::size_t size = bufferSize_;
    // With a 65536 byte buffer and until_ at 70000, full reads from 0 ask for 65536, then 4464,
    // then 4096, 8192 and so on up to the buffer's size.
    if (filePos_ < until_) {
        size = static_cast<std::size_t>(std::min<std::uint64_t>(size, until_ - filePos_));
    } else {
        size = std::min(size, beyond_);
        beyond_ = std::min(2 * beyond_, bufferSize_);
    }
    long got = file_->ReadAt(buffer_.get(), size, filePos_);
    if (got < 0)
        throw EInOutError(kReadErrorCode);
    filePos_ += static_cast<std::uint64_t>(got);
    next_ = counted_ = buffer_.get();
    end_ = next_ + got;
    // Only a read of nothing marks the end; a short read is used as it is and the next Fill asks
    // again.
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    // 100 bytes read take 2 words. The second BreakBits call also scans 28 stale bytes, still
    // inside the buffer, and the mask below keeps just the low 36 bits.
    std::size_t words = (static_cast<std::size_t>(got) + 63) / 64;
    for (std::size_t w = 0; w < words; ++w)
        breaks_[w] = BreakBits(next_ + 64 * w);
    // The bytes of the last word that were not read are no breaks.
    if (std::size_t tail = static_cast<std::size_t>(got) % 64)
        breaks_[words - 1] &= (std::uint64_t { 1 } << tail) - 1;
    return true;
}

// The first break at or after from, or end_.
const char* ListFile::FindBreak(const char* from) const noexcept
{
    const char* base = buffer_.get();
    std::size_t at = static_cast<std::size_t>(from - base);
    std::size_t word = at / 64;
    // Drops the breaks before from: at offset 70 this is word 1 without its low 6 bits. from must
    // lie before end_, or the word may not be one that Fill has set.
    std::uint64_t bits = breaks_[word] & (~std::uint64_t { 0 } << (at % 64));
    std::size_t words = (static_cast<std::size_t>(end_ - base) + 63) / 64;
    while (bits == 0) {
        if (++word >= words)
            return end_;
        bits = breaks_[word];
    }
    return base + 64 * word + static_cast<std::size_t>(__builtin_ctzll(bits));
}

void ListFile::ReadLine(std::size_t slot)
{
    LineHold& hold = lines_;
    hold.Clear(slot);
    if (next_ == end_ && !Fill())
        return;
    const char* brk = FindBreak(next_);
    if (brk != end_ && brk + 1 != end_) {
        // The line and the byte after its end are in the buffer, so it can
        // be handed out as it stands: the common case.
        hold.views_[slot] = PaddedLine(
            next_, std::min<std::size_t>(static_cast<std::size_t>(brk - next_), kMaxShortString));
        next_ = brk;
    } else {
        // The line, or its line end, runs on into the next buffer.
        String255& line = hold.copies_[slot];
        // The view was set to this copy by the Clear above, so Pin, run by Fill, passes the slot
        // over and the parts gathered so far survive the refill.
        line.Clear();
        for (;;) {
            line.Append(std::string_view(next_, static_cast<std::size_t>(brk - next_)));
            next_ = brk;
            if (brk != end_ || !Fill())
                break;
            brk = FindBreak(next_);
        }
        // Taken again, as the earlier view dates from when the copy was empty.
        hold.views_[slot] = line;
        if (next_ == end_)
            return; // the end of the file
    }
    if (*next_ == kCtrlZ)
        return; // stays in front, so Eof() holds from now on
    // Steps over a CR or a lone LF. The LF of a CR LF pair may be the first byte of the next
    // buffer, hence the Fill; if that finds nothing, the CR ended the file.
    if (*next_++ == kCR) {
        if (next_ == end_ && !Fill())
            return;
        if (*next_ == kLF)
            ++next_;
    }
}
