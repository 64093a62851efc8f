// A view of a line from whose start 255 bytes can be read, whatever its
// length, so that the record parser can copy fields in blocks of fixed
// size. Only what holds those bytes can make one: a String255, or the list
// file's buffer, which keeps them after its end.
#pragma once

#include "ShortString.h"

class PaddedLine {
  public:
    PaddedLine() noexcept = default;
    PaddedLine(const String255& line) noexcept // NOLINT: any String255 is padded
        : text_(line.View())
    {
    }
    // A temporary would leave the view dangling.
    PaddedLine(String255&&) = delete;

    std::string_view View() const noexcept { return text_; }
    operator std::string_view() const noexcept { return text_; } // NOLINT

  private:
    friend class ListFile;
    PaddedLine(const char* data, std::size_t length) noexcept
        : text_(data, length)
    {
    }

    // Empty, and 255 bytes can still be read from it.
    static constexpr char kNoBytes[kMaxShortString] = {};
    std::string_view text_ { kNoBytes, 0 };
};
