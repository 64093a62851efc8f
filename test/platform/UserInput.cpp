/*
 * Turns a position in a widget into an event on the native window that holds it. Every function
 * finds that window through WindowOf(), and the mouse functions also convert their points with
 * InWindow(). Qt then picks the receiver itself, which need not be the widget passed in.
 */
#include "UserInput.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

QWindow* WindowOf(QWidget* widget)
{
    // Null until the top-level widget has a native window, so show it first.
    return widget->window()->windowHandle();
}

QPoint InWindow(QWidget* widget, QPoint where)
{
    return widget->mapTo(widget->window(), where);
}

} // namespace

namespace User {

void Click(QWidget* widget, QPoint where)
{
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, where));
}

void DoubleClick(QWidget* widget, QPoint where)
{
    QTest::mouseDClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, where));
}

void Drag(QWidget* widget, QPoint from, QPoint to)
{
    QWindow* window = WindowOf(widget);
    QTest::mousePress(window, Qt::LeftButton, {}, InWindow(widget, from));
    QTest::mouseMove(window, InWindow(widget, to));
    QTest::mouseRelease(window, Qt::LeftButton, {}, InWindow(widget, to));
}

void RightClick(QWidget* widget, QPoint where)
{
    QTest::mouseClick(WindowOf(widget), Qt::RightButton, {}, InWindow(widget, where));
}

void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(WindowOf(window), key, modifiers);
}

void Type(QWidget* window, const QString& text)
{
    for (QChar c : text) {
        // A letter's key is its capital, as on a keyboard.
        auto key = Qt::Key(c.toUpper().unicode());
        // The text goes along separately, because the key code alone would lose the letter's case.
        QTest::sendKeyEvent(QTest::Click, WindowOf(window), key, QString(c), Qt::NoModifier);
    }
}

} // namespace User
