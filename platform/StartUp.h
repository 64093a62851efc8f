// The process made ready before Qt starts.
#pragma once

// The program forbids itself to change any file; a test program that
// makes its own fixtures keeps the right to.
enum class FileChanges { Forbidden, AllowedForTests };

// What Qt is given to start with. The program takes no command line, and
// Qt reads none of its own options (-platform, -style, -reverse, ...) from
// it either: it gets the program's name alone. Only StartUp makes one, so
// the application object cannot be made before StartUp ran.
class QtCommandLine {
  public:
    int& Count() const;
    char** Arguments() const;

  private:
    friend QtCommandLine StartUp(int argc, char** argv, FileChanges changes);
    QtCommandLine(int argc, char** argv);
};

// Call first in main, before any thread exists: the threads still to
// come, Qt's too, inherit what it sets.
QtCommandLine StartUp(int argc, char** argv, FileChanges changes);
