/*
 * Windows with a transient parent are filtered from their first focus on, and one that hides while
 * focused passes activation to that parent.
 */
#include "KeysBackAfterDialogs.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

KeysBackAfterDialogs::KeysBackAfterDialogs(QGuiApplication* application)
    : QObject(application)
{
    // A filter installed again on the same window is not doubled.
    connect(application, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus != nullptr && focus->transientParent() != nullptr)
            focus->installEventFilter(this);
    });
}

bool KeysBackAfterDialogs::eventFilter(QObject* watched, QEvent* event)
{
    // The cast relies on the filter being installed on QWindow objects only.
    auto* window = static_cast<QWindow*>(watched);
    // A window hidden after losing the focus must not pull the keyboard from its new holder.
    if (event->type() == QEvent::Hide && window == QGuiApplication::focusWindow()) {
        QWindow* beneath = window->transientParent();
        if (beneath != nullptr && beneath->isVisible())
            beneath->requestActivate();
    }
    return false;
}
