// REVEvader: a viewer for a Dutch list of bulletin board systems. The
// architecture is described at the top of ui/Qorunit1.h.
#include "platform/Application.h"
#include "ui/Program.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    Program program;
    return program.Run();
}
