/*
 * Finds handlers in a hash keyed by object pointer and event name; Fire is Invoke run through
 * Guarded.
 */
#include "BoundEvents.h"

#include "ErrorReport.h"

void BoundEvents::Add(QObject* source, const QByteArray& event, Handler handler)
{
    // A second handler for the same object and event replaces the first.
    handlers_.insert({ source, event }, std::move(handler));
}

void BoundEvents::Invoke(QObject* source, const char* event) const
{
    auto found = handlers_.constFind({ source, QByteArray(event) });
    if (found != handlers_.constEnd())
        found.value()(source);
}

void BoundEvents::Fire(QObject* source, const char* event) const noexcept
{
    Guarded([&] { Invoke(source, event); });
}
