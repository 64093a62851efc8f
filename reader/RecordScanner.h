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
#include "file/KnownStretch.h"
#include "file/ListFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

// The fewest bytes from one record start to the next: a first line of 32
// characters, its line end and an empty line's.
inline constexpr std::uint64_t kLeastRecordBytes = 34;

class RecordScanner {
  public:
    // Scans file from where it stands, passing the stretches it learns of
    // from stretches, if given: past a record's fifth line, where only a
    // blank line counts, lines known to hold none; past a line's 255th
    // character, bytes known to hold no line end.
    explicit RecordScanner(ListFile& file, const KnownStretches* stretches = nullptr) noexcept
        : file_(file)
        , stretches_(stretches)
    {
        file_.Consult(stretches);
    }

    // Where the chunk whose bounds lie near from and to begins: after the
    // first blank line that begins at or after from (at the start of the
    // file for from 0); the chunk ends after the first one that begins at
    // or after to. The scanner then stands there, ready to read it, the
    // file's census counting from there. None when the chunk holds
    // nothing: the data ends before it begins, or no blank line begins
    // between from and to, so that it begins where it ends; then Known()
    // tells what it found.
    std::optional<std::uint64_t> SeekChunk(std::uint64_t from, std::uint64_t to);

    // After SeekChunk gave none for no blank line between from and to: the
    // lines it read from the first line start at or after from up to the
    // first at or after to; or, where no line end comes from the byte
    // before from up to to, those bytes, when the file's reads end at to.
    const std::optional<KnownStretch>& Known() const noexcept { return known_; }

    // Stands at begin, where SeekChunk found a chunk to begin, to read the
    // chunk again up to its end near to.
    void StartChunk(std::uint64_t begin, std::uint64_t to) noexcept;

    // Reads the records that follow, handing the lines of each to
    // take(RecordView), as Record() would give them, while it gives true;
    // ends at the end of the data or of the chunk. The record taken last
    // stays Record() until the scanner reads on.
    // Inline, so that take runs in the loop without a call through a
    // pointer.
    template <class Take> void ForEachRecord(Take&& take);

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
    // Whether a byte of line is no blank, by its last byte and the columns
    // where the mail and the summary begin (a padded line can be read
    // there), without a branch: whether a line ends in a blank follows no
    // pattern. False tells nothing.
    static bool HasOtherThanBlanks(PaddedLine line) noexcept
    {
        const std::size_t size = line.View().size();
        const char* bytes = line.View().data();
        bool filled = size != 0;
        return (filled & (bytes[size - filled] != ' ')) | ((size > 7) & (bytes[7] != ' '))
            | ((size > 28) & (bytes[28] != ' '));
    }
    // Moves on past line, just read into slot, the slot of the next line
    // (0 outside a record, where it looks for a record start); true when
    // the line ended a record.
    [[gnu::always_inline]] bool Step(std::size_t& slot, PaddedLine line) noexcept
    {
        if (slot == 0) {
            if (IsCommentLine(line) || !IsRecordStart(line))
                return false;
            for (slot = 1; slot < kRecordLines; ++slot)
                file_.ClearLine(slot);
            slot = 1;
            return false;
        }
        if (!HasOtherThanBlanks(line) && IsBlankLine(line)) {
            file_.ClearLine(slot);
            return true;
        }
        slot = std::min(slot + 1, kRecordLines);
        return false;
    }
    void ReadLine(std::size_t slot);
    // Whether a stretch to pass begins at offset.
    bool Passes(std::uint64_t offset) const noexcept
    {
        return stretches_ != nullptr && stretches_->From(offset) != nullptr;
    }
    void PassBlanklessStretches();

    ListFile& file_;
    const KnownStretches* stretches_;
    std::optional<KnownStretch> known_;
    std::uint64_t stopFrom_ = std::numeric_limits<std::uint64_t>::max();
    bool stopped_ = false;
};

// A record runs from its record start to its first blank line or the end
// of the data; lines 2 to 5 go into slots 1 to 4, and non-blank lines
// after the fifth are skipped up to that blank line, through slot 5. The
// lines that are quick to take are taken in a loop of their own; each of
// the others is read on its own, as is one past the fifth where a stretch
// begins, which it passes.
template <class Take> void RecordScanner::ForEachRecord(Take&& take)
{
    static_assert(LineHold::kSlots > kRecordLines);
    std::size_t slot = 0;
    PaddedLine line;
    for (;;) {
        ListFile::Taking taking = file_.StartTaking(stopFrom_);
        // Asked once for the lines taken in a row: which of them come past
        // a record's fifth follows no pattern, and a stretch that becomes
        // known meanwhile is read line by line, as one found too late is.
        const bool mayPass = stretches_ != nullptr && stretches_->Any();
        while (!(mayPass && slot == kRecordLines && Passes(taking.Offset())) && taking.Take(slot, line)) {
            if (!Step(slot, line))
                continue;
            file_.StopTaking(taking);
            if (!take(Record()))
                return;
            slot = 0;
        }
        file_.StopTaking(taking);
        if (slot == 0 && (stopped_ || file_.Eof()))
            return;
        if (slot == kRecordLines)
            PassBlanklessStretches();
        ReadLine(slot);
        if (Step(slot, file_.Lines().Padded(slot))) {
            if (!take(Record()))
                return;
            slot = 0;
        }
    }
}
