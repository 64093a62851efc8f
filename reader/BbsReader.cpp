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
    ListReader reader(file, file.Size(), plan.value_or(ReadPlan::For(file.Size())));

    observer.ShowStatus(kReadingStatus);
    observer.ProcessMessages();
    observer.SetBusyCursor(true);
    Finally([&] { reader.ReadInto(list); },
        [&] {
            page = reader.Census().Decide();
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
            observer.SetCodePage(page);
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
