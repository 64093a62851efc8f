// Where the kernel has no Landlock (before Linux 5.13, or left out of its
// security modules), the program runs as it did before and says nothing:
// with the three calls answered "no such call", as such a kernel answers,
// the restriction reports that it does not hold, and files can be made
// and removed as before. A program of its own, since the answer is the
// process's for good.
#include "platform/ReadOnlyProcess.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The kernel's filter: the three calls of Landlock fail with ENOSYS.
bool AnswerLandlockWithNoSuchCall()
{
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_landlock_create_ruleset, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_landlock_add_rule, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_landlock_restrict_self, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
    };
    sock_fprog filter { static_cast<unsigned short>(sizeof rules / sizeof rules[0]), rules };
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "FAILED: %s (%s)\n", what, std::strerror(errno));
    return EXIT_FAILURE;
}

} // namespace

int main()
{
    if (!AnswerLandlockWithNoSuchCall())
        return Fail("the filter that answers for the kernel");
    if (MakeProcessReadOnly())
        return Fail("the restriction said it holds, with no Landlock");
    std::string folder = std::filesystem::temp_directory_path() / "without-landlock-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        return Fail("a folder made");
    std::string file = folder + "/made";
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, "x", 1) != 1 || ::close(fd) != 0)
        return Fail("a file made and written");
    if (::unlink(file.c_str()) != 0 || ::rmdir(folder.c_str()) != 0)
        return Fail("the file and its folder removed");
    std::puts("without Landlock: nothing held, files made and removed as before");
    return EXIT_SUCCESS;
}
