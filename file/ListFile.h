// The list file as a sequence of lines: a line ends at CR, CR LF or a lone
// LF; Ctrl-Z ends the file; a line keeps its first 255 characters and the
// rest up to its end is skipped; after the end every line read is empty.
#pragma once

#include "BreakBuffer.h"
#include "CensusTally.h"
#include "HostFile.h"
#include "KnownStretch.h"
#include "LineHold.h"
#include "ReadSizes.h"
#include "text/CodePage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#ifndef REVEVAD_LIST_BUFFER_SIZE
#define REVEVAD_LIST_BUFFER_SIZE (64 * 1024)
#endif

// Reads one file, or from one place of it on, through a buffer of its own
// (BreakBuffer), loaded in reads as large as ReadSizes says, counting the
// bytes it passes for the code page (CensusTally) and keeping the lines it
// read (LineHold). Several can read the same file at once, each on a cache
// line of its own, as it changes with every line.
class alignas(64) ListFile {
  public:
    // Reads file from its start; file must outlive this. Its buffer is no
    // larger than a file of size needs; its reads end at each multiple of
    // grid (unless 0), where others' chunks of the file begin.
    explicit ListFile(const HostFile& file)
        : ListFile(file, file.Size(), 0)
    {
    }
    ListFile(const HostFile& file, std::uint64_t size, std::uint64_t grid);

    // Past the 255 characters a line keeps, the rest of it is passed where
    // stretches knows of no line end, from now on.
    void Consult(const KnownStretches* stretches) noexcept { stretches_ = stretches; }

    // Reads from offset on, as from the start of a file: the lines held are
    // emptied. Where the reading is known to end about until, reads stop
    // there and after it begin small and grow, so that a chunk read up to
    // the first blank line after its end reads little of the next one.
    void Restart(
        std::uint64_t offset, std::uint64_t until = std::numeric_limits<std::uint64_t>::max()) noexcept;
    // The same end for the reads from now on.
    void ExpectEnd(std::uint64_t until) noexcept { sizes_.ExpectEnd(until); }

    static constexpr char kCtrlZ = BreakBuffer::kCtrlZ;

    // True at the end of the data or at a Ctrl-Z. Inline: it runs before
    // every line.
    bool Eof()
    {
        if (next_ == buffer_.End() && !Fill())
            return true;
        return *next_ == kCtrlZ;
    }

    // True at a Ctrl-Z, where the data ends.
    bool AtCtrlZ() const noexcept { return next_ != buffer_.End() && *next_ == kCtrlZ; }

    // Reads the next line into slot of the lines held; throws
    // EInOutError(100) on a read error. Where limit is given, a line that
    // runs on past it is read only so far: as soon as the slot holds the
    // 255 characters the line keeps and the file stands at or past limit,
    // it gives false, standing inside the line.
    bool ReadLine(std::size_t slot, std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());

    // Passes the rest of the line, as ReadLine does, keeping nothing of
    // it; unless its end is not found before limit: then false, and the
    // file stands near limit, inside the line. Throws as ReadLine does.
    bool PassLineEndingBefore(std::uint64_t limit);

    // Takes the lines that follow one by one as ReadLine would read them,
    // where that is quick: the line, its end and the byte after it lie in
    // the buffer, the end is a CR or LF, and the line begins before an
    // offset given. A loop that reads many lines takes them through one,
    // which keeps its place in registers, and then goes on with the file
    // where it stopped.
    class Taking {
      public:
        // Takes the next line into slot of the lines held, and gives it as
        // line; false, taking nothing, where it is not quick.
        bool Take(std::size_t slot, PaddedLine& line) noexcept
        {
            if (next_ >= limit_)
                return false;
            // The end most often lies in this word or the next: which one
            // follows no pattern, so it is chosen without a branch.
            std::uint64_t following = wordEnds_[word_ + 1];
            bool here = ends_ != 0;
            std::uint64_t ends = here ? ends_ : following;
            word_ += here ? 0 : 1;
            wordBegin_ += here ? 0 : 64;
            while (ends == 0) {
                if (++word_ >= words_)
                    return false;
                ends = wordEnds_[word_];
                wordBegin_ += 64;
            }
            ends_ = ends;
            const char* end = wordBegin_ + std::countr_zero(ends_);
            if (end >= last_ || *end == kCtrlZ)
                return false;
            views_[slot] = PaddedLine(
                next_, std::min<std::size_t>(static_cast<std::size_t>(end - next_), kMaxShortString));
            line = views_[slot];
            ends_ &= ends_ - 1;
            next_ = end + 1 + (*end == BreakBuffer::kCR && end[1] == BreakBuffer::kLF ? 1 : 0);
            return true;
        }

