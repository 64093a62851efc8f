// Each list shown in the code page decided from its own bytes: the names,
// the panels and the summary window of DOS, Windows, ASCII, Latin-1 and
// mixed lists and of the sample list, and keywords typed in the list's
// page.
#include "QtTestMain.h"
#include "UserInput.h"
#include "Viewer.h"
#include "ui/Infodlg.h"
#include "ui/Qorunit1.h"

#include <QTest>

namespace {

QString CodePageList(const QString& name)
{
    return QStringLiteral(REVEVAD_CODE_PAGE_LISTS "/") + name;
}

// The summary window's text for the entry at row, by a double-click.
QString SummaryOf(Viewer& viewer, int row)
{
    Modals modals;
    QString shown;
    modals.Expect<TInfoForm>([&](TInfoForm* info) {
        shown = info->Memo1->toPlainText();
        User::Key(info, Qt::Key_Escape);
    });
    viewer.DoubleClickEntry(row);
    if (!modals.AllAnswered())
        QTest::qFail(qPrintable(modals.Problems()), __FILE__, __LINE__);
    return shown;
}

} // namespace

class CodePageTest : public QObject {
    Q_OBJECT

  private slots:
    void shown_data();
    void shown();
    void keyword_data();
    void keyword();
    void eachListInItsOwnPage();
};

void CodePageTest::shown_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<QString>("summary");

    const QStringList kabel { " 020-1234567", " caf\u00E9@kabel.nl", " Nieuw", " Ansi", " 24 uur per dag",
        "V.34    (28800 Bps)   ", "V.34+   (33k6) " };
    QTest::newRow("DOS Dutch text")
        << CodePageList("dos-dutch.lst") << 0 << QStringList { "Caf\u00E9 De Kabel", "Z\u00FCrich Express" }
        << kabel
        << "Idee\u00EBn en co\u00F6rdinatie\nRu\u00EFne, cr\u00E8me br\u00FBl\u00E9e\n"
           "Een tweede caf\u00E9 in Z\u00FCrich\n\n";
    QTest::newRow("Windows text with quotes")
        << CodePageList("windows-quotes.lst") << 0
        << QStringList { "Caf\u00E9 \u201CDe Kabel\u201D", "Gezellig Hoekje" } << kabel
        << "Idee\u00EBn \u2013 co\u00F6rdinatie\u2026\nIt\u2019s open van 10\u201322 uur\n"
           "\u201CGratis\u201D \u2014 voor iedereen\n\n";
    QTest::newRow("pure ASCII") << CodePageList("ascii.lst") << 0 << QStringList { "Cafe De Kabel" }
                                << QStringList { " 020-1234567", " cafe@kabel.nl", " Nieuw", " Ansi",
                                       " 24 uur per dag", "V.34    (28800 Bps)   ", "V.34+   (33k6) " }
                                << "Ideeen en coordinatie\nRuine, creme brulee\n\n\n";
    QTest::newRow("Latin-1 only above 0x9F")
        << CodePageList("latin1.lst") << 0 << QStringList { "Caf\u00E9 De Kabel" } << kabel
        << "Idee\u00EBn en co\u00F6rdinatie\n\u00ABGratis\u00BB voor \u00E9\u00E9n \u00A9 1995\n\n\n";
    // Mostly DOS: the Windows apostrophe shows as the DOS page has it.
    QTest::newRow("a mix") << CodePageList("mix.lst") << 0 << QStringList { "Caf\u00E9 De Kabel" } << kabel
                           << "Idee\u00EBn en co\u00F6rdinatie\nIt\u00C6s open\n\n\n";
}

void CodePageTest::shown()
{
    QFETCH(QString, path);
    QFETCH(int, row);
    QFETCH(QStringList, names);
    QFETCH(QStringList, details);
    QFETCH(QString, summary);

    Viewer viewer;
    QVERIFY(viewer.OpenList(path));
    QCOMPARE(viewer.Names(), names);
    viewer.ClickEntry(row);
    QCOMPARE(viewer.Details(), details);
    QCOMPARE(SummaryOf(viewer, row), summary);
}

void CodePageTest::keyword_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("kept");

    // "caf" and 0x82: the third summary line of the first entry.
    QTest::newRow("e acute in a DOS list")
        << CodePageList("dos-dutch.lst") << "caf\u00E9" << QStringList { "Caf\u00E9 De Kabel" };
    QTest::newRow("e diaeresis in a DOS list")
        << CodePageList("dos-dutch.lst") << "FINANCI\u00EB" << QStringList { "Z\u00FCrich Express" };
    QTest::newRow("a capital is no e diaeresis")
        << CodePageList("dos-dutch.lst") << "financi\u00CB" << QStringList();
    QTest::newRow("a euro sign, which the DOS page lacks")
        << CodePageList("dos-dutch.lst") << "\u20AC" << QStringList();
    QTest::newRow("a curly apostrophe in a Windows list") << CodePageList("windows-quotes.lst") << "it\u2019s"
                                                          << QStringList { "Caf\u00E9 \u201CDe Kabel\u201D" };
    QTest::newRow("a curly apostrophe in a DOS list")
        << CodePageList("mix.lst") << "it\u2019s" << QStringList();
}

void CodePageTest::keyword()
{
    QFETCH(QString, path);
    QFETCH(QString, typed);
    QFETCH(QStringList, kept);

    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenList(path));
    QVERIFY(viewer.Select(form.Kenrwoord1, typed));
    QCOMPARE(viewer.Names(), kept);
}

// One viewer, one list after the other: each read decides the page anew,
// and the sample list shows as it always did.
void CodePageTest::eachListInItsOwnPage()
{
    Viewer viewer;
    QVERIFY(viewer.OpenList(CodePageList("dos-dutch.lst")));
    QCOMPARE(viewer.Names().first(), "Caf\u00E9 De Kabel");
    QVERIFY(viewer.OpenSample());
    const int row = 36;
    QCOMPARE(viewer.Names().size(), 41);
    QCOMPARE(viewer.Names()[row], "Caf\u00E9 De Kabel");
    viewer.ClickEntry(row);
    QCOMPARE(viewer.Details(),
        (QStringList { " 0172-412345", " 2:281/620", " Nieuw", " Ansi", " .MDWDV.", "V.32Bis (14400 Bps)",
            "V.22Bis (2400 Bps)" }));
    QCOMPARE(SummaryOf(viewer, row),
        "Gezellig caf\u00E9-systeem: chatten, priv\u00E9-\nberichten en een prikbord.\n\n\n");
    QVERIFY(viewer.OpenList(CodePageList("windows-quotes.lst")));
    QCOMPARE(viewer.Names().first(), "Caf\u00E9 \u201CDe Kabel\u201D");
    // The details are of the new list's first entry, not of the one clicked.
    QCOMPARE(viewer.Details().first(), " 020-1234567");
}

int main(int argc, char** argv)
{
    return RunQtTest<CodePageTest>(argc, argv);
}

#include "CodePageTest.moc"
