#include "ListFile.h"

#include "Errors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kCtrlZ = 26;

bool IsBreak(char c) noexcept
{
    return c == kCR || c == kLF || c == kCtrlZ;
}

// The first CR, LF or Ctrl-Z in [p, end), or end. Sixteen bytes a step
// where the machine has SSE2: this scan is the reader's hot loop.
const char* FindBreak(const char* p, const char* end) noexcept
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8(kCR);
    const __m128i lf = _mm_set1_epi8(kLF);
    const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
    while (end - p >= 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)), _mm_cmpeq_epi8(bytes, ctrlZ));
        int mask = _mm_movemask_epi8(hits);
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && !IsBreak(*p))
        ++p;
    return p;
}

} // namespace

ListFile::ListFile(const std::string& path)
    : file_(path)
{
    if (!file_.IsOpen())
        throw EInOutError::ForOpenFailure(file_.Error());
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
}

bool ListFile::Fill()
{
    if (atEnd_)
        return false;
    long got = file_.Read(buffer_.get(), kBufferSize);
    if (got < 0)
        throw EInOutError(kReadErrorCode);
    next_ = buffer_.get();
    end_ = next_ + got;
    if (got == 0)
        atEnd_ = true;
    return got > 0;
}

bool ListFile::Eof()
{
    if (next_ == end_ && !Fill())
        return true;
    return *next_ == kCtrlZ;
}

void ListFile::ReadLine(String255& line)
{
    line.Clear();
    for (;;) {
        if (next_ == end_ && !Fill())
            return;
        const char* brk = FindBreak(next_, end_);
        line.Append(std::string_view(next_, static_cast<std::size_t>(brk - next_)));
        next_ = brk;
        if (brk == end_)
            continue; // the line goes on in the next buffer
        if (*brk == kCtrlZ)
            return; // stays in front, so Eof() holds from now on
        ++next_;
        if (*brk == kCR) {
            if (next_ == end_ && !Fill())
                return;
            if (*next_ == kLF)
                ++next_;
        }
        return;
    }
}
