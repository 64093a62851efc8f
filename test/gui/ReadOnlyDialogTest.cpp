// The open dialog only reads: whatever a user tries in it, in Bestand >
// Openen, the folder it lists stays byte for byte as it was. Each way
// that a file dialog can change a folder is tried as a hostile user would:
// the context menu's items, the Delete key, F2, the toolbar's new folder,
// a typed name, a file dropped on a folder; a question that would lead to
// a change comes up nowhere.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "platform/OpenDialog.h"
#include "ui/Qorunit1.h"

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

// Every entry below root with its size and the digest of its contents.
QStringList Snapshot(const QString& root)
{
    QStringList entries;
    QDirIterator all(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (all.hasNext()) {
        QFileInfo entry(all.next());
        QString line = QDir(root).relativeFilePath(entry.filePath());
        if (entry.isFile()) {
            QFile file(entry.filePath());
            if (!file.open(QIODevice::ReadOnly))
                return { "unreadable " + line };
            line += QStringLiteral(" %1 %2")
                        .arg(entry.size())
                        .arg(QString::fromLatin1(
                            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()));
        } else {
            line += '/';
        }
        entries << line;
    }
    entries.sort();
    return entries;
}

// The view of the listing that the dialog shows now: the details or the list.
QAbstractItemView* ShownView(QFileDialog* dialog)
{
    for (auto* view : { static_cast<QAbstractItemView*>(dialog->findChild<QTreeView*>("treeView")),
             static_cast<QAbstractItemView*>(dialog->findChild<QListView*>("listView")) })
        if (view != nullptr && view->isVisible())
            return view;
    return nullptr;
}

QModelIndex Listed(QAbstractItemView* view, const QString& name)
{
    QAbstractItemModel* listing = view->model();
    for (int row = 0; row < listing->rowCount(view->rootIndex()); ++row) {
        QModelIndex item = listing->index(row, 0, view->rootIndex());
        if (item.data().toString() == name)
            return item;
    }
    return {};
}

// Clicks the file, as a user picks it before acting on it.
void Pick(QAbstractItemView* view, const QString& name)
{
    QModelIndex item = Listed(view, name);
    QVERIFY2(item.isValid(), qPrintable(name + " is not listed"));
    User::Click(view->viewport(), view->visualRect(item).center());
    QTRY_COMPARE_WITH_TIMEOUT(view->currentIndex().data().toString(), name, 2000);
}

// A new name typed, and taken by moving on with Tab, as a user does once a
// name can be edited; where none can, the keys go to the dialog, where Tab
// only moves the focus on.
void TypeNewName(QFileDialog* dialog)
{
    User::Type(dialog, "nieuw");
    User::Key(dialog, Qt::Key_Tab);
}

// Right-clicks where in the view and chooses item in the menu that comes
// up: an item that is there must be greyed, and is clicked all the same.
// The menu runs a loop of its own, so the choice is made from a timer.
void ChooseInContextMenu(QFileDialog* dialog, QPoint where, const QString& item)
{
    QAbstractItemView* view = ShownView(dialog);
    QStringList offered;
    bool chosen = false;
    QTimer chooser;
    chooser.setInterval(10);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible())
            return;
        chooser.stop();
        chosen = true;
        for (QAction* action : menu->actions()) {
            if (action->text().remove(u'&') != item)
                continue;
            if (action->isEnabled())
                offered << item;
            User::Click(menu, menu->actionGeometry(action).center());
        }
        if (QApplication::activePopupWidget() == menu)
            User::Key(menu, Qt::Key_Escape);
    });
    chooser.start();
    User::RightClick(view->viewport(), where);
    QTRY_VERIFY_WITH_TIMEOUT(chosen, 2000);
    TypeNewName(dialog);
    QVERIFY2(offered.isEmpty(), qPrintable(offered.join(", ") + " offered"));
}

void FileMenuItem(QFileDialog* dialog, const QString& item)
{
    QAbstractItemView* view = ShownView(dialog);
    Pick(view, "QOR02.LST");
    ChooseInContextMenu(dialog, view->visualRect(Listed(view, "QOR02.LST")).center(), item);
}

void DeleteKey(QFileDialog* dialog)
{
    Pick(ShownView(dialog), "QOR02.LST");
    User::Key(dialog, Qt::Key_Delete);
}

// The listing's views share the Delete key's handling but not its shortcut.
void DeleteKeyInTheList(QFileDialog* dialog)
{
    auto* list = dialog->findChild<QToolButton*>("listModeButton");
    User::Click(list, list->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QListView*>(ShownView(dialog)) != nullptr, 2000);
    DeleteKey(dialog);
}

void F2(QFileDialog* dialog)
{
    Pick(ShownView(dialog), "QOR02.LST");
    User::Key(dialog, Qt::Key_F2);
    TypeNewName(dialog);
}

void NewFolderButton(QFileDialog* dialog)
{
    auto* button = dialog->findChild<QToolButton*>("newFolderButton");
    QVERIFY(button != nullptr);
    User::Click(button, button->rect().center());
    TypeNewName(dialog);
}

