// An entry kept as the bytes of its fields, and the column rules that
// make one of a record's lines. A packed entry is a header of the fields'
// lengths and the one-byte codes, then the fields' bytes one after the
// other. A list keeps about what its records' texts hold, where a TBBS
// with room for every field's maximum takes 298 bytes; a TBBS is built for
// the one entry asked for.
#pragma once

#include "Bbs.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

class EntryView {
  public:
    // The lengths of the texts, in this order, come first.
    enum Text : std::size_t { kName, kPhone, kSpeedCodes, kMail, kSummary };
    static constexpr std::size_t kTexts = kSummary + 4;
    static constexpr std::size_t kEmulationCode = kTexts;
    static constexpr std::size_t kStatusCode = kTexts + 1;
    static constexpr std::size_t kOnlineFlags = kTexts + 2; // flag i in bit i - 1
    static constexpr std::size_t kHeader = kTexts + 3;

    explicit EntryView(const unsigned char* bytes) noexcept
        : bytes_(bytes)
    {
    }

    std::string_view Name() const noexcept { return TextAt(kHeader, bytes_[kName]); }
    std::string_view Phone() const noexcept { return Field(kPhone); }
    char EmulationCode() const noexcept { return static_cast<char>(bytes_[kEmulationCode]); }
    char StatusCode() const noexcept { return static_cast<char>(bytes_[kStatusCode]); }
    std::string_view SpeedCodes() const noexcept { return Field(kSpeedCodes); }
    std::array<bool, 8> OnlineFlags() const noexcept;
    std::string_view Mail() const noexcept { return Field(kMail); }
    // Lines 1 to 4 at indices 0 to 3.
    std::string_view Summary(std::size_t line) const noexcept { return Field(kSummary + line); }

    // The bytes of count texts from first on, which follow one another,
    // and their lengths.
    const char* TextsFrom(Text first) const noexcept { return reinterpret_cast<const char*>(bytes_ + Start(first)); }
    const unsigned char* LengthsFrom(Text first) const noexcept { return bytes_ + first; }

    // The entry as a TBBS of its own.
    TBBS Bbs() const noexcept;

    // The bytes the entry takes.
    std::size_t Size() const noexcept { return Start(kTexts); }

  private:
    std::size_t Start(std::size_t text) const noexcept
    {
        std::size_t at = kHeader;
        for (std::size_t before = 0; before < text; ++before)
            at += bytes_[before];
        return at;
    }
    std::string_view Field(std::size_t text) const noexcept { return TextAt(Start(text), bytes_[text]); }
    std::string_view TextAt(std::size_t at, std::size_t length) const noexcept
    {
        return { reinterpret_cast<const char*>(bytes_ + at), length };
    }

    const unsigned char* bytes_;
};

// The most bytes an entry takes: the header and every text at its maximum.
inline constexpr std::size_t kMaxPackedEntry = EntryView::kHeader + decltype(TBBS::Name)::kCapacity
    + decltype(TBBS::Phone)::kCapacity + decltype(TBBS::SpeedCodes)::kCapacity + decltype(TBBS::Mail)::kCapacity
    + 4 * decltype(TBBS::Summary)::value_type::kCapacity;

// The room packing needs: it copies texts in blocks of fixed size, which
// may reach past the entry's end. Every entry is kept with this room from
// its start on, so that its fields can be read in blocks of fixed size too.
inline constexpr std::size_t kPackingRoom = kMaxPackedEntry + 64;

// Packs an entry at out, which has kPackingRoom bytes; returns its size.
std::size_t PackEntry(const TBBS& entry, unsigned char* out) noexcept;

// Packs the entry of a record's lines 1 to 5 (missing lines empty) at out,
// which has kPackingRoom bytes, by the column rules of the list format;
// returns its size. The reader packs each record so.
std::size_t PackRecord(const RecordView& lines, unsigned char* out) noexcept;

// The same rules building a TBBS, every field set.
void ParseBbsRecord(const RecordView& lines, TBBS& entry) noexcept;

// The same from lines held as texts, and as a new entry of its own: the
// record rule in the form it is stated, for the tests; the reader packs
// views into its buffer.
void ParseBbsRecord(const RecordLines& lines, TBBS& entry) noexcept;
std::unique_ptr<TBBS> ParseBbsRecord(const RecordLines& lines);
