#include "HostFile.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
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

std::int64_t Nanoseconds(const timespec& time) noexcept
{
    return std::int64_t { time.tv_sec } * 1'000'000'000 + time.tv_nsec;
}

// The clock the host stamps file changes with, and its tick.
std::int64_t StampClock() noexcept
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return Nanoseconds(now);
}

std::int64_t StampTick() noexcept
{
    timespec tick {};
    ::clock_getres(CLOCK_REALTIME_COARSE, &tick);
    return std::max<std::int64_t>(Nanoseconds(tick), 1);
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
    : faults_(FaultSource::Find(path))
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

std::optional<FileVersion> HostFile::Version() const noexcept
{
    static const std::int64_t tick = StampTick();
    for (int round = 0;; ++round) {
        std::int64_t now = StampClock();
        struct stat info { };
        if (::fstat(fd_, &info) != 0)
            return std::nullopt;
        FileVersion version { static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size), Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim) };
        // A change stamped by the clock in its current tick carries now, as
        // a change later in the tick would. Any other time is safe: after
        // an earlier one a change carries a later time; a later one is a
        // host that stamps a change after its time was asked with a time
        // later still, or a clock set back, from which a change now
        // differs anyway.
        if (version.changed != now || round == 3)
            return version;
        // The next tick, looked for in small steps: on average half a tick
        // away.
        for (int step = 0; step < 64 && StampClock() == now; ++step) {
            timespec pause { 0, static_cast<long>(tick / 16) };
            ::nanosleep(&pause, nullptr);
        }
    }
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
    if (faults_.watch)
        faults_.watch->BeforeRead();
    if (offset >= faults_.readFrom) {
        errno = faults_.readError;
        return -1;
    }
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, faults_.readFrom - offset));
    // A signal that comes before the read delivers anything interrupts it.
    for (bool interrupt = faults_.interruptReads;; interrupt = false) {
        ssize_t got = interrupt ? Interrupted() : ::pread(fd_, buffer, size, static_cast<off_t>(offset));
        if (got > 0 && faults_.watch)
            faults_.watch->Delivered(static_cast<std::size_t>(got));
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}
