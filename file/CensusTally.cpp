/*
 * Adds stretches to one census, moving counted_ to each one's end so none counts twice.
 */
#include "CensusTally.h"

#include "errors/Contract.h"

void CensusTally::CountTo(const BreakBuffer& buffer, const char* to) noexcept
{
    std::uint64_t upTo = buffer.OffsetOf(to);
    REVEVAD_EXPECTS(counted_ >= buffer.OffsetOf(buffer.Begin()) && counted_ <= upTo);
    if (upTo == counted_)
        return;
    // With counted_ at 100 and to at offset 130, from is to - 30.
    const char* from = to - (upTo - counted_);
    census_.Add({ from, static_cast<std::size_t>(to - from) }, buffer.Highs(),
        static_cast<std::size_t>(from - buffer.Begin()));
    counted_ = upTo;
}

void CensusTally::Skip(std::uint64_t offset, const CodePageCensus& skipped) noexcept
{
    REVEVAD_EXPECTS(offset >= counted_);
    census_.Merge(skipped);
    // The next CountTo starts here, so its buffer must reach back to offset.
    counted_ = offset;
}
