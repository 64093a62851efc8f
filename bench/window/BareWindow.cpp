// bare_window: the least a Qt Widgets program does to show a window, the
// floor of the program's start: a window with one label, of the main
// window's size, that stamps its first frame.
#include "FirstFrame.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("REVEvader"));
    label.resize(523, 306);
    label.show();
    StampFirstFrame();
    return QApplication::exec();
}
