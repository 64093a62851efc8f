#include "BbsReader.h"

#include "Errors.h"
#include "HostFile.h"
#include "ListFile.h"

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
// file. Non-blank lines after the fifth are skipped up to that blank line.
void ReadRecordRest(ListFile& file, RecordLines& lines)
{
    String255 line;
    for (int taken = 1;; ++taken) {
        String255& into = taken < kRecordLines ? lines[static_cast<std::size_t>(taken)] : line;
        file.ReadLine(into);
        if (IsBlankLine(into)) {
            if (taken < kRecordLines)
                into.Clear();
            return;
        }
    }
}

void ReadRecords(ListFile& file, EntryList& list)
{
    RecordLines lines;
    TBBS entry;
    while (!file.Eof()) {
        file.ReadLine(lines[0]);
        if (IsCommentLine(lines[0]) || !IsRecordStart(lines[0]))
            continue;
        for (std::size_t i = 1; i < lines.size(); ++i)
            lines[i].Clear();
        ReadRecordRest(file, lines);
        ParseBbsRecord(lines, entry);
        list.Append(entry);
    }
}

// The file is closed when this returns, after the cursor is back.
void ReadFile(EntryList& list, const std::string& path, ReadObserver& observer)
{
    if (int error = OrdinaryFileError(path))
        throw EInOutError::ForOpenFailure(error);
    ListFile file(path);

    observer.ShowStatus(kReadingStatus);
    observer.ProcessMessages();
    observer.SetBusyCursor(true);
    Finally([&] { ReadRecords(file, list); }, [&] { observer.SetBusyCursor(false); });
}

} // namespace

String255 CountStatusText(int count)
{
    return Join(" BBS'en: ", DecimalText(count));
}

void ReadBbsList(EntryList& list, const std::string& path, ReadObserver& observer)
{
    list.Clear();
    Finally(
        [&] { ReadFile(list, path, observer); }, [&] { observer.ShowStatus(CountStatusText(list.Count())); });
}
