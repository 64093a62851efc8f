// The About box that ? > Info builds afresh each time: its texts as the
// dialog component composes them, its icon, and the ways to close it.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/About.h"
#include "ui/Aboutfrm.h"
#include "ui/Qorunit1.h"

#include <QPointer>
#include <QTest>

namespace {

// The ways of closing that the rows of texts_data choose from; the switch in texts carries them
// out.
enum class Closing { OkButton, Enter, Escape, Window };

// What was read off the box while it was open, kept because the box is gone when the checks run.
// The result starts at -1, which is neither Rejected (0) nor Accepted (1), so a box that was never
// answered cannot pass for a closed one.
struct Shown {
    QString title;
    QString product;
    QString version;
    QString copyright;
    QString comments;
    bool iconIsTheProgramsIcon = false;
    int result = -1;
};

} // namespace

// The test data columns need both types known to Qt's meta-type system. The macro has to stand
// outside any namespace, hence after the unnamed one has ended.
Q_DECLARE_METATYPE(TAboutDialog::TLanguage)
Q_DECLARE_METATYPE(Closing)

class AboutBoxTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test pairs this with texts by the _data ending and runs texts once for each row.
    void texts_data();
    void texts();
    void captionsKeep255Characters();
};

void AboutBoxTest::texts_data()
{
    // The names and types must match the QFETCH lines in texts, and every row must stream its
    // values in this column order.
    QTest::addColumn<TAboutDialog::TLanguage>("language");
    QTest::addColumn<Closing>("closing");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("result");

    // Both prefixes are nine characters long.
    QTest::newRow("Dutch, OK button")
        << TAboutDialog::Dutch << Closing::OkButton << "Versie:  1.01  (Beta)" << int(QDialog::Accepted);
    QTest::newRow("Dutch, Enter") << TAboutDialog::Dutch << Closing::Enter << "Versie:  1.01  (Beta)"
                                  << int(QDialog::Accepted);
    // Escape and closing the window give Rejected, where the button and Enter give Accepted.
    QTest::newRow("English, Escape") << TAboutDialog::English << Closing::Escape << "Version: 1.01  (Beta)"
                                     << int(QDialog::Rejected);
    QTest::newRow("English, window closed")
        << TAboutDialog::English << Closing::Window << "Version: 1.01  (Beta)" << int(QDialog::Rejected);
}

void AboutBoxTest::texts()
{
    QFETCH(TAboutDialog::TLanguage, language);
    QFETCH(Closing, closing);
    QFETCH(QString, version);
    QFETCH(int, result);

    Viewer viewer;
    TMainForm& form = viewer.Form();
    form.AboutDialog->SetLanguage(language);
    const QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage();
    // A null image equals another null image, so without this check the icon comparison could pass
    // with no icon at all.
    QVERIFY(!icon.isNull());

    // Twice: each time a fresh box, filled the same way, gone afterwards.
    for (int time = 0; time < 2; ++time) {
        Modals modals;
        Shown shown;
        // A QPointer turns null when its object is destroyed, which is how the test sees that the
        // box is gone.
        QPointer<TAboutBox> built;
        // Set up before Choose opens the box. The lambda only copies values out: QCOMPARE and
        // QVERIFY return from the function they stand in, so in here a failure would leave the
        // lambda and not the test.
        modals.Expect<TAboutBox>([&](TAboutBox* box) {
            built = box;
            shown.title = box->windowTitle();
            shown.product = box->ProductName->text();
            shown.version = box->Version->text();
            shown.copyright = box->Copyright->text();
            shown.comments = box->Comments->text();
            shown.iconIsTheProgramsIcon = box->ProgramIcon->pixmap().toImage() == icon;
            switch (closing) {
            case Closing::OkButton:
                User::Click(box->OKButton, box->OKButton->rect().center());
                break;
            case Closing::Enter:
                User::Key(box, Qt::Key_Return);
                break;
            case Closing::Escape:
                User::Key(box, Qt::Key_Escape);
                break;
            case Closing::Window:
                box->close();
                break;
            }
            // Read here, after the closing action, because the box no longer exists once Choose
            // has returned.
            shown.result = box->result();
        });
        QVERIFY(viewer.Choose(form.N2, form.Info1));
        VERIFY_ANSWERED(modals);
        QVERIFY(built.isNull());

        QCOMPARE(shown.title, "Info REVEvad");
        QCOMPARE(shown.product, "Product: REVEvad");
        QCOMPARE(shown.version, version);
        QCOMPARE(shown.copyright, "Copyright \u00A9 2026 REVEvad-team");
        QCOMPARE(shown.comments,
            "Auteur: REVEvad-team\nVrij te kopi\u00EBren en door te geven, zonder enige garantie.");
        QVERIFY(shown.iconIsTheProgramsIcon);
        QCOMPARE(shown.result, result);
        // The component keeps CR LF between the lines, while the label above shows a bare line
        // feed.
        QCOMPARE(form.AboutDialog->Comments(),
            "Auteur: REVEvad-team\r\nVrij te kopi\u00EBren en door te geven, zonder enige garantie.");
    }

    // The main window takes input again.
    QVERIFY(viewer.OpenSample());
    // Opening a file and getting its 41 entries shows that no modal box still blocks the window.
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");
}

void AboutBoxTest::captionsKeep255Characters()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    // The nine characters of "Product: " and 250 more make 259; cut to 255, 246 of the p's are
    // left. The version has a prefix of nine as well, so 246 of its characters stay too.
    form.AboutDialog->SetProductName(QString(250, u'p'));
    form.AboutDialog->SetVersion(QString(300, u'v'));
    form.AboutDialog->SetCopyright(QString());

    Modals modals;
    QString product, version, copyright;
    modals.Expect<TAboutBox>([&](TAboutBox* box) {
        product = box->ProductName->text();
        version = box->Version->text();
        copyright = box->Copyright->text();
        User::Key(box, Qt::Key_Return);
    });
    QVERIFY(viewer.Choose(form.N2, form.Info1));
    VERIFY_ANSWERED(modals);
    QCOMPARE(product, "Product: " + QString(246, u'p'));
    // No language is set in this test, and the Dutch prefix is expected.
    QCOMPARE(version, "Versie:  " + QString(246, u'v'));
    // An empty text leaves the prefix standing, with its closing blank.
    QCOMPARE(copyright, "Copyright \u00A9 ");
}

int main(int argc, char** argv)
{
    return RunQtTest<AboutBoxTest>(argc, argv);
}

#include "AboutBoxTest.moc"
