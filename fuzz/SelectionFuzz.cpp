// Reads the tail of the input as a list file and narrows it by a keyword
// and then by an area line taken from the head: each selection must keep
// exactly the entries, in order, that a plain loop over them keeps, also
// with its tests shared out over threads.
//
// The head: a byte whose low six bits give the keyword's length, then the
// keyword; a byte whose low seven bits give the area line's length, a byte
// naming an entry, then the area line. A set high bit in the first byte
// makes the keyword a piece of an entry's summary instead (four bytes name
// the entry, the line, where it begins and which letters turn small), and
// in the area byte puts an entry's area code in front of the area line, so
// that both can hit.
#include "MemoryFile.h"

#include "reader/BbsReader.h"
#include "selection/AreaSelection.h"
#include "selection/KeepIf.h"
#include "selection/KeywordSelection.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size)
    {
    }
    std::uint8_t Byte()
    {
        if (bytes_.empty())
            return 0;
        auto byte = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return byte;
    }
    std::string_view Take(std::size_t count)
    {
        std::string_view taken = bytes_.substr(0, count);
        bytes_.remove_prefix(taken.size());
        return taken;
    }
    std::string_view Rest() const { return bytes_; }

  private:
    std::string_view bytes_;
};

char Capital(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char Small(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Contains(std::string_view text, std::string_view part)
{
    if (part.empty())
        return false;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        std::size_t same = 0;
        while (same < part.size() && text[at + same] == part[same])
            ++same;
        if (same == part.size())
            return true;
    }
    return false;
}

// Trailing blanks off, a to z in capitals.
std::string PlainKeyword(std::string_view typed)
{
    std::string keyword(typed);
    while (!keyword.empty() && keyword.back() == ' ')
        keyword.pop_back();
    for (char& c : keyword)
        c = Capital(c);
    return keyword;
}

bool PlainSummaryHolds(const TBBS& entry, const std::string& keyword)
{
    for (const auto& line : entry.Summary) {
        std::string upper;
        for (char c : line.View())
            upper += Capital(c);
        if (Contains(upper, keyword))
            return true;
    }
    return false;
}

// The phone number up to its first "-", when there is one.
std::string PlainAreaCode(const TBBS& entry)
{
    std::string_view phone = entry.Phone.View();
    std::size_t dash = phone.find('-');
    return dash == std::string_view::npos ? std::string() : std::string(phone.substr(0, dash));
}

bool Same(const TBBS& a, const TBBS& b)
{
    return a.Name.View() == b.Name.View() && a.Phone.View() == b.Phone.View()
        && a.EmulationCode == b.EmulationCode && a.StatusCode == b.StatusCode
        && a.SpeedCodes.View() == b.SpeedCodes.View() && a.OnlineFlags == b.OnlineFlags
        && a.Mail.View() == b.Mail.View() && a.Summary[0].View() == b.Summary[0].View()
        && a.Summary[1].View() == b.Summary[1].View() && a.Summary[2].View() == b.Summary[2].View()
        && a.Summary[3].View() == b.Summary[3].View();
}

void CheckKept(const EntryList& list, int kept, const std::vector<TBBS>& expected, const char* selection)
{
    bool same = kept == list.Count() && static_cast<std::size_t>(list.Count()) == expected.size();
    for (std::size_t i = 0; same && i < expected.size(); ++i)
        same = Same(list.Entry(static_cast<int>(i)), expected[i]);
    if (same)
        return;
    std::fprintf(stderr, "%s: kept %d of which %zu expected\n", selection, list.Count(), expected.size());
    std::abort();
}

// What the head asks for; the pieces of entries are picked once the list
// is read.
struct Head {
    explicit Head(Input& input)
    {
        std::uint8_t keywordHead = input.Byte();
        fromSummary = (keywordHead & 128) != 0;
        keywordLength = keywordHead & 63;
        if (fromSummary) {
            entry = input.Byte();
            line = input.Byte();
            from = input.Byte();
            turns = input.Byte();
        } else {
            keyword = input.Take(keywordLength);
        }
        std::uint8_t areaHead = input.Byte();
        withAreaCode = (areaHead & 128) != 0;
        areaEntry = input.Byte();
        areaLine = input.Take(areaHead & 127);
    }

    std::string Keyword(const std::vector<TBBS>& entries) const
    {
        if (!fromSummary || entries.empty())
            return std::string(keyword);
        std::string_view text = entries[entry % entries.size()].Summary[line % 4].View();
        std::string piece(text.substr(text.empty() ? 0 : from % text.size(), keywordLength));
        for (std::size_t i = 0; i < piece.size(); ++i)
            if (turns & (1u << (i % 8)))
                piece[i] = Small(piece[i]);
        return piece;
    }

    std::string AreaLine(const std::vector<TBBS>& entries) const
    {
        if (!withAreaCode || entries.empty())
            return std::string(areaLine);
        return PlainAreaCode(entries[areaEntry % entries.size()]) + " " + std::string(areaLine);
    }

    bool fromSummary;
    std::size_t keywordLength;
    std::uint8_t entry = 0, line = 0, from = 0, turns = 0;
    std::string_view keyword;
    bool withAreaCode;
    std::uint8_t areaEntry;
    std::string_view areaLine;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryFile file;
    static SilentObserver observer;
    Input input(data, size);
    const Head head(input);
    std::string_view rest = input.Rest();
    const std::string& path = file.Hold(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
    EntryList list;
    ReadBbsList(list, path, observer);
    std::vector<TBBS> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back(list.Entry(i));

    std::string typed = head.Keyword(entries);
    std::string keyword = PlainKeyword(typed);
    std::vector<TBBS> expected;
    for (const TBBS& entry : entries)
        if (PlainSummaryHolds(entry, keyword))
            expected.push_back(entry);
    std::string areaLine = head.AreaLine(entries);
    std::vector<TBBS> inArea;
    for (const TBBS& entry : expected)
        if (Contains(areaLine, PlainAreaCode(entry)))
            inArea.push_back(entry);

    CheckKept(list, SelectByKeyword(list, MakeKeyword(typed)), expected, "keyword");
    CheckKept(list, SelectByArea(list, areaLine), inArea, "area");

    // The same tests shared out over 2 to 4 threads, which lists as short
    // as these never get by themselves.
    std::size_t threads = 2 + size % 3;
    String255 capitals = MakeKeyword(typed);
    ReadBbsList(list, path, observer);
    CheckKept(list,
        KeepIf(
            list, [&](EntryView entry) noexcept { return SummaryHolds(entry, capitals); }, threads),
        expected, "keyword on threads");
    CheckKept(list,
        KeepIf(
            list, [&](EntryView entry) noexcept { return TextPos(AreaCodeOf(entry), areaLine) != 0; },
            threads),
        inArea, "area on threads");
    return 0;
}
