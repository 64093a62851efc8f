// The main window's first activation writes the count into the status
// line as the window is first shown, whether or not the window system
// makes it the active one: on an X display without a window manager it
// never does on its own. The program's start gives the window the
// keyboard all the same: keys typed on an X display's keyboard reach it,
// with or without a window manager, with no click first.
#include "QtTestMain.h"
#include "Viewer.h"
#include "ui/Program.h"
#include "ui/Qorunit1.h"

#include <QFileDialog>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

// Keys pressed on the display's keyboard, as a user presses them: they go
// where the display sends them.
bool Press(const QString& keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("key"), keys }) == 0;
}

} // namespace

class FirstShowTest : public QObject {
    Q_OBJECT

  private slots:
    void countShownAtOnce();
    void keysWithoutAClick();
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

// Ctrl+O and a list opened, then Down moves the selection; the pointer
// rests outside the window, so that no key reaches it for being under it.
void FirstShowTest::keysWithoutAClick()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("keys typed on a display's keyboard need an X display");
    QVERIFY(QProcess::execute(QStringLiteral("xdotool"), { "mousemove", "0", "0" }) == 0);
    Program program;
    QTimer::singleShot(0, [] {
        // In the program's message loop, the window just shown.
        Modals modals;
        modals.Expect<QFileDialog>(Viewer::Typing(SampleFile("QOR01.LST")));
        QTRY_VERIFY(MainForm->isActiveWindow());
        QVERIFY(Press("ctrl+o"));
        QTRY_COMPARE(MainForm->Status->text(), " BBS'en: 41");
        VERIFY_ANSWERED(modals);
        QCOMPARE(MainForm->ListBox1->ItemIndex(), 0);
        QVERIFY(Press("Down"));
        QTRY_COMPARE(MainForm->ListBox1->ItemIndex(), 1);
        MainForm->close();
    });
    // Closed by the test or, when a step failed, at the time-out.
    QTimer timeOut;
    timeOut.setSingleShot(true);
    connect(&timeOut, &QTimer::timeout, [] { MainForm->close(); });
    timeOut.start(30000);
    QCOMPARE(program.Run(), 0);
}

int main(int argc, char** argv)
{
    return RunQtTest<FirstShowTest>(argc, argv);
}

#include "FirstShowTest.moc"
