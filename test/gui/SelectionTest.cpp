// The two selections through their menu items and input dialogs: what
// each keeps, what giving up or an input that finds nothing leaves, and
// selections one after the other down to an empty list.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Qorunit1.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The menu item a data row or step goes through. Being a plain value it can stand in the test
// tables, which are filled before a Viewer and its form exist for the row; Item turns it into the
// action once they do.
enum class Command { Kernwoord, Basisgebied };

using Answer = std::function<void(QInputDialog*)>;

// Looks the action up in the form passed in, so call it with the form of the Viewer in use: each
// test function makes its own Viewer, and a QAction kept from an earlier one would not belong to
// the new window.
QAction* Item(TMainForm& form, Command command)
{
    return command == Command::Kernwoord ? form.Kenrwoord1 : form.Basisgebied1;
}

// Types text into the field, then ends the dialog by then.
Answer Typing(const QString& text, const Answer& then)
{
    // Both captures are copies, since the result is stored in a data row and runs long after the
    // arguments are gone. The text goes in before then runs, so with kEscape the dialog is given
    // up while it holds typed text.
    return [text, then](QInputDialog* dialog) {
        User::Type(dialog, text);
        then(dialog);
    };
}

Answer Pressing(QDialogButtonBox::StandardButton which)
{
    // The button is looked up only when the dialog is up, because the dialog does not exist when
    // the row is made. The click point is in the button's own coordinates, which is why it comes
    // from rect() and not geometry().
    return [which](QInputDialog* dialog) {
        QPushButton* button = dialog->findChild<QDialogButtonBox*>()->button(which);
        User::Click(button, button->rect().center());
    };
}

const Answer kEnter = [](QInputDialog* dialog) { User::Key(dialog, Qt::Key_Return); };
const Answer kEscape = [](QInputDialog* dialog) { User::Key(dialog, Qt::Key_Escape); };
const Answer kClose = [](QInputDialog* dialog) { dialog->close(); };

// The five value panels, all empty. Viewer::Details() adds one more string for each line of the
// baud rate list, so comparing with this also demands that the list has no lines, not even blank
// ones.
const QStringList kNothingShown { "", "", "", "", "" };

} // namespace

// Lets QTest::addColumn and QFETCH carry these types. The macro specialises a Qt template, so it
// has to stand at global scope, outside the unnamed namespace, and before the first use of the
// types in a column.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Answer)

class SelectionTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs the private slots in this order and pairs each one with the slot of the same
    // name plus _data, so the two must be renamed together. The paired test runs once per row.
    void keeps_data();
    void keeps();
    void changesNothing_data();
    void changesNothing();
    void cumulativeDownToNothing();
};

void SelectionTest::keeps_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("lowercase keyword")
        << Command::Kernwoord << "os/2"
        << QStringList { "Kromme Pijp OS/2 Hoek", "Bestandenbunker", "Stadspoort Bytes" };
    // Trailing blanks do not count: were they part of the keyword, an entry would need "amiga"
    // followed by three blanks to be kept.
    QTest::newRow("mixed case, trailing blanks")
        << Command::Kernwoord << "AmIgA   " << QStringList { "Grachtenmodem", "Amigaplein Zuid" };
    // A leading blank does count. " files" keeps these seven entries, while "files" without it
    // keeps 13, the number changesNothing() starts from.
    QTest::newRow("leading blank") << Command::Kernwoord << " files"
                                   << QStringList { "Polderlicht BBS", "Molenwiek Online", "Amigaplein Zuid",
                                          "Bestandenbunker", "Zeeuwse Zilte Bits", "Rivierduin BBS",
                                          "Biesbosch Byteboot" };
    // Bytes 128 to 255 match as they are typed, in their own case only.
    QTest::newRow("keyword with e acute")
        << Command::Kernwoord << "caf\u00E9" << QStringList { "Elfstedenlijn", "Caf\u00E9 De Kabel" };
    QTest::newRow("keyword e diaeresis alone")
        << Command::Kernwoord << "\u00EB"
        << QStringList { "Veenkoloniale Vonk", "Limburgse Heuvelbits", "De Koperen Ketel" };
    // The ASCII letters fold, so "CAF" alone would match "caf", but the last letter has to match
    // exactly. The row with the small letter keeps two entries; this one keeps none, and an empty
    // result is still a completed selection.
    QTest::newRow("E acute is no capital of e acute") << Command::Kernwoord << "CAF\u00C9" << QStringList();
    QTest::newRow("names are not searched") << Command::Kernwoord << "Polderlicht" << QStringList();
    QTest::newRow("a question mark") << Command::Kernwoord << "?" << QStringList { "Wadden Wachtpost" };
    // Its stand-in in the code page is "?", which must not match.
    QTest::newRow("a letter the code page lacks") << Command::Kernwoord << "\u0151" << QStringList();
    // A code stands anywhere in the area line, not only as its first word.
    QTest::newRow("base area 015") << Command::Basisgebied << "015"
                                   << QStringList { "Polderlicht BBS", "Molenwiek Online",
                                          "Hoekse Hobbyhoek" };
    // Blanks after a code are dropped as they are after a keyword. A blank before it is not: "
    // 070" is a row of changesNothing_data().
    QTest::newRow("base area 070, trailing blanks")
        << Command::Basisgebied << "070  "
        << QStringList { "Polderlicht BBS", "De Krakende Schuit", "Tulpenbit", "Molenwiek Online",
               "Caf\u00E9 De Kabel", "Hoekse Hobbyhoek" };
}

