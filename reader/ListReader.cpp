#include "ListReader.h"

#include "RecordScanner.h"
#include "errors/Contract.h"
#include "errors/Errors.h"
#include "threads/Parallel.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace {

constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();

} // namespace

// What one chunk gave: its entries, in runs of the writer that packed them,
// and how its reading ended.
struct ListReader::Chunk {
    std::vector<EntryStorage::Run> runs;
    std::size_t count = 0;
    bool endsData = false; // at a Ctrl-Z: what follows is no part of the data
    std::optional<std::uint64_t> begin; // none when it holds nothing
    std::exception_ptr failure;
    CodePageCensus census; // of the bytes the chunk read
    // Where no blank line begins between its bounds, or no line end: what
    // a scanner of an earlier chunk may pass, once known is set. Chunks
    // are taken in order, so a chunk's stretch is mostly found before the
    // scanner of an earlier one comes to it; where it is not, that
    // scanner reads the bytes itself.
    KnownStretch stretch;
    std::atomic<bool> known { false };
    std::atomic<bool> read { false }; // all of the above is written
};

// The stretches that chunks found to hold no blank line, for the scanners
// of the chunks before them.
class ListReader::Stretches : public KnownStretches {
  public:
    Stretches(const ListReader& reader, const std::vector<Chunk>& chunks) noexcept
        : reader_(reader)
        , chunks_(chunks)
    {
    }

    const KnownStretch* From(std::uint64_t offset) const noexcept override
    {
        // Asked at every line past a record's fifth: most lists have no
        // such stretch at all.
        if (!any_.load(std::memory_order_relaxed))
            return nullptr;
        // A stretch without a line end begins at its chunk's start; one
        // without a blank line at its chunk's first line start, which lies
        // in its chunk or, after a line longer than a chunk, in a later one
        // whose stretch begins at the same place.
        std::uint64_t chunk = offset / reader_.plan_.chunkBytes;
        if (chunk == 0 || chunk >= chunks_.size())
            return nullptr;
        const Chunk& found = chunks_[static_cast<std::size_t>(chunk)];
        if (!found.known.load(std::memory_order_acquire) || found.stretch.from != offset)
            return nullptr;
        return &found.stretch;
    }

    bool Any() const noexcept override { return any_.load(std::memory_order_relaxed); }

    // A chunk's stretch is known.
    void Found() noexcept { any_.store(true, std::memory_order_relaxed); }

  private:
    const ListReader& reader_;
    const std::vector<Chunk>& chunks_;
    std::atomic<bool> any_ { false };
};

// Puts the chunks' entries into the list's index in file order while the
// threads still read, so that the index is mostly filled, and its memory
// faulted, by the time the last chunk is read: a thread that has read a
// chunk puts those of the chunks read in order before it, unless another
// thread is at it. It stops where the list that KeepAsInOrder makes may
// end: before a chunk that would overfill the list or ran out of memory,
// after one that failed or ended the data, and where the index has no
// room to be had; what it has not put, PutEntries puts.
class ListReader::Placer {
  public:
    Placer(EntryFiller& filler, std::vector<Chunk>& chunks) noexcept
        : filler_(filler)
        , chunks_(chunks)
    {
    }

    // The chunk is read; safe from several threads at once.
    void Read(Chunk& chunk) noexcept
    {
        chunk.read.store(true, std::memory_order_release);
        if (lock_.try_lock()) {
            PutReady();
            lock_.unlock();
        }
    }

    // Once the threads have ended: the chunks put, from the first on, and
    // their entries.
    std::size_t Chunks() const noexcept { return placed_; }
    std::size_t Entries() const noexcept { return count_; }

  private:
    void PutReady() noexcept
    {
        while (
            !stopped_ && placed_ < chunks_.size() && chunks_[placed_].read.load(std::memory_order_acquire)) {
            Chunk& chunk = chunks_[placed_];
            if (count_ + chunk.count > filler_.MaxCount() || OutOfMemory(chunk)) {
                stopped_ = true;
                return;
            }
            try {
                filler_.Reserve(count_ + chunk.count);
            } catch (const std::bad_alloc&) {
                stopped_ = true;
                return;
            }
            Put(filler_, chunk, count_);
            count_ += chunk.count;
            ++placed_;
            stopped_ = chunk.failure || chunk.endsData;
        }
    }

    EntryFiller& filler_;
    std::vector<Chunk>& chunks_;
    std::mutex lock_;
    std::size_t placed_ = 0;
    std::size_t count_ = 0;
    bool stopped_ = false;
};

// Where the list that a reading gives ends: the entries of the first whole
// chunks, then those read on from there in order, count in all; and how
// one thread reading in order would have failed there.
struct ListReader::Cut {
    std::size_t count = 0;
    std::size_t whole = 0;
    bool full = false; // the list had no room for the record after the last
    std::exception_ptr failure;

