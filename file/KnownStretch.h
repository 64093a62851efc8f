// Parts of the list file that one reading found another need not read,
// and the census of their bytes, so that it may pass them at once.
#pragma once

#include "text/CodePage.h"

#include <cstdint>

// From the line start from up to the line start to, lines with no blank
// line among them; or, from from up to to, bytes with no line end among
// them nor in the byte before, whose census then counts that byte too.
// Either kind is asked for where only it can begin, a line start or a
// place inside a line, so that the two are never taken for each other.
struct KnownStretch {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    CodePageCensus census;
};

// Where a reading learns of them, as other readings find them.
class KnownStretches {
  public:
    virtual ~KnownStretches() = default;
    // The stretch known to begin at offset, or none.
    virtual const KnownStretch* From(std::uint64_t offset) const noexcept = 0;
    // False while no stretch is known, so that a reading need not ask at
    // every line; one may become known at any time after.
    virtual bool Any() const noexcept { return true; }
};
