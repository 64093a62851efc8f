// The host's files as the readers need them: the ordinary-file test and a
// read-only handle that is closed on every path. Tests make its calls fail
// through HostFileFault, which installs a FaultSource.
#pragma once

#include "FaultSource.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// A regular file after following links. Directories, FIFOs, devices and
// sockets are no ordinary files, so reading them can never block or run on.
bool IsOrdinaryFile(const std::string& path) noexcept;

// 0 for an ordinary file, else why it is none: the host's errno when the
// name cannot be looked up (ENOENT, ENOTDIR, ENAMETOOLONG, EACCES, ...),
// ENOENT when it names something other than a regular file.
int OrdinaryFileError(const std::string& path) noexcept;

// What tells one state of a file from another: which file it is, its size
// and the times of its last change. Equal before and after a reading, the
// reading saw one state of the file.
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch
    std::int64_t changed = 0;
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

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
    // The size when it was opened.
    std::uint64_t Size() const noexcept { return size_; }

    // The version of the open file, taken so that any later change shows
    // in a version taken after it: a change in the same tick of the clock
    // that stamps changes could carry the same time, so for a file changed
    // within the current tick this waits for the next one, a few
    // milliseconds. A file system whose times are coarser than the tick
    // (FAT's two seconds) can hide a change within that time. Empty when
    // the host cannot tell.
    std::optional<FileVersion> Version() const noexcept;

    // Reads up to size bytes from where the last Read ended; 0 at the end
    // of the file, -1 on a read error with the host's errno in Error().
    long Read(char* buffer, std::size_t size) noexcept;

    // Reads up to size bytes from offset on, leaving Read's place alone;
    // 0 at the end of the file, -1 on a read error with the host's errno in
    // errno. Safe from several threads at once.
    long ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const noexcept;

  private:
    int fd_ = -1;
    int error_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    FileFaults faults_;
};
