// Mouse and keyboard as the window system delivers them: through the
// widget's window, so that Qt routes them to popups, modal windows,
// shortcuts and the focus as it does for a user.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace User {

void Click(QWidget* widget, QPoint where);
void DoubleClick(QWidget* widget, QPoint where);
// The left button pressed at from, moved to to and released there.
void Drag(QWidget* widget, QPoint from, QPoint to);
// The right button, which asks for a context menu.
void RightClick(QWidget* widget, QPoint where);

// A key pressed while window (or one of its popups) has the keyboard.
void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Text typed while window has the keyboard, one key a character; unlike
// QTest::keyClicks it takes characters beyond ASCII, "é" for one.
void Type(QWidget* window, const QString& text);

} // namespace User
