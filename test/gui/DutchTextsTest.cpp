// Qt's own texts are Dutch whatever the desktop's language (the test runs
// under C.UTF-8 and under en_US.UTF-8), the file dialog's listing
// included, whole in its columns, while every text the program fixes
// stays: the input dialogs' OK and Cancel, the error box's and the About
// box's OK.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Aboutfrm.h"
#include "ui/Infodlg.h"
#include "ui/Qorunit1.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// The texts come back sorted, because the order of buttons in a box differs between desktop
// styles; callers compare with a list in code-point order, where "&Openen" precedes "Annuleren" as
// '&' sorts before 'A'. The dialog must hold a QDialogButtonBox.
QStringList ButtonTexts(QWidget* dialog)
{
    QStringList texts;
    for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

// The items of the context menu that a right-click on widget opens, without
// their shortcut texts; the menu is closed with Escape.
QStringList ContextMenu(QWidget* widget)
{
    User::RightClick(widget, widget->rect().center());
    // Asks anew on each call, so the same test serves to wait for the menu to open and, after
    // Escape, for it to be gone.
    auto popup = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    if (!QTest::qWaitFor([&] { return popup() != nullptr; }, 2000))
        return {};
    QMenu* menu = popup();
    QStringList items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action->text().section(u'\t', 0, 0);
    User::Key(menu, Qt::Key_Escape);
    // The caller's next key is often an Escape meant for the dialog, so the menu must be gone
    // first. An empty result, here or above, makes VerifyDutchEditMenu fail.
    if (!QTest::qWaitFor([&] { return popup() == nullptr; }, 2000))
        return {};
    return items;
}

// What a Dutch user looks for in the context menu of a text field.
void VerifyDutchEditMenu(const QStringList& items)
{
    // A failing check returns from this helper only: the test counts as failed, but the caller
    // runs on.
    QVERIFY2(items.contains("&Kopi\u00EBren"), qPrintable(items.join(", ")));
    QVERIFY2(items.contains("Alles selecteren"), qPrintable(items.join(", ")));
}

// The detail view's column titles, and for each name it lists that size,
// type and date, as it shows them once every type has come; the titles of
// the columns that show less than their widest cell; what went wrong on the
// way.
struct Details {
    QStringList titles;
    QMap<QString, QStringList> rows;
    QStringList cut;
    QString problems;
};

Details DetailsShown(QFileDialog* dialog, const QStringList& names)
{
    auto* view = dialog->findChild<QTreeView*>("treeView");
    Details shown;
    // What the callers compare tells what was shown when the wait ran out.
    (void)QTest::qWaitFor(
        [&] {
            shown = {};
            QAbstractItemModel* listing = view->model();
            for (int column = 0; column < listing->columnCount(view->rootIndex()); ++column)
                shown.titles << listing->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < listing->rowCount(view->rootIndex()); ++row) {
                QModelIndex name = listing->index(row, 0, view->rootIndex());
                QStringList& cells = shown.rows[name.data().toString()];
                for (int column = 1; column < shown.titles.size(); ++column)
                    cells << name.siblingAtColumn(column).data().toString();
            }
            return std::all_of(names.begin(), names.end(),
                [&](const QString& name) { return !shown.rows.value(name).value(1).isEmpty(); });
        },
        5000);
    QHeaderView* header = view->header();
    for (int column = 0; column < header->count(); ++column)
        if (header->sectionSize(column) < static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column))
            shown.cut << shown.titles.value(column);
    if (header->length() > view->viewport()->width())
        shown.cut << "beyond the view";
    return shown;
}

using DialogStep = std::function<void(QFileDialog*)>;

// Bestand > Openen in a fresh viewer: the details of names where goThere
// leads, at the dialog's first size; then what the user does next.
Details DetailsAfter(const DialogStep& goThere, const QStringList& names, const DialogStep& then = {})
{
    Viewer viewer;
    Details shown;
    Modals modals;
    modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
        goThere(dialog);
        shown = DetailsShown(dialog, names);
        if (then)
            then(dialog);
        User::Key(dialog, Qt::Key_Escape);
    });
    if (!viewer.Choose(viewer.Form().Bestand1, viewer.Form().Openen1))
        shown.problems = "no Bestand menu";
    else if (!modals.AllAnswered())
        shown.problems = modals.Problems();
    return shown;
}

