// What all the machine's cores do at best with a cached list file, the
// floor of a reading: pread the file in windows of 64 KiB, handed out one
// by one, count its line ends, and write as many bytes as a reading keeps
// of it, spread over the file as the entries are.
#pragma once

#include "KeptMemory.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ReadFloor {
  public:
    // Stops the program when the file cannot be opened.
    ReadFloor(const std::string& path, std::size_t threads);
    ~ReadFloor();
    ReadFloor(const ReadFloor&) = delete;
    ReadFloor& operator=(const ReadFloor&) = delete;

    // Each gives the seconds of one pass over the file, which writes:
    // nothing;
    double LineEndsSeconds();
    // keptBytes into fresh blocks of 2 MiB that the kernel may back with
    // huge pages, as a first reading must;
    double FreshSeconds(std::uint64_t keptBytes);
    // as many bytes as kept has, into it, as reading again must.
    double FaultedSeconds(KeptMemory& kept);

    // The line ends every pass counted.
    std::size_t LineEnds() const noexcept { return lineEnds_; }

  private:
    // One pass that hands keep(worker, window, bytes, size) each window
    // read; stops the program when a read fails or the count differs from
    // the last pass's.
    template <class Keep> double Pass(const Keep& keep);
    // Where the share of keptBytes that the window from offset on keeps
    // begins, so that the shares add up to keptBytes.
    std::uint64_t ShareAt(std::uint64_t keptBytes, std::uint64_t offset) const noexcept;

    int fd_;
    std::uint64_t size_ = 0;
    std::size_t threads_;
    std::size_t lineEnds_ = 0;
};
