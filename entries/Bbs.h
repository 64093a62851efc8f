// One BBS entry, made from one record of the list file, and the rules of
// the lines that make a record.
#pragma once

#include "text/PaddedLine.h"
#include "text/ShortString.h"

#include <array>

// Every text is held inline. Fields keep the order and maxima of the list
// format; nothing changes them after parsing. The entry list keeps its
// entries packed and builds a TBBS for the one asked for.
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

inline constexpr std::size_t kRecordLines = 5;
using RecordLines = std::array<String255, kRecordLines>;

// A line of at least 32 characters with "0" in column 32. The comment test
// comes first and is the reader's.
inline bool IsRecordStart(std::string_view line) noexcept
{
    return line.size() >= 32 && line[31] == '0';
}

inline bool IsCommentLine(std::string_view line) noexcept
{
    return !line.empty() && line.front() == '|';
}

// Empty or blanks only: most lines end in something else.
inline bool IsBlankLine(std::string_view line) noexcept
{
    return line.empty() || (line.back() == ' ' && TrimRight(line).empty());
}

// Lines 1 to 5 of a record as views into the reader's buffer or into
// String255s; missing lines empty.
using RecordView = std::array<PaddedLine, kRecordLines>;