    [[noreturn]] void Throw() const
    {
        if (full)
            throw EInsertError();
        std::rethrow_exception(failure);
    }
};

ListReader::ListReader(const HostFile& file, std::uint64_t size, ReadPlan plan)
    : file_(file)
    , size_(size)
    , plan_(plan)
    , chunks_(plan.InOrder()
              ? 1
              : static_cast<std::size_t>(std::max<std::uint64_t>(1, (size + plan.chunkBytes - 1) / plan.chunkBytes)))
    , threads_(std::clamp<std::size_t>(plan.threads, 1, std::min(kMaxThreads, chunks_)))
{
}

std::uint64_t ListReader::ChunkStart(std::size_t chunk) const noexcept
{
    return chunk * plan_.chunkBytes;
}

std::uint64_t ListReader::ChunkEnd(std::size_t chunk) const noexcept
{
    return chunk + 1 < chunks_ ? ChunkStart(chunk + 1) : kNoEnd;
}

// As many runs as the chunk's entries can fill blocks, whatever they hold:
// made room for before the chunk is read, the list of a chunk's runs never
// grows while a thread reads it, unless the file grows.
std::size_t ListReader::RunsAtMost(std::size_t chunk) const noexcept
{
    std::uint64_t end = std::min(ChunkEnd(chunk), std::max(size_, ChunkStart(chunk)));
    std::uint64_t records = (end - ChunkStart(chunk)) / kLeastRecordBytes + 2;
    constexpr std::uint64_t kEntryBytes = kMaxPackedEntry + sizeof(std::uint32_t);
    constexpr std::uint64_t kBlockHolds = (EntryStorage::kBlockBytes - kPackingRoom) / kEntryBytes;
    return static_cast<std::size_t>(records / kBlockHolds + 2);
}

void ListReader::ReadInto(EntryList& list)
{
    EntryFiller filler(list);
    std::vector<Chunk> chunks;
    std::vector<EntryStorage::Writer> writers;
    auto prepare = [&] {
        threadFiles_ = std::vector<std::optional<ListFile>>(threads_);
        threadFiles_.front().emplace(file_, size_, plan_.chunkBytes);
        chunks = std::vector<Chunk>(chunks_);
        // The room for the runs of the one chunk of a reading in order is
        // made before; that of the others by the threads, as they read.
        chunks.front().runs.reserve(RunsAtMost(0));
        writers.assign(threads_, filler.Writer());
    };
    try {
        prepare();
    } catch (const std::bad_alloc&) {
        // The memory of the list read before, kept for this reading to
        // write into, goes back first.
        filler.GiveBackEntries();
        prepare();
    }
    end_ = chunks_;
    Stretches stretches(*this, chunks);
    Placer placer(filler, chunks);
    // The threads that read the chunks put their entries in place too.
    ForEachPart(chunks_, threads_, [&](std::size_t chunk, std::size_t worker) noexcept {
        ReadChunk(chunk, chunks[chunk], threadFiles_[worker], writers[worker], stretches);
        placer.Read(chunks[chunk]);
    });

    Cut cut = KeepAsInOrder(filler, chunks, stretches);
    PutEntries(filler, chunks, cut, placer);
    filler.Publish(cut.count);
    if (cut.full || cut.failure)
        cut.Throw();
}

// Reads one chunk, unless one before it ended the data: finds where it
// begins, then its records; its entries, its census and how it ended go to
// chunk, and when it holds nothing for want of a blank line, the lines it
// read, for the scanners of the chunks before it. What changes for every record is
// kept here, apart from what other threads write: next to each other in
// memory, writers and chunks of threads that run at once would take each
// other's cache lines for every record.
void ListReader::ReadChunk(std::size_t index, Chunk& chunk, std::optional<ListFile>& threadFile,
    EntryStorage::Writer& threadWriter, Stretches& stretches) noexcept
{
    if (index > end_.load(std::memory_order_relaxed))
        return;
    EntryStorage::Writer writer = threadWriter;
    EntryStorage::Run run;
    try {
        if (!threadFile)
            threadFile.emplace(file_, size_, plan_.chunkBytes);
        chunk.runs.reserve(RunsAtMost(index));
        RecordScanner scanner(*threadFile, &stretches);
        chunk.begin = scanner.SeekChunk(ChunkStart(index), ChunkEnd(index));
        if (scanner.Known()) {
            chunk.stretch = *scanner.Known();
            chunk.known.store(true, std::memory_order_release);
            stretches.Found();
        }
        if (chunk.begin) {
            scanner.ForEachRecord([&](const RecordView& record) {
                unsigned char* room = writer.Room();
                if (!writer.InRun(run)) {
                    if (run.count != 0)
                        chunk.runs.push_back(run);
                    run = writer.StartRun();
                }
                writer.Keep(PackRecord(record, room));
                ++run.count;
                return true;
            });
        }
        chunk.endsData = chunk.begin && scanner.EndedByCtrlZ();
    } catch (...) {
        chunk.failure = std::current_exception();
    }
    threadWriter = writer;
    try {
        if (run.count != 0)
            chunk.runs.push_back(run);
    } catch (const std::bad_alloc&) {
        // Only where the file grew past the room made: the run's entries
        // go, and memory ran out before them.
        chunk.failure = std::current_exception();
    }
    for (const EntryStorage::Run& kept : chunk.runs)
        chunk.count += kept.count;
    if (chunk.failure || chunk.endsData) {
        std::size_t end = end_.load(std::memory_order_relaxed);
        while (index < end && !end_.compare_exchange_weak(end, index, std::memory_order_relaxed))
            ;
    }
    if (chunk.begin)
        chunk.census = threadFile->Census();
}

