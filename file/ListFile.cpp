/*
 * Hands out the lines of a file from a buffer, with next_ as the one reading position that every
 * method moves. Lines that lie whole in the buffer are given as views; one that crosses a refill
 * is gathered in its slot's copy. Before the buffer's bytes are given up, Fill and PassTo pin the
 * held lines and then bring the tally up to next_, an order that new code emptying the buffer must
 * keep too.
 */
#include "ListFile.h"

#include "errors/Contract.h"

#include <algorithm>

namespace {

constexpr char kCR = BreakBuffer::kCR;
constexpr char kLF = BreakBuffer::kLF;

// Rounds up to the next multiple of 64 above size, so there is room to spare unless most caps it:
// 0 gives 64, 64 gives 128, 100 gives 128.
std::size_t BufferFor(std::uint64_t size, std::size_t most) noexcept
{
    return static_cast<std::size_t>(std::min<std::uint64_t>(most, (size + 64) / 64 * 64));
}

} // namespace

// sizes_ and next_ are set from buffer_, so it must stay declared before them.
ListFile::ListFile(const HostFile& file, std::uint64_t size, std::uint64_t grid)
    : file_(&file)
    , buffer_(BufferFor(size, kBufferSize))
    , sizes_(buffer_.Capacity(), grid)
    , next_(buffer_.Begin())
{
}

void ListFile::Restart(std::uint64_t offset, std::uint64_t until) noexcept
{
    sizes_.ExpectEnd(until);
    for (std::size_t slot = 0; slot < LineHold::kSlots; ++slot)
        lines_.Clear(slot);
    buffer_.EmptyAt(offset);
    next_ = buffer_.Begin();
    tally_.StartAt(offset);
}

void ListFile::PassTo(std::uint64_t offset, const CodePageCensus& skipped) noexcept
{
    lines_.Pin();
    tally_.CountTo(buffer_, next_);
    tally_.Skip(offset, skipped);
    buffer_.EmptyAt(offset);
    next_ = buffer_.Begin();
}

const CodePageCensus& ListFile::Census() noexcept
{
    // Bytes are counted in bulk, so those passed since the last count are still to be added.
    tally_.CountTo(buffer_, next_);
    return tally_.Census();
}

bool ListFile::Fill()
{
    REVEVAD_EXPECTS(next_ == buffer_.End());
    lines_.Pin();
    tally_.CountTo(buffer_, next_);
    // Asked before next_ goes back to the start, while Offset() is still the place after the
    // buffer's last byte.
    std::size_t size = sizes_.Next(Offset());
    next_ = buffer_.Begin();
    return buffer_.LoadNext(*file_, size);
}

ListFile::Taking::Taking(
    const BreakBuffer& buffer, const char* next, const char* limit, PaddedLine* views) noexcept
    : begin_(buffer.Begin())
    , offset_(buffer.OffsetOf(begin_))
    , last_(buffer.End() - 1)
    , wordEnds_(buffer.Ends())
    , words_(buffer.Words())
    , next_(next)
    , limit_(limit)
    , views_(views)
{
    auto at = static_cast<std::size_t>(next - begin_);
    word_ = at / 64;
    wordBegin_ = begin_ + 64 * word_;
    // Drops the line ends before next: 70 bytes in, word_ is 1 and its lowest 6 bits are cleared.
    // At the very end of the buffer there may be no such word to load.
    ends_ = word_ < words_ ? wordEnds_[word_] & (~std::uint64_t { 0 } << (at % 64)) : 0;
}

ListFile::Taking ListFile::StartTaking(std::uint64_t until) noexcept
{
    std::uint64_t offset = Offset();
    auto held = static_cast<std::uint64_t>(buffer_.End() - next_);
    // The first case keeps until - offset from wrapping below zero, and nothing is taken.
    // Otherwise, at offset 1000 with until 1010 and 500 bytes held, the limit lies 10 bytes on.
    const char* limit = until <= offset ? next_ : next_ + std::min(held, until - offset);
    return Taking(buffer_, next_, limit, lines_.views_.data());
}

bool ListFile::ReadLine(std::size_t slot, std::uint64_t limit)
{
    LineHold& hold = lines_;
    hold.Clear(slot);
    if (next_ == buffer_.End() && !Fill())
        return true;
    const char* brk = buffer_.FindEnd(next_);
    // With the byte after the end at hand, PassLineEnd can look for the LF of a CR LF without a
    // refill.
    if (brk != buffer_.End() && brk + 1 != buffer_.End()) {
        // The line and the byte after its end are in the buffer, so it can
        // be handed out as it stands: the common case.
        hold.views_[slot] = PaddedLine(
            next_, std::min<std::size_t>(static_cast<std::size_t>(brk - next_), kMaxShortString));
        next_ = brk;
    } else {
        // The line, or its line end, runs on into the next buffer.
        String255& line = hold.copies_[slot];
        line.Clear();
        hold.views_[slot] = line; // so that a refill keeps what it holds
        for (;;) {
            line.Append(std::string_view(next_, static_cast<std::size_t>(brk - next_)));
            next_ = brk;
            if (brk != buffer_.End())
                break;
            // What a line holds past its first 255 characters is skipped.
            if (line.Length() == kMaxShortString) {
                if (Offset() >= limit) {
                    hold.views_[slot] = line;
                    return false;
                }
                PassLinelessStretches();
            }
            if (!Fill())
                break;
            brk = buffer_.FindEnd(next_);
        }
        // Taken anew, as the copy has grown since the view was last set.
        hold.views_[slot] = line;
        if (next_ == buffer_.End())
            return true; // the end of the file
    }
    PassLineEnd();
    return true;
}

bool ListFile::PassLineEndingBefore(std::uint64_t limit)
{
    for (;;) {
        // The limit is looked at only once the buffer is used up, so a line end already loaded is
        // passed even beyond it.
        if (next_ == buffer_.End() && (Offset() >= limit || !Fill()))
            return false;
        next_ = buffer_.FindEnd(next_);
        if (next_ != buffer_.End())
            break;
    }
    PassLineEnd();
    return true;
}

void ListFile::PassLinelessStretches() noexcept
{
    if (stretches_ == nullptr)
        return;
    // Loops because another known stretch may begin where the last one ended.
    for (;;) {
        // Such a stretch's census counts the byte before it, which must be
        // no high byte, whose judgement would look across the join.
        tally_.CountTo(buffer_, next_);
        if (tally_.Census().Waiting())
            return;
        const KnownStretch* stretch = stretches_->From(Offset());
        if (stretch == nullptr)
            return;
        PassTo(stretch->to, stretch->census);
    }
}

void ListFile::PassLineEnd()
{
    if (*next_ == kCtrlZ)
        return;
    if (*next_++ == kCR) {
        // A CR as the buffer's last byte needs the next load to show whether an LF follows; left
        // there, that LF would count as an empty line.
        if (next_ == buffer_.End() && !Fill())
            return;
        if (*next_ == kLF)
            ++next_;
    }
}
