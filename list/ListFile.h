// The list file as a sequence of lines: a line ends at CR, CR LF or a lone
// LF; Ctrl-Z ends the file; a line keeps its first 255 characters and the
// rest up to its end is skipped; after the end every line read is empty.
#pragma once

#include "HostFile.h"
#include "ShortString.h"

#include <memory>
#include <string>

class ListFile {
  public:
    // Throws EInOutError when the file cannot be opened.
    explicit ListFile(const std::string& path);

    // True at the end of the data or at a Ctrl-Z.
    bool Eof();

    // Reads the next line into line; throws EInOutError(100) on a read error.
    void ReadLine(String255& line);

  private:
    bool Fill();

    static constexpr std::size_t kBufferSize = 256 * 1024;
    HostFile file_;
    std::unique_ptr<char[]> buffer_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    bool atEnd_ = false;
};
