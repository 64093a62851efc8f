// A form's OnActivate as the program means it: run once, as the form is
// first shown, whether or not the window system makes it the active window
// (without a window manager, or where the desktop keeps the focus from a
// new window, it never does). Focus coming back from the program's modal
// windows does not count again.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class WhenFirstShown : public QObject {
  public:
    WhenFirstShown(QWidget* form, std::function<void()> onFirstShow);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onFirstShow_;
};
