// Qt's own texts are Dutch whatever the desktop's language (the test runs
// under C.UTF-8 and under en_US.UTF-8), the file dialog's listing
// included, while every text the program fixes stays: the input dialogs'
// OK and Cancel, the error box's and the About box's OK.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Aboutfrm.h"
#include "ui/Infodlg.h"
#include "ui/Qorunit1.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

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
    auto popup = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    if (!QTest::qWaitFor([&] { return popup() != nullptr; }, 2000))
        return {};
    QMenu* menu = popup();
    QStringList items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action->text().section(u'\t', 0, 0);
    User::Key(menu, Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return popup() == nullptr; }, 2000))
        return {};
    return items;
}

// What a Dutch user looks for in the context menu of a text field.
void VerifyDutchEditMenu(const QStringList& items)
{
    QVERIFY2(items.contains("&Kopi\u00EBren"), qPrintable(items.join(", ")));
    QVERIFY2(items.contains("Alles selecteren"), qPrintable(items.join(", ")));
}

} // namespace

class DutchTextsTest : public QObject {
    Q_OBJECT

  private slots:
    void fileDialog();
    void fileDialogListing();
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
    modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
        buttons = ButtonTexts(dialog);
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

// The type, size and date of the sample list as the dialog's detail view
// shows them, once the user has typed the samples' folder.
void DutchTextsTest::fileDialogListing()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    const QFileInfo list(SampleFile("QOR01.LST"));
    Modals modals;
    QStringList shown;
    modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        field->selectAll();
        QTest::keyClicks(field, list.absolutePath() + "/");
        if (QApplication::activePopupWidget() != nullptr)
            User::Key(dialog, Qt::Key_Escape);
        User::Key(dialog, Qt::Key_Return);
        auto* details = dialog->findChild<QTreeView*>("treeView");
        // The comparison below tells what was shown when the wait ran out.
        (void)QTest::qWaitFor(
            [&] {
                shown.clear();
                QAbstractItemModel* listing = details->model();
                for (int row = 0; row < listing->rowCount(details->rootIndex()); ++row) {
                    QModelIndex name = listing->index(row, 0, details->rootIndex());
                    if (name.data().toString() != list.fileName())
                        continue;
                    for (int column = 1; column < 4; ++column)
                        shown << listing->headerData(column, Qt::Horizontal).toString() + ": "
                                + name.siblingAtColumn(column).data().toString();
                }
                return !shown.isEmpty() && !shown[1].endsWith(": ");
            },
            5000);
        User::Key(dialog, Qt::Key_Escape);
    });
    QVERIFY(viewer.Choose(form.Bestand1, form.Openen1));
    VERIFY_ANSWERED(modals);
    // Each under its title: the columns are the file-system model's.
    QCOMPARE(shown,
        (QStringList { "Grootte: 9,69 KiB", "Type: plattetekst-document",
            "Datum gewijzigd: "
                + QLocale(QLocale::Dutch, QLocale::Netherlands)
                      .toString(list.lastModified(), "dd-MM-yyyy HH:mm") }));
}

void DutchTextsTest::inputDialogsKeepTheirButtons_data()
{
    QTest::addColumn<QString>("caption");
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
    QAction* item = caption.endsWith("Kernwoord") ? form.Kenrwoord1 : form.Basisgebied1;
    QVERIFY(viewer.Choose(form.Selecteren1, item));
    VERIFY_ANSWERED(modals);
    QCOMPARE(title, caption);
    QCOMPARE(buttons, (QStringList { "Cancel", "OK" }));
    VerifyDutchEditMenu(fieldMenu);
}

void DutchTextsTest::errorBoxAndAboutBoxKeepTheirButtons()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    Modals modals;
    QStringList errorButtons, aboutButtons;
    modals.Expect<QFileDialog>(Viewer::Typing(QDir::temp().filePath("GEEN-LIJST.LST")));
    modals.Expect<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons())
            errorButtons << button->text();
        User::Key(box, Qt::Key_Return);
    });
    QVERIFY(viewer.Choose(form.Bestand1, form.Openen1));
    modals.Expect<TAboutBox>([&](TAboutBox* box) {
        for (QPushButton* button : box->findChildren<QPushButton*>())
            aboutButtons << button->text();
        User::Key(box, Qt::Key_Return);
    });
    QVERIFY(viewer.Choose(form.N2, form.Info1));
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
    viewer.DoubleClickEntry(0);
    VERIFY_ANSWERED(modals);
    VerifyDutchEditMenu(memoMenu);
    QCOMPARE(ok, "Ok");
}

void DutchTextsTest::valuePanel()
{
    Viewer viewer;
    QVERIFY(viewer.OpenSample());
    VerifyDutchEditMenu(ContextMenu(viewer.Form().TelefoonPanel));
}

int main(int argc, char** argv)
{
    return RunQtTest<DutchTextsTest>(argc, argv);
}

#include "DutchTextsTest.moc"
