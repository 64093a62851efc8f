// Everything without a mouse: Enter on the list opens the summary of the
// selected entry, typing a name's first letters jumps to it, and the menus
// open by Alt and their letter, from reading a list to Afsluiten.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Aboutfrm.h"
#include "ui/Infodlg.h"
#include "ui/Qorunit1.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <limits>

namespace {

// The summary that a key on the list opens, closed with Escape; empty when
// none opens.
QString SummaryByKey(Viewer& viewer, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Modals modals;
    QString memo;
    modals.Expect<TInfoForm>([&memo](TInfoForm* info) {
        memo = info->Memo1->toPlainText();
        User::Key(info, Qt::Key_Escape);
    });
    viewer.Key(key, modifiers);
    return memo;
}

// Opens top by Alt and its letter, then presses an item's letter in it.
bool ChooseByKeys(Viewer& viewer, QMenu* top, Qt::Key topLetter, Qt::Key itemLetter)
{
    viewer.Key(topLetter, Qt::AltModifier);
    if (!QTest::qWaitFor([top] { return top->isVisible(); }, 2000))
        return false;
    User::Key(top, itemLetter);
    return true;
}

// Qt's type-ahead joins into one word the letters typed within its
// interval of each other. Here the word decides: its letters join however
// long the machine takes between them, and a word starts anew as soon as
// a millisecond has passed since the last.
class TypedWords {
  public:
    TypedWords() { sinceLastKey_.start(); }
    ~TypedWords() { QApplication::setKeyboardInputInterval(saved_); }
    TypedWords(const TypedWords&) = delete;
    TypedWords& operator=(const TypedWords&) = delete;

    // False when no millisecond passed.
    bool Type(QWidget* window, const QString& word)
    {
        QApplication::setKeyboardInputInterval(0);
        if (!QTest::qWaitFor([this] { return sinceLastKey_.hasExpired(0); }, 1000))
            return false;
        User::Type(window, word.left(1));
        QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
        User::Type(window, word.mid(1));
        sinceLastKey_.start();
        return true;
    }

  private:
    const int saved_ = QApplication::keyboardInputInterval();
    QElapsedTimer sinceLastKey_;
};

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void enterOpensTheSummary();
    void typingJumpsToAName();
    void connectionLinesOfTheNextEntry();
    void wholeRoadByKeys();
};

void KeyboardTest::enterOpensTheSummary()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    // No entry: nothing opens, and no error box.
    {
        Modals none;
        viewer.Key(Qt::Key_Return);
        VERIFY_ANSWERED(none);
    }

    QVERIFY(viewer.OpenSample());
    // The entry that opening selected, then one moved to by key.
    QCOMPARE(SummaryByKey(viewer, Qt::Key_Return),
        "Grote files-collectie, shareware en nieuwe uploads\nelke week. Echomail uit heel Nederland.\n\n\n");
    viewer.Key(Qt::Key_Down);
    QCOMPARE(SummaryByKey(viewer, Qt::Key_Enter, Qt::KeypadModifier),
        "Zeilen, watersport en scheepsmodellen bouwen.\n\n\n\n");
    QCOMPARE(form.ListBox1->ItemIndex(), 1);
    QCOMPARE(viewer.Details().first(), " 071-5123456");

    // A selection that keeps nothing leaves no entry to open.
    QVERIFY(viewer.Select(form.Kenrwoord1, "geen enkele bbs"));
    QCOMPARE(viewer.StatusLine(), " BBS'en: 0");
    Modals none;
    viewer.Key(Qt::Key_Return);
    VERIFY_ANSWERED(none);
}

