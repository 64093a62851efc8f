// Running out of memory as a user meets it under a limit on the program's
// address space (ulimit -v), on a real X display: the real window runs in
// a child process under setrlimit(RLIMIT_AS), is driven through its menus
// and dialogs, and tells on its output what it showed. The limits come
// from what a child without a limit took and from the children's answers:
// from the size at which the window had started, with the room it holds
// for itself, up to the most a child without a limit took. Opening a list
// of 200,000 entries and one of 2,000,000 gives the whole list, or "Out of
// memory." with the first entries of the list kept, shown and counted: as
// many as a reading in order keeps, near what the limit holds at the whole
// list's cost per entry, never fewer under a higher limit, and as many
// again when the list is opened a second time. A Basis.trf too large for
// the limit gives the message, then the window with the lines read; and at
// every limit the program goes on.
#include "QtTestMain.h"
#include "Viewer.h"
#include "bench/core/SyntheticList.h"
#include "entries/EntryStorage.h"
#include "platform/CodePageText.h"
#include "platform/WindowRoom.h"
#include "reader/BbsReader.h"
#include "ui/Qorunit1.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

// The list that the start-up's limits are found with.
constexpr int kStartEntries = 200'000;
// Empty lines after one area line: far more than the limits leave room for.
constexpr qsizetype kTableBytes = qsizetype { 64 } << 20;
constexpr std::size_t kMiB = std::size_t { 1 } << 20;
constexpr int kChildSeconds = 60;
// Of what a limit holds at the whole list's cost per entry, what an
// opening keeps at least (a reading that kept only the entries before its
// first chunk that ran out kept a tenth to a half), from halfway up to the
// whole list's cost: below, the reading's own memory (its threads' stacks
// and buffers, a block each) weighs more than the list's.
constexpr double kLeastShareKept = 0.8;
// What a second opening may keep fewer than the first: two blocks of
// entries, packed in at least 100 bytes each. The memory that the window
// and the heap keep between openings varies by a block or two from run to
// run: in repeated runs the first opening under one limit kept a block
// more or fewer.
constexpr int kBlocksOfEntries = int(2 * EntryStorage::kBlockBytes / 100);

// A figure of /proc/self/status ("VmSize:", "VmPeak:"), in bytes.
std::size_t AddressSpace(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line; !(line = status.readLine()).isEmpty();)
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').first().toULongLong() * 1024;
    return 0;
}

// The names of the first count entries, as their bytes: without a text
// made for each, which would leave the window's heap larger for the
// opening after.
QByteArray NamesDigest(const EntryList& entries, int count)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int row = 0; row < count; ++row) {
        std::string_view name = entries.Text(row);
        hash.addData(QByteArrayView(name.data(), qsizetype(name.size())));
        hash.addData(QByteArrayView("\n", 1));
    }
    return hash.result().toHex();
}

QString CountStatus(int count)
{
    return QStringLiteral(" BBS'en: %1").arg(count);
}

// The child's side: one line "key=value" for each thing it saw, written
// at once, so that what it told stays when it dies.
void Tell(const char* key, const QString& value)
{
    std::printf("%s=%s\n", key, qPrintable(value));
    std::fflush(stdout);
}

int Rows(Viewer& viewer)
{
    return viewer.Form().ListBox1->model()->rowCount();
}

// Openen of a list; an error box may come. Tells what it showed under
// prefix.
void TellOpening(Viewer& viewer, const QString& list, const QString& prefix)
{
    TMainForm& form = viewer.Form();
    ErrorBox box;
    QString statusWhileShown;
    int rowsWhileShown = -1;
    Modals modals;
    modals.Expect<QFileDialog>(Viewer::Typing(list));
    Viewer::ExpectErrorBox(modals, box, [&] {
        statusWhileShown = viewer.StatusLine();
        rowsWhileShown = Rows(viewer);
    });
    viewer.Choose(form.Bestand1, form.Openen1);
    auto tell = [&](const char* key, const QString& value) { Tell(qPrintable(prefix + key), value); };
    tell("problems", modals.Problems());
    tell("box", box.text);
    tell("status while shown", statusWhileShown);
    tell("rows while shown", QString::number(rowsWhileShown));
    tell("status", viewer.StatusLine());
    tell("rows", QString::number(Rows(viewer)));
}