// The folder typed as the name, as a user goes there.
DialogStep TypingFolder(const QString& folder)
{
    return [folder](QFileDialog* dialog) {
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        field->selectAll();
        QTest::keyClicks(field, folder + "/");
        if (QApplication::activePopupWidget() != nullptr)
            User::Key(dialog, Qt::Key_Escape);
        User::Key(dialog, Qt::Key_Return);
    };
}

} // namespace

class DutchTextsTest : public QObject {
    Q_OBJECT

  private slots:
    void fileDialog();
    void fileDialogListing();
    void fileDialogColumnsResizable();
    void fileDialogDrives();
    void inputDialogsKeepTheirButtons_data();
    void inputDialogsKeepTheirButtons();
    void errorBoxAndAboutBoxKeepTheirButtons();
    void summaryMemo();
    void valuePanel();
};

void DutchTextsTest::fileDialog()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    Modals modals;
    QStringList buttons, fieldMenu;
    QString lookIn, fileName, proposed;
    // Expected before Choose, which opens the dialog. The handler only gathers texts: a QCOMPARE
    // in it would return from the lambda and leave the dialog open.
    modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
        buttons = ButtonTexts(dialog);
        // These object names are those of Qt's own file dialog, built of widgets; a desktop's
        // native dialog has no such children to find.
        lookIn = dialog->findChild<QLabel*>("lookInLabel")->text();
        fileName = dialog->findChild<QLabel*>("fileNameLabel")->text();
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        proposed = field->text();
        fieldMenu = ContextMenu(field);
        User::Key(dialog, Qt::Key_Escape);
    });
    QVERIFY(viewer.Choose(form.Bestand1, form.Openen1));
    VERIFY_ANSWERED(modals);
    QCOMPARE(buttons, (QStringList { "&Openen", "Annuleren" }));
    QCOMPARE(lookIn, "Zoeken in:");
    QCOMPARE(fileName, "Bestands&naam:");
    VerifyDutchEditMenu(fieldMenu);
    // The program's own texts in the dialog stay.
    QCOMPARE(proposed, "QOR??.LST");
}

// A list and a folder as the dialog's detail view shows them, once the
// user has typed their folder.
void DutchTextsTest::fileDialogListing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy(SampleFile("QOR01.LST"), folder.filePath("QOR01.LST")));
    QVERIFY(QDir(folder.path()).mkdir("oud"));
    Details shown = DetailsAfter(TypingFolder(folder.path()), { "QOR01.LST", "oud" });
    QVERIFY2(shown.problems.isEmpty(), qPrintable(shown.problems));
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    auto modified = [&](const QString& name) {
        return dutch.toString(QFileInfo(folder.filePath(name)).lastModified(), "dd-MM-yyyy HH:mm");
    };
    QCOMPARE(shown.titles, (QStringList { "Naam", "Grootte", "Type", "Datum gewijzigd" }));
    QCOMPARE(shown.rows.value("QOR01.LST"),
        (QStringList { "9,69 KiB", "plattetekst-document", modified("QOR01.LST") }));
    QCOMPARE(shown.rows.value("oud"), (QStringList { "", "Map", modified("oud") }));
    QCOMPARE(shown.cut, QStringList());
}

// The user drags the type column wider by its edge in the header, as in
// any file dialog, and the width holds while the folder's listing changes.
void DutchTextsTest::fileDialogColumnsResizable()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy(SampleFile("QOR01.LST"), folder.filePath("QOR01.LST")));
    int fitted = 0, dragged = 0, afterChange = 0;
    Details changed;
    Details shown = DetailsAfter(TypingFolder(folder.path()), { "QOR01.LST" }, [&](QFileDialog* dialog) {
        QHeaderView* header = dialog->findChild<QTreeView*>("treeView")->header();
        const int type = 2; // the file-system model's column of types
        fitted = header->sectionSize(type);
        const int edge = header->sectionViewportPosition(type) + fitted - 1;
        const int middle = header->height() / 2;
        User::Drag(header->viewport(), { edge, middle }, { edge + 40, middle });
        dragged = header->sectionSize(type);
        // Another program adds a list to the folder.
        QFile::copy(SampleFile("QOR01.LST"), folder.filePath("QOR02.LST"));
        changed = DetailsShown(dialog, { "QOR02.LST" });
        afterChange = header->sectionSize(type);
    });
    QVERIFY2(shown.problems.isEmpty(), qPrintable(shown.problems));
    QCOMPARE(shown.titles.value(2), "Type");
    QCOMPARE(dragged, fitted + 40);
    QCOMPARE(changed.rows.value("QOR02.LST").value(1), "plattetekst-document");
    QCOMPARE(afterChange, dragged);
}

