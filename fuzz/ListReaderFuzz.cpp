// Reads the input as a list file, in order and cut into chunks on several
// threads, and compares every field of every entry of both with a plain
// second reading of the same rules, and the code pages the two decided;
// then walks every entry through the display texts.
#include "MemoryFile.h"
#include "PlainListReader.h"

#include "entries/DisplayTexts.h"
#include "reader/BbsReader.h"

#include <algorithm>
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

// Notes the code page the reading decided.
class PageObserver : public SilentObserver {
  public:
    void SetCodePage(CodePage decided) override { page = decided; }
    CodePage page = CodePage::Windows1252;
};

// Chunks of 1 to 1,024 bytes on 2 to 4 threads, picked by bytes of the
// input, so that the fuzzer moves the cuts through the records; at most 64
// chunks, as each one seeks its start from its cut.
ReadPlan ChunkedPlan(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return { 2, 1 };
    std::size_t knob = data[0] | static_cast<std::size_t>(data[size - 1]) << 8;
    return { 2 + data[size / 2] % 3u, std::max<std::uint64_t>(size / 64 + 1, 1 + knob % 1024) };
}

void CheckAll(const EntryList& list, const std::vector<PlainEntry>& plain)
{
    Check(plain.size() == static_cast<std::size_t>(list.Count()), "the count", plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const TBBS& entry = list.Entry(static_cast<int>(i));
        Compare(entry, plain[i], i);
        WalkTexts(entry, i);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryFile file;
    const std::string& path = file.Hold(data, size);
    std::vector<PlainEntry> plain = ReadPlainly(std::string_view(reinterpret_cast<const char*>(data), size));

    EntryList inOrder;
    PageObserver orderPage;
    ReadBbsList(inOrder, path, orderPage, ReadPlan {});
    CheckAll(inOrder, plain);

    EntryList inChunks;
    PageObserver chunksPage;
    ReadBbsList(inChunks, path, chunksPage, ChunkedPlan(data, size));
    CheckAll(inChunks, plain);
    Check(chunksPage.page == orderPage.page, "the code page", 0);
    return 0;
}
