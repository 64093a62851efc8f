// Reads the input as a list file, in order and cut into chunks on several
// threads, and compares every field of every entry of both with a plain
// second reading of the same rules, and the code pages the two decided;
// then walks every entry through the display texts. Then, at places that
// bytes of the input pick: in chunks into a list with room for fewer
// entries, and in chunks with reads failing from a byte on, it must give
// what the reading in order gives; and while the file is rewritten in
// place at a read (its bytes turned round, cut short or grown), the
// entries of the version it ends as.
#include "MemoryFile.h"
#include "PlainListReader.h"

#include "entries/DisplayTexts.h"
#include "file/HostFileFault.h"
#include "reader/BbsReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// The entries, the failure and the page of one reading, into a list with
// room for room entries.
struct Reading {
    explicit Reading(std::size_t room = EntryList::kMaxCount)
        : list(room)
    {
    }
    EntryList list;
    std::string failure;
    CodePage page = CodePage::Windows1252;
};

void ReadInto(Reading& reading, const std::string& path, ReadPlan plan)
{
    SilentObserver observer;
    try {
        ReadBbsList(reading.list, path, observer, plan);
    } catch (const std::exception& error) {
        reading.failure = error.what();
    }
    reading.page = reading.list.Page();
}

PlainEntry AsPlain(const TBBS& entry)
{
    PlainEntry plain { std::string(entry.Name.View()), std::string(entry.Phone.View()), entry.EmulationCode,
        entry.StatusCode, std::string(entry.SpeedCodes.View()), entry.OnlineFlags,
        std::string(entry.Mail.View()), {} };
    for (std::size_t line = 0; line < plain.summary.size(); ++line)
        plain.summary[line] = entry.Summary[line].View();
    return plain;
}

void CheckSame(const Reading& got, const Reading& want)
{
    Check(got.failure == want.failure, "the failure", 0);
    Check(got.page == want.page, "the code page", 0);
    Check(got.list.Count() == want.list.Count(), "the count", static_cast<std::size_t>(got.list.Count()));
    for (int i = 0; i < want.list.Count(); ++i)
        Compare(got.list.Entry(i), AsPlain(want.list.Entry(i)), static_cast<std::size_t>(i));
}

// A byte of the input, as a knob: the input's size picks which.
std::size_t Knob(const std::uint8_t* data, std::size_t size, std::size_t which)
{
    return size == 0 ? which : data[(size * which / 7) % size] + 256 * (which + size % 7);
}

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

    SilentObserver observer;
    EntryList inOrder;
    ReadBbsList(inOrder, path, observer, ReadPlan {});
    CheckAll(inOrder, plain);

    EntryList inChunks;
    ReadPlan chunked = ChunkedPlan(data, size);
    ReadBbsList(inChunks, path, observer, chunked);
    CheckAll(inChunks, plain);
    Check(inChunks.Page() == inOrder.Page(), "the code page", 0);

    {
        // A list with room for fewer entries than the file holds.
        std::size_t room = Knob(data, size, 6) % (plain.size() + 1);
        Reading want(room), got(room);
        ReadInto(want, path, ReadPlan {});
        ReadInto(got, path, chunked);
        CheckSame(got, want);
        Check(want.failure == (room < plain.size() ? "Unable to insert a line" : ""), "the failure", room);
        for (std::size_t i = 0; i < room; ++i)
            Compare(want.list.Entry(static_cast<int>(i)), plain[i], i);
    }

    {
        HostFileFault failing(path, HostFileFault::ReadFrom { Knob(data, size, 1) % (size + 1), EIO });
        Reading want, got;
        ReadInto(want, path, ReadPlan {});
        ReadInto(got, path, chunked);
        CheckSame(got, want);
    }

    std::string before(reinterpret_cast<const char*>(data), size);
    std::size_t cut = Knob(data, size, 2) % (size + 1);
    std::string versions[] = { before.substr(cut) + before.substr(0, cut), before.substr(0, cut),
        before + before.substr(0, cut) };
    Reading changed;
    std::size_t made;
    {
        HostFileFault changing(path, { { 1 + Knob(data, size, 3) % 8, versions[Knob(data, size, 4) % 3] } });
        ReadInto(changed, path, Knob(data, size, 5) % 2 ? chunked : ReadPlan {});
        made = changing.RewritesMade();
    }
    Check(changed.failure.empty(), "the failure", 0);
    Reading now;
    ReadInto(now, path, ReadPlan {});
    CheckSame(changed, now);
    std::string after = made == 0 ? before : versions[Knob(data, size, 4) % 3];
    CheckAll(changed.list, ReadPlainly(after));
    return 0;
}
