// The input dialogs and the error box are wide enough for a window manager
// to show their whole title, and keep every text they had.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Qorunit1.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>

namespace {

enum class Dialog { Kernwoord, Basisgebied, ErrorBox };

struct Seen {
    QString title;
    QString text;
    int width = 0;
};

// Room for the title, in the title bar's font (bold is the wider), and
// for three square buttons a line of that font high on either side.
int RoomForTitle(const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 6 * metrics.height();
}

} // namespace

Q_DECLARE_METATYPE(Dialog)

class DialogTitlesTest : public QObject {
    Q_OBJECT

  private slots:
    void wideEnough_data();
    void wideEnough();
};

void DialogTitlesTest::wideEnough_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("Kernwoord") << Dialog::Kernwoord << "Selecteren op Kernwoord"
                               << "Kernwoord:";
    QTest::newRow("Basisgebied") << Dialog::Basisgebied << "Selecteren op Basisgebied"
                                 << "Kengetal?";
    QTest::newRow("error box") << Dialog::ErrorBox << "REVEvader"
                               << "File not found.";
}

void DialogTitlesTest::wideEnough()
{
    QFETCH(Dialog, dialog);
    QFETCH(QString, title);
    QFETCH(QString, text);

    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    Modals modals;
    Seen seen;
    if (dialog == Dialog::ErrorBox) {
        modals.Expect<QFileDialog>(Viewer::Typing(QDir::temp().filePath("GEEN-LIJST.LST")));
        modals.Expect<QMessageBox>([&](QMessageBox* box) {
            seen = { box->windowTitle(), box->text(), box->width() };
            User::Key(box, Qt::Key_Return);
        });
        QVERIFY(viewer.Choose(form.Bestand1, form.Openen1));
    } else {
        modals.Expect<QInputDialog>([&](QInputDialog* input) {
            seen = { input->windowTitle(), input->labelText(), input->width() };
            User::Key(input, Qt::Key_Escape);
        });
        QVERIFY(viewer.Choose(
            form.Selecteren1, dialog == Dialog::Kernwoord ? form.Kenrwoord1 : form.Basisgebied1));
    }
    VERIFY_ANSWERED(modals);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, text);
    QVERIFY2(seen.width >= RoomForTitle(title),
        qPrintable(QStringLiteral("%1 < %2").arg(seen.width).arg(RoomForTitle(title))));
}

int main(int argc, char** argv)
{
    return RunQtTest<DialogTitlesTest>(argc, argv);
}

#include "DialogTitlesTest.moc"
