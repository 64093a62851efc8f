// Reads the input as a list file and compares every field of every entry
// with a plain second reading of the same rules, then walks every entry
// through the display texts.
#include "MemoryFile.h"
#include "PlainListReader.h"

#include "list/BbsReader.h"
#include "list/DisplayTexts.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool holds, const char* what, std::size_t index)
{
    if (holds)
        return;
    std::fprintf(stderr, "entry %zu: %s differs\n", index, what);
    std::abort();
}

void Compare(const TBBS& entry, const PlainEntry& plain, std::size_t index)
{
    Check(entry.Name.View() == plain.name, "Name", index);
    Check(entry.Phone.View() == plain.phone, "Phone", index);
    Check(entry.EmulationCode == plain.emulation, "EmulationCode", index);
    Check(entry.StatusCode == plain.status, "StatusCode", index);
    Check(entry.SpeedCodes.View() == plain.speeds, "SpeedCodes", index);
    Check(entry.OnlineFlags == plain.online, "OnlineFlags", index);
    Check(entry.Mail.View() == plain.mail, "Mail", index);
    for (std::size_t line = 0; line < plain.summary.size(); ++line)
        Check(entry.Summary[line].View() == plain.summary[line], "Summary", index);
}

void WalkTexts(const TBBS& entry, std::size_t index)
{
    Check(!EmulationText(entry.EmulationCode).empty(), "EmulationText", index);
    Check(StatusText(entry.StatusCode).size() <= 14, "StatusText", index);
    ShortString<14> online = OnlineText(entry.OnlineFlags);
    Check(online.Length() == 7 || online == std::string_view("24 uur per dag"), "OnlineText", index);
    for (char code : entry.SpeedCodes.View())
        Check(SpeedText(code).size() <= 32, "SpeedText", index);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryFile file;
    static SilentObserver observer;
    EntryList list;
    ReadBbsList(list, file.Hold(data, size), observer);

    std::vector<PlainEntry> plain = ReadPlainly(std::string_view(reinterpret_cast<const char*>(data), size));
    Check(plain.size() == static_cast<std::size_t>(list.Count()), "the count", plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const TBBS& entry = list.Entry(static_cast<int>(i));
        Compare(entry, plain[i], i);
        WalkTexts(entry, i);
    }
    return 0;
}
