// Reads the input as a list file, checks the entries against a plain
// in-memory model of the line and record rules, then walks every entry
// through the display texts and both selections.
#include "MemoryFile.h"

#include "list/BbsReader.h"
#include "list/DisplayTexts.h"
#include "list/Errors.h"
#include "selection/AreaSelection.h"
#include "selection/KeywordSelection.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The lines of the bytes: Ctrl-Z ends them, CR, CR LF and LF end a line,
// each line keeps 255 characters, a final line end adds no line.
std::vector<std::string_view> ModelLines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(at, std::min<std::size_t>(end - at, kMaxShortString)));
        at = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n')
            ++at;
    }
    return lines;
}

std::vector<std::unique_ptr<TBBS>> ModelEntries(std::string_view bytes)
{
    std::vector<std::string_view> lines = ModelLines(bytes);
    std::vector<std::unique_ptr<TBBS>> entries;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsCommentLine(lines[i]) || !IsRecordStart(lines[i]))
            continue;
        RecordLines record;
        record[0] = lines[i];
        for (std::size_t k = 1; i + 1 < lines.size() && !IsBlankLine(lines[i + 1]); ++k) {
            ++i;
            if (k < record.size())
                record[k] = lines[i];
        }
        ++i; // the blank line that ends the record
        entries.push_back(ParseBbsRecord(record));
    }
    return entries;
}

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

void WalkTexts(const TBBS& entry)
{
    Check(!EmulationText(entry.EmulationCode).empty());
    Check(StatusText(entry.StatusCode).size() <= 14);
    ShortString<14> online = OnlineText(entry.OnlineFlags);
    Check(online.Length() == 7 || online == std::string_view("24 uur per dag"));
    for (char code : entry.SpeedCodes.View())
        Check(SpeedText(code).size() <= 32);
    Check(!entry.Phone.Empty() && entry.Phone.At(1) == '0' && TextPos(" ", entry.Phone) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryFile file;
    static SilentObserver observer;
    EntryList list;
    ReadBbsList(list, file.Hold(data, size), observer);

    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::unique_ptr<TBBS>> expected = ModelEntries(bytes);
    Check(expected.size() == static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const TBBS& entry = list.Entry(i);
        const TBBS& model = *expected[static_cast<std::size_t>(i)];
        Check(entry.Name == model.Name && entry.Phone == model.Phone && entry.Mail == model.Mail);
        for (std::size_t line = 0; line < entry.Summary.size(); ++line)
            Check(entry.Summary[line] == model.Summary[line]);
        WalkTexts(entry);
    }

    if (list.Count() > 0) {
        String255 areaLine = Join(AreaCodeOf(list.Entry(0)), " ");
        int kept = SelectByArea(list, areaLine);
        Check(kept >= 1 || AreaCodeOf(*expected[0]).empty());
        SelectByKeyword(list, MakeKeyword(bytes.substr(0, 3)));
    }
    return 0;
}