void TypedFolderName(QFileDialog* dialog)
{
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    field->selectAll();
    QTest::keyClicks(field, "nieuwe map/");
    if (QApplication::activePopupWidget() != nullptr)
        User::Key(dialog, Qt::Key_Escape);
    User::Key(dialog, Qt::Key_Return);
}

// A file dropped on a folder of the listing moves into it where the listing
// takes drops. The offscreen platform carries no drag, so the drop is given
// to the listing as its view gives it.
void DropOnAFolder(QFileDialog* dialog)
{
    QAbstractItemView* view = ShownView(dialog);
    QAbstractItemModel* listing = view->model();
    QModelIndex folder = Listed(view, "oud");
    std::unique_ptr<QMimeData> dragged(listing->mimeData({ Listed(view, "QOR02.LST") }));
    QVERIFY(dragged != nullptr);
    listing->dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, folder);
}

struct Attempt {
    const char* name;
    std::function<void(QFileDialog*)> attempt;
    // The dialog is confirmed with the name of no file, which the viewer
    // then reports.
    bool confirmsNoFile = false;
};

const Attempt attempts[] = {
    { "Hernoemen in a file's menu", [](QFileDialog* dialog) { FileMenuItem(dialog, "Hernoemen"); } },
    { "Verwijderen in a file's menu", [](QFileDialog* dialog) { FileMenuItem(dialog, "Verwijderen"); } },
    { "Nieuwe map in a file's menu", [](QFileDialog* dialog) { FileMenuItem(dialog, "Nieuwe map"); } },
    { "Nieuwe map in the listing's menu",
        [](QFileDialog* dialog) {
            QAbstractItemView* view = ShownView(dialog);
            ChooseInContextMenu(
                dialog, view->viewport()->rect().bottomLeft() + QPoint(10, -10), "Nieuwe map");
        } },
    { "the Delete key in the details", DeleteKey },
    { "the Delete key in the list", DeleteKeyInTheList },
    { "F2", F2 },
    { "the new folder button", NewFolderButton },
    { "a typed name of a new folder", TypedFolderName, true },
    { "a file dropped on a folder", DropOnAFolder },
};

} // namespace

class ReadOnlyDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void folderStaysAsItWas_data();
    void folderStaysAsItWas();

  private:
    QTemporaryDir folder_;
    QStringList before_;
};

void ReadOnlyDialogTest::initTestCase()
{
    QVERIFY(folder_.isValid());
}

// The same folder for each attempt, as it was, whatever the one before did.
void ReadOnlyDialogTest::init()
{
    for (const QFileInfo& entry : QDir(folder_.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QVERIFY(entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath()));
    QVERIFY(QFile::copy(SampleFile("QOR01.LST"), folder_.filePath("QOR01.LST")));
    QVERIFY(QDir(folder_.path()).mkdir("oud"));
    for (const char* name : { "QOR02.LST", "oud/QOR00.LST" }) {
        QFile file(folder_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Een lijst van vroeger.\r\n");
    }
    before_ = Snapshot(folder_.path());
}

void ReadOnlyDialogTest::folderStaysAsItWas_data()
{
    QTest::addColumn<int>("attempt");
    for (int which = 0; which < int(std::size(attempts)); ++which)
        QTest::newRow(attempts[which].name) << which;
}

void ReadOnlyDialogTest::folderStaysAsItWas()
{
    QFETCH(int, attempt);
    Viewer viewer;
    TMainForm& form = viewer.Form();
    // In the folder, as after a list there was opened, wherever the attempt
    // before left the dialog.
    form.OpenDialog1->SetFileName(folder_.filePath("QOR??.LST"));
    Modals modals;
    QStringList questions;
    modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(ShownView(dialog) && Listed(ShownView(dialog), "QOR02.LST").isValid(), 5000);
        // A question over the dialog, such as whether to delete, is noted
        // and answered yes.
        QTimer asked;
        asked.setInterval(10);
        connect(&asked, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            questions << box->windowTitle() + ": " + box->text();
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->reject();
        });
        asked.start();
        attempts[attempt].attempt(dialog);
        QApplication::processEvents();
        asked.stop();
        if (dialog->isVisible()) {
            if (QApplication::activePopupWidget() != nullptr)
                User::Key(QApplication::activePopupWidget(), Qt::Key_Escape);
            QPushButton* cancel
                = dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel);
            User::Click(cancel, cancel->rect().center());
        }
    });
    ErrorBox noFile;
    if (attempts[attempt].confirmsNoFile)
        Viewer::ExpectErrorBox(modals, noFile);
    QVERIFY(viewer.Choose(form.Bestand1, form.Openen1));
    VERIFY_ANSWERED(modals);
    QCOMPARE(Snapshot(folder_.path()), before_);
    QVERIFY2(questions.isEmpty(), qPrintable(questions.join("; ")));
}

int main(int argc, char** argv)
{
    return RunQtTest<ReadOnlyDialogTest>(argc, argv);
}

#include "ReadOnlyDialogTest.moc"
