// OnActivate runs at a form's first activation only.
#include "platform/FirstActivation.h"
#include "QtTestMain.h"

#include <QTest>
#include <QWidget>

class FirstActivationTest : public QObject {
    Q_OBJECT

  private slots:
    void runsOnce();
};

void FirstActivationTest::runsOnce()
{
    QWidget form;
    int runs = 0;
    // Made before the form is shown, so that the first activation cannot be missed; making it must
    // not run the work by itself.
    new FirstActivation(&form, [&runs] { ++runs; });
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
    // Hiding and showing leads to one more activation, by another way than the change of windows
    // above. The count has to stay at 1 after both.
    form.hide();
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(runs, 1);
}

int main(int argc, char** argv)
{
    return RunQtTest<FirstActivationTest>(argc, argv);
}

#include "FirstActivationTest.moc"
