// The list file as a sequence of lines: a line ends at CR, CR LF or a lone
// LF; Ctrl-Z ends the file; a line keeps its first 255 characters and the
// rest up to its end is skipped; after the end every line read is empty.
#pragma once

#include "HostFile.h"
#include "text/CodePage.h"
#include "text/PaddedLine.h"
#include "text/ShortString.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The lines a reader keeps while it reads on, as views into the file's
// buffer. Before the file refills its buffer it copies them into the
// hold's own storage, so they stay valid.
class LineHold {
  public:
    static constexpr std::size_t kSlots = 6;

    LineHold() noexcept
    {
        for (std::size_t slot = 0; slot < kSlots; ++slot)
            Clear(slot);
    }
    LineHold(const LineHold&) = delete;
    LineHold& operator=(const LineHold&) = delete;

    std::string_view operator[](std::size_t slot) const noexcept { return views_[slot]; }
    PaddedLine Padded(std::size_t slot) const noexcept { return views_[slot]; }
    void Clear(std::size_t slot) noexcept
    {
        copies_[slot].Clear();
        views_[slot] = copies_[slot];
    }

  private:
    friend class ListFile;
    void Pin() noexcept;

    std::array<PaddedLine, kSlots> views_;
    std::array<String255, kSlots> copies_;
};

#ifndef REVEVAD_LIST_BUFFER_SIZE
#define REVEVAD_LIST_BUFFER_SIZE (64 * 1024)
#endif

// Reads one file, or from one place of it on; several can read the same
// file at once, each with a buffer of its own, and on a cache line of its
// own, as it changes with every line.
class alignas(64) ListFile {
  public:
    // Reads file from its start; file must outlive this. Its buffer is no
    // larger than a file of size needs.
    explicit ListFile(const HostFile& file)
        : ListFile(file, file.Size())
    {
    }
    ListFile(const HostFile& file, std::uint64_t size);

    // Reads from offset on, as from the start of a file: the lines held are
    // emptied. Where the reading is known to end about until, reads stop
    // there and after it begin small and grow, so that a chunk read up to
    // the first blank line after its end reads little of the next one.
    void Restart(std::uint64_t offset, std::uint64_t until = UINT64_MAX) noexcept;
    // The same end for the reads from now on.
    void ExpectEnd(std::uint64_t until) noexcept
    {
        until_ = until;
        beyond_ = kFirstReadBeyond;
    }

    static constexpr char kCtrlZ = 26;

    // True at the end of the data or at a Ctrl-Z. Inline: it runs before
    // every line.
    bool Eof()
    {
        if (next_ == end_ && !Fill())
            return true;
        return *next_ == kCtrlZ;
    }

    // True at a Ctrl-Z, where the data ends.
    bool AtCtrlZ() const noexcept { return next_ != end_ && *next_ == kCtrlZ; }

    // Reads the next line into slot of the lines held; throws
    // EInOutError(100) on a read error.
    void ReadLine(std::size_t slot);

    // The lines held: each line read stays in its slot, valid, until the
    // next line read into that slot, a Restart, or the file's end.
    const LineHold& Lines() const noexcept { return lines_; }
    void ClearLine(std::size_t slot) noexcept { lines_.Clear(slot); }

    // Goes on at offset, a line start after where the file stands, as if
    // the bytes up to it had been read and counted in skipped, a census
    // from where the file stands; the lines held stay.
    void PassTo(std::uint64_t offset, const CodePageCensus& skipped) noexcept;

    // The offset in the file of the next byte to be read.
    std::uint64_t Offset() const noexcept { return filePos_ - static_cast<std::uint64_t>(end_ - next_); }

    // The census of every byte read since the start, the last Restart or
    // the last StartCensus: the lines read, their line ends and the
    // characters skipped after the 255th. The reading stops at a Ctrl-Z, so
    // it and what follows it are never counted.
    const CodePageCensus& Census() noexcept;
    void StartCensus() noexcept;

  private:
    bool Fill();
    void CountRead() noexcept;
    const char* FindBreak(const char* from) const noexcept;

    // The fuzz build makes it small, so that short inputs cross it often.
    static constexpr std::size_t kBufferSize = REVEVAD_LIST_BUFFER_SIZE;
    static_assert(kBufferSize % 64 == 0 && kBufferSize >= 64);
    // Zeroed bytes after the buffer, never read into, so that a line can be
    // copied into a String255 with fixed-size blocks.
    static constexpr std::size_t kSlack = kMaxShortString;
    const HostFile* file_;
    // No larger than a small file needs: a reading on many threads takes
    // one buffer each.
    std::size_t bufferSize_;
    std::unique_ptr<char[]> buffer_;
    // One bit for each byte of the buffer that is a CR, LF or Ctrl-Z, found
    // for the whole buffer in one pass when it is filled: finding the end
    // of each line is then a matter of bits, not of bytes.
    std::unique_ptr<std::uint64_t[]> breaks_;
    LineHold lines_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    // The offset of the byte after the buffer's last.
    std::uint64_t filePos_ = 0;
    std::uint64_t until_ = UINT64_MAX;
    // The size of the next read after until_.
    std::size_t beyond_ = kFirstReadBeyond;
    static constexpr std::size_t kFirstReadBeyond = 4096;
    bool atEnd_ = false;
    CodePageCensus census_;
    // The bytes of the buffer before it are in the census.
    const char* counted_ = nullptr;
};
