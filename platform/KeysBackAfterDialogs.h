// A window manager gives the keyboard back to the window beneath a dialog
// as the dialog closes; on an X display without one nothing does, and the
// keys go nowhere until the user clicks. The program asks for it itself;
// with a window manager the request repeats what it does anyway.
#pragma once

#include <QObject>

class QGuiApplication;

class KeysBackAfterDialogs : public QObject {
  public:
    // Watches each window of the application that takes the keyboard.
    explicit KeysBackAfterDialogs(QGuiApplication* application);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
