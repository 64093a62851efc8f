#include "Application.h"

#include "ErrorReport.h"

#include <QCursor>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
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
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SetBusyCursor(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
