#include "ReadOnlyProcess.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Rights younger than the system's headers may be; the kernel's numbers
// never change.
constexpr __u64 kRefer = 1ULL << 13; // since Landlock's second version
constexpr __u64 kTruncate = 1ULL << 14; // since its third

// Every right that changes a file or folder, as far as the kernel's
// version of Landlock knows them: it refuses a right it does not know.
__u64 ChangingRights(long version)
{
    __u64 rights = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR
        | LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR
        | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO
        | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    if (version >= 2)
        rights |= kRefer;
    if (version >= 3)
        rights |= kTruncate;
    return rights;
}

// Writing to /dev/null changes nothing; where it cannot be found, the
// rule is left out and the restriction holds all the same.
void AllowWritingToNull(int rules, __u64 changing)
{
    int null = ::open("/dev/null", O_PATH | O_CLOEXEC);
    if (null < 0)
        return;
    landlock_path_beneath_attr writable {
        .allowed_access = changing & (LANDLOCK_ACCESS_FS_WRITE_FILE | kTruncate),
        .parent_fd = null,
    };
    (void)::syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &writable, 0);
    ::close(null);
}

} // namespace

bool MakeProcessReadOnly() noexcept
{
    long version = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (version < 1)
        return false;
    const __u64 changing = ChangingRights(version);
    landlock_ruleset_attr ruleset { .handled_access_fs = changing };
    int rules = static_cast<int>(::syscall(SYS_landlock_create_ruleset, &ruleset, sizeof ruleset, 0));
    if (rules < 0)
        return false;
    AllowWritingToNull(rules, changing);
    // Without privileges a process may restrict itself only once it can
    // gain none; a program it started could not either.
    bool restricted = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::syscall(SYS_landlock_restrict_self, rules, 0) == 0;
    ::close(rules);
    return restricted;
}
