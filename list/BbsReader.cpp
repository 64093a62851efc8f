#include "BbsReader.h"

#include "Errors.h"
#include "ListFile.h"

namespace {

class CountOnExit {
  public:
    CountOnExit(const EntryList& list, ReadObserver& observer) : list_(list), observer_(observer) {}
    ~CountOnExit() { observer_.ShowStatus(CountStatusText(list_.Count())); }
    CountOnExit(const CountOnExit&) = delete;
    CountOnExit& operator=(const CountOnExit&) = delete;

  private:
    const EntryList& list_;
    ReadObserver& observer_;
};

class BusyCursor {
  public:
    explicit BusyCursor(ReadObserver& observer) : observer_(observer) { observer_.SetBusyCursor(true); }
    ~BusyCursor() { observer_.SetBusyCursor(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    ReadObserver& observer_;
};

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

} // namespace

String255 CountStatusText(int count)
{
    return Join(" BBS'en: ", DecimalText(count));
}

void ReadBbsList(EntryList& list, const std::string& path, ReadObserver& observer)
{
    list.Clear();
    // Destroyed last: after the cursor is back and the file closed.
    CountOnExit count(list, observer);
    if (!IsOrdinaryFile(path))
        throw EInOutError(2);
    ListFile file(path);

    observer.ShowStatus(kReadingStatus);
    observer.ProcessMessages();
    BusyCursor busy(observer);

    RecordLines lines;
    while (!file.Eof()) {
        file.ReadLine(lines[0]);
        if (IsCommentLine(lines[0]) || !IsRecordStart(lines[0]))
            continue;
        for (std::size_t i = 1; i < lines.size(); ++i)
            lines[i].Clear();
        ReadRecordRest(file, lines);
        list.Append(ParseBbsRecord(lines));
    }
}
