// One BBS entry, made from one record of the list file, and the rules that
// turn a record's lines into it.
#pragma once

#include "ShortString.h"

#include <array>
#include <memory>

// Every text is held inline, so an entry is one allocation. Fields keep
// the order and maxima of the list format; nothing changes them after
// parsing.
struct TBBS {
    ShortString<30> Name;
    ShortString<15> Phone;
    char EmulationCode = 0;
    char StatusCode = 0;
    ShortString<20> SpeedCodes;
    // Flags 1 to 7 are the days of the week, Sunday first; flag 8 is the
    // mark of column 75. Index 0 holds flag 1.
    std::array<bool, 8> OnlineFlags {};
    ShortString<15> Mail;
    // Summary lines 1 to 4 at indices 0 to 3.
    std::array<ShortString<50>, 4> Summary;
};

inline constexpr int kRecordLines = 5;
using RecordLines = std::array<String255, kRecordLines>;

// A line of at least 32 characters with "0" in column 32. The comment test
// comes first and is the reader's.
bool IsRecordStart(std::string_view line) noexcept;

bool IsCommentLine(std::string_view line) noexcept;

// Empty or blanks only.
bool IsBlankLine(std::string_view line) noexcept;

// Builds the entry of a record from its lines 1 to 5 (missing lines empty).
std::unique_ptr<TBBS> ParseBbsRecord(const RecordLines& lines);
