// Failures as the user meets them in the real window: a Basis.trf that
// cannot be read at start-up, a list whose opening or reading fails, input
// that comes while a list is read, and an exception at the event boundary.
// After each the program goes on.
#include "CodePageMissing.h"
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "file/HostFileFault.h"
#include "platform/CodePageText.h"
#include "ui/Program.h"
#include "ui/Qorunit1.h"

#include <QBasicTimer>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

enum class TableFault { CannotOpen, ReadFailsPartWay, LineTooLong };

std::string HostPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadSample()
{
    QFile sample(SampleFile("QOR01.LST"));
    return sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
}

// Runs Selecteren > Basisgebied with code; the names shown afterwards.
QStringList SelectArea(Viewer& viewer, const QString& code)
{
    if (!viewer.Select(viewer.Form().Basisgebied1, code))
        return { "no selection" };
    return viewer.Names();
}

// Input the window system holds until the program next takes input, as a
// user's clicks and keys wait while the program is busy.
void QueueClick(QWidget* widget, QPoint where)
{
    QWindow* window = widget->window()->windowHandle();
    QPointF local = widget->mapTo(widget->window(), where);
    QPointF global = widget->mapToGlobal(where);
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleMouseEvent<Queued>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queued>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

void QueueKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWindow* window = widget->window()->windowHandle();
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, modifiers);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, modifiers);
}

// An override of an event function, outside any handler, that throws the
// first time it runs. (A timer's event: Qt is built without unwinding, so
// a throw out of its delivery of input would leave its own locals behind.)
class ThrowingTimer : public QObject {
  public:
    ThrowingTimer() { timer_.start(0, this); }

  protected:
    void timerEvent(QTimerEvent*) override
    {
        timer_.stop();
        throw std::runtime_error("Onverwachte fout");
    }

  private:
    QBasicTimer timer_;
};

} // namespace

Q_DECLARE_METATYPE(TableFault)

class FailureTest : public QObject {
    Q_OBJECT

  private slots:
    void areaTableAtStartUp_data();
    void areaTableAtStartUp();
    void qtWithoutCodePages_data();
    void qtWithoutCodePages();
    void listFileErrors_data();
    void listFileErrors();
    void inputWaitsForTheReading();
    void exceptionAtTheEventBoundary();
};

void FailureTest::areaTableAtStartUp_data()
{
    QTest::addColumn<TableFault>("fault");
    QTest::addColumn<QString>("message"); // %1: the table's path
    QTest::addColumn<bool>("partial"); // the lines before the failure kept

    QTest::newRow("cannot be opened") << TableFault::CannotOpen << "Cannot open file %1." << false;
    QTest::newRow("read fails part way") << TableFault::ReadFailsPartWay << "Cannot open file %1." << true;
    QTest::newRow("line too long") << TableFault::LineTooLong << "Line too long." << true;
}

// The report comes before the window opens; the window then works with
// the lines read before the failure, or none.
void FailureTest::areaTableAtStartUp()
{
    QFETCH(TableFault, fault);
    QFETCH(QString, message);
    QFETCH(bool, partial);

    // The first piece of 4,096 bytes ends after the line of 070; 020 comes
    // after the failure.
    QByteArray table = "070 070 071 079\r\n";
    table += fault == TableFault::LineTooLong ? QByteArray(5000, 'x') : QByteArray(5000, '\n');
    table += "\r\n020 020 0294\r\n";
    QString path = Viewer::AreaTablePath();
    QVERIFY(WriteFile(path, table));
    std::optional<HostFileFault> failing;
    if (fault == TableFault::CannotOpen)
        failing.emplace(HostPath(path), HostFileFault::Open { EACCES });
    else if (fault == TableFault::ReadFailsPartWay)
        failing.emplace(HostPath(path), HostFileFault::ReadFrom { 4500, EIO });

    ErrorBox seen;
    Modals modals;
    Viewer::ExpectErrorBox(modals, seen);
    Viewer viewer { Viewer::TableAsPlaced {} };
    VERIFY_ANSWERED(modals);
    QCOMPARE(seen.text, message.arg(path));
    QCOMPARE(seen.title, "REVEvader");
    QCOMPARE(seen.icon, QMessageBox::Critical);
    failing.reset();

    TMainForm& form = viewer.Form();
    QCOMPARE(viewer.StatusLine(), " BBS'en: 0");
    QVERIFY(viewer.OpenSample());
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
    QVERIFY(viewer.OpenMenu(form.Selecteren1));
    QCOMPARE(form.Basisgebied1->isEnabled(), partial);
    QVERIFY(form.Kenrwoord1->isEnabled());
    viewer.CloseMenus();
    if (!partial)
        return;
    QStringList all = viewer.Names();
    QCOMPARE(SelectArea(viewer, "020"), all); // not in the table: no change
    QCOMPARE(SelectArea(viewer, "070"),
        (QStringList { "Polderlicht BBS", "De Krakende Schuit", "Molenwiek Online" }));
    QCOMPARE(viewer.StatusLine(), " BBS'en: 3");
}

void FailureTest::qtWithoutCodePages_data()
{
    QTest::addColumn<bool>("both"); // else page 850 alone
    QTest::addColumn<QString>("pages");

    QTest::newRow("page 850") << false << "de tekenset IBM850";
    QTest::newRow("both pages") << true << "de tekensets windows-1252 en IBM850";
}

