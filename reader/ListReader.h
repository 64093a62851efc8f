// Reads the records of an open list file into the entry list, on one
// thread or in chunks on several, with the same entries and the same
// failures either way.
//
// In chunks it reads twice: first each chunk counts its records, then,
// with room made for all of them, each parses its records into their
// places in the list and counts its bytes for the code page. A failure
// keeps what one thread reading from the start would have kept: the
// records before a read error, or before the record for which the list
// had no room; the census counts what that thread would have read.
#pragma once

#include "ReadPlan.h"
#include "entries/EntryList.h"
#include "file/HostFile.h"
#include "file/ListFile.h"

#include <cstdint>
#include <exception>
#include <vector>

class ListReader {
  public:
    // Takes the memory the reading needs; file must outlive this.
    ListReader(const HostFile& file, ReadPlan plan);

    // Reads the file's records into list, which is empty; throws as
    // ReadBbsList does, the records before the failure kept.
    void ReadInto(EntryList& list);

    // The census of the bytes read, as one thread reading in order would
    // have read them up to where the reading ended.
    const CodePageCensus& Census() noexcept;

  private:
    struct Tally;

    void ReadInOrder(EntryList& list);
    void ReadInChunks(EntryList& list);
    std::exception_ptr MakeRoom(EntryList& list, std::vector<Tally>& tallies);
    template <class Body>
    void EachChunk(std::vector<Tally>& tallies, std::exception_ptr Tally::*failure, Body body);

    const HostFile& file_;
    ReadPlan plan_;
    std::size_t chunks_;
    // One for each thread.
    std::vector<ListFile> windows_;
    CodePageCensus chunksCensus_;
};