// The program goes on: it opens the sample list, which the memory left may
// or may not hold whole, and ends through Afsluiten.
void GoOn(Viewer& viewer)
{
    TellOpening(viewer, SampleFile("QOR01.LST"), QStringLiteral("sample "));
    viewer.Choose(viewer.Form().Bestand1, viewer.Form().Afsluiten1);
    Tell("closed", viewer.Form().isVisible() ? QStringLiteral("no") : QStringLiteral("yes"));
}

// Starts with the sample Basis.trf and opens list, then once more.
int ChildOpens(const QString& list)
{
    Viewer viewer;
    Tell("started", QString::number(AddressSpace("VmSize:")));
    for (const QString& prefix : { QString(), QStringLiteral("again ") }) {
        TellOpening(viewer, list, prefix);
        if (prefix.isEmpty())
            Tell("peak", QString::number(AddressSpace("VmPeak:")));
        int rows = Rows(viewer);
        Tell(qPrintable(prefix + "names"), NamesDigest(viewer.Form().Entries(), rows));
        if (rows > 0) {
            viewer.ClickEntry(rows - 1);
            Tell(qPrintable(prefix + "phone"), viewer.Details().first());
        }
    }
    GoOn(viewer);
    return 0;
}

// Starts with the Basis.trf the parent placed.
int ChildStarts()
{
    ErrorBox box;
    Modals modals;
    Viewer::ExpectErrorBox(modals, box);
    Viewer viewer { Viewer::TableAsPlaced {} };
    TMainForm& form = viewer.Form();
    Tell("problems", modals.Problems());
    Tell("box", box.text);
    Tell("active", QApplication::activeWindow() == &form ? QStringLiteral("yes") : QStringLiteral("no"));
    Tell("status", viewer.StatusLine());
    Tell("lines", QString::number(form.AreaTable->Count()));
    Tell("070", ToScreen(form.AreaTable->FindAreaLine("070")));
    GoOn(viewer);
    return 0;
}

// The parent's side: what a child told, and how it ended.
struct Told {
    QString ended; // empty when it ended by itself with exit code 0
    QMap<QString, QString> values;

    QString operator[](const char* key) const { return values.value(QLatin1String(key)); }
    int Number(const char* key) const { return values.value(QLatin1String(key), "-1").toInt(); }
};

// limit: the most address space it may take, in bytes; 0 for none.
Told RunChild(const QStringList& arguments, std::size_t limit)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (limit != 0)
        child.setChildProcessModifier([limit] {
            rlimit bound { limit, limit };
            ::setrlimit(RLIMIT_AS, &bound);
        });
    child.start();
    Told told;
    if (!child.waitForFinished(kChildSeconds * 1000)) {
        child.kill();
        child.waitForFinished();
        told.ended = QStringLiteral("did not end within %1 s").arg(kChildSeconds);
    } else if (child.exitStatus() == QProcess::CrashExit) {
        told.ended = QStringLiteral("died of signal %1").arg(child.exitCode());
    } else if (child.exitCode() != 0) {
        told.ended = QStringLiteral("exit code %1").arg(child.exitCode());
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        qsizetype equals = line.indexOf('=');
        if (equals > 0)
            told.values.insert(
                QString::fromLocal8Bit(line.left(equals)), QString::fromLocal8Bit(line.mid(equals + 1)));
    }
    return told;
}

// What is wrong with an opening whose entries should be the first of
// names, all of them or those read before the memory ran out; empty when
// nothing is.
QString OpeningProblem(const Told& told, const QString& prefix, int all)
{
    auto value = [&](const char* key) { return told.values.value(prefix + QLatin1String(key)); };
    int rows = value("rows").toInt();
    QString count = CountStatus(rows);
    if (value("box").isEmpty()) {
        if (value("problems") != "no QMessageBox came up" || rows != all || value("status") != count)
            return QStringLiteral("%1%2 of %3 entries without a message, status \"%4\", %5")
                .arg(prefix)
                .arg(rows)
                .arg(all)
                .arg(value("status"), value("problems"));
    } else if (value("box") != "Out of memory." || !value("problems").isEmpty()) {
        return QStringLiteral("%1message \"%2\", %3").arg(prefix, value("box"), value("problems"));
    } else if (value("rows while shown").toInt() != rows || value("status while shown") != count
        || value("status") != count || rows > all) {
        return QStringLiteral("%1%2 entries shown, status \"%3\" while the message showed, \"%4\" after")
            .arg(prefix, value("rows"), value("status while shown"), value("status"));
    }
    return {};
}

QString GoneOnProblem(const Told& told)
{
    if (QString problem = OpeningProblem(told, QStringLiteral("sample "), 41); !problem.isEmpty())
        return problem;
    return told["closed"] == "yes" ? QString() : QStringLiteral("Afsluiten left the window open");
}

} // namespace