// Each row gets a fresh Viewer with the full sample open, so the rows do not build on each other.
// The names are compared in list order, not just as a set.
void SelectionTest::keeps()
{
    QFETCH(Command, command);
    QFETCH(QString, typed);
    QFETCH(QStringList, kept);

    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    Modals modals;
    // The answer is queued before the menu item is clicked, so that it is waiting when the input
    // dialog comes up.
    Viewer::ExpectInput(modals, typed);
    QVERIFY(viewer.Choose(form.Selecteren1, Item(form, command)));
    VERIFY_ANSWERED(modals);
    QCOMPARE(viewer.Names(), kept);
    QCOMPARE(viewer.StatusLine(), QString(" BBS'en: %1").arg(kept.size()));
    // A selection that keeps something moves to the first entry; one that keeps nothing leaves -1,
    // no current entry. The list stays visible in both cases.
    QCOMPARE(form.ListBox1->ItemIndex(), kept.isEmpty() ? -1 : 0);
    QVERIFY(form.ListBox1->isVisible());
}

void SelectionTest::changesNothing_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<Answer>("answer");

    // Five ways to end the dialog for both commands, so ten rows. The first three type "0" first,
    // so that there is text in the field for the dialog to discard; the last two confirm an input
    // that is empty or becomes so once its trailing blanks are dropped.
    for (Command command : { Command::Kernwoord, Command::Basisgebied }) {
        const char* name = command == Command::Kernwoord ? "Kernwoord" : "Basisgebied";
        QTest::addRow("%s, Cancel", name) << command << Typing("0", Pressing(QDialogButtonBox::Cancel));
        QTest::addRow("%s, Escape", name) << command << Typing("0", kEscape);
        QTest::addRow("%s, closed", name) << command << Typing("0", kClose);
        QTest::addRow("%s, nothing typed", name) << command << Typing("", kEnter);
        QTest::addRow("%s, only blanks", name) << command << Typing("   ", kEnter);
    }
    // No table line has an empty first word, or one of these.
    QTest::newRow("Basisgebied, code not in the table") << Command::Basisgebied << Typing("0999", kEnter);
    // The code must equal the table's first word in full: "070" keeps six entries in keeps(), but
    // "70" is not found. A code that is not found leaves the list alone, unlike a keyword without
    // matches, which empties it.
    QTest::newRow("Basisgebied, code without its 0") << Command::Basisgebied << Typing("70", kEnter);
    QTest::newRow("Basisgebied, leading blank") << Command::Basisgebied << Typing(" 070", kEnter);
}

void SelectionTest::changesNothing()
{
    QFETCH(Command, command);
    QFETCH(Answer, answer);

    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    // The start is a narrowed list with its third entry selected. A reload would show as 41 names
    // instead of 13, and a selection that ran after all would put the index back to 0 instead of
    // 2.
    QVERIFY(viewer.Select(form.Kenrwoord1, "files"));
    viewer.ClickEntry(2);
    QStringList names = viewer.Names();
    QStringList details = viewer.Details();
    QCOMPARE(names.size(), 13);
    QCOMPARE(details.first(), " 040-2345678");

    Modals modals;
    // The text in offered is there so that the empty string expected further down can only have
    // come from the dialog's field.
    QString caption, prompt, offered = "not asked";
    // Caption, prompt and field are read before the answer runs, since the answer types over the
    // field and ends the dialog. The captures by reference hold because these locals outlive the
    // Choose call.
    modals.Expect<QInputDialog>([&](QInputDialog* dialog) {
        caption = dialog->windowTitle();
        prompt = dialog->labelText();
        offered = dialog->findChild<QLineEdit*>()->text();
        answer(dialog);
    });
    QVERIFY(viewer.Choose(form.Selecteren1, Item(form, command)));
    VERIFY_ANSWERED(modals);
    if (command == Command::Kernwoord) {
        QCOMPARE(caption, "Selecteren op Kernwoord");
        QCOMPARE(prompt, "Kernwoord:");
    } else {
        QCOMPARE(caption, "Selecteren op Basisgebied");
        QCOMPARE(prompt, "Kengetal?");
    }
    QCOMPARE(offered, QString()); // the earlier keyword is not offered

    QCOMPARE(viewer.Names(), names);
    QCOMPARE(form.ListBox1->ItemIndex(), 2);
    QCOMPARE(viewer.Details(), details);
    QCOMPARE(viewer.StatusLine(), " BBS'en: 13");
    QVERIFY(form.ListBox1->isVisible());
}

