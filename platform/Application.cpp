#include "Application.h"

#include "ErrorReport.h"
#include "KeysBackAfterDialogs.h"
#include "StartUp.h"
#include "WritesNothing.h"

TApplication::TApplication(const QtCommandLine& commandLine)
    : QApplication(commandLine.Count(), commandLine.Arguments())
{
    RestoreTemporaryFolder();
    new KeysBackAfterDialogs(this);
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
