/*
 * Walks a form's object tree, reads the handler names from the dynamic "On..." properties and ties
 * each to a Qt signal. Bind resolves a name and stores the handler in the shared BoundEvents, then
 * Connect picks the signal that suits the object's type. When the signal comes, the handler is
 * looked up by object and event name and runs guarded. An exception stops the walk, and
 * connections made before it stay.
 */
#include "EventBinding.h"

#include "ListBox.h"
#include "MenuRules.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

#include <stdexcept>

namespace {

bool IsEventProperty(const QByteArray& name)
{
    // "OnClick" passes; "On" is too short and "Only" has no capital in third place.
    return name.size() > 2 && name.startsWith("On") && name[2] >= 'A' && name[2] <= 'Z';
}

bool IsFormEvent(const QByteArray& event)
{
    return event == "OnCreate" || event == "OnDestroy" || event == "OnActivate";
}

std::logic_error BindingError(QObject* source, const QByteArray& event, const std::string& what)
{
    return std::logic_error(source->objectName().toStdString() + "." + event.toStdString() + ": " + what);
}

// Runs source's handler for event, guarded, each time source emits signal.
template <class Source, class Signal>
void FireOn(Source* source, Signal signal, const char* event, std::shared_ptr<const BoundEvents> events)
{
    // As context object, source ends the connection when it is destroyed; the captured pointer
    // keeps the handlers alive until then.
    QObject::connect(source, signal, source, [events, source, event] { events->Fire(source, event); });
}

} // namespace

void EventBinding::Bind(QObject* root, const QHash<QByteArray, BoundEvents::Handler>& byName)
{
    QList<QObject*> sources = root->findChildren<QObject*>();
    // findChildren returns descendants only, so the root is added for its own events.
    sources.prepend(root);
    for (QObject* source : sources) {
        for (const QByteArray& event : source->dynamicPropertyNames()) {
            if (!IsEventProperty(event))
                continue;
            QByteArray name = source->property(event.constData()).toString().toUtf8();
            auto found = byName.constFind(name);
            if (found == byName.constEnd())
                throw BindingError(source, event, "no handler named " + name.toStdString());
            events_->Add(source, event, found.value());
            Connect(root, source, event);
        }
    }
}

void EventBinding::Connect(QObject* root, QObject* source, const QByteArray& event)
{
    std::shared_ptr<const BoundEvents> events = events_;
    // Only the root is let through; OnCreate on a child object goes on to the error at the end.
    if (source == root && IsFormEvent(event))
        return; // the form fires these itself
    if (event == "OnClick") {
        // A menu raises OnClick when it is about to open, so its handler runs before the items
        // show.
        if (auto* menu = qobject_cast<QMenu*>(source)) {
            FireOn(menu, &QMenu::aboutToShow, "OnClick", events);
            return;
        }
        if (auto* action = qobject_cast<QAction*>(source)) {
            FireOn(action, &QAction::triggered, "OnClick", events);
            FollowMenuShortcutRules(action, events);
            return;
        }
        if (auto* list = qobject_cast<TListBox*>(source)) {
            FireOn(list, &TListBox::Click, "OnClick", events);
            return;
        }
    }
    if (event == "OnDblClick") {
        if (auto* list = qobject_cast<TListBox*>(source)) {
            FireOn(list, &TListBox::DblClick, "OnDblClick", events);
            return;
        }
    }
    // Reached for an unknown event and also for a known one on the wrong type, such as OnDblClick
    // on an action.
    throw BindingError(source, event, "no such event");
}
