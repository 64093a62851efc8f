#include "BbsReader.h"

#include "Errors.h"
#include "HostFile.h"
#include "ListFile.h"

#include <algorithm>

namespace {

// Runs body, then finish, also when body throws. finish runs in a handler,
// not a destructor, so a failure of its own replaces the first one instead
// of ending the program.
template <class Body, class Finish> void Finally(Body body, Finish finish)
{
    try {
        body();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Lines 2 to 5 of a record up to its first blank line or the end of the
// file, into slots 1 to 4. Non-blank lines after the fifth are skipped up
// to that blank line, through slot 5.
void ReadRecordRest(ListFile& file, LineHold& lines)
{
    for (std::size_t slot = 1;; slot = std::min(slot + 1, kRecordLines)) {
        file.ReadLine(lines, slot);
        if (IsBlankLine(lines[slot])) {
            lines.Clear(slot);
            return;
        }
    }
}

void ReadRecords(ListFile& file, EntryList& list)
{
    static_assert(LineHold::kSlots > kRecordLines);
    LineHold lines;
    TBBS entry;
    while (!file.Eof()) {
        file.ReadLine(lines, 0);
        if (IsCommentLine(lines[0]) || !IsRecordStart(lines[0]))
            continue;
        for (std::size_t slot = 1; slot < kRecordLines; ++slot)
            lines.Clear(slot);
        ReadRecordRest(file, lines);
        ParseBbsRecord(RecordView { lines.Padded(0), lines.Padded(1), lines.Padded(2), lines.Padded(3),
                           lines.Padded(4) },
            entry);
        list.Append(entry);
    }
}

// The file is closed when this returns, after the cursor is back; page is
// that of the bytes read.
void ReadFile(EntryList& list, const std::string& path, ReadObserver& observer, CodePage& page)
{
    if (int error = OrdinaryFileError(path))
        throw EInOutError::ForOpenFailure(error);
    ListFile file(path);

    observer.ShowStatus(kReadingStatus);
    observer.ProcessMessages();
    observer.SetBusyCursor(true);
    Finally([&] { ReadRecords(file, list); },
        [&] {
            page = file.Census().Decide();
            observer.SetBusyCursor(false);
        });
}

} // namespace

String255 CountStatusText(int count)
{
    return Join(" BBS'en: ", DecimalText(count));
}

void ReadBbsList(EntryList& list, const std::string& path, ReadObserver& observer)
{
    list.ClearKeepingBlocks();
    CodePage page = CodePage::Windows1252;
    Finally([&] { ReadFile(list, path, observer, page); },
        [&] {
            list.ReleaseSpare();
            observer.SetCodePage(page);
            observer.ShowStatus(CountStatusText(list.Count()));
        });
}
