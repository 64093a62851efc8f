#include "WhenFirstShown.h"

#include <QEvent>
#include <QWidget>

WhenFirstShown::WhenFirstShown(QWidget* form, std::function<void()> onFirstShow)
    : QObject(form)
    , onFirstShow_(std::move(onFirstShow))
{
    form->installEventFilter(this);
}

bool WhenFirstShown::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == parent()) {
        // Only the first showing counts: the filter takes itself off, so
        // the form's later events no longer pass through it.
        watched->removeEventFilter(this);
        onFirstShow_();
    }
    return false;
}
