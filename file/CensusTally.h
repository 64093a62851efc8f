// The code-page census of the bytes a reading of the list file has passed,
// counted in stretches of its buffer as the reading leaves them, not line
// by line. The count stands at a file offset: every byte before it and
// after where it started is counted, and the bytes from it up to where the
// reading stands are still in the buffer.
#pragma once

#include "BreakBuffer.h"
#include "text/CodePage.h"

#include <cstdint>

class CensusTally {
  public:
    // Counts afresh from offset on.
    void StartAt(std::uint64_t offset) noexcept
    {
        census_ = CodePageCensus();
        counted_ = offset;
    }

    // Counts the bytes of buffer from where the count stands up to to,
    // all of which buffer holds: before the buffer is loaded again.
    void CountTo(const BreakBuffer& buffer, const char* to) noexcept;

    // Counts skipped as the bytes from where the count stands up to
    // offset, a line start after it.
    void Skip(std::uint64_t offset, const CodePageCensus& skipped) noexcept;

    const CodePageCensus& Census() const noexcept { return census_; }

  private:
    CodePageCensus census_;
    std::uint64_t counted_ = 0;
};
