// The real main window (offscreen) against the list core on the same
// file: opening a list to the list's first paint against the core's first
// reading, each selection from the accepted dialog to the list's first
// paint against the core's selection, the whole program's peak memory,
// and on the list opened: one pass over every item's text against turning
// the same names into texts by the cheapest conversion, and a type-ahead
// of a text no name starts with against the core's find of a text in no
// entry.
// Each side runs five times in processes of its own, so that every first
// reading goes into fresh memory; the best of the five counts, and the
// highest peak.
//   window_bench <list file> [keyword] [dialling code]
#include "platform/Application.h"
#include "platform/StartUp.h"
#include "reader/BbsReader.h"
#include "selection/AreaSelection.h"
#include "selection/AreaTable.h"
#include "selection/FindEntry.h"
#include "selection/KeywordSelection.h"
#include "threads/LeanMemory.h"
#include "ui/Infodlg.h"
#include "ui/Program.h"
#include "ui/Qorunit1.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

// The core's figures, as the window takes them: the first reading, a
// keyword selection on it, and on the list read again a base-area
// selection, with Basis.trf from beside the program as the window's.
int CoreFigures(const std::string& path, const std::string& keyword, const std::string& code)
{
    SilentObserver silent;
    EntryList list;
    AreaTable table;
    table.LoadFromFile(QCoreApplication::applicationDirPath().toStdString() + "/Basis.trf");
    String255 areaLine = table.FindAreaLine(code);
    double first = Seconds([&] { ReadBbsList(list, path, silent); });
    double keywordTime = Seconds([&] { SelectByKeyword(list, MakeKeyword(keyword)); });
    ReadBbsList(list, path, silent);
    double areaTime = Seconds([&] { SelectByArea(list, areaLine); });
    std::printf("%.6f %.6f %.6f\n", first, keywordTime, areaTime);
    return 0;
}

using Clock = std::chrono::steady_clock;

// Stamps the first paint event of the list box's viewport once armed.
// The stamp is taken as the paint begins: the turn of the event loop that
// delivers it may go on for a while with later events.
class PaintStamp : public QObject {
  public:
    void Arm() { armed_ = true; }
    bool Stamped() const { return !armed_; }
    Clock::time_point At() const { return at_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (armed_ && event->type() == QEvent::Paint) {
            at_ = Clock::now();
            armed_ = false;
        }
        return false;
    }

  private:
    bool armed_ = false;
    Clock::time_point at_;
};

// Processes events until the armed stamp has its paint; the seconds from
// start to that paint.
double UntilPainted(PaintStamp& stamp, Clock::time_point start)
{
    while (!stamp.Stamped())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return std::chrono::duration<double>(stamp.At() - start).count();
}

// Lets the dialog come up as a user sees it before typing: active, and
// the window behind it painted as it became inactive.
void UntilUp(QDialog& dialog)
{
    QElapsedTimer waited;
    waited.start();
    while (!dialog.isActiveWindow() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The paints that the change of the active window asked for.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

// Runs command (a menu item that asks for a text), answers text once the
// dialog is up and gives the seconds from the accepted dialog to the
// list's next paint; the list is hidden during the selection and painted
// after it.
double SelectionToPaint(QAction* command, const QString& text, PaintStamp& stamp)
{
    Clock::time_point accepted;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            UntilUp(*dialog);
            dialog->setTextValue(text);
            accepted = Clock::now();
            stamp.Arm();
            dialog->accept();
        }
    });
    command->trigger();
    return UntilPainted(stamp, accepted);
}

// Every row's text as the list box asks for it, against the same names
// each made a text from Latin-1, the cheapest conversion Qt has; a sum of
// their lengths keeps the work from being left out.
double ItemTextsSeconds(const QAbstractItemModel& model, qsizetype& sum)
{
    return Seconds([&] {
        for (int row = 0, rows = model.rowCount(); row < rows; ++row)
            sum += model.data(model.index(row, 0)).toString().size();
    });
}

double Latin1Seconds(const EntryList& entries, qsizetype& sum)
{
    return Seconds([&] {
        for (int row = 0; row < entries.Count(); ++row) {
            std::string_view name = entries.Text(row);
            sum += QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())).size();
        }
    });
}

// Typed on the list as a user types it, without the pause that makes a
// new search of it; no name starts with it, so every row is tried.
double TypeAheadSeconds(TListBox& list)
{
    QApplication::setKeyboardInputInterval(0);
    int before = list.ItemIndex();
    double seconds = Seconds([&] { list.keyboardSearch(QStringLiteral("xyzzy")); });
    if (list.ItemIndex() != before) {
        std::fprintf(stderr, "type-ahead: \"xyzzy\" moved to row %d\n", list.ItemIndex());
        std::exit(1);
    }
    return seconds;
}

double PeakBytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// The window's figures, printed as the core's are: the opening, the
// opening again, both selections, the entries and the peak bytes, then
// the item texts, the Latin-1 floor, the type-ahead and the core's find.
int WindowFigures(int argc, char** argv, const std::string& keyword, const std::string& code)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(StartUp(argc, argv, FileChanges::AllowedForTests));
    Program program;
    MainForm->show();
    PaintStamp stamp;
    MainForm->ListBox1->viewport()->installEventFilter(&stamp);
    // Started as a user finds it: the first frame out and the work put off
    // until then done.
    while (InfoForm == nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // As Openen does once the dialog has given the name.
    QString name = QString::fromLocal8Bit(argv[2]);
    // A paint while the reader works shows the emptied list; the list's
    // first paint is the one after.
    auto open = [&] {
        Clock::time_point start = Clock::now();
        MainForm->ReadBbsList(name);
        MainForm->ListBox1->SetItemIndex(0);
        stamp.Arm();
        return UntilPainted(stamp, start);
    };
    double first = open();
    int count = MainForm->Entries().Count();
    double again = open();
    qsizetype sum = 0;
    double itemTexts = ItemTextsSeconds(*MainForm->ListBox1->model(), sum);
    double latin1 = Latin1Seconds(MainForm->Entries(), sum);
    double typeAhead = TypeAheadSeconds(*MainForm->ListBox1);
    double find = Seconds([&] { sum += FindNextEntry(MainForm->Entries(), "XYZZY", 0); });
    double keywordTime = SelectionToPaint(MainForm->Kenrwoord1, QString::fromStdString(keyword), stamp);
    open();
    double areaTime = SelectionToPaint(MainForm->Basisgebied1, QString::fromStdString(code), stamp);
    std::printf("%.6f %.6f %.6f %.6f %d %.0f %.6f %.6f %.6f %.6f\n", first, again, keywordTime, areaTime,
        count, PeakBytes(), itemTexts, latin1, typeAhead, find);
    return sum == 0 ? 1 : 0;
}

// Runs command five times and gives each run's numbers, or stops.
std::vector<std::vector<double>> FiveRuns(const std::string& command, std::size_t numbers)
{
    std::vector<std::vector<double>> runs;
    for (int run = 0; run < 5; ++run) {
        std::vector<double> values(numbers);
        FILE* pipe = ::popen(command.c_str(), "r");
        bool read = pipe != nullptr;
        for (double& value : values)
            read = read && std::fscanf(pipe, "%lf", &value) == 1;
        if (pipe == nullptr || ::pclose(pipe) != 0 || !read) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
            std::exit(1);
        }
        runs.push_back(values);
    }
    return runs;
}

double Best(const std::vector<std::vector<double>>& runs, std::size_t which)
{
    double best = 1e300;
    for (const auto& run : runs)
        best = std::min(best, run[which]);
    return best;
}

double Highest(const std::vector<std::vector<double>>& runs, std::size_t which)
{
    double highest = 0;
    for (const auto& run : runs)
        highest = std::max(highest, run[which]);
    return highest;
}

} // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 5 && mode == "--core") {
        KeepMemoryLean(); // as the program's start-up does
        QCoreApplication application(argc, argv);
        return CoreFigures(argv[2], argv[3], argv[4]);
    }
    if (argc == 5 && mode == "--window")
        return WindowFigures(argc, argv, argv[3], argv[4]);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: window_bench <list file> [keyword] [dialling code]\n");
        return 2;
    }
    std::string path = argv[1];
    std::string keyword = argc > 2 ? argv[2] : "BBS";
    std::string code = argc > 3 ? argv[3] : "020";
    {
        // Into the page cache, so that both sides start alike.
        std::ifstream warm(path, std::ios::binary);
        std::vector<char> chunk(1 << 20);
        while (warm.read(chunk.data(), static_cast<std::streamsize>(chunk.size())))
            ;
    }
    std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::string arguments = " '" + path + "' '" + keyword + "' '" + code + "'";
    auto core = FiveRuns("'" + self + "' --core" + arguments, 3);
    auto window = FiveRuns("'" + self + "' --window" + arguments + " 2>/dev/null", 10);

    double coreFirst = Best(core, 0), coreKeyword = Best(core, 1), coreArea = Best(core, 2);
    double first = Best(window, 0), again = Best(window, 1), keywordTime = Best(window, 2);
    double areaTime = Best(window, 3), count = window[0][4], peak = Highest(window, 5);
    double itemTexts = Best(window, 6), latin1 = Best(window, 7), typeAhead = Best(window, 8);
    double find = Best(window, 9);
    std::printf("entries: %.0f; best of 5 runs of each side, each in a process of its own\n", count);
    std::printf("opening to the first paint: %.1f ms = %.2fx the core's first reading of %.1f ms "
                "(target <= 1.15); again %.1f ms\n",
        first * 1e3, first / coreFirst, coreFirst * 1e3, again * 1e3);
    std::printf("keyword \"%s\" to the first paint: %.1f ms = %.2fx the core's %.1f ms (target <= 1.25)\n",
        keyword.c_str(), keywordTime * 1e3, keywordTime / coreKeyword, coreKeyword * 1e3);
    std::printf("base area %s to the first paint: %.1f ms = %.2fx the core's %.1f ms (target <= 1.25)\n",
        code.c_str(), areaTime * 1e3, areaTime / coreArea, coreArea * 1e3);
    double fileBytes = static_cast<double>(std::filesystem::file_size(path));
    std::printf("peak memory of the whole program, highest of 5: %.1f MB, %.0f bytes per entry "
                "(target <= 170; the file's own %.0f)\n",
        peak / 1e6, count > 0 ? peak / count : 0.0, count > 0 ? fileBytes / count : 0.0);
    std::printf("every item's text: %.1f ms = %.2fx the same names made texts from Latin-1, %.1f ms\n",
        itemTexts * 1e3, itemTexts / latin1, latin1 * 1e3);
    std::printf("type-ahead of a text no name starts with: %.1f ms = %.2fx the core's find of a text in "
                "no entry, %.1f ms\n",
        typeAhead * 1e3, typeAhead / find, find * 1e3);
    return 0;
}
