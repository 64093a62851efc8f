#include "EntryList.h"

#include "errors/Contract.h"
#include "errors/Errors.h"
#include "threads/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

EntryView EntryList::Checked(int index) const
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
    unsigned char* room = appender_.Room();
    Slot(count_) = appender_.Keep(PackEntry(entry, room));
    ++count_;
}

void EntryList::Reserve(std::size_t count)
{
    index_.Reserve((count + kIndexBlockSize - 1) / kIndexBlockSize);
}

void EntryList::Delete(int index)
{
    Checked(index);
    for (std::size_t i = static_cast<std::size_t>(index); i + 1 < count_; ++i)
        Slot(i) = Slot(i + 1);
    --count_;
}

// The parts are moved together in order as they are tested: the first one
// not yet moved follows the ones before it as soon as it is tested, while
// later ones are still tested, by whichever thread finds it ready. A part
// tested while another thread moves is moved by the next one ready, or at
// the end.
int EntryList::KeepInParts(PartKeeper keeper, const void* keep, std::size_t threads)
{
    // A few parts a thread, so that one held up leaves its last ones to the
    // others.
    threads = std::max<std::size_t>(threads, 1);
    const std::size_t parts = std::min(count_, threads == 1 ? 1 : 4 * threads);
    const std::size_t size = parts == 0 ? 0 : (count_ + parts - 1) / parts;
    auto start = [&](std::size_t part) { return std::min(count_, part * size); };
    std::vector<std::size_t> kept(parts);
    auto tested = std::make_unique<std::atomic<bool>[]>(parts);
    std::mutex moving;
    std::size_t moved = 0; // parts
    std::size_t at = 0; // where the next part moved goes
    auto moveReady = [&]() noexcept {
        for (; moved < parts && tested[moved].load(std::memory_order_acquire); ++moved) {
            MoveDown(at, start(moved), kept[moved]);
            at += kept[moved];
        }
    };
    ForEachPart(parts, threads, [&](std::size_t part, std::size_t) noexcept {
        kept[part] = keeper(*this, keep, start(part), start(part + 1));
        tested[part].store(true, std::memory_order_release);
        if (moving.try_lock()) {
            moveReady();
            moving.unlock();
        }
    });
    moveReady();
    count_ = at;
    return Count();
}

void EntryList::MoveDown(std::size_t to, std::size_t from, std::size_t count) noexcept
{
    // In stretches that lie within one block at both ends.
    while (count > 0) {
        std::size_t stretch = std::min(
            { count, kIndexBlockSize - to % kIndexBlockSize, kIndexBlockSize - from % kIndexBlockSize });
        if (to != from)
            std::memmove(&Slot(to), &Slot(from), stretch * sizeof(const unsigned char*));
        to += stretch;
        from += stretch;
        count -= stretch;
    }
}

void EntryList::Clear() noexcept
{
    index_.KeepFirst(0);
    count_ = 0;
    storage_.Clear();
    appender_ = EntryStorage::Writer(storage_);
}

void EntryList::DropEntryMemory() noexcept
{
    REVEVAD_EXPECTS(count_ == 0);
    index_.KeepFirst(0);
    storage_.Clear();
    appender_ = EntryStorage::Writer(storage_);
}

void EntryList::ClearKeepingBlocks() noexcept
{
    count_ = 0;
    storage_.Recycle();
    appender_ = EntryStorage::Writer(storage_);
}

void EntryList::ReleaseSpare() noexcept
{
    index_.KeepFirst((count_ + kIndexBlockSize - 1) / kIndexBlockSize);
    storage_.ReleaseSpare();
}
