// Reads a list into the real main window (offscreen) and prints its time
// next to the core reader's on the same file, the times of both selections
// through the window, and the process's peak memory per entry.
//   window_bench <list file> [keyword] [dialling code]
#include "list/BbsReader.h"
#include "platform/Application.h"
#include "selection/AreaSelection.h"
#include "selection/KeywordSelection.h"
#include "ui/Program.h"
#include "ui/Qorunit1.h"

#include <QInputDialog>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

template <class Work> double Seconds(Work&& work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Answers the input dialog that the next command opens.
void Answer(const QString& text)
{
    QTimer::singleShot(0, [text] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            dialog->setTextValue(text);
            dialog->accept();
        }
    });
}

double PeakBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_bench <list file> [keyword] [dialling code]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string path = argv[1];
    QString keyword = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("a");
    QString code = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("070");
    {
        // Bring the file into the page cache so both readers start alike.
        std::ifstream warm(path, std::ios::binary);
        std::vector<char> chunk(1 << 20);
        while (warm.read(chunk.data(), static_cast<std::streamsize>(chunk.size())))
            ;
    }

    // Each reader reads twice: first into fresh memory, then again, as
    // Herladen does, into memory the process already has.
    EntryList core;
    SilentObserver silent;
    auto coreRead = [&] { ReadBbsList(core, path, silent); };
    double coreFirst = Seconds(coreRead);
    double coreAgain = Seconds(coreRead);
    int count = core.Count();
    core.Clear();

    TApplication application(argc, argv);
    Program program;
    MainForm->show();
    QApplication::processEvents();
    auto windowRead = [&] {
        MainForm->ReadBbsList(QString::fromLocal8Bit(argv[1]));
        MainForm->ListBox1->SetItemIndex(0);
        QApplication::processEvents();
    };
    double windowFirst = Seconds(windowRead);
    double windowAgain = Seconds(windowRead);
    double peak = PeakBytes();

    Answer(keyword);
    double keywordTime = Seconds([&] { MainForm->Kenrwoord1->trigger(); });
    int afterKeyword = MainForm->Entries().Count();
    MainForm->ReadBbsList(QString::fromLocal8Bit(argv[1]));
    Answer(code);
    double areaTime = Seconds([&] { MainForm->Basisgebied1->trigger(); });
    int afterArea = MainForm->Entries().Count();

    std::printf("entries                    %d\n", count);
    std::printf("core reader                %.3f s, again %.3f s\n", coreFirst, coreAgain);
    std::printf("window ReadBbsList         %.3f s, again %.3f s  (%.0f%% and %.0f%% of the core reader)\n",
        windowFirst, windowAgain, 100.0 * windowFirst / coreFirst, 100.0 * windowAgain / coreAgain);
    std::printf("keyword selection \"%s\"     %.3f s  (%d kept)\n", keyword.toLocal8Bit().constData(),
        keywordTime, afterKeyword);
    std::printf("base-area selection %s     %.3f s  (%d kept)\n", code.toLocal8Bit().constData(), areaTime,
        afterArea);
    std::printf("peak memory                %.1f MB, %.0f bytes per entry\n", peak / 1e6,
        count > 0 ? peak / count : 0.0);
    return 0;
}
