#include "ListReader.h"

#include "RecordScanner.h"
#include "errors/Errors.h"
#include "threads/Parallel.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();

} // namespace

// What the two passes made of one chunk.
struct ListReader::Tally {
    std::size_t counted = 0;
    bool endsData = false; // at a Ctrl-Z: what follows is no part of the data
    std::exception_ptr countFailure;
    std::size_t first = 0; // the index of its first record in the list
    std::size_t wanted = 0; // the records to store: those the list has room for
    std::size_t stored = 0;
    std::exception_ptr storeFailure;
    CodePageCensus census; // of the bytes the second pass read
};

ListReader::ListReader(const HostFile& file, ReadPlan plan)
    : file_(file)
    , plan_(plan)
    , chunks_(plan.chunkBytes == 0 ? 1
                                   : static_cast<std::size_t>(std::max<std::uint64_t>(
                                       1, (file.Size() + plan.chunkBytes - 1) / plan.chunkBytes)))
{
    std::size_t threads = std::clamp<std::size_t>(plan.threads, 1, std::min(kMaxThreads, chunks_));
    windows_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i)
        windows_.emplace_back(file_);
}

const CodePageCensus& ListReader::Census() noexcept
{
    return plan_.chunkBytes == 0 ? windows_.front().Census() : chunksCensus_;
}

void ListReader::ReadInto(EntryList& list)
{
    if (plan_.chunkBytes == 0)
        ReadInOrder(list);
    else
        ReadInChunks(list);
}

void ListReader::ReadInOrder(EntryList& list)
{
    RecordScanner scanner(windows_.front());
    TBBS entry;
    while (scanner.Next()) {
        ParseBbsRecord(scanner.Record(), entry);
        list.Append(entry);
    }
}

void ListReader::ReadInChunks(EntryList& list)
{
    std::vector<Tally> tallies(chunks_);
    for (ListFile& window : windows_)
        window.TakeCensus(false);
    EachChunk(tallies, &Tally::countFailure, [](Tally& tally, RecordScanner& scanner) {
        while (scanner.Next())
            ++tally.counted;
        tally.endsData = scanner.EndedByCtrlZ();
    });
    std::exception_ptr failure = MakeRoom(list, tallies);
    for (ListFile& window : windows_)
        window.TakeCensus(true);
    // Each chunk reads on after its last record stored, as one thread
    // would: to the chunk's end, to a failure, or through the record the
    // list had no room for.
    EachChunk(tallies, &Tally::storeFailure, [&list](Tally& tally, RecordScanner& scanner) {
        TBBS entry;
        while (scanner.Next() && tally.stored < tally.wanted) {
            ParseBbsRecord(scanner.Record(), entry);
            list.Put(tally.first + tally.stored++, entry);
        }
    });

    // A chunk that now gave fewer records than it counted (the file
    // changed, or a read failed only now) ends the list there.
    std::size_t count = 0;
    for (const Tally& tally : tallies) {
        count += tally.stored;
        chunksCensus_.Merge(tally.census);
        if (tally.stored < tally.wanted) {
            failure = tally.storeFailure;
            break;
        }
    }
    list.SetCount(count);
    if (failure)
        std::rethrow_exception(failure);
}

// Makes room in list for the records that one thread would read, in file
// order up to the first failure or the end of the data, and places each
// chunk's records. Drops the chunks after the last one needed. Returns the
// failure one thread would meet first: at the first record the list has
// no room for, else the first chunk's that failed.
std::exception_ptr ListReader::MakeRoom(EntryList& list, std::vector<Tally>& tallies)
{
    std::size_t total = 0;
    std::exception_ptr failure;
    for (std::size_t chunk = 0; chunk < tallies.size(); ++chunk) {
        Tally& tally = tallies[chunk];
        tally.first = total;
        total += tally.counted;
        if (tally.countFailure || tally.endsData) {
            failure = tally.countFailure;
            tallies.resize(chunk + 1);
            break;
        }
    }
    std::size_t room = std::min(total, list.MaxCount());
    try {
        list.Reserve(room);
        if (room < total)
            failure = std::make_exception_ptr(EInsertError());
    } catch (const std::bad_alloc&) {
        failure = std::current_exception();
        room = std::min(room, list.Room());
    }
    for (std::size_t chunk = 0; chunk < tallies.size(); ++chunk) {
        Tally& tally = tallies[chunk];
        tally.wanted = std::min(tally.counted, room - std::min(room, tally.first));
        if (tally.wanted < tally.counted) {
            tallies.resize(chunk + 1); // one thread would have read no further
            break;
        }
    }
    return failure;
}

// Runs body(tally, scanner) for each chunk that begins before the data
// ends, on the threads there are, with a scanner that stands at the
// chunk's start and stops at its end; a failure goes to the chunk's
// tally.*failure, the census of what was read to its census.
template <class Body>
void ListReader::EachChunk(std::vector<Tally>& tallies, std::exception_ptr Tally::*failure, Body body)
{
    ForEachPart(tallies.size(), windows_.size(), [&](std::size_t chunk, std::size_t worker) noexcept {
        Tally& tally = tallies[chunk];
        ListFile& window = windows_[worker];
        bool begun = false;
        try {
            RecordScanner scanner(window);
            std::uint64_t from = chunk * plan_.chunkBytes;
            std::uint64_t to = chunk + 1 < chunks_ ? from + plan_.chunkBytes : kNoEnd;
            begun = scanner.SeekChunk(from, to);
            if (begun)
                body(tally, scanner);
        } catch (...) {
            tally.*failure = std::current_exception();
        }
        EntryList::EndPuts(); // what this thread stored, for the others to see
        if (begun)
            tally.census = window.Census();
    });
}
