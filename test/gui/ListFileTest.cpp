// A list name that is no ordinary file ends Openen or Herladen in the
// error box with the list emptied; a list with LF line ends reads whole.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Infodlg.h"
#include "ui/Qorunit1.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Road { Openen, Herladen };
enum class Change { None, Removed, Directory };

QString Summary(Viewer& viewer, int row)
{
    Modals modals;
    QString text;
    modals.Expect<TInfoForm>([&text](TInfoForm* info) {
        text = info->Memo1->toPlainText();
        User::Click(info->Ok, info->Ok->rect().center());
    });
    viewer.DoubleClickEntry(row);
    if (!modals.AllAnswered())
        return modals.Problems();
    return text;
}

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Change)

class ListFileTest : public QObject {
    Q_OBJECT

  private slots:
    void noOrdinaryFile_data();
    void noOrdinaryFile();
    void lineFeedLineEnds();
};

void ListFileTest::noOrdinaryFile_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("name"); // in a fresh directory unless absolute
    QTest::addColumn<Change>("change"); // made to the file before Herladen

    QTest::newRow("Openen, no such file") << Road::Openen << "GEEN.LST" << Change::None;
    QTest::newRow("Openen, a device") << Road::Openen << "/dev/null" << Change::None;
    QTest::newRow("Herladen, file removed") << Road::Herladen << "QOR01.LST" << Change::Removed;
    QTest::newRow("Herladen, directory in its place") << Road::Herladen << "QOR01.LST" << Change::Directory;
}

void ListFileTest::noOrdinaryFile()
{
    QFETCH(Road, road);
    QFETCH(QString, name);
    QFETCH(Change, change);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString sample = SampleFile("QOR01.LST");
    QString path = QDir::isAbsolutePath(name) ? name : dir.filePath(name);
    Viewer viewer;
    TMainForm& form = viewer.Form();

    // A full list first, so that emptying it shows.
    if (road == Road::Herladen)
        QVERIFY(QFile::copy(sample, path));
    QVERIFY(viewer.OpenList(road == Road::Openen ? sample : path));
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
    QCOMPARE(viewer.Details().first(), " 070-3456789");
    QString remembered = form.ListFileName;
    if (change != Change::None)
        QVERIFY(QFile::remove(path));
    if (change == Change::Directory)
        QVERIFY(QDir().mkdir(path));

    // The user asks for the list, reads the box and presses OK.
    ErrorBox seen;
    {
        Modals modals;
        if (road == Road::Openen)
            modals.Expect<QFileDialog>(Viewer::Typing(path));
        Viewer::ExpectErrorBox(modals, seen);
        QVERIFY(viewer.Choose(form.Bestand1, road == Road::Openen ? form.Openen1 : form.Herladen1));
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(seen.text, "File not found.");
    QCOMPARE(seen.title, "REVEvader");
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(viewer.Names(), QStringList());
    QCOMPARE(viewer.StatusLine(), " BBS'en: 0");
    QCOMPARE(form.ListBox1->ItemIndex(), -1);
    // No entry is selected, so none is shown.
    QCOMPARE(viewer.Details(), (QStringList { "", "", "", "", "" }));

    // A failed Openen does not remember the name, but the dialog holds
    // it, so Herladen tries the same name again.
    QCOMPARE(form.ListFileName, remembered);
    QCOMPARE(form.OpenDialog1->FileName(), path);
    {
        Modals modals;
        seen = {};
        Viewer::ExpectErrorBox(modals, seen);
        QVERIFY(viewer.Choose(form.Bestand1, form.Herladen1));
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(seen.text, "File not found.");

    // The program carries on.
    QVERIFY(viewer.OpenList(sample));
    QCOMPARE(viewer.Names().size(), 41);
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
}

void ListFileTest::lineFeedLineEnds()
{
    QFile sample(SampleFile("QOR01.LST"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    QByteArray bytes = sample.readAll();
    QVERIFY(bytes.contains("\r\n"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile converted(dir.filePath("QORLF.LST"));
    QVERIFY(converted.open(QIODevice::WriteOnly));
    converted.write(bytes.replace("\r\n", "\n"));
    converted.close();

    // Het Digitale Dijkhuis has four summary lines; row 40 is the last
    // record, before the closing comment lines.
    const QList<int> rows { 7, 40 };
    Viewer viewer;
    QVERIFY(viewer.OpenList(sample.fileName()));
    QStringList names = viewer.Names();
    QList<QStringList> shown;
    for (int row : rows) {
        viewer.ClickEntry(row);
        shown << viewer.Details() << QStringList { Summary(viewer, row) };
    }
    QCOMPARE(shown.first().first(), " 078-6123456");
    QCOMPARE(shown[1].first(),
        "Programmeren in C, Pascal en assembler.\n"
        "Bronteksten, tutorials en een vragenrubriek.\n"
        "Ook Turbo-units en bibliotheken te halen.\n"
        "Nieuwe gebruikers krijgen direct toegang.\n");

    QVERIFY(viewer.OpenList(converted.fileName()));
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
    QCOMPARE(viewer.Names(), names);
    QList<QStringList> again;
    for (int row : rows) {
        viewer.ClickEntry(row);
        again << viewer.Details() << QStringList { Summary(viewer, row) };
    }
    QCOMPARE(again, shown);
}

int main(int argc, char** argv)
{
    return RunQtTest<ListFileTest>(argc, argv);
}

#include "ListFileTest.moc"
