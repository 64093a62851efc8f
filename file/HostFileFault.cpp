/*
 * Keeps a process-wide list of faults, each tied to one file by device and inode, and answers for
 * a path which of them apply. A constructor fills a FileFaults for its kind and registers it; the
 * destructor takes it out again. Registry::For looks up the identity behind a path and merges the
 * matching entries into one FileFaults, the newest of each kind winning. For a count or rewrites
 * that FileFaults carries a shared Rewrites, whose BeforeRead and Delivered keep the numbers that
 * Reads, BytesRead and RewritesMade give back.
 */
#include "HostFileFault.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The two counters are atomic, so a read that sets off no rewrite takes no lock; lock_ guards
// done_ and made_ and is held while the file is rewritten.
class HostFileFault::Rewrites : public ReadWatch {
  public:
    Rewrites(std::string path, std::vector<Rewrite> rewrites)
        : path_(std::move(path))
        , rewrites_(std::move(rewrites))
    {
        // BeforeRead uses the index as the turn, so the order must be that of the reads: rewrites
        // at 5 and 2 become 2 and 5. The sort is stable, so two for the same read are made in the
        // order given.
        std::stable_sort(rewrites_.begin(), rewrites_.end(),
            [](const Rewrite& a, const Rewrite& b) { return a.atRead < b.atRead; });
    }

    // Counts a read, and makes the rewrite it sets off, if any, on the
    // thread that reads, once the rewrites before it are made: reads on
    // other threads go on meanwhile, and a later rewrite set off at once
    // on another waits for it.
    void BeforeRead() noexcept override
    {
        // fetch_add gives the count before this read, so adding 1 makes the first read number 1,
        // as atRead counts.
        std::uint64_t read = reads_.fetch_add(1) + 1;
        for (std::size_t i = 0; i < rewrites_.size(); ++i) {
            if (rewrites_[i].atRead != read)
                continue;
            std::unique_lock hold(lock_);
            // With rewrites at reads 2 and 5, read 5 has i = 1 and waits here until read 2,
            // perhaps on another thread, has raised done_ to 1.
            turn_.wait(hold, [&] { return done_ == i; });
            if (Make(rewrites_[i].bytes))
                ++made_;
            // Raised even when Make fails, as the next rewrite waits for this number.
            ++done_;
            turn_.notify_all();
        }
    }

    void Delivered(std::size_t bytes) noexcept override { bytes_.fetch_add(bytes); }

    std::uint64_t Reads() const noexcept { return reads_.load(); }
    std::uint64_t Bytes() const noexcept { return bytes_.load(); }
    std::size_t Made() const noexcept
    {
        std::lock_guard hold(lock_);
        return made_;
    }

  private:
    // Whether the file now holds bytes.
    bool Make(const std::string& bytes) const noexcept
    {
        // Opened without O_TRUNC or O_CREAT: the inode stays the same, and a file that is gone is
        // not made anew.
        int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        std::size_t written = 0;
        while (written < bytes.size()) {
            ssize_t put = ::pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
            if (put <= 0)
                break;
            written += static_cast<std::size_t>(put);
        }
        // Cuts off what is left of a longer old content, after the new bytes are written. Empty
        // bytes skip the loop and leave an empty file.
        bool made = written == bytes.size() && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
        ::close(fd);
        return made;
    }

    std::string path_;
    std::vector<Rewrite> rewrites_;
    std::atomic<std::uint64_t> reads_ { 0 };
    std::atomic<std::uint64_t> bytes_ { 0 };
    mutable std::mutex lock_;
    std::condition_variable turn_;
    std::size_t done_ = 0; // the rewrites tried
    std::size_t made_ = 0; // and made
};

namespace {

// One fault and the file it is for; owner is only compared, to find the entry again.
struct Standing {
    const HostFileFault* owner;
    dev_t device;
    ino_t inode;
    HostFileFault::Kind kind;
    FileFaults faults;
};

// The faults that stand, which every file opened asks for its own.
class Registry : public FaultSource {
  public:
    Registry() noexcept { FaultSource::Install(this); }
    ~Registry() override { FaultSource::Install(nullptr); }
    FileFaults For(const std::string& path) noexcept override;

    std::mutex lock;
    std::vector<Standing> faults; // oldest first
    // Cheap while no fault stands: no lock and no system call.
    std::atomic<std::size_t> count { 0 };
};

Registry& TheRegistry()
{
    // Made at the first fault, and installs itself then.
    static Registry registry;
    return registry;
}

} // namespace

HostFileFault::HostFileFault(const std::string& path, Open fault)
    : HostFileFault(path, Kind::Open, FileFaults { .openError = fault.error })
{
}

HostFileFault::HostFileFault(const std::string& path, ReadFrom fault)
    : HostFileFault(path, Kind::ReadFrom, FileFaults { .readFrom = fault.offset, .readError = fault.error })
{
}

HostFileFault::HostFileFault(const std::string& path, Interrupt)
    : HostFileFault(path, Kind::Interrupt, FileFaults { .interruptReads = true })
{
}

HostFileFault::HostFileFault(const std::string& path, std::vector<Rewrite> rewrites)
    : HostFileFault(
        path, Kind::Watch, FileFaults { .watch = std::make_shared<Rewrites>(path, std::move(rewrites)) })
{
}

// With no rewrites to set off, the watch only counts.
HostFileFault::HostFileFault(const std::string& path, Count)
    : HostFileFault(path, std::vector<Rewrite> {})
{
}

HostFileFault::HostFileFault(const std::string& path, Kind kind, FileFaults faults)
    : rewrites_(std::static_pointer_cast<Rewrites>(faults.watch))
{
    struct stat info { };
    // Throws before anything is registered, which matters because the destructor does not run for
    // an object whose constructor threw.
    if (::stat(path.c_str(), &info) != 0)
        throw std::runtime_error("no file to fail: " + path);
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.lock);
    registry.faults.push_back({ this, info.st_dev, info.st_ino, kind, faults });
    registry.count = registry.faults.size();
}

HostFileFault::~HostFileFault()
{
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.lock);
    // Goes by owner, as several faults may stand for one file.
    std::erase_if(registry.faults, [this](const Standing& standing) { return standing.owner == this; });
    registry.count = registry.faults.size();
}

FileFaults Registry::For(const std::string& path) noexcept
{
    FileFaults found;
    if (count == 0)
        return found;
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return found;
    std::lock_guard hold(lock);
    // Oldest first, so a later entry writes over an earlier one of its kind: after Open faults
    // with EACCES and then EIO, openError is EIO, while a ReadFrom between them still holds.
    for (const Standing& standing : faults) {
        if (standing.device != info.st_dev || standing.inode != info.st_ino)
            continue;
        switch (standing.kind) {
        case HostFileFault::Kind::Open:
            found.openError = standing.faults.openError;
            break;
        case HostFileFault::Kind::ReadFrom:
            found.readFrom = standing.faults.readFrom;
            found.readError = standing.faults.readError;
            break;
        case HostFileFault::Kind::Interrupt:
            found.interruptReads = true;
            break;
        case HostFileFault::Kind::Watch:
            found.watch = standing.faults.watch;
            break;
        }
    }
    return found;
}

std::uint64_t HostFileFault::Reads() const noexcept
{
    // Null for a fault of another kind, which counts nothing.
    return rewrites_ ? rewrites_->Reads() : 0;
}

std::uint64_t HostFileFault::BytesRead() const noexcept
{
    return rewrites_ ? rewrites_->Bytes() : 0;
}

std::size_t HostFileFault::RewritesMade() const noexcept
{
    return rewrites_ ? rewrites_->Made() : 0;
}
