// The failures the list and selection code raises. Each carries the message
// the user sees in the error report (which adds the full stop).
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
  public:
    explicit Exception(std::string message)
        : message_(std::move(message))
    {
    }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// A file error with its file-system code: 2 not found, 3 path not found,
// 4 too many open files, 5 access denied, 15 invalid drive, 100 read error.
class EInOutError : public Exception {
  public:
    explicit EInOutError(int code);
    // A failed open: the host's errno mapped onto the codes above, or
    // "I/O error" with the errno itself when no code fits.
    static EInOutError ForOpenFailure(int hostErrno);
    int Code() const noexcept { return code_; }

  private:
    EInOutError(int code, std::string message)
        : Exception(std::move(message))
        , code_(code)
    {
    }
    int code_;
};

// An index that names no item of a list.
class EListError : public Exception {
  public:
    EListError()
        : Exception("List index out of bounds")
    {
    }
};

// A list that holds as many items as it can takes no more.
class EInsertError : public Exception {
  public:
    EInsertError()
        : Exception("Unable to insert a line")
    {
    }
};

// The area table file exists but cannot be opened or read.
class EFOpenError : public Exception {
  public:
    explicit EFOpenError(const std::string& path)
        : Exception("Cannot open file " + path)
    {
    }
};

// A stretch of the area table without any line feed that cannot be split.
class EStringListError : public Exception {
  public:
    explicit EStringListError(std::string message)
        : Exception(std::move(message))
    {
    }
};

inline constexpr int kReadErrorCode = 100;
