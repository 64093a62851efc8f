/*
 * Opens a path for reading only when it leads to a regular file, tested by name with stat and
 * again with fstat on the open descriptor.
 */
#include "HostFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
{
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
        // With -1 here IsOpen() is false and the destructor does not close the descriptor a second
        // time.
        fd_ = -1;
        error_ = ENOENT;
    }
}

HostFile::~HostFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

long HostFile::Read(char* buffer, std::size_t size) noexcept
{
    for (;;) {
        ssize_t got = ::read(fd_, buffer, size);
        // A read that a signal interrupts before any data arrives is tried again; other results, 0
        // and -1 included, go to the caller.
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}
