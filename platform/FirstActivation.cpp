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
        // Only the first showing counts: the filter takes itself off, so
        // the form's later events no longer pass through it.
        watched->removeEventFilter(this);
        onActivate_();
    }
    return false;
}