// A list, read by the test itself, and what a child without a limit took
// for it.
class TestList {
  public:
    TestList(const QString& path, int entries)
        : path_(path)
    {
        made = WriteBytes(QFile::encodeName(path).toStdString(), SyntheticList(std::size_t(entries)));
        SilentObserver observer;
        ReadBbsList(entries_, QFile::encodeName(path).toStdString(), observer);
        made = made && entries_.Count() == entries;
    }

    const QString& Path() const { return path_; }
    int Count() const { return entries_.Count(); }
    QString Phone(int row) const { return u' ' + ToScreen(entries_.Entry(row).Phone, entries_.Page()); }

    // What is wrong with what the child told of one opening of the list.
    QString OpeningProblem(const Told& told, const QString& prefix, bool whole) const
    {
        if (QString problem = ::OpeningProblem(told, prefix, Count()); !problem.isEmpty())
            return problem;
        auto value = [&](const char* key) { return told.values.value(prefix + QLatin1String(key)); };
        int rows = value("rows").toInt();
        if (whole && rows != Count())
            return QStringLiteral("%1%2 entries of %3 where the whole list fits")
                .arg(prefix)
                .arg(rows)
                .arg(Count());
        if (value("names") != NamesDigest(entries_, rows))
            return QStringLiteral("%1the %2 entries shown are not the first of the list")
                .arg(prefix)
                .arg(rows);
        if (rows > 0 && value("phone") != Phone(rows - 1))
            return QStringLiteral("%1the last entry's phone shows as \"%2\"").arg(prefix, value("phone"));
        return {};
    }

    // What is wrong with what the child told of opening the list twice and
    // going on.
    QString Problem(const Told& told, bool whole) const
    {
        if (!told.ended.isEmpty())
            return told.ended;
        if (QString problem = OpeningProblem(told, QString(), whole); !problem.isEmpty())
            return problem;
        // The same entries again cost no second digest.
        if (told["again names"] != told["names"] || told["again rows"] != told["rows"])
            if (QString problem = OpeningProblem(told, QStringLiteral("again "), whole); !problem.isEmpty())
                return problem;
        if (told.Number("again rows") < told.Number("rows") - kBlocksOfEntries)
            return QStringLiteral("%1 entries kept opening it again, %2 the first time")
                .arg(told["again rows"], told["rows"]);
        return GoneOnProblem(told);
    }

    bool made = false; // written and read whole

  private:
    QString path_;
    EntryList entries_;
};

class OutOfMemoryTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void openingAList_data();
    void openingAList();
    void areaTableAtStartUp();

  private:
    QTemporaryDir dir_;
    std::size_t started_ = 0; // the size of a child whose window has started
};

void OutOfMemoryTest::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X display: run it through on-x-display.sh");
    QVERIFY(dir_.isValid());
    TestList list(dir_.filePath(QStringLiteral("START.LST")), kStartEntries);
    QVERIFY(list.made);
    Told told = RunChild({ QStringLiteral("--open"), list.Path() }, 0);
    QString problem = list.Problem(told, true);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("without a limit: ") + problem));
    started_ = told["started"].toULongLong();
    QVERIFY(started_ > 0);
    qInfo("without a limit the window started at %zu MiB", started_ / kMiB);
}

void OutOfMemoryTest::openingAList_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("200,000 entries") << 200'000;
    QTest::newRow("2,000,000 entries") << 2'000'000;
}

