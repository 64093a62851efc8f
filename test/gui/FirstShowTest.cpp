// The main window's first activation writes the count into the status
// line as the window is first shown, whether or not the window system
// makes it the active one: on an X display without a window manager it
// never does.
#include "QtTestMain.h"
#include "ui/Program.h"
#include "ui/Qorunit1.h"

#include <QTest>

class FirstShowTest : public QObject {
    Q_OBJECT

  private slots:
    void countShownAtOnce();
};

void FirstShowTest::countShownAtOnce()
{
    Program program;
    QCOMPARE(MainForm->Status->text(), "Status");
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    QCOMPARE(MainForm->Status->text(), " BBS'en: 0");
    if (!MainForm->isActiveWindow())
        qInfo("the window system did not activate the window");
}

int main(int argc, char** argv)
{
    return RunQtTest<FirstShowTest>(argc, argv);
}

#include "FirstShowTest.moc"
