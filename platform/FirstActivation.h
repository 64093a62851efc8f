// A form's OnActivate: the first time the window becomes the active one.
// Focus coming back from the program's modal windows does not count again.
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
