/*
 * Readies the process step by step, then hands back Qt's arguments, kept in storage that every
 * QtCommandLine shares.
 */
#include "StartUp.h"

#include "OpenFileLimit.h"
#include "ReadOnlyProcess.h"
#include "ThreadFailure.h"
#include "WritesNothing.h"
#include "threads/LeanMemory.h"

namespace {

// Qt keeps the count and the list it is given for the application's life.
int nameCount = 0;
// The last entry stays null, as argv ends.
char* nameOnly[2] = { nullptr, nullptr };

} // namespace

QtCommandLine::QtCommandLine(int argc, char** argv)
{
    nameCount = argc > 0 ? 1 : 0;
    nameOnly[0] = argc > 0 ? argv[0] : nullptr;
}

int& QtCommandLine::Count() const
{
    return nameCount;
}

char** QtCommandLine::Arguments() const
{
    return nameOnly;
}

QtCommandLine StartUp(int argc, char** argv, FileChanges changes)
{
    if (changes == FileChanges::Forbidden)
        MakeProcessReadOnly();
    RaiseOpenFileLimit();
    EndWhenQtCannotStartAThread();
    KeepMemoryLean();
    // Comes after the thread-failure handler: the message handler this may install passes on to
    // that one.
    KeepLibrariesFromWriting();
    return QtCommandLine(argc, argv);
}
