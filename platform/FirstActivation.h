// A form's OnActivate: its first activation, which is the form's first
// showing, whether or not the window system makes it the active window
// (without a window manager, or where the desktop keeps the focus from a
// new window, it never does). Focus coming back from the program's modal
// windows does not count again.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class FirstActivation : public QObject {
  public:
    FirstActivation(QWidget* form, std::function<void()> onActivate);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onActivate_;
};
