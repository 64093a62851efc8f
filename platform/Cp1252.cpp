/*
 * Converts between Windows-1252 bytes and UTF-16 units through one table for 0x80 to 0x9F; the
 * other bytes equal their unit. Decode indexes the table and Encode searches it, so both
 * directions agree.
 */
#include "Cp1252.h"

namespace {

// Bytes 0x80 to 0x9F; the five unassigned ones map to their C1 controls so
// that every byte survives a round trip.
constexpr char16_t kHigh[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

char16_t Decode(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kHigh[byte - 0x80] : char16_t(byte);
}

// Outside 0 to 255, so it cannot be mistaken for a byte.
constexpr int kUnencodable = -1;

int Encode(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    // Unit 0x2122 stands at index 25 and gives byte 0x99; unit 0x0080 is not in the table and
    // cannot be encoded.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == unit)
            return 0x80 + i;
    return kUnencodable;
}

} // namespace

QString ToScreen(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[static_cast<qsizetype>(i)] = QChar(Decode(static_cast<unsigned char>(bytes[i])));
    return text;
}

String255 FromScreen(const QString& text)
{
    String255 bytes;
    // Goes by UTF-16 unit, so a character stored as a surrogate pair gives two "?".
    for (QChar c : text) {
        int byte = Encode(c.unicode());
        bytes.Append(byte == kUnencodable ? '?' : static_cast<char>(byte));
    }
    return bytes;
}

bool FitsCodePage(const QString& text)
{
    for (QChar c : text)
        if (Encode(c.unicode()) == kUnencodable)
            return false;
    return true;
}
