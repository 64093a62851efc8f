// A window's activation once the window manager is done with it. On X, Qt
// calls a window active as soon as it asks the manager to activate it, or
// as the manager first focuses it, while requests of the program's may
// still wait in the manager's queue: a dialog that closed asked to be
// focused as it opened, the window beneath it asks for the keyboard back.
// Each moves the focus once more when the manager comes to it, and a menu
// opened or a shortcut typed in between is lost. Under load the manager
// comes to them late.
#pragma once

class QWidget;

// Waits until window is active, the window manager has handled what was
// asked of it before the call, Qt has handled what the manager did, the
// activation stayed put meanwhile and the display's keyboard is window's.
// Offscreen, or on X without a window manager that answers, it waits for
// window to be active. False when that did not come about in 30 seconds.
bool WaitForSettledActivation(QWidget* window);