// A Qt without ICU has neither page: the program says so, under its title,
// makes no window and ends with a failure.
void FailureTest::qtWithoutCodePages()
{
    QFETCH(bool, both);
    QFETCH(QString, pages);

    CodePageMissing cp850(CodePage::Cp850);
    std::optional<CodePageMissing> windows1252;
    if (both)
        windows1252.emplace(CodePage::Windows1252);
    Program program(ConvertsUnlessMissing);
    QVERIFY(MainForm == nullptr);
    ErrorBox seen;
    Modals modals;
    Viewer::ExpectErrorBox(modals, seen);
    QCOMPARE(program.Run(), EXIT_FAILURE);
    VERIFY_ANSWERED(modals);
    QCOMPARE(seen.text,
        "REVEvader kan niet starten: de Qt-bibliotheek op dit systeem kan " + pages
            + " niet omzetten. Qt haalt tekensets uit ICU; installeer een Qt 6 die met ICU is gebouwd.");
    QCOMPARE(seen.title, "REVEvader");
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, 1);
}

void FailureTest::listFileErrors_data()
{
    QTest::addColumn<int>("openError"); // 0: the open succeeds
    QTest::addColumn<int>("readError");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("kept");

    // One failed open and one failed read: which error gives which message
    // is the core's ErrorsTest.
    QTest::newRow("open refused") << EACCES << 0 << "File access denied." << QStringList();
    QTest::newRow("read fails in the fourth record")
        << 0 << EIO << "I/O error 100."
        << QStringList { "Polderlicht BBS", "De Krakende Schuit", "Grachtenmodem" };
}

// Openen of a list that fails: the entries read before stay and are
// counted in the status line before the report comes; the cursor is back;
// the name is not remembered; the program goes on.
void FailureTest::listFileErrors()
{
    QFETCH(int, openError);
    QFETCH(int, readError);
    QFETCH(QString, message);
    QFETCH(QStringList, kept);

    QByteArray sample = ReadSample();
    qsizetype fourth = sample.indexOf("Tulpenbit");
    QVERIFY(fourth > 0);
    QString path = SampleFile("QOR01.LST");
    Viewer viewer;
    TMainForm& form = viewer.Form();

    ErrorBox seen;
    QString statusWhileShown;
    QStringList namesWhileShown;
    {
        std::optional<HostFileFault> failing;
        if (openError != 0)
            failing.emplace(HostPath(path), HostFileFault::Open { openError });
        else
            failing.emplace(
                HostPath(path), HostFileFault::ReadFrom { std::uint64_t(fourth) + 10, readError });
        Modals modals;
        modals.Expect<QFileDialog>(Viewer::Typing(path));
        Viewer::ExpectErrorBox(modals, seen, [&] {
            statusWhileShown = viewer.StatusLine();
            namesWhileShown = viewer.Names();
        });
        QVERIFY(viewer.Choose(form.Bestand1, form.Openen1));
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.title, "REVEvader");
    QCOMPARE(namesWhileShown, kept);
    QCOMPARE(statusWhileShown, QStringLiteral(" BBS'en: %1").arg(kept.size()));
    QCOMPARE(viewer.Names(), kept);
    QCOMPARE(viewer.StatusLine(), QStringLiteral(" BBS'en: %1").arg(kept.size()));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(form.ListFileName, QString());

    QVERIFY(viewer.OpenList(path));
    QCOMPARE(viewer.Names().size(), 41);
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
}

// A click and a key that come while Herladen reads are taken after the
// reading: Ctrl+K opens its dialog over the whole list, and the click
// selects an entry of it.
void FailureTest::inputWaitsForTheReading()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    QPoint third = form.ListBox1->visualRect(form.ListBox1->model()->index(2, 0)).center();

    QString statusAtDialog;
    qsizetype namesAtDialog = -1;
    Modals modals;
    modals.Expect<QInputDialog>([&](QInputDialog* dialog) {
        statusAtDialog = viewer.StatusLine();
        namesAtDialog = viewer.Names().size();
        User::Key(dialog, Qt::Key_Escape);
    });
    bool queued = false;
    QTimer whileReading;
    whileReading.setInterval(0);
    connect(&whileReading, &QTimer::timeout, [&] {
        if (viewer.StatusLine() != " BBS'en lezen. Een moment a.u.b...")
            return;
        whileReading.stop();
        QueueClick(form.ListBox1->viewport(), third);
        QueueKey(&form, Qt::Key_K, Qt::ControlModifier);
        queued = true;
    });
    QVERIFY(viewer.OpenMenu(form.Bestand1));
    whileReading.start();
    User::Click(form.Bestand1, form.Bestand1->actionGeometry(form.Herladen1).center());
    QVERIFY(queued);
    QTRY_VERIFY2_WITH_TIMEOUT(modals.AllAnswered(), qPrintable(modals.Problems()), 5000);
    QCOMPARE(statusAtDialog, " BBS'en: 41");
    QCOMPARE(namesAtDialog, 41);
    QCOMPARE(form.ListBox1->ItemIndex(), 2);
    QCOMPARE(viewer.Details().first(), " 020-6234567");
    QCOMPARE(viewer.Names().size(), 41);
}

// Something throws while an event is handled, outside any handler: the
// application's boundary reports it, and the window goes on.
void FailureTest::exceptionAtTheEventBoundary()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    ErrorBox seen;
    {
        Modals modals;
        Viewer::ExpectErrorBox(modals, seen);
        ThrowingTimer thrower;
        QTRY_VERIFY2_WITH_TIMEOUT(modals.AllAnswered(), qPrintable(modals.Problems()), 5000);
    }
    QCOMPARE(seen.text, "Onverwachte fout.");
    QCOMPARE(seen.title, "REVEvader");
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, 1);

    viewer.ClickEntry(1);
    QCOMPARE(form.ListBox1->ItemIndex(), 1);
    QCOMPARE(viewer.Details().first(), " 071-5123456");
    QVERIFY(viewer.OpenSample());
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
}

int main(int argc, char** argv)
{
    return RunQtTest<FailureTest>(argc, argv);
}

#include "FailureTest.moc"
