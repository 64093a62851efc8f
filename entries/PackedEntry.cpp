#include "PackedEntry.h"

#include <cstring>

namespace {

// Appends a text at out + at and notes its length as text's.
void PutText(unsigned char* out, std::size_t& at, std::size_t text, std::string_view bytes) noexcept
{
    out[text] = static_cast<unsigned char>(bytes.size());
    std::memcpy(out + at, bytes.data(), bytes.size());
    at += bytes.size();
}

constexpr int kPhoneColumn = 32;
constexpr std::size_t kFlagColumnsFrom = 61; // flags only for longer first lines

char ColumnOr(std::string_view line, std::size_t column, char missing) noexcept
{
    return column <= line.size() ? line[column - 1] : missing;
}

// Columns Column to Column + Width - 1 of line, trailing blanks removed,
// put at out + at as the text of that number. The copy is a block of fixed
// size, which the compiler turns into wide moves, where a copy of variable
// size costs a call: it stays inside the 255 bytes that a padded line
// offers and inside the room that packing has.
template <int Column, int Width, std::size_t Block>
void TakeColumns(unsigned char* out, std::size_t& at, std::size_t text, PaddedLine padded) noexcept
{
    static_assert(static_cast<std::size_t>(Column - 1) + Block <= kMaxShortString && Block >= Width);
    std::string_view line = padded;
    std::memcpy(out + at, line.data() + (Column - 1), Block);
    std::size_t length = TrimRight(CopyText(line, Column, Width)).size();
    out[text] = static_cast<unsigned char>(length);
    at += length;
}

} // namespace

std::array<bool, 8> EntryView::OnlineFlags() const noexcept
{
    std::array<bool, 8> flags;
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = (bytes_[kOnlineFlags] >> i & 1) != 0;
    return flags;
}

TBBS EntryView::Bbs() const noexcept
{
    TBBS entry;
    entry.Name = Name();
    entry.Phone = Phone();
    entry.EmulationCode = EmulationCode();
    entry.StatusCode = StatusCode();
    entry.SpeedCodes = SpeedCodes();
    entry.OnlineFlags = OnlineFlags();
    entry.Mail = Mail();
    for (std::size_t line = 0; line < entry.Summary.size(); ++line)
        entry.Summary[line] = Summary(line);
    return entry;
}

std::size_t PackEntry(const TBBS& entry, unsigned char* out) noexcept
{
    std::size_t at = EntryView::kHeader;
    PutText(out, at, EntryView::kName, entry.Name);
    PutText(out, at, EntryView::kPhone, entry.Phone);
    PutText(out, at, EntryView::kSpeedCodes, entry.SpeedCodes);
    PutText(out, at, EntryView::kMail, entry.Mail);
    for (std::size_t line = 0; line < entry.Summary.size(); ++line)
        PutText(out, at, EntryView::kSummary + line, entry.Summary[line]);
    out[EntryView::kEmulationCode] = static_cast<unsigned char>(entry.EmulationCode);
    out[EntryView::kStatusCode] = static_cast<unsigned char>(entry.StatusCode);
    unsigned char flags = 0;
    for (std::size_t i = 0; i < entry.OnlineFlags.size(); ++i)
        flags = static_cast<unsigned char>(flags | entry.OnlineFlags[i] << i);
    out[EntryView::kOnlineFlags] = flags;
    return at;
}

std::size_t PackRecord(const RecordView& lines, unsigned char* out) noexcept
{
    static const CharSet kBlank = MakeCharSet(" ");
    PaddedLine first = lines[0];
    std::size_t at = EntryView::kHeader;

    TakeColumns<1, 27, 32>(out, at, EntryView::kName, first);
    std::string_view phone = TrimRight(CopyText(first, kPhoneColumn, 15));
    if (phone.find(' ') == std::string_view::npos) {
        TakeColumns<kPhoneColumn, 15, 16>(out, at, EntryView::kPhone, first);
    } else {
        String255 closed = RemoveChars(phone, kBlank);
        out[EntryView::kPhone] = static_cast<unsigned char>(closed.Length());
        std::memcpy(out + at, closed.Data(), closed.Length());
        at += closed.Length();
    }
    TakeColumns<48, 12, 16>(out, at, EntryView::kSpeedCodes, first);
    TakeColumns<8, 15, 16>(out, at, EntryView::kMail, lines[1]);
    for (std::size_t line = 0; line < 4; ++line)
        TakeColumns<29, 50, 64>(out, at, EntryView::kSummary + line, lines[line + 1]);

    out[EntryView::kEmulationCode] = static_cast<unsigned char>(ColumnOr(first, 29, '\0'));
    out[EntryView::kStatusCode] = static_cast<unsigned char>(ColumnOr(first, 31, '\0'));
    unsigned flags = 0;
    if (first.View().size() >= kFlagColumnsFrom) {
        // A column beyond the end of a shorter first line sets no flag, as
        // none is set when the line ends before column 61.
        for (std::size_t day = 1; day <= 7; ++day)
            flags |= unsigned { ColumnOr(first, 66 + day, '.') != '.' } << (day - 1);
        flags |= unsigned { ColumnOr(first, 75, '.') == 'W' } << 7;
    }
    out[EntryView::kOnlineFlags] = static_cast<unsigned char>(flags);
    return at;
}

void ParseBbsRecord(const RecordView& lines, TBBS& entry) noexcept
{
    unsigned char packed[kPackingRoom];
    PackRecord(lines, packed);
    entry = EntryView(packed).Bbs();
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
