// Memory of the size a reading kept, faulted before any clock starts: the
// floor of reading again, which writes into memory the process has, and
// of the selections, which read what a reading kept.
#pragma once

#include <cstddef>

class KeptMemory {
  public:
    // At least one block of 2 MiB, so that a tiny list still has a floor.
    explicit KeptMemory(std::size_t bytes);
    ~KeptMemory();
    KeptMemory(const KeptMemory&) = delete;
    KeptMemory& operator=(const KeptMemory&) = delete;

    char* Bytes() noexcept { return bytes_; }
    std::size_t Size() const noexcept { return size_; }

    // threads read every byte once, 2 MiB at a time, as a vector pass: the
    // seconds.
    double ScanSeconds(std::size_t threads);
    // threads read the first bytes at each of entries places spread evenly
    // over the memory, as a base-area selection reads one phone number's
    // prefix of each entry: the seconds.
    double TouchSeconds(std::size_t entries, std::size_t threads);

  private:
    char* bytes_;
    std::size_t size_;
    // What the passes found, so that none can be left out.
    std::size_t found_ = 0;
};
