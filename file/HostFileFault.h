// Test seam: makes the host's file calls fail for one file, the way a
// refused open or a failing disk would, so that every file error can be
// tested as any user, root included.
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
//
// The fault holds while the object lives and is removed when it dies. It
// names the file itself (device and inode, taken when the fault is made),
// not its spelling: any path that reaches the file is affected, any other
// file is not, so a window test can fail the list but not Basis.trf. The
// file must exist when the fault is made. A file takes on the faults that
// stand when it is opened; reads are then as thread-safe as without one.
// Where two faults of one kind stand for a file, the newer counts.
#pragma once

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

    // Throws std::runtime_error when path names no file.
    HostFileFault(const std::string& path, Open fault);
    HostFileFault(const std::string& path, ReadFrom fault);
    HostFileFault(const std::string& path, Interrupt fault);
    HostFileFault(const std::string& path, std::vector<Rewrite> rewrites);
    ~HostFileFault();

    // For rewrites: the reads counted so far, and the rewrites made.
    std::uint64_t Reads() const noexcept;
    std::size_t RewritesMade() const noexcept;

    // The rewrites of one fault and the reads that set them off.
    class Rewrites;
    HostFileFault(const HostFileFault&) = delete;
    HostFileFault& operator=(const HostFileFault&) = delete;

    // What a file opened now is to suffer; the host's file layer asks.
    struct Faults {
        int openError = 0; // 0: the open is not touched
        std::uint64_t readFrom = UINT64_MAX;
        int readError = 0;
        bool interruptReads = false;
        std::shared_ptr<Rewrites> rewrites = nullptr;
    };
    // Cheap while no fault stands: no lock and no system call.
    static Faults For(const std::string& path) noexcept;

    // The host's file layer calls this before each read of a file opened
    // with faults.
    static void BeforeRead(const Faults& faults) noexcept;

    // The kinds of fault; one of each kind counts for a file.
    enum class Kind { Open, ReadFrom, Interrupt, Rewrite };

  private:
    HostFileFault(const std::string& path, Kind kind, Faults faults);

    std::shared_ptr<Rewrites> rewrites_;
};
