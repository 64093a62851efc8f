#include "MemoryFile.h"

#include <cstdlib>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MemoryFile::MemoryFile()
    : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC))
{
    if (fd_ < 0)
        std::abort();
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile()
{
    ::close(fd_);
}

const std::string& MemoryFile::Hold(const std::uint8_t* data, std::size_t size)
{
    // Its times asked first, a host that can stamps the change finely, so
    // that the reader has no tick of the clock to wait for.
    struct stat asked { };
    ::fstat(fd_, &asked);
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    return path_;
}
