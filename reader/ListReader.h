// Reads the records of an open list file into the entry list in one pass,
// with the same entries and the same failures whatever the plan.
//
// The file is cut into chunks that the threads take one by one from a
// shared counter; each finds where it begins, after a blank line, then
// packs its records into the list's storage as it reads them and counts
// its bytes for the code page. The chunks' entries are put into the
// list in file order as soon as the chunks before them are read. In
// order, the whole file is one chunk, read on the caller's thread. A
// failure keeps what one thread reading from the start would have kept:
// the records before a read error, or before the record for which the
// list had no room; the census counts what that thread would have read.
#pragma once

#include "ReadPlan.h"
#include "entries/EntryFiller.h"
#include "entries/EntryList.h"
#include "file/HostFile.h"
#include "file/ListFile.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

class ListReader {
  public:
    // Reads file, of size bytes as far as is known, by plan; file must
    // outlive this.
    ListReader(const HostFile& file, std::uint64_t size, ReadPlan plan);

    // Reads the file's records into list, which is empty; throws as
    // ReadBbsList does, the records before the failure kept. Where the
    // memory a reading needs before it starts cannot be had, the memory
    // the list kept of its entries before goes back first.
    void ReadInto(EntryList& list);

    // The census of the bytes read, as one thread reading in order would
    // have read them up to where the reading ended.
    const CodePageCensus& Census() const noexcept { return census_; }

  private:
    struct Chunk;
    struct Cut;
    class Stretches;
    class Placer;

    std::uint64_t ChunkStart(std::size_t chunk) const noexcept;
    std::uint64_t ChunkEnd(std::size_t chunk) const noexcept;
    std::size_t RunsAtMost(std::size_t chunk) const noexcept;
    void ReadChunk(std::size_t index, Chunk& chunk, std::optional<ListFile>& threadFile,
        EntryStorage::Writer& writer, Stretches& stretches) noexcept;
    Cut KeepAsInOrder(EntryFiller& filler, const std::vector<Chunk>& chunks, const Stretches& stretches);
    static bool OutOfMemory(const Chunk& chunk) noexcept;
    void GoOnInOrder(EntryFiller& filler, std::uint64_t begin, const Stretches& stretches, Cut& cut);
    static void PutEntries(
        EntryFiller& filler, const std::vector<Chunk>& chunks, const Cut& cut, const Placer& placer);
    static void Put(EntryFiller& filler, const Chunk& chunk, std::size_t first) noexcept;

    const HostFile& file_;
    std::uint64_t size_;
    ReadPlan plan_;
    std::size_t chunks_;
    std::size_t threads_;
    // One for each thread, each with a buffer of its own, made by the
    // thread as it takes its first chunk, so that the threads make theirs
    // at once; the caller's before, for reading on in order. Made in
    // place, as a ListFile holds views of its buffer.
    std::vector<std::optional<ListFile>> threadFiles_;
    // The first chunk known to end the data: those after it need no reading.
    std::atomic<std::size_t> end_ { 0 };
    CodePageCensus census_;
};
