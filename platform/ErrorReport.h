// The application's error report and the boundary that every event
// handler runs inside: no exception ever leaves a handler into Qt.
#pragma once

#include <QString>

#include <exception>
#include <utility>

// The silent abort: ends a handler and shows nothing.
class EAbort : public std::exception {
  public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// The message the report shows for a failure, without the full stop; empty
// for the silent abort.
QString ExceptionMessage(std::exception_ptr failure);

// Shows the report of the exception being handled: a message box with the
// message and a full stop, the first 63 characters of the application title
// as caption, the stop icon and one OK button. Call only inside a catch.
void HandleException() noexcept;

// Runs one handler; a failure ends it and goes to the error report.
template <class Handler> void Guarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        HandleException();
    }
}
