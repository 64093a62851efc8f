#include "ThreadFailure.h"

#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler passOn = nullptr;

// Qt says only this when it cannot start a thread, and then waits for it.
void EndOnThreadFailure(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
        std::fprintf(stderr,
            "%s stopt: Qt kan geen thread starten en kan zonder niet verder (%s). Verhoog de limiet op "
            "processen (ulimit -u).\n",
            program_invocation_short_name, qPrintable(message));
        std::_Exit(EXIT_FAILURE);
    }
    passOn(type, context, message);
}

} // namespace

void EndWhenQtCannotStartAThread()
{
    passOn = qInstallMessageHandler(EndOnThreadFailure);
}
