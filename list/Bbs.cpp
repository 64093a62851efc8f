/*
 * Tells the lines of a list file apart and cuts a record's five lines into an entry by fixed
 * columns. The line tests keep no state, and ParseBbsRecord does not repeat them, so its caller
 * decides where a record starts.
 */
#include "Bbs.h"

namespace {

constexpr int kPhoneColumn = 32;
constexpr std::size_t kFlagColumnsFrom = 61; // flags only for longer first lines

// Columns count from 1, so column must be at least 1; one equal to the length gives the last
// character.
char ColumnOr(std::string_view line, std::size_t column, char missing) noexcept
{
    return column <= line.size() ? line[column - 1] : missing;
}

} // namespace

bool IsCommentLine(std::string_view line) noexcept
{
    return !line.empty() && line.front() == '|';
}

bool IsRecordStart(std::string_view line) noexcept
{
    return line.size() >= kPhoneColumn && line[kPhoneColumn - 1] == '0';
}

bool IsBlankLine(std::string_view line) noexcept
{
    return TrimRight(line).empty();
}

std::unique_ptr<TBBS> ParseBbsRecord(const RecordLines& lines)
{
    static const CharSet kBlank = MakeCharSet(" ");
    auto entry = std::make_unique<TBBS>();
    std::string_view first = lines[0];

    entry->Name = TrimRight(CopyText(first, 1, 27));
    entry->EmulationCode = ColumnOr(first, 29, '\0');
    entry->StatusCode = ColumnOr(first, 31, '\0');
    // Columns 32 to 46; blanks inside the number go too, so "020 - 123" becomes "020-123".
    entry->Phone = RemoveChars(TrimRight(CopyText(first, kPhoneColumn, 15)), kBlank);
    entry->SpeedCodes = TrimRight(CopyText(first, 48, 12));
    // Day 1 is column 67 and day 7 column 73; column 74 is not looked at.
    if (first.size() >= kFlagColumnsFrom) {
        // A column beyond the end of a shorter first line sets no flag, as
        // none is set when the line ends before column 61.
        for (std::size_t day = 1; day <= 7; ++day)
            entry->OnlineFlags[day - 1] = ColumnOr(first, 66 + day, '.') != '.';
        entry->OnlineFlags[7] = ColumnOr(first, 75, '.') == 'W';
    }

    std::string_view second = lines[1];
    entry->Mail = TrimRight(CopyText(second, 8, 15));
    for (std::size_t i = 0; i < entry->Summary.size(); ++i)
        entry->Summary[i] = TrimRight(CopyText(lines[i + 1], 29, 50));
    return entry;
}