void KeyboardTest::typingJumpsToAName()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    const QStringList names = viewer.Names();

    struct Step {
        QString typed;
        QString name;
    };
    // Case aside, with letters above 127; a word typed after a pause is
    // looked for after the entry it leaves, wrapping round.
    TypedWords typing;
    const QList<Step> steps {
        { "caf\u00C9", "Caf\u00E9 De Kabel" },
        { "de k", "De Krakende Schuit" },
        { "k", "Kwakel Kabelkast" },
        { "k", "Kiekendief Foto BBS" },
    };
    for (const Step& step : steps) {
        QVERIFY(typing.Type(&form, step.typed));
        QCOMPARE(names.value(form.ListBox1->ItemIndex()), step.name);
        // As a move by the arrow keys, the jump shows the entry's details.
        QStringList shown = viewer.Details();
        viewer.ClickEntry(form.ListBox1->ItemIndex());
        QCOMPARE(viewer.Details(), shown);
    }
}

// A line chosen among the connection lines is not chosen for the entry
// moved to by key, whether it has other lines or the same ones.
void KeyboardTest::connectionLinesOfTheNextEntry()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    auto lines = [&](int row) {
        viewer.ClickEntry(row);
        return viewer.Details().mid(5);
    };
    int same = -1, other = -1;
    for (int row = 0, rows = viewer.Names().size(); row + 1 < rows && (same < 0 || other < 0); ++row) {
        QStringList here = lines(row);
        if (here.isEmpty())
            continue;
        QStringList next = lines(row + 1);
        (next == here ? same : other) = row;
    }
    QVERIFY(same >= 0 && other >= 0);
    for (int row : { same, other }) {
        QStringList expected = lines(row + 1);
        viewer.ClickEntry(row);
        QListWidget* list = form.BaudrateList;
        User::Click(list->viewport(), list->visualItemRect(list->item(list->count() - 1)).center());
        QCOMPARE(list->selectedItems().size(), 1);
        viewer.Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.ListBox1);
        viewer.Key(Qt::Key_Down);
        QCOMPARE(form.ListBox1->ItemIndex(), row + 1);
        QCOMPARE(viewer.Details().mid(5), expected);
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(list->currentRow(), -1);
    }
}

void KeyboardTest::wholeRoadByKeys()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    {
        Modals modals;
        modals.Expect<QFileDialog>(Viewer::Typing(SampleFile("QOR01.LST")));
        QVERIFY(ChooseByKeys(viewer, form.Bestand1, Qt::Key_B, Qt::Key_O));
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
    {
        Modals modals;
        Viewer::ExpectInput(modals, "070");
        QVERIFY(ChooseByKeys(viewer, form.Selecteren1, Qt::Key_S, Qt::Key_B));
        Viewer::ExpectInput(modals, "files");
        QVERIFY(ChooseByKeys(viewer, form.Selecteren1, Qt::Key_S, Qt::Key_K));
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(viewer.Names(), (QStringList { "Polderlicht BBS", "Molenwiek Online" }));
    QVERIFY(ChooseByKeys(viewer, form.Bestand1, Qt::Key_B, Qt::Key_H));
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");

    // The list and the connection lines by Tab; the arrows show an entry.
    QCOMPARE(QApplication::focusWidget(), form.ListBox1);
    viewer.Key(Qt::Key_Down);
    QCOMPARE(viewer.Details().first(), " 071-5123456");
    viewer.Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.BaudrateList);
    viewer.Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.ListBox1);

    {
        Modals modals;
        bool shown = false;
        modals.Expect<TAboutBox>([&shown](TAboutBox* box) {
            shown = true;
            User::Key(box, Qt::Key_Escape);
        });
        QVERIFY(ChooseByKeys(viewer, form.N2, Qt::Key_Question, Qt::Key_I));
        VERIFY_ANSWERED(modals);
        QVERIFY(shown);
    }

    // Afsluiten ends the message loop.
    QTimer::singleShot(0, &form, [&] { ChooseByKeys(viewer, form.Bestand1, Qt::Key_B, Qt::Key_A); });
    QTimer watchdog;
    watchdog.callOnTimeout([] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form.isVisible());
}

int main(int argc, char** argv)
{
    return RunQtTest<KeyboardTest>(argc, argv);
}

#include "KeyboardTest.moc"
