// The list file as a sequence of lines: a line ends at CR, CR LF or a lone
// LF; Ctrl-Z ends the file; a line keeps its first 255 characters and the
// rest up to its end is skipped; after the end every line read is empty.
#pragma once

#include "HostFile.h"
#include "ShortString.h"

#include <cstdint>
#include <memory>
#include <string>

class ListFile {
  public:
    // Throws EInOutError when the file cannot be opened.
    explicit ListFile(const std::string& path);

    static constexpr char kCtrlZ = 26;

    // True at the end of the data or at a Ctrl-Z. Inline: it runs before
    // every line.
    bool Eof()
    {
        if (next_ == end_ && !Fill())
            return true;
        return *next_ == kCtrlZ;
    }

    // Reads the next line into line; throws EInOutError(100) on a read error.
    void ReadLine(String255& line);

  private:
    bool Fill();
    const char* FindBreak(const char* from) const noexcept;

    static constexpr std::size_t kBufferSize = 256 * 1024;
    static constexpr std::size_t kWords = kBufferSize / 64;
    // Zeroed bytes after the buffer, never read into, so that a line can be
    // copied into a String255 with fixed-size blocks.
    static constexpr std::size_t kSlack = kMaxShortString;
    HostFile file_;
    std::unique_ptr<char[]> buffer_;
    // One bit for each byte of the buffer that is a CR, LF or Ctrl-Z, found
    // for the whole buffer in one pass when it is filled: finding the end
    // of each line is then a matter of bits, not of bytes.
    std::unique_ptr<std::uint64_t[]> breaks_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    bool atEnd_ = false;
};
