// Events given as data: a form's .ui file names each event's handler in a
// dynamic property ("OnClick" = "Openen1Click"), and the binding resolves
// those names against the form's table of published handlers and connects
// them, each inside the error boundary.
#pragma once

#include "BoundEvents.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <initializer_list>
#include <memory>
#include <utility>

// One published handler of a form: its name and its method.
template <class Form> struct Published {
    const char* name;
    void (Form::*method)(QObject* sender);
};

class EventBinding {
  public:
    // Binds every "On..." property of root and its descendants. Throws
    // std::logic_error for a handler name that is not published and for an
    // event that its object cannot raise.
    template <class Form>
    EventBinding(QObject* root, Form* form, std::initializer_list<Published<Form>> published)
        : events_(std::make_shared<BoundEvents>())
    {
        QHash<QByteArray, BoundEvents::Handler> byName;
        for (const Published<Form>& p : published)
            byName.insert(p.name, [form, method = p.method](QObject* sender) { (form->*method)(sender); });
        Bind(root, byName);
    }

    // For the form's own events (OnCreate, OnDestroy, OnActivate).
    void Fire(QObject* source, const char* event) const noexcept { events_->Fire(source, event); }

  private:
    void Bind(QObject* root, const QHash<QByteArray, BoundEvents::Handler>& byName);
    void Connect(QObject* root, QObject* source, const QByteArray& event);

    // Shared with the connections, which may outlive the binding itself
    // while the form's objects are taken down.
    std::shared_ptr<BoundEvents> events_;
};