        // The offset in the file of the next line.
        std::uint64_t Offset() const noexcept { return offset_ + static_cast<std::uint64_t>(next_ - begin_); }

      private:
        friend class ListFile;
        Taking(const BreakBuffer& buffer, const char* next, const char* limit, PaddedLine* views) noexcept;

        // The buffer's, held here: a line stored could be taken to change
        // them, and they would be read again for every line.
        const char* begin_;
        std::uint64_t offset_; // of begin_
        const char* last_; // the buffer's last byte, after which no line is taken
        const std::uint64_t* wordEnds_;
        std::size_t words_;
        const char* next_;
        const char* limit_; // no line that begins here or after is taken
        PaddedLine* views_;
        std::size_t word_; // of the buffer's line ends
        const char* wordBegin_; // the byte of word_'s first bit
        std::uint64_t ends_; // those of word_ not yet passed
    };

    // Taking from where the file stands, the lines that begin before
    // offset until.
    Taking StartTaking(std::uint64_t until) noexcept;
    // Goes on from where taking stopped.
    void StopTaking(const Taking& taking) noexcept { next_ = taking.next_; }

    // The lines held: each line read stays in its slot, valid, until the
    // next line read into that slot, a Restart, or the file's end.
    const LineHold& Lines() const noexcept { return lines_; }
    void ClearLine(std::size_t slot) noexcept { lines_.Clear(slot); }

    // Goes on at offset, a line start after where the file stands, as if
    // the bytes up to it had been read and counted in skipped, a census
    // from where the file stands; the lines held stay.
    void PassTo(std::uint64_t offset, const CodePageCensus& skipped) noexcept;

    // The offset in the file of the next byte to be read.
    std::uint64_t Offset() const noexcept { return buffer_.OffsetOf(next_); }

    // The census of every byte read since the start, the last Restart or
    // the last StartCensus: the lines read, their line ends and the
    // characters skipped after the 255th. The reading stops at a Ctrl-Z, so
    // it and what follows it are never counted.
    const CodePageCensus& Census() noexcept;
    void StartCensus() noexcept { tally_.StartAt(Offset()); }

  private:
    // Loads the bytes after the buffer's, once every byte of it is read.
    bool Fill();
    // Passes the line end the file stands at: CR LF whole; a Ctrl-Z stays
    // in front, so that Eof() holds from now on.
    void PassLineEnd();
    // Inside a line, at the end of the buffer: passes the stretches
    // without a line end that begin where it stands.
    void PassLinelessStretches() noexcept;

    // The fuzz build makes it small, so that short inputs cross it often.
    static constexpr std::size_t kBufferSize = REVEVAD_LIST_BUFFER_SIZE;
    static_assert(kBufferSize % 64 == 0 && kBufferSize >= 64);

    const HostFile* file_;
    // No larger than a small file needs: a reading on many threads takes
    // one buffer each.
    BreakBuffer buffer_;
    ReadSizes sizes_;
    // The next byte to be read, in the buffer or at its end.
    const char* next_;

    LineHold lines_;
    CensusTally tally_;
    const KnownStretches* stretches_ = nullptr;
};
