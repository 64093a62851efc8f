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
    if (event->type() == QEvent::Show && watched == parent()) {
        // Once is all: the form's later events pass by untouched.
        watched->removeEventFilter(this);
        onActivate_();
    }
    return false;
}
