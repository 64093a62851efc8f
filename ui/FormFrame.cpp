/*
 * Gives a window its flags, then its fixed size, then its place on the screen. Both public
 * functions pass through Fix and differ only in window type and minimise button.
 */
#include "FormFrame.h"

#include <QScreen>
#include <QWidget>

namespace {

void CentreOnScreen(QWidget* window)
{
    // A window without a screen stays where it is.
    if (QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void Fix(QWidget* window, Qt::WindowFlags flags)
{
    // Setting the flags hides a window already shown, so frames are set before show.
    window->setWindowFlags(flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    // Forms without a layout have no size hint; their .ui gives the size.
    window->setFixedSize(window->sizeHint().expandedTo(window->minimumSize()));
    // Centring uses the window's own rectangle, so the size must be final by now.
    CentreOnScreen(window);
}

} // namespace

void SetDialogFrame(QWidget* dialog)
{
    Fix(dialog, Qt::Dialog);
}

void SetMainFrame(QWidget* window)
{
    Fix(window, Qt::Window | Qt::WindowMinimizeButtonHint);
}
