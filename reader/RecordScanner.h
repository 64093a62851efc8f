// The records of a list file in order, as the reader takes them: outside a
// record comment lines and every line that is no record start are
// skipped; a record runs from its record start to its first blank line.
//
// A scanner can also take one chunk of the file, so that chunks can be
// read apart, each with the same rules: a chunk begins after a blank line,
// where a reading from the start of the file is always outside a record.
// It reads its last line as a reading of the whole file does, looking at
// the byte after a CR, so that a failing read there fails both alike.
#pragma once

#include "entries/Bbs.h"
#include "file/ListFile.h"

#include <cstdint>
#include <limits>

class RecordScanner {
  public:
    // Scans file from where it stands.
    explicit RecordScanner(ListFile& file) noexcept
        : file_(file)
    {
    }

    // The chunk whose bounds lie near from and to: it begins after the
    // first blank line that begins at or after from (at the start of the
    // file for from 0), and ends after the first one that begins at or
    // after to. False when it holds nothing: the data ends before it
    // begins, or no blank line begins between from and to, so that it
    // begins where it ends. Moves the file, whose census then counts from
    // the chunk's start.
    bool SeekChunk(std::uint64_t from, std::uint64_t to);

    // Reads the next record; false at the end of the data or of the chunk.
    bool Next();

    // The lines 1 to 5 of the record read last, missing ones empty; valid
    // until the next call.
    RecordView Record() const noexcept
    {
        const LineHold& lines = file_.Lines();
        return { lines.Padded(0), lines.Padded(1), lines.Padded(2), lines.Padded(3), lines.Padded(4) };
    }

    // After Next gave false: whether a Ctrl-Z ended the data.
    bool EndedByCtrlZ() const noexcept { return !stopped_ && file_.AtCtrlZ(); }

  private:
    void ReadLine(std::size_t slot);
    void ReadRecordRest();

    ListFile& file_;
    std::uint64_t stopFrom_ = std::numeric_limits<std::uint64_t>::max();
    bool stopped_ = false;
};
