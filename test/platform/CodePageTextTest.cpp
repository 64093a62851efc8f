// Screen texts: the bytes shown as Windows-1252, the program's own page,
// or as page 850, and typed text turned back into the same bytes.
#include "platform/CodePageText.h"
#include "CodePageMissing.h"
#include "QtTestMain.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <string>

// Each slot whose name ends in _data fills a table, and Qt Test then runs the slot of the same
// name once for each row, which QFETCH reads.
class CodePageTextTest : public QObject {
    Q_OBJECT

  private slots:
    void everyByteSurvives();
    void decoding_data();
    void decoding();
    void unencodable_data();
    void unencodable();
    void typedTextKeeps255();
    void cp850EveryByte();
    void cp850Typed_data();
    void cp850Typed();
    void sameAsIcu_data();
    void sameAsIcu();
    void missingCodePages();
};

// Sends each byte to the screen and back by itself, so a failure concerns one byte and not its
// neighbours. The page is left out of both calls, which tests the default one.
void CodePageTextTest::everyByteSurvives()
{
    QSet<char16_t> shown;
    for (int byte = 0; byte < 256; ++byte) {
        // The count-and-character constructor keeps byte 0 as a real character; a C string would
        // end there.
        std::string one(1, static_cast<char>(byte));
        QString screen = ToScreen(one);
        QCOMPARE(screen.size(), 1);
        shown.insert(screen[0].unicode());
        QCOMPARE(std::string(FromScreen(screen).View()), one);
    }
    // The set drops duplicates, so 256 entries mean that no two bytes show as the same character.
    QCOMPARE(shown.size(), 256);
}

void CodePageTextTest::decoding_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");

    QTest::newRow("ASCII") << 0x41 << 0x41;
    QTest::newRow("NUL") << 0x00 << 0x00;
    QTest::newRow("euro sign") << 0x80 << 0x20AC;
    // Windows-1252 gives 0x81 no character; it has to come through as the control character of the
    // same number, or the byte could not be turned back.
    QTest::newRow("unassigned 0x81") << 0x81 << 0x81;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("Y with diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("copyright sign") << 0xA9 << 0xA9;
    QTest::newRow("e with acute") << 0xE9 << 0xE9;
    QTest::newRow("e with diaeresis") << 0xEB << 0xEB;
}

void CodePageTextTest::decoding()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    QCOMPARE(int(ToScreen(std::string(1, static_cast<char>(byte)))[0].unicode()), unicode);
}

// Each row gives the typed text, the bytes expected from FromScreen, and whether FitsCodePage
// accepts the whole text.
void CodePageTextTest::unencodable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fits");

    QTest::newRow("A with macron") << QString(QChar(0x0100)) << QByteArray("?") << false;
    QTest::newRow("o with double acute") << QString("Gy\u0151r") << QByteArray("Gy?r") << false;
    QTest::newRow("CJK") << QString("\u4E2D!") << QByteArray("?!") << false;
    // U+1F600 is stored in a QString as the surrogate pair D83D DE00, and each of the two units
    // becomes its own question mark.
    QTest::newRow("outside the BMP is two units")
        << QString::fromUcs4(U"\U0001F600") << QByteArray("??") << false;
    QTest::newRow("euro sign") << QString("\u20AC 5") << QByteArray("\x80 5") << true;
    QTest::newRow("cafe") << QString("Caf\u00E9") << QByteArray("Caf\xE9") << true;
    // The byte is the same as that of a replaced character, so the bytes alone cannot show a loss;
    // FitsCodePage has to tell the two apart.
    QTest::newRow("a question mark") << QString("?") << QByteArray("?") << true;
}

void CodePageTextTest::unencodable()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fits);
    String255 encoded = FromScreen(typed);
    // Built from pointer and size, so the comparison covers the exact length of the view and needs
    // no terminating zero.
    QCOMPARE(QByteArray(encoded.View().data(), qsizetype(encoded.View().size())), bytes);
    QCOMPARE(FitsCodePage(typed), fits);
}

void CodePageTextTest::typedTextKeeps255()
{
    // 250 letters a, the e with acute and seven more letters make 258 characters, three more than
    // a String255 keeps.
    QString typed = QString(250, u'a') + QString("\u00E9bcdefgh");
    String255 encoded = FromScreen(typed);
    QCOMPARE(encoded.View().size(), std::size_t(255));
    // Index 249 is the last a; after it come E9 and bcde, which fills the 255 bytes, so f, g and h
    // are cut off. The literal is split because b to e are hex digits and would be read as part of
    // the \xE9 escape.
    QCOMPARE(encoded.View().substr(249),
        std::string_view("a\xE9"
                         "bcde"));
}

// The upper half shows as the DOS page; no character shows twice, so every
// byte comes back.
void CodePageTextTest::cp850EveryByte()
{
    // Bytes 0x80 to 0xFF in order. The soft hyphen and the no-break space are written as escapes
    // because they can't be told by eye in the source.
    const QString upperHalf
        = QStringLiteral("ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
                         "└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0");
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    QString screen = ToScreen(bytes, CodePage::Cp850);
    QCOMPARE(screen.size(), 256);
    // Position in the text equals byte value, as each byte gives one unit; from 128 on it is the
    // upper half.
    QCOMPARE(screen.mid(128), upperHalf);
    // Printable ASCII is ASCII in both pages. (Below it, ICU's 850 follows
    // the PC's glyph order for 0x1A, 0x1C and 0x7F; they come back too.)
    QCOMPARE(screen.mid(32, 95), ToScreen(bytes.substr(32, 95)));
    QCOMPARE(QSet<QChar>(screen.begin(), screen.end()).size(), 256);
    // A String255 cannot take all 256 characters at once, so they go back in two parts: bytes 0 to
    // 254 here, and byte 255 by itself in the next line.
    QCOMPARE(std::string(FromScreen(screen.left(255), CodePage::Cp850).View()), bytes.substr(0, 255));
    QCOMPARE(std::string(FromScreen(screen.mid(255), CodePage::Cp850).View()), bytes.substr(255));
}

