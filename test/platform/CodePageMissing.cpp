/*
 * Keeps a count of live CodePageMissing objects for each code page, and reports a page as
 * converted only while its count is zero and Qt itself converts it.
 */
#include "CodePageMissing.h"

#include "platform/CodePageText.h"

#include <atomic>
#include <cstddef>

namespace {

// How many CodePageMissing stand for each page.
std::atomic<int>& MissingCount(CodePage page)
{
    // Static storage starts both counters at zero; the page's enum value is the index.
    static std::atomic<int> counts[2];
    return counts[static_cast<std::size_t>(page)];
}

} // namespace

CodePageMissing::CodePageMissing(CodePage page)
    : page_(page)
{
    ++MissingCount(page_);
}

CodePageMissing::~CodePageMissing()
{
    --MissingCount(page_);
}

bool ConvertsUnlessMissing(CodePage page)
{
    return MissingCount(page) == 0 && QtConverts(page);
}
