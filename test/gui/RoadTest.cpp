// The road of a typical use, from the start to Afsluiten ending the
// message loop, by mouse and keys through the real main window and its
// dialogs.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Aboutfrm.h"
#include "ui/Infodlg.h"
#include "ui/Qorunit1.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QStringList kPolderlicht { " 070-3456789", " 2:281/123", " Nieuw", " Ansi", " ZMDWDVZ",
    "V.22Bis (2400 Bps)", "V.32    (9600 Bps)", "V.32Bis (14400 Bps)", "V.32    (9600 Bps)" };
const QStringList kKrakendeSchuit { " 071-5123456", " 2:281/310", " ", " Robo/Ansi/Ascii", " 24 uur per dag",
    "V.22Bis (2400 Bps)", "V.32Bis (14400 Bps)", "V.32Terbo  (19200 Bps)" };
const QStringList kNothingShown { "", "", "", "", "" };

} // namespace

class RoadTest : public QObject {
    Q_OBJECT

  private slots:
    void typicalUse();
    void markupInTheListShowsAsTyped();
};

void RoadTest::typicalUse()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QCOMPARE(viewer.StatusLine(), " BBS'en: 0");
    QCOMPARE(viewer.Details(), kNothingShown);
    QCOMPARE(QApplication::focusWidget(), form.ListBox1);

    // 1-3: Bestand > Openen, the sample list confirmed in the open dialog.
    QString sample = SampleFile("QOR01.LST");
    {
        Modals modals;
        QString proposed, filter;
        modals.Expect<QFileDialog>([&](QFileDialog* dialog) {
            proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            filter = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
            Viewer::Typing(sample)(dialog);
        });
        QVERIFY(viewer.OpenMenu(form.Bestand1));
        QVERIFY(!form.Herladen1->isEnabled());
        User::Click(form.Bestand1, form.Bestand1->actionGeometry(form.Openen1).center());
        VERIFY_ANSWERED(modals);
        QCOMPARE(proposed, "QOR??.LST");
        QCOMPARE(filter, "QOR-bestand (*.lst)");
    }
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
    QCOMPARE(viewer.Names().size(), 41);
    QCOMPARE(viewer.Names().first(), "Polderlicht BBS");
    QVERIFY(viewer.Names().contains("Caf\u00E9 De Kabel"));
    QCOMPARE(form.ListFileName, sample);
    // The first entry is selected, and its details are shown.
    QCOMPARE(form.ListBox1->ItemIndex(), 0);
    QCOMPARE(viewer.Details(), kPolderlicht);

    // 4: a key, then a click, show an entry's details.
    viewer.Key(Qt::Key_Down);
    QCOMPARE(form.ListBox1->ItemIndex(), 1);
    QCOMPARE(viewer.Details(), kKrakendeSchuit);
    viewer.ClickEntry(0);
    QCOMPARE(viewer.Details(), kPolderlicht);

    // 5: a double-click shows the summary.
    {
        Modals modals;
        QString summary;
        modals.Expect<TInfoForm>([&](TInfoForm* info) {
            summary = info->Memo1->toPlainText();
            User::Click(info->Ok, info->Ok->rect().center());
        });
        viewer.DoubleClickEntry(0);
        VERIFY_ANSWERED(modals);
        QCOMPARE(summary,
            "Grote files-collectie, shareware en nieuwe uploads\n"
            "elke week. Echomail uit heel Nederland.\n\n\n");
        QCOMPARE(viewer.Details(), kPolderlicht);
    }

    // 6: the selections narrow the list, one after the other.
    {
        Modals modals;
        Viewer::ExpectInput(modals, "070");
        QVERIFY(viewer.Choose(form.Selecteren1, form.Basisgebied1));
        Viewer::ExpectInput(modals, "FILES");
        QVERIFY(viewer.Choose(form.Selecteren1, form.Kenrwoord1));
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(viewer.Names(), (QStringList { "Polderlicht BBS", "Molenwiek Online" }));
    QCOMPARE(viewer.StatusLine(), " BBS'en: 2");
    QCOMPARE(form.ListBox1->ItemIndex(), 0);
    QVERIFY(form.ListBox1->isVisible());

    // Herladen brings every record back.
    QVERIFY(viewer.Choose(form.Bestand1, form.Herladen1));
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
    QCOMPARE(viewer.Details(), kPolderlicht);

    // The About box, then Afsluiten ends the program.
    {
        Modals modals;
        modals.Expect<TAboutBox>([](TAboutBox* box) { User::Key(box, Qt::Key_Return); });
        QVERIFY(viewer.Choose(form.N2, form.Info1));
        VERIFY_ANSWERED(modals);
    }
    QTimer::singleShot(0, &form, [&] { viewer.Choose(form.Bestand1, form.Afsluiten1); });
    QTimer watchdog;
    watchdog.callOnTimeout([] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form.isVisible());
}

void RoadTest::markupInTheListShowsAsTyped()
{
    // Texts of the list are no markup, in the panels as in their names.
    QTemporaryDir dir;
    QFile list(dir.filePath("OPMAAK.LST"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("<b>Vet</b> BBS              A +070-3456789     2949               ZMDWDVZ W\r\n"
               "       <i>sysop</i>         Met <u>opmaak</u>\r\n");
    list.close();
    Viewer viewer;
    QVERIFY(viewer.OpenList(list.fileName()));
    viewer.ClickEntry(0);
    QCOMPARE(viewer.Names(), QStringList { "<b>Vet</b> BBS" });
    QCOMPARE(viewer.Details().mid(0, 2), (QStringList { " 070-3456789", " <i>sysop</i>" }));
    // What a screen reader announces is what the panel shows.
    QAccessibleInterface* mail = QAccessible::queryAccessibleInterface(viewer.Form().MailPanel);
    QVERIFY(mail != nullptr);
    QCOMPARE(mail->text(QAccessible::Name), " <i>sysop</i>");
}

int main(int argc, char** argv)
{
    return RunQtTest<RoadTest>(argc, argv);
}

#include "RoadTest.moc"