// The same columns as unencodable_data, for page 850. The accented e is byte 0x82 here and 0xE9 in
// Windows-1252, so a mix-up of the pages shows.
void CodePageTextTest::cp850Typed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fits");

    QTest::newRow("cafe") << QString("caf\u00E9") << QByteArray("caf\x82") << true;
    QTest::newRow("Dutch letters") << QString("\u00EB\u00EF\u00F6\u00FC\u00E8")
                                   << QByteArray("\x89\x8B\x94\x81\x8A") << true;
    QTest::newRow("box drawing") << QString("\u2554\u2550") << QByteArray("\xC9\xCD") << true;
    QTest::newRow("euro sign, which 850 lacks") << QString("\u20AC 5") << QByteArray("? 5") << false;
    QTest::newRow("curly apostrophe") << QString("it\u2019s") << QByteArray("it?s") << false;
    QTest::newRow("outside the BMP is two units")
        << QString::fromUcs4(U"\U0001F600") << QByteArray("??") << false;
    QTest::newRow("a question mark") << QString("?") << QByteArray("?") << true;
}

void CodePageTextTest::cp850Typed()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fits);
    String255 encoded = FromScreen(typed, CodePage::Cp850);
    QCOMPARE(QByteArray(encoded.View().data(), qsizetype(encoded.View().size())), bytes);
    QCOMPARE(FitsCodePage(typed, CodePage::Cp850), fits);
}

// Lets a test table hold a CodePage in a column; it has to stand before the first addColumn or
// QFETCH of that type.
Q_DECLARE_METATYPE(CodePage)

void CodePageTextTest::sameAsIcu_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QByteArray>("converter");

    QTest::newRow("Windows-1252") << CodePage::Windows1252 << QByteArray("windows-1252");
    QTest::newRow("850") << CodePage::Cp850 << QByteArray("IBM850");
}

// The texts read a page as Qt's ICU converter of its name does: every
// byte, and every UTF-16 unit typed, which ICU writes as one byte without
// an error or else stands in no text of the page.
void CodePageTextTest::sameAsIcu()
{
    QFETCH(CodePage, page);
    QFETCH(QByteArray, converter);
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    // Stateless makes the converter take each call as a complete text, with nothing carried over
    // to a next one.
    QStringDecoder decoder(converter.constData(), QStringConverter::Flag::Stateless);
    QCOMPARE(ToScreen(bytes, page), QString(decoder.decode(QByteArrayView(bytes.data(), 256))));

    // The counter is wider than a UTF-16 unit: a char16_t would wrap from 0xFFFF to 0 and the loop
    // would not end. The range takes in lone surrogates, which have to come out as a question
    // mark.
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        QString typed(QChar(static_cast<char16_t>(unit)));
        // A new encoder for each unit, so that hasError() speaks of this unit alone and not of an
        // earlier one.
        QStringEncoder encoder(converter.constData(), QStringConverter::Flag::Stateless);
        QByteArray written = encoder.encode(typed);
        // Both conditions count: a unit belongs to the page only when ICU reports no error and
        // writes exactly one byte.
        bool fits = !encoder.hasError() && written.size() == 1;
        String255 encoded = FromScreen(typed, page);
        // Where ICU has no byte, FromScreen has to give a question mark and FitsCodePage has to
        // say no. The first unit that differs ends the test and is named in hex, such as U+0100.
        if (QByteArray(encoded.View().data(), qsizetype(encoded.View().size())) != (fits ? written : "?")
            || FitsCodePage(typed, page) != fits)
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(unsigned(unit), 4, 16, QChar(u'0'))));
    }
}

// This Qt has both pages; the seam says it lacks one, and the page is
// named missing while the seam stands.
void CodePageTextTest::missingCodePages()
{
    // Called without a function, this asks the real Qt, so the test needs a Qt that converts both
    // pages.
    QCOMPARE(MissingCodePages(), QStringList());
    {
        CodePageMissing cp850(CodePage::Cp850);
        QCOMPARE(MissingCodePages(ConvertsUnlessMissing), QStringList { "IBM850" });
        {
            // Windows-1252 is marked second yet expected first: the names come in a fixed order,
            // not in the order of marking.
            CodePageMissing windows1252(CodePage::Windows1252);
            QCOMPARE(MissingCodePages(ConvertsUnlessMissing), (QStringList { "windows-1252", "IBM850" }));
        }
        // The inner object has gone and lowered its own page's count only, so 850 is still
        // missing.
        QCOMPARE(MissingCodePages(ConvertsUnlessMissing), QStringList { "IBM850" });
    }
    QCOMPARE(MissingCodePages(ConvertsUnlessMissing), QStringList());
}

int main(int argc, char** argv)
{
    return RunQtTest<CodePageTextTest>(argc, argv);
}

#include "CodePageTextTest.moc"
