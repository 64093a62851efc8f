// Start-up and shut-down: the title, the two forms, the message loop.
#pragma once

#include "platform/CodePageText.h"

#include <QString>

#include <memory>

class TMainForm;

class Program {
  public:
    // Sets the title, Qt's texts in Dutch, the list boxes as lists to
    // assistive technology and the desktop entry's name, and creates
    // MainForm, hidden; once MainForm's first frame is out, sets the icon
    // and creates InfoForm. Creates none when Qt lacks what the program
    // needs (its code pages, as converts tells).
    explicit Program(ConverterCheck converts = QtConverts);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window, with the keyboard, and runs the message loop
    // until it closes; or says why the program cannot start and gives
    // EXIT_FAILURE.
    int Run();

  private:
    QString cannotStart_; // why, when it cannot
    std::unique_ptr<TMainForm> mainForm_;
};
