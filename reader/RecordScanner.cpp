#include "RecordScanner.h"

#include <algorithm>
#include <limits>

std::optional<std::uint64_t> RecordScanner::SeekChunk(std::uint64_t from, std::uint64_t to)
{
    stopFrom_ = to;
    if (from == 0) {
        file_.Restart(0, to);
        return 0;
    }
    // The line read from the byte before from ends where the first line
    // that begins at or after from begins; the blank line after it is most
    // often near. A line that runs on to to holds the whole chunk: the
    // scanner of the chunk it began in reads it, and this one only its
    // own part of it, so that a file of few line ends takes no longer than
    // one of many.
    file_.Restart(from - 1, from - 1);
    if (!file_.PassLineEndingBefore(to)) {
        if (file_.Offset() == to)
            known_ = KnownStretch { from, to, file_.Census() };
        return std::nullopt;
    }
    std::uint64_t first = file_.Offset();
    file_.StartCensus();
    file_.ExpectEnd(to);
    for (;;) {
        std::uint64_t start = file_.Offset();
        if (file_.Eof())
            return std::nullopt;
        if (start >= to) {
            known_ = KnownStretch { first, start, file_.Census() };
            return std::nullopt;
        }
        // A line that runs on past to is read only as far as it must be:
        // unless it is blank, no blank line begins before to.
        bool whole = file_.ReadLine(0, to);
        if (!IsBlankLine(file_.Lines()[0])) {
            if (!whole)
                return std::nullopt;
            continue;
        }
        if (!whole)
            file_.PassLineEndingBefore(std::numeric_limits<std::uint64_t>::max());
        file_.StartCensus();
        file_.ExpectEnd(to);
        return file_.Offset();
    }
}

void RecordScanner::StartChunk(std::uint64_t begin, std::uint64_t to) noexcept
{
    file_.Restart(begin, to);
    stopFrom_ = to;
    stopped_ = false;
}

bool RecordScanner::Next()
{
    bool read = false;
    ForEachRecord([&read](const RecordView&) {
        read = true;
        return false;
    });
    return read;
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

// Past a record's fifth line only a blank line counts, so stretches known
// to hold none are passed, their bytes counted as read: a list without
// blank lines is one record, which one scanner would read on its own.
void RecordScanner::PassBlanklessStretches()
{
    if (stretches_ == nullptr)
        return;
    while (const KnownStretch* stretch = stretches_->From(file_.Offset()))
        file_.PassTo(stretch->to, stretch->census);
}
