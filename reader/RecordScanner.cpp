#include "RecordScanner.h"

#include <algorithm>

bool RecordScanner::SeekChunk(std::uint64_t from, std::uint64_t to)
{
    stopFrom_ = to;
    if (from == 0) {
        file_.Restart(0);
        return true;
    }
    // The line read from the byte before from ends where the first line
    // that begins at or after from begins.
    file_.Restart(from - 1);
    file_.ReadLine(0);
    for (;;) {
        std::uint64_t start = file_.Offset();
        if (file_.Eof() || start >= to)
            return false;
        file_.ReadLine(0);
        if (IsBlankLine(file_.Lines()[0])) {
            stopped_ = start >= to;
            file_.StartCensus();
            return true;
        }
    }
}

bool RecordScanner::Next()
{
    static_assert(LineHold::kSlots > kRecordLines);
    const LineHold& lines = file_.Lines();
    while (!stopped_ && !file_.Eof()) {
        ReadLine(0);
        if (IsCommentLine(lines[0]) || !IsRecordStart(lines[0]))
            continue;
        for (std::size_t slot = 1; slot < kRecordLines; ++slot)
            file_.ClearLine(slot);
        ReadRecordRest();
        return true;
    }
    return false;
}

void RecordScanner::ReadLine(std::size_t slot)
{
    std::uint64_t start = file_.Offset();
    // Every line read after the end of the data is empty, but none of them
    // is a blank line of the file that could end the chunk. Whether the
    // data has ended is asked only past stopFrom_, where the chunk may
    // end, so that the lines before cost no extra test.
    bool mayStop = start >= stopFrom_ && !file_.Eof();
    file_.ReadLine(slot);
    if (mayStop && IsBlankLine(file_.Lines()[slot]))
        stopped_ = true;
}

// Lines 2 to 5 of a record up to its first blank line or the end of the
// data, into slots 1 to 4. Non-blank lines after the fifth are skipped up
// to that blank line, through slot 5.
void RecordScanner::ReadRecordRest()
{
    for (std::size_t slot = 1;; slot = std::min(slot + 1, kRecordLines)) {
        ReadLine(slot);
        if (IsBlankLine(file_.Lines()[slot])) {
            file_.ClearLine(slot);
            return;
        }
    }
}
