// The window as the reader sees it while it reads a list: the status line,
// one processing of the waiting messages and the busy cursor. A reading is core work (RunCoreWork), so each
// call is the window's turn (WindowTurn); the class is final, so that no call can be added that skips it.
#pragma once

#include "reader/BbsReader.h"

class QLabel;

class ReadingWindow final : public ReadObserver {
  public:
    // status shows the reader's texts.
    explicit ReadingWindow(QLabel* status);

    void ShowStatus(std::string_view text) override;
    // Paints what is waiting; input waits for the work to end, so that no
    // command can start in the middle of another.
    void ProcessMessages() override;
    void SetBusyCursor(bool busy) override;

  private:
    QLabel* status_;
};
