/*
 * Carries the reader's calls to Qt, each in a scope that lends the window its held memory until
 * the call returns.
 */
#include "ReadingWindow.h"

#include "CodePageText.h"
#include "WindowRoom.h"

#include <QApplication>
#include <QLabel>

ReadingWindow::ReadingWindow(QLabel* status)
    : status_(status)
{
}

void ReadingWindow::ShowStatus(std::string_view text)
{
    WindowTurn turn;
    status_->setText(ToScreen(text));
}

void ReadingWindow::ProcessMessages()
{
    WindowTurn turn;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Qt stacks override cursors, so each true needs its own false.
void ReadingWindow::SetBusyCursor(bool busy)
{
    WindowTurn turn;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
