// The keys stay with the list: whatever had the keyboard before (the menu
// bar after Alt and Escape, the connection lines after Tab), the list has
// it again when a command ends, its dialogs answered, given up or ending
// in an error box; a click on a value panel never takes it.
#include "QtTestMain.h"
#include "SettledActivation.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Qorunit1.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

namespace {

// Takes the keyboard away from the list, runs a command with its dialogs answered by queued
// handlers, then waits for the list to have the focus again. One test follows a single path from
// the menu bar through Openen to the arrow keys and clicks on panels. The other runs a table of
// commands on one window, once for each starting place named here. Answers are queued before the
// command starts, and the check that they were used comes before the check of the focus.
enum class Before { MenuBar, ConnectionLines };

// Alt+B and Escape: the drop-down closes, the menu bar keeps the keys.
bool KeysToTheMenuBar(Viewer& viewer)
{
    TMainForm& form = viewer.Form();
    viewer.Key(Qt::Key_B, Qt::AltModifier);
    // Escape must reach an open drop-down, so the test waits up to two seconds for it to show.
    if (!QTest::qWaitFor([&form] { return form.Bestand1->isVisible(); }, 2000))
        return false;
    User::Key(form.Bestand1, Qt::Key_Escape);
    return QTest::qWaitFor([&form] { return QApplication::focusWidget() == form.MainMenu1; }, 2000);
}

bool KeysTo(Viewer& viewer, Before before)
{
    TMainForm& form = viewer.Form();
    if (before == Before::MenuBar)
        return KeysToTheMenuBar(viewer);
    form.BaudrateList->setFocus();
    return QTest::qWaitFor([&form] { return QApplication::focusWidget() == form.BaudrateList; }, 2000);
}

// Closes the box that comes up with Enter, as a user who has read it.
void ExpectBox(Modals& modals)
{
    modals.Expect<QMessageBox>([](QMessageBox* box) { User::Key(box, Qt::Key_Return); });
}

} // namespace

// Lets a test data column hold the enum; the macro has to stand outside the namespace.
Q_DECLARE_METATYPE(Before)

class FocusTest : public QObject {
    Q_OBJECT

  private slots:
    void aMenuThenTheList();
    void afterEveryCommand_data();
    void afterEveryCommand();
};

void FocusTest::aMenuThenTheList()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(KeysToTheMenuBar(viewer));
    {
        Modals modals;
        modals.Expect<QFileDialog>(Viewer::Typing(SampleFile("QOR01.LST")));
        viewer.Key(Qt::Key_O, Qt::ControlModifier);
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(viewer.Names().size(), 41);
    QTRY_COMPARE(QApplication::focusWidget(), form.ListBox1);
    QVERIFY(WaitForSettledActivation(&form));
    QCOMPARE(QApplication::focusWidget(), form.ListBox1);
    viewer.Key(Qt::Key_Down);
    QCOMPARE(form.ListBox1->ItemIndex(), 1);
    QCOMPARE(viewer.Details().first(), " 071-5123456");

    // A click on a panel selects nothing and leaves the keys where they are.
    for (QLabel* panel : { form.TelefoonPanel, form.OnlinePanel }) {
        User::Click(panel, panel->rect().center());
        QCOMPARE(QApplication::focusWidget(), form.ListBox1);
    }
    viewer.Key(Qt::Key_Down);
    QCOMPARE(form.ListBox1->ItemIndex(), 2);
}

void FocusTest::afterEveryCommand_data()
{
    QTest::addColumn<Before>("before");
    QTest::newRow("the menu bar had the keys") << Before::MenuBar;
    QTest::newRow("the connection lines had them") << Before::ConnectionLines;
}

void FocusTest::afterEveryCommand()
{
    QFETCH(Before, before);

    Viewer viewer;
    TMainForm& form = viewer.Form();
    using Answers = std::function<void(Modals&)>;
    struct Step {
        const char* name;
        Answers answers;
        std::function<void()> act;
    };
    auto press = [&viewer](int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        return [&viewer, key, modifiers] { viewer.Key(key, modifiers); };
    };
    auto typing
        = [](const QString& text) { return [text](Modals& modals) { Viewer::ExpectInput(modals, text); }; };
    const Answers none = [](Modals&) {};
    const Answers escape = [](Modals& modals) {
        modals.Expect<QDialog>([](QDialog* dialog) { User::Key(dialog, Qt::Key_Escape); });
    };
    const QString sample = SampleFile("QOR01.LST");
    const QList<Step> steps {
        { "Openen", [&](Modals& modals) { modals.Expect<QFileDialog>(Viewer::Typing(sample)); },
            press(Qt::Key_O) },
        { "Openen given up", escape, press(Qt::Key_O) },
        { "Herladen", none, press(Qt::Key_H) },
        { "Kernwoord", typing("files"), press(Qt::Key_K) },
        { "Kernwoord given up", escape, press(Qt::Key_K) },
        { "Basisgebied", typing("070"), press(Qt::Key_B) },
        { "Basisgebied, a code not in the table", typing("0999"), press(Qt::Key_B) },
        { "Zoeken", typing("Molen"), press(Qt::Key_F) },
        { "Zoeken, not found",
            [](Modals& modals) {
                Viewer::ExpectInput(modals, "xyzzy");
                ExpectBox(modals);
            },
            press(Qt::Key_F) },
        { "F3, not found", ExpectBox, press(Qt::Key_F3, Qt::NoModifier) },
        { "the summary window", escape, [&viewer] { viewer.DoubleClickEntry(0); } },
        { "the About box", escape, [&viewer, &form] { viewer.Choose(form.N2, form.Info1); } },
        { "an error box",
            [&](Modals& modals) {
                modals.Expect<QFileDialog>(Viewer::Typing(sample + ".weg"));
                ExpectBox(modals);
            },
            press(Qt::Key_O) },
    };
    for (const Step& step : steps) {
        QVERIFY2(KeysTo(viewer, before), step.name);
        Modals modals;
        step.answers(modals);
        step.act();
        QVERIFY2(
            modals.AllAnswered(), qPrintable(QStringLiteral("%1: %2").arg(step.name, modals.Problems())));
        QTRY_VERIFY2(QApplication::focusWidget() == form.ListBox1, step.name);
        // And there they stay once the window manager has done its part.
        QVERIFY2(WaitForSettledActivation(&form), step.name);
        QVERIFY2(QApplication::focusWidget() == form.ListBox1, step.name);
    }
}

int main(int argc, char** argv)
{
    return RunQtTest<FocusTest>(argc, argv);
}

#include "FocusTest.moc"
