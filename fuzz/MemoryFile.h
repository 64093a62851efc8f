// A file in memory with a path, so that the fuzz input reaches the readers
// through the same open and read calls as a file on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class MemoryFile {
  public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Replaces the contents; returns the path that opens them.
    const std::string& Hold(const std::uint8_t* data, std::size_t size);

  private:
    int fd_;
    std::string path_;
};
