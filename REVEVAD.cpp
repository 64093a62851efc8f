// REVEvader: a viewer for a Dutch list of bulletin board systems. How it
// is put together: doc/architecture.md.
#include "platform/Application.h"
#include "platform/StartUp.h"
#include "ui/Program.h"

int main(int argc, char** argv)
{
    TApplication application(StartUp(argc, argv, FileChanges::Forbidden));
    Program program;
    return program.Run();
}
