// Test seam, linked into test programs only: makes the host's file calls
// fail for one file, the way a refused open or a failing disk would, so
// that every file error can be tested as any user, root included.
//
//   HostFileFault refused(path, HostFileFault::Open { EACCES });
//       Opening the file fails with EACCES: the reader then fails with
//       EInOutError::ForOpenFailure(EACCES), "File access denied", and the
//       area table with "Cannot open file <path>".
//   HostFileFault bad(path, HostFileFault::ReadFrom { 1000, EIO });
//       Reads of the file fail with EIO from byte 1000 on: a read that
//       starts before it delivers the bytes before it and stops there, a
//       read that starts at or after it fails. The reader fails with
//       "I/O error 100" and keeps the entries read before.
//   HostFileFault interrupted(path, HostFileFault::Interrupt {});
//       Every read of the file is first interrupted by a signal (EINTR)
//       before it reads anything, as on a slow or network file system;
//       the readers try again and read as without the fault.
//   HostFileFault changing(path, { { 3, newBytes } });
//       The third read of the file, counting every read of every handle
//       from when the fault is made, first rewrites the file in place
//       with newBytes, as a copy onto it would: the same file, its bytes
//       from the start replaced and its size theirs. Several rewrites of
//       one fault are made one after the other in the order of their
//       reads, a later one set off on another thread waiting for those
//       before it.
//   HostFileFault counting(path, HostFileFault::Count {});
//       Reads as without a fault, counting the reads and the bytes they
//       deliver; rewrites count too.
//
// The fault holds while the object lives and is removed when it dies. It
// names the file itself (device and inode, taken when the fault is made),
// not its spelling: any path that reaches the file is affected, any other
// file is not, so a window test can fail the list but not Basis.trf. The
// file must exist when the fault is made. A file takes on the faults that
// stand when it is opened; reads are then as thread-safe as without one.
// Where two faults of one kind stand for a file, the newer counts; a count
// and rewrites are of one kind.
#pragma once

#include "FaultSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class HostFileFault {
  public:
    struct Open {
        int error;
    };
    struct ReadFrom {
        std::uint64_t offset;
        int error;
    };
    struct Interrupt { };
    struct Rewrite {
        std::uint64_t atRead; // from 1
        std::string bytes;
    };
    struct Count { };

    // Throws std::runtime_error when path names no file.
    HostFileFault(const std::string& path, Open fault);
    HostFileFault(const std::string& path, ReadFrom fault);
    HostFileFault(const std::string& path, Interrupt fault);
    HostFileFault(const std::string& path, std::vector<Rewrite> rewrites);
    HostFileFault(const std::string& path, Count fault);
    ~HostFileFault();
    HostFileFault(const HostFileFault&) = delete;
    HostFileFault& operator=(const HostFileFault&) = delete;

    // For a count and rewrites: the reads counted so far, the bytes they
    // delivered, and the rewrites made.
    std::uint64_t Reads() const noexcept;
    std::uint64_t BytesRead() const noexcept;
    std::size_t RewritesMade() const noexcept;

    // The kinds of fault; one of each kind counts for a file.
    enum class Kind { Open, ReadFrom, Interrupt, Watch };

  private:
    // The reads of a file opened with a count or rewrites, and the
    // rewrites they set off.
    class Rewrites;

    HostFileFault(const std::string& path, Kind kind, FileFaults faults);

    std::shared_ptr<Rewrites> rewrites_;
};
