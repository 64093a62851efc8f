// The program writes no file: a whole session, the open dialog cancelled
// and confirmed, Herladen, a selection, a copy, the summary window, a
// search, the About box and Afsluiten, leaves the user's home and the XDG
// homes empty. They point at one fresh folder before the application
// object is made, as Qt reads them when it starts.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Aboutfrm.h"
#include "ui/Infodlg.h"
#include "ui/Qorunit1.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

namespace {

QTemporaryDir* Home()
{
    static QTemporaryDir home;
    return &home;
}

// Everything below the home, as paths relative to it.
QStringList Written()
{
    QStringList found;
    QDir home(Home()->path());
    QDirIterator all(home.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (all.hasNext())
        found << home.relativeFilePath(all.next());
    return found;
}

} // namespace

class WritesNoFileTest : public QObject {
    Q_OBJECT

  private slots:
    void aWholeSession();
};

void WritesNoFileTest::aWholeSession()
{
    QString list = SampleFile("QOR01.LST");
    {
        Viewer viewer;
        TMainForm& form = viewer.Form();
        {
            Modals modals;
            modals.Expect<QFileDialog>([](QFileDialog* dialog) { User::Key(dialog, Qt::Key_Escape); });
            QVERIFY(viewer.Choose(form.Bestand1, form.Openen1));
            VERIFY_ANSWERED(modals);
        }
        QVERIFY(viewer.OpenList(list));
        QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
        QVERIFY(viewer.Choose(form.Bestand1, form.Herladen1));
        QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
        {
            Modals modals;
            Viewer::ExpectInput(modals, "amiga");
            QVERIFY(viewer.Choose(form.Selecteren1, form.Kenrwoord1));
            VERIFY_ANSWERED(modals);
        }
        QCOMPARE(viewer.StatusLine(), " BBS'en: 2");
        viewer.ClickEntry(0);
        viewer.Key(Qt::Key_C, Qt::ControlModifier);
        {
            Modals modals;
            modals.Expect<TInfoForm>([](TInfoForm* info) { User::Key(info, Qt::Key_Return); });
            viewer.DoubleClickEntry(0);
            VERIFY_ANSWERED(modals);
        }
        {
            Modals modals;
            Viewer::ExpectInput(modals, "plein");
            viewer.Key(Qt::Key_F, Qt::ControlModifier);
            VERIFY_ANSWERED(modals);
        }
        {
            Modals modals;
            modals.Expect<TAboutBox>([](TAboutBox* box) { User::Key(box, Qt::Key_Return); });
            QVERIFY(viewer.Choose(form.N2, form.Info1));
            VERIFY_ANSWERED(modals);
        }
        QVERIFY(viewer.Choose(form.Bestand1, form.Afsluiten1));
        QVERIFY(!form.isVisible());
    }
    QCOMPARE(Written(), QStringList());
}

int main(int argc, char** argv)
{
    QByteArray home = Home()->path().toLocal8Bit();
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    int failed = RunQtTest<WritesNoFileTest>(argc, argv);
    // Also nothing when the application object is gone.
    QStringList written = Written();
    if (!written.isEmpty())
        qCritical("written once the program ended: %s", qPrintable(written.join(u", ")));
    return failed != 0 || !written.isEmpty();
}

#include "WritesNoFileTest.moc"
