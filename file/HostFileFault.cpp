#include "HostFileFault.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace {

struct Standing {
    const HostFileFault* owner;
    dev_t device;
    ino_t inode;
    HostFileFault::Kind kind;
    HostFileFault::Faults faults;
};

struct Registry {
    std::mutex lock;
    std::vector<Standing> faults; // oldest first
    std::atomic<std::size_t> count { 0 };
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

HostFileFault::HostFileFault(const std::string& path, Open fault)
    : HostFileFault(path, Kind::Open, Faults { .openError = fault.error })
{
}

HostFileFault::HostFileFault(const std::string& path, ReadFrom fault)
    : HostFileFault(path, Kind::ReadFrom, Faults { .readFrom = fault.offset, .readError = fault.error })
{
}

HostFileFault::HostFileFault(const std::string& path, Interrupt)
    : HostFileFault(path, Kind::Interrupt, Faults { .interruptReads = true })
{
}

HostFileFault::HostFileFault(const std::string& path, Kind kind, Faults faults)
{
    struct stat info { };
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
    std::erase_if(registry.faults, [this](const Standing& standing) { return standing.owner == this; });
    registry.count = registry.faults.size();
}

HostFileFault::Faults HostFileFault::For(const std::string& path) noexcept
{
    Faults found;
    Registry& registry = TheRegistry();
    if (registry.count == 0)
        return found;
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return found;
    std::lock_guard hold(registry.lock);
    for (const Standing& standing : registry.faults) {
        if (standing.device != info.st_dev || standing.inode != info.st_ino)
            continue;
        switch (standing.kind) {
        case Kind::Open:
            found.openError = standing.faults.openError;
            break;
        case Kind::ReadFrom:
            found.readFrom = standing.faults.readFrom;
            found.readError = standing.faults.readError;
            break;
        case Kind::Interrupt:
            found.interruptReads = true;
            break;
        }
    }
    return found;
}
