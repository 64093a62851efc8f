#include "WritesNothing.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// TMPDIR as it was before Qt's start, when it was set.
bool temporarySet = false;
QByteArray temporaryFolder;

QtMessageHandler passOn = nullptr;

// Qt says, at every start, that it finds no runtime folder below the
// stand-in and can make none: that is what the stand-in is for.
void QuietAboutStandIn(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: "))
        && message.contains(QLatin1String("'/dev/null/")))
        return;
    passOn(type, context, message);
}

bool IsOwn(const QByteArray& path, mode_t type, mode_t access)
{
    struct stat info { };
    return !path.isEmpty() && ::lstat(path.constData(), &info) == 0 && (info.st_mode & S_IFMT) == type
        && info.st_uid == ::geteuid() && (access == 0 || (info.st_mode & 07777) == access);
}

} // namespace

// The variables below are read only to learn whether a library would create
// something; the program takes no setting from them.
void KeepLibrariesFromWriting()
{
    // Qt looks into the runtime folder as it starts, and where
    // XDG_RUNTIME_DIR names no folder of the user's own with mode 0700 it
    // creates one (or changes the mode), in the temporary folder when the
    // variable is unset. Below /dev/null it can create nothing; Qt then
    // has no runtime folder, needs none, and the user hears nothing of it.
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!IsOwn(runtime, S_IFDIR, 0700)) {
        qunsetenv("XDG_RUNTIME_DIR");
        temporarySet = qEnvironmentVariableIsSet("TMPDIR");
        temporaryFolder = qgetenv("TMPDIR");
        qputenv("TMPDIR", "/dev/null");
        runtime.clear();
        passOn = qInstallMessageHandler(QuietAboutStandIn);
    }
    // With no session bus to join, D-Bus starts one of its own, which
    // outlives the program and leaves its address in the home folder. An
    // address where nothing answers starts none; where there is no bus
    // there is no accessibility bus either, so nothing is lost.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && !IsOwn(runtime + "/bus", S_IFSOCK, 0))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
    // On GNOME, Qt takes its look from GTK, and GTK joins the desktop's
    // accessibility bus as it starts, starting that bus when none runs.
    // GTK shows no window of this program; Qt reports Qt's own windows.
    qputenv("NO_AT_BRIDGE", "1");
    // On Wayland GTK reads its settings through GSettings, whose store
    // makes and writes a file in the runtime folder as it starts. GTK then
    // takes its own defaults; on X11 the desktop hands it its settings.
    qputenv("GSETTINGS_BACKEND", "memory");
}

void RestoreTemporaryFolder()
{
    if (qgetenv("TMPDIR") != "/dev/null")
        return;
    if (temporarySet)
        qputenv("TMPDIR", temporaryFolder);
    else
        qunsetenv("TMPDIR");
}
