#include "WindowRoom.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Mapping {
    void* at = nullptr;
    std::size_t size = 0;
};

// The room, held by the main thread, which alone runs the window and
// starts core work.
struct Room {
    Mapping now; // for the window while the work runs and as it ends
    int works = 0; // core works inside each other
    int turns = 0; // window turns inside each other
    std::size_t beforeTurn = 0;
};
Room room;

std::size_t PageSize() noexcept
{
    static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

void* Map(std::size_t size) noexcept
{
    void* at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return at == MAP_FAILED ? nullptr : at;
}

bool CanMap(std::size_t size) noexcept
{
    void* at = Map(size);
    if (at == nullptr)
        return false;
    ::munmap(at, size);
    return true;
}

// How much of most bytes could be had at once now, to within a page.
std::size_t AvailableUpTo(std::size_t most) noexcept
{
    if (most == 0 || CanMap(most))
        return most;
    // Whole pages: low of them can be had, high cannot.
    std::size_t low = 0;
    std::size_t high = (most + PageSize() - 1) / PageSize();
    while (high - low > 1) {
        std::size_t middle = low + (high - low) / 2;
        (CanMap(middle * PageSize()) ? low : high) = middle;
    }
    return low * PageSize();
}

// Most is tried at once, which is what can be had whenever memory is not
// short; only where it fails is the most that can be had looked for.
void Hold(Mapping& held, std::size_t most) noexcept
{
    for (std::size_t size = most; size > 0; size = AvailableUpTo(size - PageSize())) {
        if ((held.at = Map(size)) != nullptr) {
            held.size = size;
            return;
        }
    }
}

void Release(Mapping& held) noexcept
{
    if (held.at != nullptr)
        ::munmap(held.at, held.size);
    held = {};
}

} // namespace

CoreWork::CoreWork() noexcept
{
    if (room.works++ == 0)
        Hold(room.now, kWindowRoom);
}

CoreWork::~CoreWork()
{
    if (--room.works == 0)
        Release(room.now);
}

WindowTurn::WindowTurn() noexcept
{
    if (room.works > 0 && room.turns++ == 0) {
        room.beforeTurn = room.now.size;
        Release(room.now);
    }
}

WindowTurn::~WindowTurn()
{
    if (room.works > 0 && --room.turns == 0)
        Hold(room.now, room.beforeTurn);
}
