// Find without narrowing, through the real window: Ctrl+F asks for a text,
// Enter finds the next entry that holds it, F3 the one after, wrapping
// round; the entry found shows as a click shows it; what is not found says
// so and changes nothing; no entry ever goes.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Qorunit1.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// What the find dialog showed when it came up.
struct Asked {
    QString caption, prompt, offered, accept, giveUp;
    bool offeredSelected = false;
};

// Queues the answer to the find dialog: typed, in place of what the field
// offers, and Enter; Escape when typed is null.
void AnswerFind(Modals& modals, const QString& typed, Asked* asked = nullptr)
{
    modals.Expect<QInputDialog>([typed, asked](QInputDialog* dialog) {
        auto* field = dialog->findChild<QLineEdit*>();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (asked != nullptr)
            *asked = { dialog->windowTitle(), dialog->labelText(), field->text(),
                buttons->button(QDialogButtonBox::Ok)->text(),
                buttons->button(QDialogButtonBox::Cancel)->text(), field->selectedText() == field->text() };
        if (typed.isNull()) {
            User::Key(dialog, Qt::Key_Escape);
            return;
        }
        User::Key(dialog, Qt::Key_Delete); // what is offered comes selected
        User::Type(dialog, typed);
        User::Key(dialog, Qt::Key_Return);
    });
}

// Queues Enter on the not-found message; shown gets its caption and text.
void AnswerNotFound(Modals& modals, QString& shown)
{
    modals.Expect<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->windowTitle() + ": " + box->text();
        User::Key(box, Qt::Key_Return);
    });
}

// Presses key on the main window; true when exactly the queued windows
// came up and were answered.
bool Press(Viewer& viewer, Modals& modals, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    viewer.Key(key, modifiers);
    return modals.AllAnsweredOrWarn();
}

// Ctrl+F, answered with typed.
bool CtrlF(Viewer& viewer, const QString& typed, Asked* asked = nullptr)
{
    Modals modals;
    AnswerFind(modals, typed, asked);
    return Press(viewer, modals, Qt::Key_F, Qt::ControlModifier);
}

// F3 that finds without a window coming up.
bool F3(Viewer& viewer)
{
    Modals none;
    return Press(viewer, none, Qt::Key_F3);
}

// True when the details shown are those a real click on the current
// entry shows, after a click elsewhere; the current entry stays.
bool ShownAsAClickShowsThem(Viewer& viewer)
{
    int row = viewer.Form().ListBox1->ItemIndex();
    QStringList shown = viewer.Details();
    viewer.ClickEntry(row == 0 ? 1 : 0);
    viewer.ClickEntry(row);
    if (viewer.Details() != shown)
        qWarning("shown %s, a click shows %s", qPrintable(shown.join('|')),
            qPrintable(viewer.Details().join('|')));
    return viewer.Details() == shown && !shown.first().isEmpty();
}

bool InView(TListBox* list, int row)
{
    return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)));
}

} // namespace

class FindTest : public QObject {
    Q_OBJECT

  private slots:
    void findsInEachField_data();
    void findsInEachField();
    void forwardAndRound();
    void notFoundChangesNothing_data();
    void notFoundChangesNothing();
    void theDialog();
    void inTheListsCodePage();
};

void FindTest::findsInEachField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");

    QTest::newRow("name, case aside") << "POLDERlicht" << 0; // the current entry: found last
    QTest::newRow("phone") << "0172-41" << 36;
    QTest::newRow("mail") << "2:281/620" << 36;
    QTest::newRow("summary line 1") << "amiga software" << 2;
    QTest::newRow("summary line 3") << "atari" << 2;
    QTest::newRow("summary line 4, which the summary window hides") << "flevoland" << 38;
    QTest::newRow("e acute, in its own case") << "priv\u00E9" << 36;
}

void FindTest::findsInEachField()
{
    QFETCH(QString, typed);
    QFETCH(int, row);

    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    QString status = viewer.StatusLine();
    QVERIFY(CtrlF(viewer, typed));
    QCOMPARE(form.ListBox1->ItemIndex(), row);
    QVERIFY(InView(form.ListBox1, row));
    QVERIFY(ShownAsAClickShowsThem(viewer));
    QCOMPARE(viewer.Names().size(), 41);
    QCOMPARE(viewer.StatusLine(), status);
}

void FindTest::forwardAndRound()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    viewer.ClickEntry(5);
    // On from the entry after the current one.
    QVERIFY(CtrlF(viewer, "amiga"));
    QCOMPARE(form.ListBox1->ItemIndex(), 11);
    QVERIFY(ShownAsAClickShowsThem(viewer));
    // F3 goes on past the last entry to the first, then back to the start.
    for (int row : { 2, 11, 2 }) {
        QVERIFY(F3(viewer));
        QCOMPARE(form.ListBox1->ItemIndex(), row);
        QVERIFY(ShownAsAClickShowsThem(viewer));
    }
    QCOMPARE(viewer.Names().size(), 41);
    // A selection after a find narrows as ever, and F3 finds on in what
    // is left.
    QVERIFY(viewer.Select(form.Kenrwoord1, "amiga"));
    QCOMPARE(viewer.Names(), (QStringList { "Grachtenmodem", "Amigaplein Zuid" }));
    QVERIFY(F3(viewer));
    QCOMPARE(form.ListBox1->ItemIndex(), 1);
}

