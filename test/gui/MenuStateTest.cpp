// Menu states are computed by the top-level handlers only, so they can be
// out of date between two openings of their drop-down; shortcuts obey
// the state last computed.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "errors/Errors.h"
#include "ui/Qorunit1.h"

#include <QFile>
#include <QFileDialog>
#include <QTest>

class MenuStateTest : public QObject {
    Q_OBJECT

  private slots:
    void herladenStaysOffUntilBestandOpens();
    void ctrlORecomputesHerladen();
    void kernwoordStaysOffUntilSelecterenOpens();
    void basisgebiedNeedsTheAreaTable();
    void basisgebiedWithAFullAreaTable();
};

void MenuStateTest::herladenStaysOffUntilBestandOpens()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    Modals none;

    // Before any list, Ctrl+H only turns Herladen off: nothing is read.
    viewer.Key(Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!form.Herladen1->isEnabled());
    QCOMPARE(viewer.StatusLine(), " BBS'en: 0");
    VERIFY_ANSWERED(none);

    QVERIFY(viewer.OpenSample());
    {
        // Ctrl+K with entries and the Selecteren menu never opened runs;
        // the keyword stands in the fourth summary line only.
        Modals modals;
        Viewer::ExpectInput(modals, "direct toegang");
        viewer.Key(Qt::Key_K, Qt::ControlModifier);
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(viewer.Names(), QStringList { "Het Digitale Dijkhuis" });

    // Herladen was computed before the first list was opened.
    viewer.Key(Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(viewer.Names().size(), 1);

    viewer.Key(Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(form.Bestand1->isVisible(), 2000);
    QVERIFY(form.Herladen1->isEnabled());
    viewer.CloseMenus();
    viewer.Key(Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(viewer.Names().size(), 41);
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
    VERIFY_ANSWERED(none);
}

void MenuStateTest::ctrlORecomputesHerladen()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QString sample = SampleFile("QOR01.LST");
    {
        Modals modals;
        modals.Expect<QFileDialog>(Viewer::Typing(sample));
        Viewer::ExpectInput(modals, "amiga");
        viewer.Key(Qt::Key_O, Qt::ControlModifier);
        viewer.Key(Qt::Key_K, Qt::ControlModifier);
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(viewer.Names(), (QStringList { "Grachtenmodem", "Amigaplein Zuid" }));
    viewer.Key(Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(viewer.Names().size(), 2);

    // Ctrl+O runs Bestand1Click first, even when the dialog is cancelled.
    {
        Modals modals;
        modals.Expect<QFileDialog>([](QFileDialog* dialog) { User::Key(dialog, Qt::Key_Escape); });
        viewer.Key(Qt::Key_O, Qt::ControlModifier);
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(viewer.Names().size(), 2);
    QCOMPARE(form.ListFileName, sample);
    QCOMPARE(form.OpenDialog1->FileName(), sample);
    viewer.Key(Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(viewer.Names().size(), 41);
}

void MenuStateTest::kernwoordStaysOffUntilSelecterenOpens()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    {
        Modals none;
        viewer.Key(Qt::Key_K, Qt::ControlModifier);
        VERIFY_ANSWERED(none);
    }
    QVERIFY(!form.Kenrwoord1->isEnabled());

    QVERIFY(viewer.OpenSample());
    {
        Modals none;
        viewer.Key(Qt::Key_K, Qt::ControlModifier);
        VERIFY_ANSWERED(none);
    }
    QCOMPARE(viewer.Names().size(), 41);

    QVERIFY(viewer.OpenMenu(form.Selecteren1));
    QVERIFY(form.Kenrwoord1->isEnabled());
    QVERIFY(form.Basisgebied1->isEnabled());
    viewer.CloseMenus();
    {
        Modals modals;
        Viewer::ExpectInput(modals, "amiga");
        viewer.Key(Qt::Key_K, Qt::ControlModifier);
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(viewer.Names().size(), 2);
}

void MenuStateTest::basisgebiedNeedsTheAreaTable()
{
    Viewer viewer(false);
    TMainForm& form = viewer.Form();
    Modals none;

    // An empty list greys both selections; clicking one does nothing.
    QVERIFY(viewer.OpenMenu(form.Selecteren1));
    QVERIFY(!form.Basisgebied1->isEnabled());
    QVERIFY(!form.Kenrwoord1->isEnabled());
    User::Click(form.Selecteren1, form.Selecteren1->actionGeometry(form.Kenrwoord1).center());
    viewer.CloseMenus();

    // With entries but no table only Basisgebied is greyed, and its
    // shortcut does nothing.
    QVERIFY(viewer.OpenSample());
    QVERIFY(viewer.OpenMenu(form.Selecteren1));
    QVERIFY(!form.Basisgebied1->isEnabled());
    QVERIFY(form.Kenrwoord1->isEnabled());
    User::Click(form.Selecteren1, form.Selecteren1->actionGeometry(form.Basisgebied1).center());
    viewer.CloseMenus();
    viewer.Key(Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(viewer.Names().size(), 41);
    VERIFY_ANSWERED(none);
}

// A table that filled up keeps its lines and is offered as any other.
void MenuStateTest::basisgebiedWithAFullAreaTable()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    form.AreaTable = std::make_unique<AreaTable>(3);
    QVERIFY_THROWS_EXCEPTION(
        EInsertError, form.AreaTable->LoadFromFile(QFile::encodeName(Viewer::AreaTablePath()).toStdString()));
    QCOMPARE(form.AreaTable->Count(), 3);

    QVERIFY(viewer.OpenSample());
    QVERIFY(viewer.OpenMenu(form.Selecteren1));
    QVERIFY(form.Basisgebied1->isEnabled());
    viewer.CloseMenus();
    // 015 is the third line of the table, 020 the fourth.
    for (const char* code : { "015", "020" }) {
        Modals modals;
        Viewer::ExpectInput(modals, code);
        viewer.Key(Qt::Key_B, Qt::ControlModifier);
        VERIFY_ANSWERED(modals);
    }
    QCOMPARE(viewer.Names(), (QStringList { "Polderlicht BBS", "Molenwiek Online", "Hoekse Hobbyhoek" }));
}

int main(int argc, char** argv)
{
    return RunQtTest<MenuStateTest>(argc, argv);
}

#include "MenuStateTest.moc"
