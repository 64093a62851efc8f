// The file-open dialog: it proposes its name, lists the files of its
// filter whatever the case of their extension, filters by a typed
// pattern, and changes its name only when the user confirms.
#include "platform/OpenDialog.h"
#include "Modals.h"
#include "QtTestMain.h"
#include "UserInput.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The names the dialog's listing shows now.
QStringList Listed(QFileDialog* dialog)
{
    // The object names used here and below are those that Qt gives the parts of its own file
    // dialog; a native dialog has no such widgets.
    auto* view = dialog->findChild<QListView*>("listView");
    if (view == nullptr)
        return { "no listing" };
    QStringList names;
    QAbstractItemModel* model = view->model();
    // Counted under the view's root index, which is the folder on show; the model itself holds
    // other folders too.
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        names << model->index(row, 0, view->rootIndex()).data().toString();
    // Makes the result independent of the view's order. The sort is by character code, capitals
    // first: "QOR01.LST", "Qor03.Lst", "oud", "qor02.lst".
    names.sort();
    return names;
}

QLineEdit* NameField(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>("fileNameEdit");
}

// Types into the name field and, as a user would, dismisses the list of
// completions that typing opens.
void Type(QFileDialog* dialog, const QString& text)
{
    QLineEdit* field = NameField(dialog);
    // The typed text must replace the proposed name, not add to it.
    field->selectAll();
    QTest::keyClicks(field, text);
    // Sent just when a list is open: without one, Escape would cancel the dialog itself.
    if (QApplication::activePopupWidget() != nullptr)
        User::Key(dialog, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == nullptr, 2000);
}

// Finds the button by its role, so its label and language do not matter.
void Press(QFileDialog* dialog, QDialogButtonBox::StandardButton which)
{
    QPushButton* button = dialog->findChild<QDialogButtonBox*>("buttonBox")->button(which);
    User::Click(button, button->rect().center());
}

} // namespace

// The folder lasts for the whole run, while init() makes a new form and dialog for each test. No
// test may therefore change the files.
class OpenDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void proposesItsNameAndFilter();
    void typedPatternFilters();
    void typedFolderIsInTheListedFolder();
    void cancelKeepsTheName();
    void confirmGivesTheFullPath();

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QWidget> form_;
    TOpenDialog* dialog_ = nullptr;
};

void OpenDialogTest::initTestCase()
{
    // As the program does: the runner's own settings stay untouched.
    KeepFileDialogOffDisk();
    // One folder for the whole run: the dialog opens where the last one
    // was left, as it does for a user.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Three spellings of the extension for the filter "*.lst" to accept, and one file for it to
    // leave out.
    for (const char* name : { "QOR01.LST", "qor02.lst", "Qor03.Lst", "notities.txt" }) {
        QFile file(dir_->filePath(name));
        // Opening for writing is enough to create the empty file.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir_->path()).mkdir("oud"));
    QFile old(dir_->filePath("oud/QOR00.LST"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    QDir::setCurrent(dir_->path());
}

void OpenDialogTest::init()
{
    form_ = std::make_unique<QWidget>();
    dialog_ = new TOpenDialog(form_.get());
    dialog_->SetFileName("QOR??.LST");
    // The part before the bar is what the user sees, the part after it the pattern.
    dialog_->SetFilter("QOR-bestand (*.lst)|*.lst");
    form_->show();
    // Modals remembers the active window when it is made and activates it again after a dialog
    // closes, so the form must be active first.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void OpenDialogTest::cleanup()
{
    form_.reset();
}

void OpenDialogTest::proposesItsNameAndFilter()
{
    Modals modals;
    QString proposed, filter;
    QStringList listed;
    // Execute() does not return until the dialog closes, so what the user does is queued
    // beforehand. The answer stores what it sees, and the comparisons follow once the dialog is
    // gone.
    modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
        proposed = NameField(dialog)->text();
        filter = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
        // The listing fills in the background after the dialog shows; one expected name is awaited
        // before the whole is read.
        QTRY_VERIFY_WITH_TIMEOUT(Listed(dialog).contains("qor02.lst"), 5000);
        listed = Listed(dialog);
        User::Key(dialog, Qt::Key_Escape);
    });
    QVERIFY(!dialog_->Execute());
    VERIFY_ANSWERED(modals);
    QCOMPARE(proposed, "QOR??.LST");
    QCOMPARE(filter, "QOR-bestand (*.lst)");
    // The folder "oud" is listed although it does not match the pattern; notities.txt is not.
    QCOMPARE(listed, (QStringList { "QOR01.LST", "Qor03.Lst", "oud", "qor02.lst" }));
}

void OpenDialogTest::typedPatternFilters()
{
    Modals modals;
    QStringList listed;
    bool stayedOpen = false;
    modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(Listed(dialog).contains("qor02.lst"), 5000);
        Type(dialog, "*.txt");
        User::Key(dialog, Qt::Key_Return);
        // Return on a pattern must filter and not confirm, so the dialog has to be still open
        // here.
        stayedOpen = dialog->isVisible();
        // The old listing stays until the new filter takes effect, so the wait is for a name to
        // disappear.
        QTRY_VERIFY_WITH_TIMEOUT(!Listed(dialog).contains("qor02.lst"), 5000);
        listed = Listed(dialog);
        User::Key(dialog, Qt::Key_Escape);
    });
    QVERIFY(!dialog_->Execute());
    VERIFY_ANSWERED(modals);
    QVERIFY(stayedOpen);
    QCOMPARE(listed, (QStringList { "notities.txt", "oud" }));
    // Neither the typed pattern nor the cancelling reaches the dialog's own name.
    QCOMPARE(dialog_->FileName(), "QOR??.LST");
}

