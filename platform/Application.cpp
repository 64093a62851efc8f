#include "Application.h"

#include "ErrorReport.h"
#include "WindowRoom.h"
#include "WritesNothing.h"

#include <QCursor>

namespace {

// Qt keeps the count and the list it is given for the application's life.
int nameCount = 0;
char* nameOnly[2] = { nullptr, nullptr };

int& ProgramNameOnly(int argc, char** argv)
{
    KeepLibrariesFromWriting();
    KeepMemoryLean();
    nameCount = argc > 0 ? 1 : 0;
    nameOnly[0] = argc > 0 ? argv[0] : nullptr;
    return nameCount;
}

} // namespace

TApplication::TApplication(int argc, char** argv)
    : QApplication(ProgramNameOnly(argc, argv), nameOnly)
{
    RestoreTemporaryFolder();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // Handlers guard themselves; this catches what an override of an event
    // function might still throw.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException();
        return true;
    }
}

void ProcessMessages()
{
    // Paints what is waiting; input waits for the work to end, so that no
    // command can start in the middle of another.
    WindowTurn turn;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SetBusyCursor(bool busy)
{
    WindowTurn turn;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
