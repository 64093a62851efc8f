/*
 * Checks how a host errno from a failed open becomes a file error code with its message, and what
 * messages codes given directly have.
 */
#include "errors/Errors.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string_view>

TEST(FileErrors, HostErrorsMapOntoFileCodes)
{
    struct Case {
        int hostErrno, code;
        std::string_view message;
    };
    // Several errnos can share one code. One without a mapping keeps its own number as the code
    // and in the message, as EINVAL does with 22.
    const Case cases[] = {
        { ENOENT, 2, "File not found" },
        { ENOTDIR, 3, "Invalid filename" },
        { ENAMETOOLONG, 3, "Invalid filename" },
        { ELOOP, ELOOP, "I/O error 40" },
        { EMFILE, 4, "Too many open files" },
        { ENFILE, 4, "Too many open files" },
        { EACCES, 5, "File access denied" },
        { EPERM, 5, "File access denied" },
        { EROFS, 5, "File access denied" },
        { EINVAL, EINVAL, "I/O error 22" },
        { ENXIO, ENXIO, "I/O error 6" },
    };
    for (const Case& c : cases) {
        EInOutError error = EInOutError::ForOpenFailure(c.hostErrno);
        EXPECT_EQ(error.Code(), c.code) << c.hostErrno;
        EXPECT_EQ(error.what(), c.message) << c.hostErrno;
    }
    // The constructor takes a file code, not an errno, so nothing is mapped here.
    EXPECT_STREQ(EInOutError(15).what(), "Invalid drive");
    EXPECT_STREQ(EInOutError(kReadErrorCode).what(), "I/O error 100");
}
