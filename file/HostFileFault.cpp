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
    bool onOpen;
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
    : HostFileFault(path, true, Faults { .openError = fault.error })
{
}

HostFileFault::HostFileFault(const std::string& path, ReadFrom fault)
    : HostFileFault(path, false, Faults { .readFrom = fault.offset, .readError = fault.error })
{
}

HostFileFault::HostFileFault(const std::string& path, bool onOpen, Faults faults)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        throw std::runtime_error("no file to fail: " + path);
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.lock);
    registry.faults.push_back({ this, info.st_dev, info.st_ino, onOpen, faults });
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
        if (standing.onOpen) {
            found.openError = standing.faults.openError;
        } else {
            found.readFrom = standing.faults.readFrom;
            found.readError = standing.faults.readError;
        }
    }
    return found;
}
