// The list box's type-ahead finds in the model, for each code page, the
// very items Qt's own search of the item texts finds.
#include "ui/EntryListModel.h"
#include "QtTestMain.h"

#include <QTest>

#include <string>
#include <vector>

class EntryListModelTest : public QObject {
    Q_OBJECT

  private slots:
    void matchAsQt_data();
    void matchAsQt();
    void firstHitInALongList();
};

Q_DECLARE_METATYPE(CodePage)

void EntryListModelTest::matchAsQt_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::newRow("850") << CodePage::Cp850;
    QTest::newRow("Windows-1252") << CodePage::Windows1252;
}

void EntryListModelTest::matchAsQt()
{
    QFETCH(CodePage, page);
    // Each a letter in one page and something else in the other: accented
    // capitals and small letters, sharp s, micro sign, dotless i, the
    // euro sign, unassigned bytes, box drawing.
    const std::vector<std::string> names { "Caf\x82 De Kabel", "CAF\x90", "caf\xE9", "\x8E\x99rger",
        "\x84rger", "Idee\x89n", "", "De Krakende Schuit", "de k", "\xE1", "\xDF", "\x9F", "\xFF", "\xB5",
        "\xE6", "\x80", "\x87", "I\x8B", "\xD5", "\xDE", "\x8D", "\xC9\xCD", "?", "K" };
    const QStringList typed { "", "c", "C", "caf\u00E9", "CAF\u00C9", "caf\u00C9", "caf\u00DA", "\u00C4",
        "\u00E4R", "\u00E4rgeR", "\u00DF", "\u1E9E", "SS", "\u00FF", "\u0178", "\u00B5", "\u03BC", "\u039C",
        "\u0131", "i", "I", "\u0130", "\u20AC", "\u00E7", "\u00C7", "\u00CC", "\u00FE", "\u00DE", "\u2554",
        "idee\u00CBN", "de k", "DE KRAKENDE SCHUIT!", QString::fromUcs4(U"\U0001F600"),
        QString::fromUcs4(U"\U00010400"), QString(QChar(0xD801)), "?", "\u008D" };

    EntryListModel model;
    model.Change([&](EntryList& entries) {
        for (const std::string& name : names) {
            TBBS entry;
            entry.Name = name;
            entries.Append(entry);
        }
        entries.SetPage(page);
    });
    using Flags = Qt::MatchFlags;
    for (const QString& text : typed)
        for (int start = 0; start < model.rowCount(); ++start)
            for (Flags flags : { Flags(Qt::MatchStartsWith | Qt::MatchWrap), Flags(Qt::MatchStartsWith) })
                for (int hits : { 1, 2, -1 }) {
                    QModelIndex from = model.index(start);
                    QModelIndexList qt
                        = model.QAbstractListModel::match(from, Qt::DisplayRole, text, hits, flags);
                    if (model.match(from, Qt::DisplayRole, text, hits, flags) != qt)
                        QFAIL(qPrintable(QStringLiteral("\"%1\" from row %2, flags %3, hits %4")
                                             .arg(text)
                                             .arg(start)
                                             .arg(flags.toInt())
                                             .arg(hits)));
                }
}

// A list long enough to be searched on several threads: the first hit in
// Qt's order, whichever part of the search it lies in, or none.
void EntryListModelTest::firstHitInALongList()
{
    constexpr int kRows = 70'000;
    const std::vector<int> hits { 3, 16'400, 50'000 };
    EntryListModel model;
    model.Change([&](EntryList& entries) {
        for (std::size_t row = 0, next = 0; row < kRows; ++row) {
            bool hit = next < hits.size() && hits[next] == static_cast<int>(row);
            next += hit ? 1 : 0;
            TBBS entry;
            entry.Name = hit ? "Treffer" : "Anders";
            entries.Append(entry);
        }
    });
    using Flags = Qt::MatchFlags;
    for (int start : { 0, 3, 4, 16'400, 49'999, 50'001, kRows - 1 })
        for (Flags flags : { Flags(Qt::MatchStartsWith | Qt::MatchWrap), Flags(Qt::MatchStartsWith) })
            for (const QString& text : { QStringLiteral("treff"), QStringLiteral("nergens") }) {
                QModelIndex from = model.index(start);
                QCOMPARE(model.match(from, Qt::DisplayRole, text, 1, flags),
                    model.QAbstractListModel::match(from, Qt::DisplayRole, text, 1, flags));
            }
}

int main(int argc, char** argv)
{
    return RunQtTest<EntryListModelTest>(argc, argv);
}

#include "EntryListModelTest.moc"