void OpenDialogTest::typedFolderIsInTheListedFolder()
{
    Modals modals;
    QStringList listed;
    modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(Listed(dialog).contains("qor02.lst"), 5000);
        // The working folder of the program is not the listed one.
        QDir::setCurrent(QDir::rootPath());
        // A folder and a pattern in one entry. Taken from the working folder, now the root, "oud"
        // would not be the folder made by initTestCase(); taken from the listed one it holds
        // QOR00.LST.
        Type(dialog, "oud/*.lst");
        User::Key(dialog, Qt::Key_Return);
        // Put back before the next wait, which leaves this answer early when it fails; later tests
        // would otherwise start in the root.
        QDir::setCurrent(dir_->path());
        QTRY_VERIFY_WITH_TIMEOUT(Listed(dialog).contains("QOR00.LST"), 5000);
        listed = Listed(dialog);
        // The new folder's completions pop up again over the dialog.
        if (QApplication::activePopupWidget() != nullptr)
            User::Key(dialog, Qt::Key_Escape);
        Press(dialog, QDialogButtonBox::Cancel);
    });
    QVERIFY(!dialog_->Execute());
    VERIFY_ANSWERED(modals);
    QCOMPARE(listed, QStringList { "QOR00.LST" });
}

// The name is set as a full path: the dialog proposes just its last part, and after cancelling the
// full path is still there.
void OpenDialogTest::cancelKeepsTheName()
{
    dialog_->SetFileName(dir_->filePath("QOR01.LST"));
    Modals modals;
    QString proposed;
    modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
        proposed = NameField(dialog)->text();
        // Another existing file, so a name taken over in spite of Cancel would show in the
        // comparison.
        Type(dialog, "qor02.lst");
        Press(dialog, QDialogButtonBox::Cancel);
    });
    QVERIFY(!dialog_->Execute());
    VERIFY_ANSWERED(modals);
    QCOMPARE(proposed, "QOR01.LST");
    QCOMPARE(dialog_->FileName(), dir_->filePath("QOR01.LST"));
}

void OpenDialogTest::confirmGivesTheFullPath()
{
    // The second file does not exist: the dialog confirms it all the same and gives its full path.
    const QStringList typed { "qor02.lst", "bestaat-niet.lst" };
    for (const QString& name : typed) {
        // New for each round, so each Execute() has exactly one answer of its own.
        Modals modals;
        modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
            Type(dialog, name);
            Press(dialog, QDialogButtonBox::Open);
        });
        QVERIFY(dialog_->Execute());
        VERIFY_ANSWERED(modals);
        QCOMPARE(dialog_->FileName(), QDir(dir_->path()).absoluteFilePath(name));
    }
}

int main(int argc, char** argv)
{
    return RunQtTest<OpenDialogTest>(argc, argv);
}

#include "OpenDialogTest.moc"
