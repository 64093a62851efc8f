#include "FormFrame.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

// The window itself, not its frame, which the window manager tells only
// once it has framed the window: the same place at every showing.
void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen();
    if (screen == nullptr)
        return;
    QRect place = window->geometry();
    place.moveCenter(screen->availableGeometry().center());
    window->setGeometry(place);
}

// A window hidden between uses opens centred again, wherever the user left
// it; one restored from an icon stays where it was.
class CentredWhenShown : public QObject {
  public:
    explicit CentredWhenShown(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous())
            CentreOnScreen(static_cast<QWidget*>(watched));
        return false;
    }
};

void Fix(QWidget* window, Qt::WindowFlags flags)
{
    window->setWindowFlags(flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    // Forms without a layout have no size hint; their .ui gives the size.
    window->setFixedSize(window->sizeHint().expandedTo(window->minimumSize()));
    new CentredWhenShown(window);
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