void SelectionTest::cumulativeDownToNothing()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    struct Step {
        Command command;
        QString typed;
        QStringList kept;
        QString phone; // of the first entry kept
    };
    // Each step searches only what the one before it kept: 41 entries become 4, 2, 1 and then
    // none. On the full list "070" keeps six. In the second step "053" keeps an entry whose phone
    // number starts with 0544, so the phone number is not what a code is compared with.
    const QList<Step> steps {
        { Command::Kernwoord, "radio",
            { "Antenne Achterhoek", "Hoekse Hobbyhoek", "Stadspoort Bytes", "Zandhaas Zendstation" },
            " 0544-371234" },
        { Command::Basisgebied, "053", { "Antenne Achterhoek", "Zandhaas Zendstation" }, " 0544-371234" },
        { Command::Kernwoord, "twente", { "Zandhaas Zendstation" }, " 053-4321098" },
        { Command::Basisgebied, "070", {}, "" },
    };
    for (const Step& step : steps) {
        // The entry shown before is not the one that will be first.
        if (!viewer.Names().isEmpty())
            viewer.ClickEntry(viewer.Names().size() - 1);
        Modals modals;
        Viewer::ExpectInput(modals, step.typed);
        QVERIFY(viewer.Choose(form.Selecteren1, Item(form, step.command)));
        VERIFY_ANSWERED(modals);
        QCOMPARE(viewer.Names(), step.kept);
        QCOMPARE(viewer.StatusLine(), QString(" BBS'en: %1").arg(step.kept.size()));
        // The first entry kept is selected and shown as a click shows it;
        // with none kept nothing is shown.
        QStringList shown = viewer.Details();
        QCOMPARE(shown.first(), step.phone);
        if (step.kept.isEmpty()) {
            QCOMPARE(shown, kNothingShown);
        } else {
            QCOMPARE(form.ListBox1->ItemIndex(), 0);
            // shown was read before this click, so the comparison sets what the selection
            // displayed by itself against what a click on the same entry displays.
            viewer.ClickEntry(0);
            QCOMPARE(viewer.Details(), shown);
        }
    }
    QCOMPARE(form.ListBox1->ItemIndex(), -1);
    QVERIFY(form.ListBox1->isVisible());

    // With nothing left both selections are greyed; their shortcuts, a
    // double-click and keys on the empty list do nothing; Herladen is there.
    {
        // No answer is queued here, because none of the gestures in this block may bring up a
        // dialog.
        Modals none;
        QVERIFY(viewer.OpenMenu(form.Selecteren1));
        QVERIFY(!form.Basisgebied1->isEnabled());
        QVERIFY(!form.Kenrwoord1->isEnabled());
        viewer.CloseMenus();
        viewer.Key(Qt::Key_K, Qt::ControlModifier);
        viewer.Key(Qt::Key_B, Qt::ControlModifier);
        User::DoubleClick(form.ListBox1->viewport(), form.ListBox1->viewport()->rect().center());
        // The keys below are meant for the empty list, so it must hold the focus first.
        QCOMPARE(QApplication::focusWidget(), form.ListBox1);
        viewer.Key(Qt::Key_Down);
        viewer.Key(Qt::Key_End);
        viewer.Key(Qt::Key_Space);
        QVERIFY(viewer.OpenMenu(form.Bestand1));
        QVERIFY(form.Herladen1->isEnabled());
        viewer.CloseMenus();
        VERIFY_ANSWERED(none);
    }
    QCOMPARE(viewer.StatusLine(), " BBS'en: 0");
    QCOMPARE(viewer.Details(), kNothingShown);

    // Herladen brings every record back, the first one shown, and the
    // selections with them.
    QVERIFY(viewer.Choose(form.Bestand1, form.Herladen1));
    // The count is that of the whole file and not of an earlier step: reloading undoes all four
    // selections at once.
    QCOMPARE(viewer.Names().size(), 41);
    QCOMPARE(viewer.Details().first(), " 070-3456789");
    QVERIFY(viewer.OpenMenu(form.Selecteren1));
    QVERIFY(form.Basisgebied1->isEnabled());
    QVERIFY(form.Kenrwoord1->isEnabled());
    viewer.CloseMenus();
}

int main(int argc, char** argv)
{
    return RunQtTest<SelectionTest>(argc, argv);
}

#include "SelectionTest.moc"
