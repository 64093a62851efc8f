#include "BbsReader.h"

#include "ListReader.h"
#include "errors/Errors.h"
#include "file/HostFile.h"

#include <optional>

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

// A file that changes while it is read is read again, so that the entries
// are those of one version of it; the last reading, in order, stands
// whatever happens during it.
constexpr int kMostReadings = 3;

// Reads file into list, which is empty, as one version of it; census is
// that of the bytes the reading that stands read.
void ReadOneVersion(
    EntryList& list, const HostFile& file, std::optional<ReadPlan> plan, CodePageCensus& census)
{
    for (int reading = 1;; ++reading) {
        std::optional<FileVersion> before = file.Version();
        bool last = reading == kMostReadings || !before;
        std::uint64_t size = before ? before->size : file.Size();
        ListReader reader(file, size, last && reading > 1 ? kReadInOrder : plan.value_or(ReadPlan::For(size)));
        std::exception_ptr failure;
        try {
            reader.ReadInto(list);
        } catch (...) {
            failure = std::current_exception();
        }
        census = reader.Census();
        if (last || file.Version() == before) {
            if (failure)
                std::rethrow_exception(failure);
            return;
        }
        list.ClearKeepingBlocks();
    }
}

// The file is closed when this returns, after the cursor is back; page is
// that of the bytes read.
void ReadFile(EntryList& list, const std::string& path, ReadObserver& observer, std::optional<ReadPlan> plan,
    CodePage& page)
{
    if (int error = OrdinaryFileError(path))
        throw EInOutError::ForOpenFailure(error);
    HostFile file(path);
    if (!file.IsOpen())
        throw EInOutError::ForOpenFailure(file.Error());

    observer.ShowStatus(kReadingStatus);
    observer.ProcessMessages();
    observer.SetBusyCursor(true);
    CodePageCensus census;
    Finally([&] { ReadOneVersion(list, file, plan, census); },
        [&] {
            page = census.Decide();
            observer.SetBusyCursor(false);
        });
}

void Read(EntryList& list, const std::string& path, ReadObserver& observer, std::optional<ReadPlan> plan)
{
    list.ClearKeepingBlocks();
    CodePage page = CodePage::Windows1252;
    Finally([&] { ReadFile(list, path, observer, plan, page); },
        [&] {
            list.ReleaseSpare();
            list.SetPage(page);
            observer.ShowStatus(CountStatusText(list.Count()));
        });
}

} // namespace

String255 CountStatusText(int count)
{
    return Join(" BBS'en: ", DecimalText(count));
}

void ReadBbsList(EntryList& list, const std::string& path, ReadObserver& observer)
{
    Read(list, path, observer, std::nullopt);
}

void ReadBbsList(EntryList& list, const std::string& path, ReadObserver& observer, ReadPlan plan)
{
    Read(list, path, observer, plan);
}
