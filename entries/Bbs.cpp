#include "Bbs.h"

namespace {

constexpr int kPhoneColumn = 32;
constexpr std::size_t kFlagColumnsFrom = 61; // flags only for longer first lines

char ColumnOr(std::string_view line, std::size_t column, char missing) noexcept
{
    return column <= line.size() ? line[column - 1] : missing;
}

// Columns Column to Column + Width - 1 of line, trailing blanks removed,
// stored into field. The fixed-size copy of AssignPadded stays inside the
// 255 bytes that a padded line offers.
template <int Column, int Width, std::size_t N>
void TakeColumns(ShortString<N>& field, PaddedLine padded) noexcept
{
    static_assert(static_cast<std::size_t>(Column - 1) + N <= String255::kCapacity);
    std::string_view line = padded;
    std::string_view text = TrimRight(CopyText(line, Column, Width));
    field.AssignPadded(line.data() + (Column - 1), text.size());
}

} // namespace

void ParseBbsRecord(const RecordView& lines, TBBS& entry) noexcept
{
    static const CharSet kBlank = MakeCharSet(" ");
    PaddedLine first = lines[0];

    TakeColumns<1, 27>(entry.Name, first);
    entry.EmulationCode = ColumnOr(first, 29, '\0');
    entry.StatusCode = ColumnOr(first, 31, '\0');
    std::string_view phone = TrimRight(CopyText(first, kPhoneColumn, 15));
    if (phone.find(' ') == std::string_view::npos)
        TakeColumns<kPhoneColumn, 15>(entry.Phone, first);
    else
        entry.Phone = RemoveChars(phone, kBlank);
    TakeColumns<48, 12>(entry.SpeedCodes, first);
    entry.OnlineFlags = {};
    if (first.View().size() >= kFlagColumnsFrom) {
        // A column beyond the end of a shorter first line sets no flag, as
        // none is set when the line ends before column 61.
        for (std::size_t day = 1; day <= 7; ++day)
            entry.OnlineFlags[day - 1] = ColumnOr(first, 66 + day, '.') != '.';
        entry.OnlineFlags[7] = ColumnOr(first, 75, '.') == 'W';
    }

    TakeColumns<8, 15>(entry.Mail, lines[1]);
    for (std::size_t i = 0; i < entry.Summary.size(); ++i)
        TakeColumns<29, 50>(entry.Summary[i], lines[i + 1]);
}

void ParseBbsRecord(const RecordLines& lines, TBBS& entry) noexcept
{
    ParseBbsRecord(RecordView { lines[0], lines[1], lines[2], lines[3], lines[4] }, entry);
}

std::unique_ptr<TBBS> ParseBbsRecord(const RecordLines& lines)
{
    auto entry = std::make_unique_for_overwrite<TBBS>();
    ParseBbsRecord(lines, *entry);
    return entry;
}
