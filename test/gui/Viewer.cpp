/*
 * Drives the real main window for the GUI tests: it starts the program's objects, turns a test's
 * request into mouse clicks and key presses, and reads back the texts on show. Start() makes the
 * Program first; after that the window is reached through the global MainForm. An answer to a
 * dialog is queued on a Modals before the click that opens the dialog, because the check that it
 * was given follows as soon as that click returns.
 */
#include "Viewer.h"

#include "SettledActivation.h"
#include "UserInput.h"
#include "ui/Infodlg.h"
#include "ui/Program.h"
#include "ui/Qorunit1.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

QString SampleFile(const QString& name)
{
    return QStringLiteral(REVEVAD_SAMPLES "/") + name;
}

QString Viewer::AreaTablePath()
{
    return QCoreApplication::applicationDirPath() + "/Basis.trf";
}

Viewer::Viewer(bool withAreaTable)
{
    // The main window loads the table from beside the program as it is made.
    QFile::remove(AreaTablePath());
    // QFile::copy does not overwrite, so the removal above is needed here too, not only for a
    // start without the table.
    if (withAreaTable)
        QFile::copy(SampleFile("Basis.trf"), AreaTablePath());
    Start();
}

// Changes no file, so it also works in a process that is held to reading; whatever table lies
// beside the program stays there.
Viewer::Viewer(TableAsPlaced)
{
    Start();
}

void Viewer::Start()
{
    program_ = std::make_unique<Program>();
    // Attached before any list is loaded, so an inconsistent change of the model fails the running
    // test.
    modelTester_ = std::make_unique<QAbstractItemModelTester>(
        Form().ListBox1->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    MainForm->show();
    if (!WaitForSettledActivation(MainForm))
        QTest::qFail("the main window never became active", __FILE__, __LINE__);
    // The rest of the start comes once the first frame is out.
    if (!QTest::qWaitFor([] { return InfoForm != nullptr; }))
        QTest::qFail("the summary window was never made", __FILE__, __LINE__);
}

Viewer::~Viewer()
{
    // The order matters: menus close while their window still exists, and the tester goes before
    // the model that it watches.
    CloseMenus();
    modelTester_.reset();
    program_.reset();
}

TMainForm& Viewer::Form() const
{
    return *MainForm;
}

bool Viewer::OpenMenu(QMenu* top)
{
    QMenuBar* bar = Form().MainMenu1;
    User::Click(bar, bar->actionGeometry(top->menuAction()).center());
    return QTest::qWaitFor([top] { return top->isVisible(); }, 2000);
}

void Viewer::CloseMenus()
{
    // One Escape may close only the innermost popup, hence the loop; the limit ends it if a popup
    // stays open.
    for (int tries = 0; QApplication::activePopupWidget() != nullptr && tries < 5; ++tries)
        User::Key(QApplication::activePopupWidget(), Qt::Key_Escape);
}

// True means that the item was clicked, not that it did anything: a greyed item gives true as
// well.
bool Viewer::Choose(QMenu* top, QAction* item)
{
    if (!OpenMenu(top))
        return false;
    User::Click(top, top->actionGeometry(item).center());
    return true;
}

std::function<void(QFileDialog*)> Viewer::Typing(const QString& name)
{
    // The name is captured by value because the function runs later, once the dialog is up.
    return [name](QFileDialog* dialog) {
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        field->selectAll();
        QTest::keyClicks(field, name);
        // Typing may open the list of completions; Escape closes it first.
        if (QApplication::activePopupWidget() != nullptr)
            User::Key(dialog, Qt::Key_Escape);
        User::Key(dialog, Qt::Key_Return);
    };
}

void Viewer::ExpectInput(Modals& modals, const QString& typed)
{
    modals.Expect<QInputDialog>([typed](QInputDialog* dialog) {
        User::Type(dialog, typed);
        User::Key(dialog, Qt::Key_Return);
    });
}

// The caller's seen is filled only when the box comes up, so it must live until then; whileShown
// runs before the box is closed.
void Viewer::ExpectErrorBox(Modals& modals, ErrorBox& seen, std::function<void()> whileShown)
{
    modals.Expect<QMessageBox>([&seen, whileShown](QMessageBox* box) {
        seen = { box->text(), box->windowTitle(), box->icon(), int(box->buttons().size()) };
        if (whileShown)
            whileShown();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok != nullptr)
            User::Click(ok, ok->rect().center());
    });
}

bool Viewer::OpenList(const QString& path)
{
    Modals modals;
    modals.Expect<QFileDialog>(Typing(path));
    bool chosen = Choose(Form().Bestand1, Form().Openen1);
    // The answers are checked first, so that a dialog that never came is reported even when the
    // menu failed to open.
    return modals.AllAnsweredOrWarn() && chosen;
}

bool Viewer::OpenSample()
{
    return OpenList(SampleFile("QOR01.LST"));
}

bool Viewer::Select(QAction* item, const QString& typed)
{
    Modals modals;
    ExpectInput(modals, typed);
    bool chosen = Choose(Form().Selecteren1, item);
    return modals.AllAnsweredOrWarn() && chosen;
}

void Viewer::ClickEntry(int row)
{
    TListBox* list = Form().ListBox1;
    QModelIndex item = list->model()->index(row, 0);
    // A row out of sight has its rectangle outside the viewport, where the click would miss it.
    list->scrollTo(item);
    User::Click(list->viewport(), list->visualRect(item).center());
}

void Viewer::DoubleClickEntry(int row)
{
    TListBox* list = Form().ListBox1;
    QModelIndex item = list->model()->index(row, 0);
    list->scrollTo(item);
    User::DoubleClick(list->viewport(), list->visualRect(item).center());
}

void Viewer::Key(int key, Qt::KeyboardModifiers modifiers)
{
    User::Key(&Form(), Qt::Key(key), modifiers);
}

QStringList Viewer::Names() const
{
    QStringList names;
    QAbstractItemModel* model = Form().ListBox1->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

QString Viewer::StatusLine() const
{
    return Form().Status->text();
}

QStringList Viewer::Details() const
{
    TMainForm& form = Form();
    QStringList details { form.TelefoonPanel->text(), form.MailPanel->text(), form.StatusPanel->text(),
        form.EmulatiePanel->text(), form.OnlinePanel->text() };
    // The speeds follow the five panels, so an entry with four speeds gives nine texts and an
    // empty window gives five empty ones.
    for (int row = 0; row < form.BaudrateList->count(); ++row)
        details << form.BaudrateList->item(row)->text();
    return details;
}
