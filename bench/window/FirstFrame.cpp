/*
 * An event filter on the whole application sees the first paint before its receiver does and
 * queues the stamp behind it.
 */
#include "FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

class FirstFrame : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!painted_ && event->type() == QEvent::Paint) {
            // Set at once, so a second paint before the timer fires queues no second stamp.
            painted_ = true;
            // After the paint that this event begins, and its flush.
            QTimer::singleShot(0, [] {
                auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        // False passes the event on, so the paint still happens.
        return false;
    }

  private:
    bool painted_ = false;
};

} // namespace

void StampFirstFrame()
{
    QCoreApplication* application = QCoreApplication::instance();
    // The application, as parent, deletes the filter.
    application->installEventFilter(new FirstFrame(application));
}
