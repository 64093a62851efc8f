/*
 * Turns file error codes into the messages users see, and the errno of a failed open into one of
 * those codes, so that related errnos give the same message.
 */
#include "Errors.h"

#include <cerrno>

namespace {

std::string FileErrorMessage(int code)
{
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 15:
        return "Invalid drive";
    default:
        return "I/O error " + std::to_string(code);
    }
}

} // namespace

EInOutError::EInOutError(int code)
    : Exception(FileErrorMessage(code))
    , code_(code)
{
}

EInOutError EInOutError::ForOpenFailure(int hostErrno)
{
    switch (hostErrno) {
    case ENOENT:
        return EInOutError(2);
    case ENOTDIR:
    case ENAMETOOLONG:
        return EInOutError(3);
    case EMFILE:
    case ENFILE:
        return EInOutError(4);
    case EACCES:
    case EPERM:
    case EROFS:
        return EInOutError(5);
    default:
        // Passes the message ready made: the one-argument constructor would take errno for a code,
        // and EIO, 5 on Linux, would read "File access denied".
        return EInOutError(hostErrno, "I/O error " + std::to_string(hostErrno));
    }
}