// What one thread reading in order would have kept, made from what the
// chunks gave, in one step: the whole chunks up to the first that failed
// or ended the data, as far as the list has room for their entries; and
// the census of the bytes that thread would have read. Where the list is
// full first, that thread's reading goes on in order from the chunk it
// fills up in. Where memory runs out first, for an entry or for the
// index, every entry's memory goes back and that thread's reading starts
// again: the threads' blocks, each partly filled, hold the room it would
// fill up, and hold it from the index. With one thread, memory ran out as
// it runs out in order.
ListReader::Cut ListReader::KeepAsInOrder(EntryFiller& filler, const std::vector<Chunk>& chunks,
    const Stretches& stretches)
{
    Cut cut;
    std::optional<std::size_t> goOnFrom;
    bool again = false;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Chunk& chunk = chunks[i];
        if (cut.count + chunk.count > filler.MaxCount()) {
            goOnFrom = i;
            break;
        }
        if (OutOfMemory(chunk) && threads_ > 1) {
            again = true;
            break;
        }
        ++cut.whole;
        cut.count += chunk.count;
        if (chunk.failure || chunk.endsData) {
            cut.failure = chunk.failure;
            break;
        }
    }
    try {
        filler.Reserve(cut.count);
    } catch (const std::bad_alloc&) {
        again = true;
    }
    if (again) {
        // All that the threads kept goes back, their buffers too, so that
        // the reading in order has the room they held.
        filler.GiveBackEntries();
        for (std::size_t worker = 1; worker < threadFiles_.size(); ++worker)
            threadFiles_[worker].reset();
        cut = Cut();
    }
    census_ = CodePageCensus();
    for (std::size_t chunk = 0; chunk < cut.whole; ++chunk)
        census_.Merge(chunks[chunk].census);
    if (again)
        GoOnInOrder(filler, 0, stretches, cut);
    else if (goOnFrom) {
        // A chunk with entries, so with a start.
        REVEVAD_EXPECTS(chunks[*goOnFrom].begin.has_value());
        GoOnInOrder(filler, *chunks[*goOnFrom].begin, stretches, cut);
    }
    return cut;
}

bool ListReader::OutOfMemory(const Chunk& chunk) noexcept
{
    try {
        if (chunk.failure)
            std::rethrow_exception(chunk.failure);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
    }
    return false;
}

// Reads on in order from begin, the start of a chunk, after the cut.count
// entries kept, for as long as the list and the memory have room.
void ListReader::GoOnInOrder(EntryFiller& filler, std::uint64_t begin, const Stretches& stretches, Cut& cut)
{
    REVEVAD_EXPECTS(cut.count <= filler.Room() && !cut.failure);
    ListFile& file = *threadFiles_.front();
    RecordScanner scanner(file, &stretches);
    scanner.StartChunk(begin, kNoEnd);
    EntryStorage::Writer writer = filler.Writer();
    try {
        while (scanner.Next()) {
            if (cut.count == filler.MaxCount()) {
                cut.full = true;
                break;
            }
            filler.Reserve(cut.count + 1);
            unsigned char* room = writer.Room();
            filler.Put(cut.count++, writer.Keep(PackRecord(scanner.Record(), room)));
        }
    } catch (...) {
        cut.failure = std::current_exception();
    }
    census_.Merge(file.Census());
}

// Puts the entries of the whole chunks of cut that placer has not put
// into the list's index: mostly none, so that waking the threads again
// would cost more.
void ListReader::PutEntries(
    EntryFiller& filler, const std::vector<Chunk>& chunks, const Cut& cut, const Placer& placer)
{
    std::size_t first = placer.Entries();
    for (std::size_t chunk = placer.Chunks(); chunk < cut.whole; ++chunk) {
        Put(filler, chunks[chunk], first);
        first += chunks[chunk].count;
    }
}

void ListReader::Put(EntryFiller& filler, const Chunk& chunk, std::size_t first) noexcept
{
    for (const EntryStorage::Run& run : chunk.runs)
        for (std::size_t i = 0; i < run.count; ++i)
            filler.Put(first++, run[i]);
}