// The drives, where the side bar's Computer leads.
void DutchTextsTest::fileDialogDrives()
{
    Details shown = DetailsAfter(
        [](QFileDialog* dialog) {
            auto* places = dialog->findChild<QListView*>("sidebar");
            QModelIndex computer = places->model()->index(0, 0);
            User::Click(places->viewport(), places->visualRect(computer).center());
        },
        { "/" });
    QVERIFY2(shown.problems.isEmpty(), qPrintable(shown.problems));
    QCOMPARE(shown.rows.value("/").value(1), "Station");
}

void DutchTextsTest::inputDialogsKeepTheirButtons_data()
{
    QTest::addColumn<QString>("caption");
    // The caption is both the title expected and, by its last word, the key to the menu item
    // chosen in the test.
    QTest::newRow("Kernwoord") << "Selecteren op Kernwoord";
    QTest::newRow("Basisgebied") << "Selecteren op Basisgebied";
}

void DutchTextsTest::inputDialogsKeepTheirButtons()
{
    QFETCH(QString, caption);
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    Modals modals;
    QString title;
    QStringList buttons, fieldMenu;
    modals.Expect<QInputDialog>([&](QInputDialog* dialog) {
        title = dialog->windowTitle();
        buttons = ButtonTexts(dialog);
        fieldMenu = ContextMenu(dialog->findChild<QLineEdit*>());
        User::Key(dialog, Qt::Key_Escape);
    });
    // Any caption not ending in "Kernwoord" takes Basisgebied1, so a third row would need a branch
    // of its own.
    QAction* item = caption.endsWith("Kernwoord") ? form.Kenrwoord1 : form.Basisgebied1;
    QVERIFY(viewer.Choose(form.Selecteren1, item));
    VERIFY_ANSWERED(modals);
    QCOMPARE(title, caption);
    // The buttons stay English while the field's context menu in the same dialog is Dutch.
    QCOMPARE(buttons, (QStringList { "Cancel", "OK" }));
    VerifyDutchEditMenu(fieldMenu);
}

void DutchTextsTest::errorBoxAndAboutBoxKeepTheirButtons()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    Modals modals;
    QStringList errorButtons, aboutButtons;
    // One choice of Openen1 brings two dialogs in turn: the file dialog, answered with a name that
    // is not there, and then the error box.
    modals.Expect<QFileDialog>(Viewer::Typing(QDir::temp().filePath("GEEN-LIJST.LST")));
    modals.Expect<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons())
            errorButtons << button->text();
        User::Key(box, Qt::Key_Return);
    });
    QVERIFY(viewer.Choose(form.Bestand1, form.Openen1));
    modals.Expect<TAboutBox>([&](TAboutBox* box) {
        // Gathers every push button, so an extra one in the About box would fail the comparison as
        // well.
        for (QPushButton* button : box->findChildren<QPushButton*>())
            aboutButtons << button->text();
        User::Key(box, Qt::Key_Return);
    });
    QVERIFY(viewer.Choose(form.N2, form.Info1));
    // One check for all three dialogs, since the same Modals holds the expectations of both menu
    // choices.
    VERIFY_ANSWERED(modals);
    QCOMPARE(errorButtons, QStringList { "OK" });
    QCOMPARE(aboutButtons, QStringList { "OK" });
}

void DutchTextsTest::summaryMemo()
{
    Viewer viewer;
    QVERIFY(viewer.OpenSample());
    Modals modals;
    QStringList memoMenu;
    QString ok;
    modals.Expect<TInfoForm>([&](TInfoForm* info) {
        memoMenu = ContextMenu(info->Memo1);
        ok = info->Ok->text();
        User::Key(info, Qt::Key_Escape);
    });
    // The double-click opens the summary window of the first entry, so its handler has to be in
    // place by now.
    viewer.DoubleClickEntry(0);
    VERIFY_ANSWERED(modals);
    VerifyDutchEditMenu(memoMenu);
    // This button is spelled "Ok", unlike the "OK" of the other boxes, and the comparison is
    // case-sensitive.
    QCOMPARE(ok, "Ok");
}

void DutchTextsTest::valuePanel()
{
    Viewer viewer;
    QVERIFY(viewer.OpenSample());
    // The panel sits in the main window, so its menu is opened directly, with no modal dialog to
    // expect.
    VerifyDutchEditMenu(ContextMenu(viewer.Form().TelefoonPanel));
}

int main(int argc, char** argv)
{
    return RunQtTest<DutchTextsTest>(argc, argv);
}

#include "DutchTextsTest.moc"
