// The menu's rules of dispatch that Qt does not follow by itself:
// a shortcut first runs the handlers of the items that enclose its item,
// outermost first, and then the item's own handler only while the item and
// every enclosing item are still enabled. Opening a drop-down runs its
// item's handler through QMenu::aboutToShow, bound by EventBinding.
#pragma once

#include <memory>

class BoundEvents;
class QAction;

// Takes over the shortcut of action; its handlers are found in events.
void FollowMenuShortcutRules(QAction* action, std::shared_ptr<const BoundEvents> events);
