// Writes PNG pictures of the main window with the sample list open and an
// entry clicked, of the summary window and of the About box, and checks
// that each file shows its window: the main window's with the list's rows
// where the list is. Says what is wrong and fails otherwise.
//   screenshots <list file> <output directory>
// scripts/screenshot.sh puts the main window's into doc/ for the README.
#include "Modals.h"
#include "PictureCheck.h"
#include "platform/Application.h"
#include "platform/StartUp.h"
#include "ui/Aboutfrm.h"
#include "ui/Infodlg.h"
#include "ui/Program.h"
#include "ui/Qorunit1.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <cstdio>

namespace {

// Saves window's picture at path and reads it back: the file is what is
// checked.
QImage Saved(QWidget& window, const QString& path)
{
    window.grab().save(path);
    return QImage(path);
}

// Queues on modals the answer that saves the window that comes up and
// closes it.
template <class Window> void SaveNext(Modals& modals, const QString& path, QStringList& problems)
{
    modals.Expect<Window>([path, &problems](Window* window) {
        problems << WindowPictureProblems(Saved(*window, path), *window);
        window->close();
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshots <list file> <output directory>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(StartUp(argc, argv, FileChanges::AllowedForTests));
    Program program;
    QDir out(QString::fromLocal8Bit(argv[2]));
    MainForm->show();
    if (!QTest::qWaitForWindowExposed(MainForm))
        return 1;

    MainForm->ReadBbsList(QString::fromLocal8Bit(argv[1]));
    MainForm->ListBox1->SetItemIndex(0);
    QRect second = MainForm->ListBox1->visualRect(MainForm->ListBox1->model()->index(2, 0));
    QTest::mouseClick(MainForm->ListBox1->viewport(), Qt::LeftButton, {}, second.center());
    QImage main = Saved(*MainForm, out.filePath("main-window.png"));
    QStringList problems = WindowPictureProblems(main, *MainForm);
    problems << ListRowProblems(main, *MainForm, *MainForm->ListBox1);

    {
        Modals modals;
        SaveNext<TInfoForm>(modals, out.filePath("summary-window.png"), problems);
        QTest::mouseDClick(MainForm->ListBox1->viewport(), Qt::LeftButton, {}, second.center());
        SaveNext<TAboutBox>(modals, out.filePath("about-box.png"), problems);
        MainForm->Info1->trigger();
        if (!modals.AllAnswered())
            problems << modals.Problems();
    }
    for (const QString& problem : problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}
