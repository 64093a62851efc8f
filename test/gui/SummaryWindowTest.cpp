// The summary window: one window, made at the start, refilled with the
// four summary lines by every double-click, closed by its button (clicked,
// or pressed by Enter), Escape or the window's close; a double-click on no
// entry does nothing. It opens centred on the screen every time, wherever
// the user left it.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Infodlg.h"
#include "ui/Qorunit1.h"

#include <QScreen>
#include <QTest>
#include <QTextCursor>

namespace {

enum class Closing { OkButton, EnterOnOk, Escape, Window };

} // namespace

class SummaryWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void refilledEveryTime();
    void onlyOnAnEntry();
    void centredAtEveryOpening();
};

void SummaryWindowTest::refilledEveryTime()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    TInfoForm* const made = InfoForm;
    QVERIFY(made != nullptr);
    QVERIFY(!made->isVisible());

    // No entry to summarise: no window and no error box.
    {
        Modals none;
        User::DoubleClick(form.ListBox1->viewport(), form.ListBox1->viewport()->rect().center());
        VERIFY_ANSWERED(none);
    }
    QVERIFY(!made->isVisible());

    QVERIFY(viewer.OpenSample());
    struct Step {
        int row;
        QString memo;
        Closing closing;
    };
    // Four lines, every one shown; one line and three empty ones; a byte
    // above 127 in the code page.
    const QList<Step> steps {
        { 7,
            "Programmeren in C, Pascal en assembler.\n"
            "Bronteksten, tutorials en een vragenrubriek.\n"
            "Ook Turbo-units en bibliotheken te halen.\n"
            "Nieuwe gebruikers krijgen direct toegang.\n",
            Closing::Escape },
        { 1, "Zeilen, watersport en scheepsmodellen bouwen.\n\n\n\n", Closing::Window },
        { 0,
            "Grote files-collectie, shareware en nieuwe uploads\n"
            "elke week. Echomail uit heel Nederland.\n\n\n",
            Closing::EnterOnOk },
        { 14, "Regionale berichten uit de Veenkoloni\u00EBn.\n\n\n\n", Closing::OkButton },
    };
    for (const Step& step : steps) {
        Modals modals;
        QString title, shown;
        bool lastLineInSight = false;
        QWidget* window = nullptr;
        modals.Expect<TInfoForm>([&](TInfoForm* info) {
            window = info;
            title = info->windowTitle();
            shown = info->Memo1->toPlainText();
            // The memo has no scroll bars: its last line must be in sight.
            QTextCursor end(info->Memo1->document());
            end.movePosition(QTextCursor::End);
            end.movePosition(QTextCursor::PreviousBlock);
            lastLineInSight = info->Memo1->viewport()->rect().contains(info->Memo1->cursorRect(end));
            // The memo takes the user's edits; the next double-click
            // throws them away.
            User::Click(info->Memo1, info->Memo1->rect().center());
            User::Type(info, "Aantekening");
            QVERIFY(info->Memo1->toPlainText().contains("Aantekening"));
            switch (step.closing) {
            case Closing::OkButton:
                User::Click(info->Ok, info->Ok->rect().center());
                break;
            case Closing::EnterOnOk:
                // Tab leaves the memo for Ok, which Enter presses.
                User::Key(info, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), info->Ok);
                User::Key(info, Qt::Key_Return);
                break;
            case Closing::Escape:
                User::Key(info, Qt::Key_Escape);
                break;
            case Closing::Window:
                info->close();
                break;
            }
        });
        viewer.DoubleClickEntry(step.row);
        VERIFY_ANSWERED(modals);
        QCOMPARE(window, made);
        QCOMPARE(title, "BBS-samenvatting");
        QCOMPARE(shown, step.memo);
        QVERIFY(lastLineInSight);
        QVERIFY(!made->isVisible());

        // The first click of the double-click selected the entry; the
        // window itself changed nothing in the main window.
        QCOMPARE(form.ListBox1->ItemIndex(), step.row);
        QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
        QStringList details = viewer.Details();
        viewer.ClickEntry(step.row);
        QCOMPARE(viewer.Details(), details);
    }

    // The main window takes input again.
    viewer.Key(Qt::Key_Down);
    QCOMPARE(form.ListBox1->ItemIndex(), 15);
    QCOMPARE(viewer.Details().first(), " 0591-612345");
}

void SummaryWindowTest::onlyOnAnEntry()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    QVERIFY(viewer.Select(form.Kenrwoord1, "twente"));
    QCOMPARE(viewer.Names(), QStringList { "Zandhaas Zendstation" });

    // Below the one entry, which stays selected, nothing opens.
    QWidget* area = form.ListBox1->viewport();
    QVERIFY(form.ListBox1->indexAt(QPoint(10, area->height() - 5)) == QModelIndex());
    {
        Modals none;
        User::DoubleClick(area, QPoint(10, area->height() - 5));
        VERIFY_ANSWERED(none);
    }
    QCOMPARE(form.ListBox1->ItemIndex(), 0);

    Modals modals;
    modals.Expect<TInfoForm>([](TInfoForm* info) { User::Key(info, Qt::Key_Escape); });
    viewer.DoubleClickEntry(0);
    VERIFY_ANSWERED(modals);
}

void SummaryWindowTest::centredAtEveryOpening()
{
    Viewer viewer;
    QVERIFY(viewer.OpenSample());
    const QPoint away(50, 50);
    // Left where it opened, then moved away by the user, then left again.
    for (bool move : { false, true, false }) {
        Modals modals;
        QPoint opened, centre;
        bool movedAway = false;
        modals.Expect<TInfoForm>([&](TInfoForm* info) {
            opened = info->geometry().center();
            centre = info->screen()->availableGeometry().center();
            if (move) {
                info->setGeometry(QRect(away, info->size()));
                movedAway = QTest::qWaitFor([&] { return info->geometry().topLeft() == away; }, 5000);
            }
            User::Key(info, Qt::Key_Escape);
        });
        viewer.Key(Qt::Key_Return);
        VERIFY_ANSWERED(modals);
        QVERIFY(!move || movedAway);
        QCOMPARE(opened, centre);
    }
}

int main(int argc, char** argv)
{
    return RunQtTest<SummaryWindowTest>(argc, argv);
}

#include "SummaryWindowTest.moc"
