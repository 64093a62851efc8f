#include "HostFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What an interrupted read gives.
ssize_t Interrupted() noexcept
{
    errno = EINTR;
    return -1;
}

} // namespace

int OrdinaryFileError(const std::string& path) noexcept
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return errno;
    return S_ISREG(info.st_mode) ? 0 : ENOENT;
}

bool IsOrdinaryFile(const std::string& path) noexcept
{
    return OrdinaryFileError(path) == 0;
}

HostFile::HostFile(const std::string& path) noexcept
    : faults_(HostFileFault::For(path))
{
    if (faults_.openError != 0) {
        error_ = faults_.openError;
        return;
    }
    // O_NONBLOCK keeps a FIFO swapped in after the existence test from
    // blocking the open; the fstat below then refuses it.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    struct stat info { };
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        error_ = ENOENT;
        return;
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
}

HostFile::~HostFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

long HostFile::Read(char* buffer, std::size_t size) noexcept
{
    long got = ReadAt(buffer, size, position_);
    if (got < 0)
        error_ = errno;
    else
        position_ += static_cast<std::uint64_t>(got);
    return got;
}

long HostFile::ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const noexcept
{
    if (offset >= faults_.readFrom) {
        errno = faults_.readError;
        return -1;
    }
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, faults_.readFrom - offset));
    // A signal that comes before the read delivers anything interrupts it.
    for (bool interrupt = faults_.interruptReads;; interrupt = false) {
        ssize_t got = interrupt ? Interrupted() : ::pread(fd_, buffer, size, static_cast<off_t>(offset));
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}
