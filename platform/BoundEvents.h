// The handlers bound to the events of a form's objects, found by object
// and event name.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <functional>
#include <utility>

class BoundEvents {
  public:
    using Handler = std::function<void(QObject* sender)>;

    void Add(QObject* source, const QByteArray& event, Handler handler);

    // Runs source's handler for event, unguarded; does nothing when none is
    // bound. Only for callers that are themselves inside the boundary.
    void Invoke(QObject* source, const char* event) const;

    // The same inside the error boundary.
    void Fire(QObject* source, const char* event) const noexcept;

  private:
    QHash<std::pair<QObject*, QByteArray>, Handler> handlers_;
};