void FindTest::notFoundChangesNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("typed");

    QTest::newRow("in no entry") << SampleFile("QOR01.LST") << "xyzzy";
    QTest::newRow("across two fields") << SampleFile("QOR01.LST") << "BBS070";
    QTest::newRow("a capital is no e acute") << SampleFile("QOR01.LST") << "PRIV\u00C9";
    // Its stand-in in the code page is "?", which must not be found.
    QTest::newRow("a letter the code page lacks") << SampleFile("QOR01.LST") << "\u0151";
    QTest::newRow("no list open") << QString() << "a";
}

void FindTest::notFoundChangesNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, typed);

    Viewer viewer;
    TMainForm& form = viewer.Form();
    if (!path.isEmpty()) {
        QVERIFY(viewer.OpenList(path));
        viewer.ClickEntry(3);
    }
    QStringList names = viewer.Names();
    QStringList details = viewer.Details();
    int current = form.ListBox1->ItemIndex();
    QString status = viewer.StatusLine();

    const QString message = "Zoeken: \u201E" + typed + "\u201D is niet gevonden.";
    for (bool again : { false, true }) {
        QString shown;
        Modals modals;
        if (!again)
            AnswerFind(modals, typed);
        AnswerNotFound(modals, shown);
        QVERIFY(again ? Press(viewer, modals, Qt::Key_F3)
                      : Press(viewer, modals, Qt::Key_F, Qt::ControlModifier));
        QCOMPARE(shown, message);
    }
    QCOMPARE(viewer.Names(), names);
    QCOMPARE(viewer.Details(), details);
    QCOMPARE(form.ListBox1->ItemIndex(), current);
    QCOMPARE(viewer.StatusLine(), status);
}

void FindTest::theDialog()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());

    // F3 before any text asks for one, as Ctrl+F does.
    Asked first;
    {
        Modals modals;
        AnswerFind(modals, "amiga", &first);
        QVERIFY(Press(viewer, modals, Qt::Key_F3));
    }
    QCOMPARE(first.caption, "Zoeken");
    QCOMPARE(first.prompt, "Zoeken naar:");
    QCOMPARE(first.offered, QString());
    QCOMPARE(first.accept, "Zoeken");
    QCOMPARE(first.giveUp, "Annuleren");
    QCOMPARE(form.ListBox1->ItemIndex(), 2);

    // The last text is offered again, selected; Enter on it finds the next.
    Asked again;
    QVERIFY(CtrlF(viewer, "amiga", &again));
    QCOMPARE(again.offered, "amiga");
    QVERIFY(again.offeredSelected);
    QCOMPARE(form.ListBox1->ItemIndex(), 11);

    // Escape gives up: nothing found, the text kept for F3.
    QVERIFY(CtrlF(viewer, QString()));
    QCOMPARE(form.ListBox1->ItemIndex(), 11);
    QVERIFY(F3(viewer));
    QCOMPARE(form.ListBox1->ItemIndex(), 2);

    // Nothing typed finds nothing and says nothing; F3 then asks again.
    QVERIFY(CtrlF(viewer, ""));
    QCOMPARE(form.ListBox1->ItemIndex(), 2);
    Asked emptied;
    {
        Modals modals;
        AnswerFind(modals, "polderlicht", &emptied);
        QVERIFY(Press(viewer, modals, Qt::Key_F3));
    }
    QCOMPARE(emptied.offered, QString());
    QCOMPARE(form.ListBox1->ItemIndex(), 0);
}

void FindTest::inTheListsCodePage()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenList(QStringLiteral(REVEVAD_CODE_PAGE_LISTS "/dos-dutch.lst")));
    // The name of the second entry, then the third summary line of the first.
    QVERIFY(CtrlF(viewer, "z\u00FCrich"));
    QCOMPARE(form.ListBox1->ItemIndex(), 1);
    QVERIFY(ShownAsAClickShowsThem(viewer));
    QVERIFY(F3(viewer));
    QCOMPARE(form.ListBox1->ItemIndex(), 0);
    QVERIFY(ShownAsAClickShowsThem(viewer));
    QCOMPARE(viewer.Details()[1], " caf\u00E9@kabel.nl");
    // The euro sign is in Windows-1252, not in the DOS page.
    QString shown;
    Modals modals;
    AnswerFind(modals, "\u20AC");
    AnswerNotFound(modals, shown);
    QVERIFY(Press(viewer, modals, Qt::Key_F, Qt::ControlModifier));
    QCOMPARE(shown, "Zoeken: \u201E\u20AC\u201D is niet gevonden.");
    QCOMPARE(form.ListBox1->ItemIndex(), 0);
}

int main(int argc, char** argv)
{
    return RunQtTest<FindTest>(argc, argv);
}

#include "FindTest.moc"
