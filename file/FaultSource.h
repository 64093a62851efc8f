// Where a file takes the faults that a test makes it suffer as it is
// opened (HostFileFault, which only test programs link). The program
// installs no source, so its files behave as the host makes them.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

// Told of each read of a file opened with it, before the read and of the
// bytes it delivered; reads may come from several threads at once.
class ReadWatch {
  public:
    virtual ~ReadWatch() = default;
    virtual void BeforeRead() noexcept = 0;
    virtual void Delivered(std::size_t bytes) noexcept = 0;
};

// What a file opened now is to suffer.
struct FileFaults {
    int openError = 0; // 0: the open is not touched
    std::uint64_t readFrom = std::numeric_limits<std::uint64_t>::max();
    int readError = 0;
    bool interruptReads = false;
    std::shared_ptr<ReadWatch> watch = nullptr;
};

class FaultSource {
  public:
    virtual ~FaultSource() = default;
    virtual FileFaults For(const std::string& path) noexcept = 0;

    // The source every file opened from now on asks, or none; for tests.
    static void Install(FaultSource* source) noexcept { installed_.store(source, std::memory_order_release); }
    // None without a source.
    static FileFaults Find(const std::string& path) noexcept
    {
        FaultSource* source = installed_.load(std::memory_order_acquire);
        return source ? source->For(path) : FileFaults();
    }

  private:
    static inline std::atomic<FaultSource*> installed_ { nullptr };
};
