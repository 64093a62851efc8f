// The code page of a list file, decided once from its own bytes: the DOS
// page 850 or Windows-1252. Entries keep their bytes either way; the page
// only says how the screen shows them and how typed text is turned into
// bytes to compare with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class CodePage : std::uint8_t { Windows1252, Cp850 };

// Looks at the file's bytes as they are read and decides their page. Fed
// in order, in pieces cut anywhere; pieces read apart from each other are
// counted in a census each and merged in file order.
class CodePageCensus {
  public:
    // Counts the bytes that follow those added so far.
    void Add(std::string_view bytes) noexcept;
    // The same, where a scan that passed them already marked which of them
    // are high bytes (0x80 and above): the mark of bytes[i] is bit
    // (first + i) % 64 of marks[(first + i) / 64]; other bits may be set.
    void Add(std::string_view bytes, const std::uint64_t* marks, std::size_t first) noexcept;

    // Counts next's bytes as following this census's. next began at a line
    // start, so that no byte's neighbours lie across the join; or at the
    // last byte this one counted, which waits for none.
    void Merge(const CodePageCensus& next) noexcept;

    // Whether the last byte counted waits for the byte after it to be
    // judged, as a high byte does.
    bool Waiting() const noexcept { return pending_; }

    // Windows-1252 when no byte lies in 0x80..0x9F, else the page that
    // scores higher; Windows-1252 on a tie.
    CodePage Decide() const noexcept;

    // Two censuses are equal that counted the same and wait alike.
    friend bool operator==(const CodePageCensus& a, const CodePageCensus& b) noexcept
    {
        return a.windowsScore_ == b.windowsScore_ && a.cp850Score_ == b.cp850Score_ && a.anyC1_ == b.anyC1_
            && a.fed_ == b.fed_ && a.last_ == b.last_ && a.pending_ == b.pending_
            && (!a.pending_ || a.pendingBefore_ == b.pendingBefore_);
    }

  private:
    void Judge(unsigned char before, unsigned char byte, unsigned char after) noexcept;
    void JudgeAt(const unsigned char* bytes, std::size_t at, std::size_t size) noexcept;

    std::uint64_t windowsScore_ = 0;
    std::uint64_t cp850Score_ = 0;
    bool anyC1_ = false;
    bool fed_ = false;
    // The last byte added, which stands before the next piece's first.
    unsigned char last_ = '\n';
    // A high byte at the end of the last piece waits for the byte after it.
    bool pending_ = false;
    unsigned char pendingBefore_ = 0;
};
