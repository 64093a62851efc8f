// Ctrl+C on the list copies the selected entry as plain text; the texts
// of the value panels are selected with the mouse and copied through their
// context menu, and never take the keys; the Tab key visits the two lists
// alone.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Qorunit1.h"

#include <QClipboard>
#include <QMenu>
#include <QTest>

namespace {

// Chooses the item named item from the context menu of panel; false, and
// the menu closed, when the item is greyed or missing.
bool ChooseFromMenu(QLabel* panel, const char* item)
{
    User::RightClick(panel, panel->rect().center());
    QMenu* menu = nullptr;
    if (!QTest::qWaitFor(
            [&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
            2000))
        return false;
    QAction* action = menu->findChild<QAction*>(item);
    if (action == nullptr || !action->isEnabled()) {
        User::Key(menu, Qt::Key_Escape);
        return false;
    }
    User::Click(menu, menu->actionGeometry(action).center());
    return true;
}

} // namespace

class CopyTest : public QObject {
    Q_OBJECT

  private slots:
    void theSelectedEntry();
    void inTheListsCodePage();
    void nothingWithoutAnEntry();
    void valuePanels();
};

void CopyTest::theSelectedEntry()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    QClipboard* clipboard = QGuiApplication::clipboard();

    // Opening selects the first entry: that is the one copied.
    viewer.Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(),
        "Polderlicht BBS\n070-3456789\n2:281/123\n"
        "Grote files-collectie, shareware en nieuwe uploads\n"
        "elke week. Echomail uit heel Nederland.");

    struct Case {
        int row;
        QString copied;
    };
    // Four summary lines, all copied; no mail; letters above 127.
    const QList<Case> cases {
        { 7,
            "Het Digitale Dijkhuis\n078-6123456\n2:285/310.2\n"
            "Programmeren in C, Pascal en assembler.\n"
            "Bronteksten, tutorials en een vragenrubriek.\n"
            "Ook Turbo-units en bibliotheken te halen.\n"
            "Nieuwe gebruikers krijgen direct toegang." },
        { 14, "Veenkoloniale Vonk\n0599-612345\n\nRegionale berichten uit de Veenkoloni\u00EBn." },
        { 36,
            "Caf\u00E9 De Kabel\n0172-412345\n2:281/620\n"
            "Gezellig caf\u00E9-systeem: chatten, priv\u00E9-\nberichten en een prikbord." },
    };
    for (const Case& c : cases) {
        viewer.ClickEntry(c.row);
        viewer.Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), c.copied);
    }
    // Copying changes nothing in the window.
    QCOMPARE(form.ListBox1->ItemIndex(), 36);
    QCOMPARE(viewer.Details().first(), " 0172-412345");
    QCOMPARE(QApplication::focusWidget(), form.ListBox1);
}

void CopyTest::inTheListsCodePage()
{
    Viewer viewer;
    QVERIFY(viewer.OpenList(QStringLiteral(REVEVAD_CODE_PAGE_LISTS "/dos-dutch.lst")));
    viewer.Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
        "Caf\u00E9 De Kabel\n020-1234567\ncaf\u00E9@kabel.nl\n"
        "Idee\u00EBn en co\u00F6rdinatie\nRu\u00EFne, cr\u00E8me br\u00FBl\u00E9e\n"
        "Een tweede caf\u00E9 in Z\u00FCrich");
}

void CopyTest::nothingWithoutAnEntry()
{
    Viewer viewer;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("eerder gekopieerd");
    viewer.Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), "eerder gekopieerd");
}

void CopyTest::valuePanels()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    QClipboard* clipboard = QGuiApplication::clipboard();

    const QList<QLabel*> panels { form.TelefoonPanel, form.MailPanel, form.StatusPanel, form.EmulatiePanel,
        form.OnlinePanel };
    const QStringList shown = viewer.Details().mid(0, panels.size());
    QCOMPARE(shown, (QStringList { " 070-3456789", " 2:281/123", " Nieuw", " Ansi", " ZMDWDVZ" }));
    // With nothing selected there is nothing to copy; all is selected by
    // the menu too.
    QVERIFY(!ChooseFromMenu(form.MailPanel, "edit-copy"));
    QVERIFY(ChooseFromMenu(form.MailPanel, "select-all"));
    QCOMPARE(form.MailPanel->selectedText(), shown[1]);
    for (int i = 0; i < panels.size(); ++i) {
        // From the left edge past the end of the text: the whole of it,
        // copied through the panel's context menu.
        QLabel* panel = panels[i];
        QPoint left(1, panel->height() / 2);
        User::Drag(panel, left, QPoint(panel->width() - 2, left.y()));
        QCOMPARE(panel->selectedText(), shown[i]);
        QVERIFY(ChooseFromMenu(panel, "edit-copy"));
        QCOMPARE(clipboard->text(), shown[i]);
        // The keys stayed with the list: Ctrl+C copies its entry.
        QCOMPARE(QApplication::focusWidget(), form.ListBox1);
    }
    viewer.Key(Qt::Key_C, Qt::ControlModifier);
    QVERIFY(clipboard->text().startsWith("Polderlicht BBS\n070-3456789\n"));
    QCOMPARE(viewer.Details().mid(0, panels.size()), shown);
    // The next entry's values have nothing selected, and are selected as
    // the first one's were.
    viewer.Key(Qt::Key_Down);
    QLabel* phone = form.TelefoonPanel;
    QCOMPARE(phone->text(), " 071-5123456");
    QVERIFY(!phone->hasSelectedText());
    User::Drag(phone, QPoint(1, phone->height() / 2), QPoint(phone->width() - 2, phone->height() / 2));
    QCOMPARE(phone->selectedText(), phone->text());

    // Tab goes between the two lists only.
    QWidget* const lists[] { form.ListBox1, form.BaudrateList };
    for (int press = 0; press < 4; ++press) {
        QWidget* before = QApplication::focusWidget();
        viewer.Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), lists[before == lists[0] ? 1 : 0]);
    }
}

int main(int argc, char** argv)
{
    return RunQtTest<CopyTest>(argc, argv);
}

#include "CopyTest.moc"