// Limits evenly spaced from the window's start with its room, where none
// of the list fits, up to the most a child without a limit took for the
// whole list, and one well above that, where the whole list must fit.
void OutOfMemoryTest::openingAList()
{
    QFETCH(int, entries);
    TestList list(dir_.filePath(QStringLiteral("LIJST.LST")), entries);
    QVERIFY(list.made);
    Told unlimited = RunChild({ QStringLiteral("--open"), list.Path() }, 0);
    QString problem = list.Problem(unlimited, true);
    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("without a limit: ") + problem));
    std::size_t peak = unlimited["peak"].toULongLong();
    std::size_t lowest = started_ + CoreWork::kWindowRoom;
    QVERIFY(peak > lowest);
    qInfo("without a limit the whole list took the window to %zu MiB", peak / kMiB);

    QStringList problems;
    int partial = 0;
    int keptBelow = 0;
    constexpr std::size_t kSteps = 6;
    for (std::size_t step = 0; step <= kSteps; ++step) {
        bool whole = step == kSteps;
        std::size_t limit = whole ? peak + CoreWork::kWindowRoom : lowest + (peak - lowest) * step / kSteps;
        Told told = RunChild({ QStringLiteral("--open"), list.Path() }, limit);
        int rows = told.Number("rows");
        // What the limit holds at the whole list's cost per entry.
        int holds = int(
            std::min<double>(entries, double(entries) * double(limit - lowest) / double(peak - lowest)));
        QString problem = list.Problem(told, whole);
        if (problem.isEmpty() && rows < keptBelow)
            problem = QStringLiteral("%1 entries kept, %2 under a lower limit").arg(rows).arg(keptBelow);
        if (problem.isEmpty() && 2 * step >= kSteps && rows < kLeastShareKept * holds)
            problem = QStringLiteral("%1 entries kept of the %2 the limit holds").arg(rows).arg(holds);
        keptBelow = std::max(keptBelow, rows);
        qInfo("limit %7.1f MiB: %s", double(limit) / kMiB,
            qPrintable(!problem.isEmpty() ? QStringLiteral("FAILED: ") + problem
                    : told["box"].isEmpty()
                    ? QStringLiteral("the whole list, and again")
                    : QStringLiteral(
                        "\"%1\", %2 entries kept (the limit holds %3), %4 again; then the sample "
                        "list: %5")
                          .arg(told["box"], told["rows"])
                          .arg(holds)
                          .arg(told["again rows"], told["sample rows"])));
        if (!problem.isEmpty())
            problems << QStringLiteral("%1 MiB: %2").arg(double(limit) / kMiB, 0, 'f', 1).arg(problem);
        partial += told["box"] == "Out of memory." && rows > 0 ? 1 : 0;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    QVERIFY2(partial > 0, "no limit ran out of memory part way through the list");
}

// The table runs out of memory as it is loaded before the window shows:
// a table far larger than the limits leave room for, under limits that
// leave the table a part of it beyond the window's room.
void OutOfMemoryTest::areaTableAtStartUp()
{
    QFile table(Viewer::AreaTablePath());
    QVERIFY(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(
        table.write("070 070 071 079\r\n") > 0 && table.write(QByteArray(kTableBytes, '\n')) == kTableBytes);
    table.close();

    QStringList problems;
    for (std::size_t part : { 8, 4, 2 }) {
        std::size_t limit = started_ + CoreWork::kWindowRoom + std::size_t(kTableBytes) / part;
        Told told = RunChild({ QStringLiteral("--start") }, limit);
        QString problem = told.ended;
        if (problem.isEmpty() && (told["box"] != "Out of memory." || !told["problems"].isEmpty()))
            problem = QStringLiteral("message \"%1\", %2").arg(told["box"], told["problems"]);
        if (problem.isEmpty() && (told["active"] != "yes" || told["status"] != CountStatus(0)))
            problem = QStringLiteral("window active: %1, status \"%2\"").arg(told["active"], told["status"]);
        if (problem.isEmpty()
            && (told.Number("lines") < 1 || told.Number("lines") > kTableBytes
                || told["070"] != "070 070 071 079"))
            problem = QStringLiteral("%1 lines kept, of 070 \"%2\"").arg(told["lines"], told["070"]);
        if (problem.isEmpty())
            problem = GoneOnProblem(told);
        qInfo("limit %7.1f MiB: %s", double(limit) / kMiB,
            qPrintable(problem.isEmpty() ? QStringLiteral("\"%1\", %2 lines kept; then the sample list: %3")
                                               .arg(told["box"], told["lines"], told["sample rows"])
                                         : QStringLiteral("FAILED: ") + problem));
        if (!problem.isEmpty())
            problems << QStringLiteral("%1 MiB: %2").arg(double(limit) / kMiB, 0, 'f', 1).arg(problem);
    }
    QFile::remove(Viewer::AreaTablePath());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

int main(int argc, char** argv)
{
    // A child, under the limit that the parent set as it started it.
    bool opens = argc == 3 && std::strcmp(argv[1], "--open") == 0;
    if (opens || (argc == 2 && std::strcmp(argv[1], "--start") == 0)) {
        TApplication application(StartUp(argc, argv, FileChanges::AllowedForTests));
        return opens ? ChildOpens(QString::fromLocal8Bit(argv[2])) : ChildStarts();
    }
    return RunQtTest<OutOfMemoryTest>(argc, argv);
}

#include "OutOfMemoryTest.moc"
