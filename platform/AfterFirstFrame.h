// Work that a window's first frame does not need, done once that frame is
// out: in the turn of the event loop after the window's first paint, which
// has then been flushed to the screen, so that the window shows no later
// for it. Runs once; a window never painted never runs it.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class AfterFirstFrame : public QObject {
  public:
    AfterFirstFrame(QWidget* window, std::function<void()> work);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> work_;
};
