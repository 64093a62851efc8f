#include "Application.h"

#include "ErrorReport.h"
#include "StartUp.h"
#include "WindowRoom.h"
#include "WritesNothing.h"

#include <QCursor>

TApplication::TApplication(const QtCommandLine& commandLine)
    : QApplication(commandLine.Count(), commandLine.Arguments())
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
