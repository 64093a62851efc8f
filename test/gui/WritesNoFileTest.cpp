// The program writes no file: a whole session, the open dialog cancelled
// and confirmed, both selections, Herladen, a copy, the summary window, a
// search, the About box and Afsluiten, leaves the user's home empty. It
// starts as the program does, held to reading by the kernel, and works
// all the same: the copy reaches the clipboard, and where the desktop runs
// an accessibility bus the viewer is on it. It is run by clean_session, on
// a real X display and on Wayland, in each desktop environment:
// the home, the XDG folders and TMPDIR are one empty folder, and
// clean_session checks them, /tmp and the processes once it has ended. The
// sample list and Basis.trf are beside the program.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Aboutfrm.h"
#include "ui/Infodlg.h"
#include "ui/Qorunit1.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// Everything below the home, as paths relative to it.
QStringList Written()
{
    QStringList found;
    QDir home = QDir::home();
    QDirIterator all(home.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (all.hasNext())
        found << home.relativeFilePath(all.next());
    return found;
}

// As a desktop with a screen reader has it: assistive technology listens
// on the accessibility bus, which the session bus names.
bool DesktopHasAccessibilityBus()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    return session.isConnected() && session.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus"));
}

} // namespace

class WritesNoFileTest : public QObject {
    Q_OBJECT

  private slots:
    void aWholeSession();
};

void WritesNoFileTest::aWholeSession()
{
    // Quiet all through: no warning of Qt's or of a library's, but for Qt
    // Test's own where a platform activates no window on request (Wayland),
    // which the waits of the test's helpers cause.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!qWaitForWindowActive was called)")));
    QString list = QCoreApplication::applicationDirPath() + "/QOR01.LST";
    {
        Viewer viewer { Viewer::TableAsPlaced {} };
        TMainForm& form = viewer.Form();
        {
            Modals modals;
            modals.Expect<QFileDialog>([](QFileDialog* dialog) { User::Key(dialog, Qt::Key_Escape); });
            QVERIFY(viewer.Choose(form.Bestand1, form.Openen1));
            VERIFY_ANSWERED(modals);
        }
        {
            // Pasted: on a real display the completions' popup may take
            // keys of a long path typed one by one.
            Modals modals;
            modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(list);
                User::Key(dialog, Qt::Key_Return);
            });
            QVERIFY(viewer.Choose(form.Bestand1, form.Openen1));
            VERIFY_ANSWERED(modals);
        }
        QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
        QVERIFY(viewer.Select(form.Basisgebied1, "053"));
        QCOMPARE(viewer.StatusLine(), " BBS'en: 2");
        QVERIFY(viewer.Choose(form.Bestand1, form.Herladen1));
        QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
        QVERIFY(viewer.Select(form.Kenrwoord1, "amiga"));
        QCOMPARE(viewer.StatusLine(), " BBS'en: 2");
        viewer.ClickEntry(0);
        viewer.Key(Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text().section('\n', 0, 0), viewer.Names().front());
        {
            Modals modals;
            modals.Expect<TInfoForm>([](TInfoForm* info) { User::Key(info, Qt::Key_Return); });
            viewer.DoubleClickEntry(0);
            VERIFY_ANSWERED(modals);
        }
        {
            // A compositor gives the keyboard back a moment after the
            // summary window has gone; a shortcut needs it.
            QTRY_VERIFY(form.isActiveWindow());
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
        // Qt's own name for its connection to that bus.
        if (DesktopHasAccessibilityBus())
            QTRY_VERIFY(QDBusConnection(QStringLiteral("a11y")).isConnected());
        QVERIFY(viewer.Choose(form.Bestand1, form.Afsluiten1));
        QVERIFY(!form.isVisible());
    }
    QCOMPARE(Written(), QStringList());
}

int main(int argc, char** argv)
{
    return RunQtTest<WritesNoFileTest>(argc, argv, FileChanges::Forbidden);
}

#include "WritesNoFileTest.moc"
