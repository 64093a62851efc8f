// One read's worth of a file and where its lines end: one bit for each
// byte that ends a line (a CR, an LF that follows no CR, a Ctrl-Z), found
// for the whole buffer in one pass as it is loaded, so that finding the
// end of a line is a matter of bits, not of bytes; the same pass marks the
// high bytes that the code-page census judges. It holds the bytes of
// the file from Offset() up to End(), and their ends; after them come
// zeroed bytes, never read into, so that a line can be copied into a
// String255 in fixed-size blocks.
#pragma once

#include "HostFile.h"
#include "errors/Contract.h"
#include "text/ShortString.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

class BreakBuffer {
  public:
    static constexpr char kCR = 13;
    static constexpr char kLF = 10;
    static constexpr char kCtrlZ = 26;

    // Holds at most capacity bytes, a multiple of 64; empty, at offset 0.
    explicit BreakBuffer(std::size_t capacity);
    BreakBuffer(const BreakBuffer&) = delete;
    BreakBuffer& operator=(const BreakBuffer&) = delete;

    std::size_t Capacity() const noexcept { return capacity_; }

    // Holds nothing, the next load reading from offset on.
    void EmptyAt(std::uint64_t offset) noexcept;

    // Replaces the bytes by up to size bytes of file (at most the
    // capacity) that follow them. False at the end of the file, and from
    // then on without reading until EmptyAt. Throws EInOutError(100) on a
    // read error. Either way it then holds only what it read.
    bool LoadNext(const HostFile& file, std::size_t size);

    const char* Begin() const noexcept { return bytes_.get() + kFront; }
    const char* End() const noexcept { return end_; }
    // The offset in the file of a byte held, or of End().
    std::uint64_t OffsetOf(const char* at) const noexcept
    {
        return offset_ + static_cast<std::uint64_t>(at - Begin());
    }

    // The line ends of the bytes held, 64 a word, byte i at bit i % 64 of
    // word i / 64; a word of none follows them.
    std::size_t Words() const noexcept { return words_; }
    const std::uint64_t* Ends() const noexcept { return ends_.get(); }
    // Its high bytes (0x80 and above), found in the same pass for the
    // census, in the same order; the bits past End() are no marks.
    const std::uint64_t* Highs() const noexcept { return highs_.get(); }

    // The first line end at or after from, a byte held, or End().
    const char* FindEnd(const char* from) const noexcept
    {
        REVEVAD_EXPECTS(from >= Begin() && from < end_);
        auto at = static_cast<std::size_t>(from - Begin());
        std::size_t word = at / 64;
        std::uint64_t bits = ends_[word] & (~std::uint64_t { 0 } << (at % 64));
        while (bits == 0) {
            if (++word >= words_)
                return end_;
            bits = ends_[word];
        }
        return Begin() + 64 * word + static_cast<std::size_t>(std::countr_zero(bits));
    }

  private:
    // Before the bytes, so that the scan can look at the byte before each
    // one: no CR stands there.
    static constexpr std::size_t kFront = 64;
    static constexpr std::size_t kSlack = kMaxShortString;

    std::size_t capacity_;
    std::unique_ptr<char[]> bytes_;
    std::unique_ptr<std::uint64_t[]> ends_;
    std::unique_ptr<std::uint64_t[]> highs_;
    const char* end_;
    std::size_t words_ = 0; // of ends_ that hold the bytes held
    std::uint64_t offset_ = 0; // of Begin()
    bool ended_ = false;
};
