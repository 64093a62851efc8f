#pragma once

#include <QAccessible>
#include <QLatin1String>

// Qt asks every installed factory for every object it makes accessible; one
// of ours answers only for its own widget class, not for subclasses, which
// may want Qt's own interface.
template <class Widget, class Interface>
QAccessibleInterface* AccessibleFor(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<Widget*>(object);
    if (widget == nullptr || className != QLatin1String(Widget::staticMetaObject.className()))
        return nullptr;
    return new Interface(widget);
}

// Installs that factory once for the process, however often it is asked.
template <class Widget, class Interface>
void InstallAccessibleFactory()
{
    static const bool installed = (QAccessible::installFactory(&AccessibleFor<Widget, Interface>), true);
    Q_UNUSED(installed);
}
