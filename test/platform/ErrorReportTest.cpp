// A failing handler ends there; its failure is shown in the error report
// and the program carries on.
#include "platform/ErrorReport.h"
#include "Modals.h"
#include "QtTestMain.h"
#include "UserInput.h"
#include "entries/EntryList.h"
#include "platform/ApplicationTitle.h"
#include "platform/EventBinding.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <new>
#include <stdexcept>

namespace {

// Makes a handler fail in a chosen way and checks what the user sees of it. Each table row sets a
// Failure on the form, and triggering the action runs the handler through the EventBinding. The
// form's steps show how far the handler got, and the answer given to the message box records what
// the box showed. A second run without a failure then shows that the same form, action and binding
// still work.
enum class Failure { None, RunTime, OutOfMemory, ListIndex, SilentAbort };

class Form : public QWidget {
  public:
    // Notes a step before and after the point of failure, so that "begin" without "end" proves
    // that an exception left the handler.
    void Doe1Click(QObject*)
    {
        steps << "begin";
        switch (failure) {
        case Failure::None:
            break;
        case Failure::RunTime:
            throw std::runtime_error("Schijf niet gereed");
        case Failure::OutOfMemory:
            throw std::bad_alloc();
        case Failure::ListIndex:
            // No entry has index -1, so the list itself raises the error here instead of the test.
            EntryList().Entry(-1);
            break;
        case Failure::SilentAbort:
            throw EAbort();
        }
        steps << "end";
    }

    Failure failure = Failure::None;
    QStringList steps;
};

// A copy of what the box showed, taken while it was open, for comparing after it has closed.
struct Shown {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

} // namespace

// Needed for Failure to serve as a column type in the test table.
Q_DECLARE_METATYPE(Failure)

class ErrorReportTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void report_data();
    void report();
};

void ErrorReportTest::initTestCase()
{
    // 70 characters: the caption keeps the first 63.
    SetApplicationTitle(QString(60, u'T') + "ABCDEFGHIJ");
}

void ErrorReportTest::report_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message"); // empty: no box

    // The thrown text has no full stop; the report is expected to add it.
    QTest::newRow("run-time error") << Failure::RunTime << "Schijf niet gereed.";
    QTest::newRow("out of memory") << Failure::OutOfMemory << "Out of memory.";
    QTest::newRow("list index") << Failure::ListIndex << "List index out of bounds.";
    QTest::newRow("silent abort") << Failure::SilentAbort << QString();
}

void ErrorReportTest::report()
{
    QFETCH(Failure, failure);
    QFETCH(QString, message);

    Form form;
    auto* action = new QAction(&form);
    // The property names the handler and is set before the binding is built from the form.
    action->setProperty("OnClick", "Doe1Click");
    EventBinding binding(&form, &form, { { "Doe1Click", &Form::Doe1Click } });

    Modals modals;
    Shown shown;
    // With an empty message no box is announced, as a silent abort has to pass without one.
    if (!message.isEmpty())
        modals.Expect<QMessageBox>([&](QMessageBox* box) {
            shown = { box->text(), box->windowTitle(), box->icon(), int(box->buttons().size()) };
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            QVERIFY(ok != nullptr);
            User::Click(ok, ok->rect().center());
        });
    form.failure = failure;
    // Returns only after the box is answered, so the expectation has to be in place before this
    // call.
    action->trigger();
    VERIFY_ANSWERED(modals);
    QCOMPARE(form.steps, QStringList { "begin" });
    if (!message.isEmpty()) {
        QCOMPARE(shown.text, message);
        // The title is cut to 63 characters: the 60 T's and "ABC".
        QCOMPARE(shown.title, QString(60, u'T') + "ABC");
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.buttons, 1);
    }

    // The program carries on: the next run of the handler ends normally.
    form.failure = Failure::None;
    action->trigger();
    QCOMPARE(form.steps, (QStringList { "begin", "begin", "end" }));
}

int main(int argc, char** argv)
{
    return RunQtTest<ErrorReportTest>(argc, argv);
}

#include "ErrorReportTest.moc"
