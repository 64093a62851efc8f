/*
 * Puts an event filter, owned by the action, in place of QAction's own handling of its Shortcut
 * event. The filter climbs from the action through the menus that hold it, then invokes their
 * handlers and the action's through the shared BoundEvents.
 */
#include "MenuRules.h"

#include "BoundEvents.h"
#include "ErrorReport.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

#include <algorithm>

namespace {

// The drop-down menu that holds action, or null.
QMenu* MenuOf(QAction* action)
{
    for (QObject* holder : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return menu;
    return nullptr;
}

// The menus that enclose action, outermost first.
QList<QMenu*> EnclosingMenus(QAction* action)
{
    QList<QMenu*> menus;
    // Climbs by each menu's own action; the contains test ends the walk if menus enclose one
    // another in a circle.
    for (QMenu* menu = MenuOf(action); menu != nullptr && !menus.contains(menu);
         menu = MenuOf(menu->menuAction()))
        menus.append(menu);
    std::reverse(menus.begin(), menus.end());
    return menus;
}

class ShortcutRules : public QObject {
  public:
    ShortcutRules(QAction* action, std::shared_ptr<const BoundEvents> events)
        : QObject(action)
        , action_(action)
        , events_(std::move(events))
    {
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != action_ || event->type() != QEvent::Shortcut)
            return false;
        Guarded([this] { Dispatch(); });
        return true; // the shortcut is handled here, never by QAction itself
    }

  private:
    void Dispatch()
    {
        // An action disabled from the start runs nothing, not even the handlers of its menus.
        if (!action_->isEnabled())
            return;
        QList<QMenu*> menus = EnclosingMenus(action_);
        for (QMenu* menu : menus)
            events_->Invoke(menu, "OnClick");
        // Read only after the menu handlers, since they may enable or disable items.
        bool enabled = action_->isEnabled();
        for (QMenu* menu : menus)
            enabled = enabled && menu->menuAction()->isEnabled();
        if (enabled)
            events_->Invoke(action_, "OnClick");
    }

    QAction* action_;
    std::shared_ptr<const BoundEvents> events_;
};

} // namespace

void FollowMenuShortcutRules(QAction* action, std::shared_ptr<const BoundEvents> events)
{
    action->installEventFilter(new ShortcutRules(action, std::move(events)));
}
