// Writes PNG pictures of the main window with the sample list open and an
// entry clicked, of the summary window and of the About box.
//   screenshots <list file> <output directory>
// scripts/screenshot.sh puts the main window's into doc/ for the README.
#include "platform/Application.h"
#include "platform/StartUp.h"
#include "ui/Infodlg.h"
#include "ui/Program.h"
#include "ui/Qorunit1.h"

#include <QDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Saves the modal window that comes up next, then closes it.
void SaveNextModal(const QString& path)
{
    QTimer::singleShot(200, [path] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        modal->grab().save(path);
        modal->close();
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
    TApplication application(StartUp(argc, argv));
    Program program;
    QDir out(QString::fromLocal8Bit(argv[2]));
    MainForm->show();
    if (!QTest::qWaitForWindowExposed(MainForm))
        return 1;

    MainForm->ReadBbsList(QString::fromLocal8Bit(argv[1]));
    MainForm->ListBox1->SetItemIndex(0);
    QRect second = MainForm->ListBox1->visualRect(MainForm->ListBox1->model()->index(2, 0));
    QTest::mouseClick(MainForm->ListBox1->viewport(), Qt::LeftButton, {}, second.center());
    MainForm->grab().save(out.filePath("main-window.png"));

    SaveNextModal(out.filePath("summary-window.png"));
    QTest::mouseDClick(MainForm->ListBox1->viewport(), Qt::LeftButton, {}, second.center());

    SaveNextModal(out.filePath("about-box.png"));
    MainForm->Info1->trigger();
    return 0;
}
