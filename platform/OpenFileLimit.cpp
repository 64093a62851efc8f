#include "OpenFileLimit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <sys/resource.h>

namespace {

// More than three times what a whole session was seen to keep open at
// once (33 to 40, on Wayland with a screen reader's bus).
constexpr rlim_t kFilesNeeded = 128;

// The files open already, inherited from whoever started the program; a
// system without /proc counts none.
rlim_t FilesOpen()
{
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr)
        return 0;
    rlim_t open = 0;
    while (const dirent* entry = ::readdir(folder))
        open += entry->d_name[0] != '.';
    ::closedir(folder);
    return open > 0 ? open - 1 : 0; // the folder's own
}

} // namespace

void RaiseOpenFileLimit()
{
    rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return;
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        (void)::setrlimit(RLIMIT_NOFILE, &files);
        (void)::getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur == RLIM_INFINITY || files.rlim_cur >= FilesOpen() + kFilesNeeded)
        return;
    std::fprintf(stderr,
        "%s kan niet starten: er mogen maar %llu bestanden tegelijk open zijn en het programma heeft er %llu "
        "nodig. Verhoog de limiet (ulimit -n).\n",
        program_invocation_short_name, static_cast<unsigned long long>(files.rlim_cur),
        static_cast<unsigned long long>(FilesOpen() + kFilesNeeded));
    std::exit(EXIT_FAILURE);
}
