// The work a window's first frame does not need runs once, after that
// frame, and never for a window that is not shown.
#include "platform/AfterFirstFrame.h"
#include "QtTestMain.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

class CountedPaints : public QWidget {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Lets every zero timer started before it fire.
void PassTheQueuedWork()
{
    bool passed = false;
    QTimer::singleShot(0, [&passed] { passed = true; });
    QTRY_VERIFY(passed);
}

} // namespace

class AfterFirstFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void runsOnceAfterTheFirstPaint();
};

void AfterFirstFrameTest::runsOnceAfterTheFirstPaint()
{
    CountedPaints window;
    int runs = 0;
    int paintsBefore = 0;
    new AfterFirstFrame(&window, [&] {
        ++runs;
        paintsBefore = window.paints;
    });
    PassTheQueuedWork();
    QCOMPARE(runs, 0);

    window.show();
    QTRY_COMPARE(runs, 1);
    QVERIFY(paintsBefore >= 1);

    window.repaint();
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    PassTheQueuedWork();
    QCOMPARE(runs, 1);
}

int main(int argc, char** argv)
{
    return RunQtTest<AfterFirstFrameTest>(argc, argv);
}

#include "AfterFirstFrameTest.moc"
