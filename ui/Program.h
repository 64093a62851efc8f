// Start-up and shut-down: the title, the two forms, the message loop.
#pragma once

#include <memory>

class TInfoForm;
class TMainForm;

class Program {
  public:
    // Sets the title, Qt's texts in Dutch, the icon and the desktop entry's
    // name, and creates MainForm and InfoForm, hidden.
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window and runs the message loop until it closes.
    int Run();

  private:
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<TInfoForm> infoForm_;
};
