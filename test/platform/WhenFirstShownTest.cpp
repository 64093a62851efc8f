// OnActivate runs once, as a form is first shown, whether or not the window
// system then makes it the active window.
#include "platform/WhenFirstShown.h"
#include "QtTestMain.h"

#include <QTest>
#include <QWidget>

class WhenFirstShownTest : public QObject {
    Q_OBJECT

  private slots:
    void runsOnce();
    void runsWithoutActivation();
};

namespace {

// A window system that never makes the form the active window.
class NeverActive : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::WindowActivate || event->type() == QEvent::ActivationChange;
    }
};

} // namespace

void WhenFirstShownTest::runsOnce()
{
    QWidget form;
    int runs = 0;
    new WhenFirstShown(&form, [&runs] { ++runs; });
    QCOMPARE(runs, 0);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(runs, 1);

    // Another window takes the activation and gives it back.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.hide();
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(runs, 1);
}

void WhenFirstShownTest::runsWithoutActivation()
{
    QWidget form;
    int runs = 0;
    new WhenFirstShown(&form, [&runs] { ++runs; });
    // Filters run newest first: this one keeps the activation from it.
    NeverActive never;
    form.installEventFilter(&never);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(runs, 1);

    // Activated after all, later: that is no first activation.
    form.removeEventFilter(&never);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(runs, 1);
}

int main(int argc, char** argv)
{
    return RunQtTest<WhenFirstShownTest>(argc, argv);
}

#include "WhenFirstShownTest.moc"
