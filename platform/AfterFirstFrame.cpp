#include "AfterFirstFrame.h"

#include "ErrorReport.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstFrame::AfterFirstFrame(QWidget* window, std::function<void()> work)
    : QObject(window)
    , work_(std::move(work))
{
    window->installEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == parent()) {
        watched->removeEventFilter(this);
        // The paint that this event begins is flushed before the loop
        // takes its next event.
        QTimer::singleShot(0, this, [this] {
            Guarded(work_);
            deleteLater();
        });
    }
    return false;
}
