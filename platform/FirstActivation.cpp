#include "FirstActivation.h"

#include <QEvent>
#include <QWidget>

FirstActivation::FirstActivation(QWidget* form, std::function<void()> onActivate)
    : QObject(form)
    , onActivate_(std::move(onActivate))
{
    form->installEventFilter(this);
}

bool FirstActivation::eventFilter(QObject* watched, QEvent* event)
{
    if (!done_ && event->type() == QEvent::WindowActivate && watched == parent()) {
        done_ = true;
        onActivate_();
    }
    return false;
}
