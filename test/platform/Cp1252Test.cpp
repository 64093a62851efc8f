// Screen texts: the list's bytes shown as Windows-1252 and typed text
// turned back into the same bytes.
#include "platform/Cp1252.h"
#include "QtTestMain.h"

#include <QSet>
#include <QTest>

#include <string>

// Checks the conversion between bytes and screen text in both directions, with Qt Test running
// each slot and repeating those that have a _data table once for each row. ToScreen is tested on
// single bytes, by round trip and against fixed code points. FromScreen is tested on typed text,
// where FitsCodePage has to say whether a character was replaced. No state passes between the
// slots.
class Cp1252Test : public QObject {
    Q_OBJECT

  private slots:
    void everyByteSurvives();
    void decoding_data();
    void decoding();
    void unencodable_data();
    void unencodable();
    void typedTextKeeps255();
};

void Cp1252Test::everyByteSurvives()
{
    // A set, so that two bytes with the same character would show up as a size below 256.
    QSet<char16_t> shown;
    for (int byte = 0; byte < 256; ++byte) {
        std::string one(1, static_cast<char>(byte));
        QString screen = ToScreen(one);
        QCOMPARE(screen.size(), 1);
        shown.insert(screen[0].unicode());
        QCOMPARE(std::string(FromScreen(screen).View()), one);
    }
    QCOMPARE(shown.size(), 256);
}

void Cp1252Test::decoding_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");

    QTest::newRow("ASCII") << 0x41 << 0x41;
    QTest::newRow("NUL") << 0x00 << 0x00;
    QTest::newRow("euro sign") << 0x80 << 0x20AC;
    // No character is assigned here, so the byte's own value is expected as the code point, which
    // keeps it distinct and lets it come back.
    QTest::newRow("unassigned 0x81") << 0x81 << 0x81;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("Y with diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("copyright sign") << 0xA9 << 0xA9;
    QTest::newRow("e with acute") << 0xE9 << 0xE9;
    QTest::newRow("e with diaeresis") << 0xEB << 0xEB;
}

void Cp1252Test::decoding()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    QCOMPARE(int(ToScreen(std::string(1, static_cast<char>(byte)))[0].unicode()), unicode);
}

void Cp1252Test::unencodable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fits");

    QTest::newRow("A with macron") << QString(QChar(0x0100)) << QByteArray("?") << false;
    QTest::newRow("o with double acute") << QString("Gy\u0151r") << QByteArray("Gy?r") << false;
    QTest::newRow("CJK") << QString("\u4E2D!") << QByteArray("?!") << false;
    // One character but two UTF-16 units, so two question marks.
    QTest::newRow("outside the BMP is two units")
        << QString::fromUcs4(U"\U0001F600") << QByteArray("??") << false;
    QTest::newRow("euro sign") << QString("\u20AC 5") << QByteArray("\x80 5") << true;
    QTest::newRow("cafe") << QString("Caf\u00E9") << QByteArray("Caf\xE9") << true;
    // Yields the same byte as a replaced character; the fits column is what separates this row
    // from those above.
    QTest::newRow("a question mark") << QString("?") << QByteArray("?") << true;
}

void Cp1252Test::unencodable()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fits);
    String255 encoded = FromScreen(typed);
    QCOMPARE(QByteArray(encoded.View().data(), qsizetype(encoded.View().size())), bytes);
    QCOMPARE(FitsCodePage(typed), fits);
}

void Cp1252Test::typedTextKeeps255()
{
    // 258 characters in all: 250 plus the accented letter plus seven more. The first 255 are kept
    // and "fgh" is dropped.
    QString typed = QString(250, u'a') + QString("\u00E9bcdefgh");
    String255 encoded = FromScreen(typed);
    QCOMPARE(encoded.View().size(), std::size_t(255));
    // The tail from the last "a" on, six bytes. Splitting the literal stops the hex escape from
    // taking in the "b" that follows.
    QCOMPARE(encoded.View().substr(249),
        std::string_view("a\xE9"
                         "bcde"));
}

int main(int argc, char** argv)
{
    return RunQtTest<Cp1252Test>(argc, argv);
}

#include "Cp1252Test.moc"
