// The host's files as the readers need them: the ordinary-file test and a
// read-only handle that is closed on every path.
#pragma once

#include <cstddef>
#include <string>

// A regular file after following links. Directories, FIFOs, devices and
// sockets are no ordinary files, so reading them can never block or run on.
bool IsOrdinaryFile(const std::string& path) noexcept;

// 0 for an ordinary file, else why it is none: the host's errno when the
// name cannot be looked up (ENOENT, ENOTDIR, ENAMETOOLONG, EACCES, ...),
// ENOENT when it names something other than a regular file.
int OrdinaryFileError(const std::string& path) noexcept;

class HostFile {
  public:
    // Opens for reading only. On failure IsOpen() is false and Error() holds
    // the host's errno; a name that turns out to be no ordinary file once
    // opened gives ENOENT.
    explicit HostFile(const std::string& path) noexcept;
    ~HostFile();
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    bool IsOpen() const noexcept { return fd_ >= 0; }
    int Error() const noexcept { return error_; }

    // Reads up to size bytes; 0 at the end of the file, -1 on a read error.
    long Read(char* buffer, std::size_t size) noexcept;

  private:
    int fd_ = -1;
    int error_ = 0;
};
