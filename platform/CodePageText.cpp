#include "CodePageText.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// Qt's converters of these names come from ICU. Its Windows-1252 gives the
// five bytes the page leaves unassigned their C1 controls, so every byte
// survives a round trip in both pages.
const char* ConverterName(CodePage page)
{
    return page == CodePage::Cp850 ? "IBM850" : "windows-1252";
}

// A page as ICU reads it, taken once: converting through ICU for every
// text made a type-ahead over a million names take most of a second.
// Both pages are single-byte and every byte reads as one character of the
// BMP, no two alike, so what ICU writes for a character is the byte that
// reads as it; for any other it writes a stand-in byte of its own (SUB, or
// DEL in 850), where these texts want "?".
struct PageTable {
    std::array<char16_t, 256> characters {};
    // Each byte under its character, in the characters' order.
    std::array<std::pair<char16_t, char>, 256> bytes {};
};

PageTable ReadPage(CodePage page)
{
    PageTable table;
    QStringDecoder decoder(ConverterName(page), QStringConverter::Flag::Stateless);
    for (int byte = 0; byte < 256; ++byte) {
        char one = static_cast<char>(byte);
        QString character = decoder.decode(QByteArrayView(&one, 1));
        Q_ASSERT(character.size() == 1);
        table.characters[byte] = character.at(0).unicode();
        table.bytes[byte] = { table.characters[byte], one };
    }
    std::sort(table.bytes.begin(), table.bytes.end());
    return table;
}

const PageTable& Table(CodePage page)
{
    static const PageTable windows1252 = ReadPage(CodePage::Windows1252);
    static const PageTable cp850 = ReadPage(CodePage::Cp850);
    return page == CodePage::Cp850 ? cp850 : windows1252;
}

// The page's byte for one UTF-16 unit, or none. A unit at a time, so that
// a character outside the BMP gives one "?" per unit.
std::optional<char> Encode(QChar unit, const PageTable& table)
{
    auto found = std::lower_bound(table.bytes.begin(), table.bytes.end(), unit.unicode(),
        [](const std::pair<char16_t, char>& entry, char16_t character) { return entry.first < character; });
    if (found == table.bytes.end() || found->first != unit.unicode())
        return std::nullopt;
    return found->second;
}

} // namespace

bool QtConverts(CodePage page)
{
    return QStringDecoder(ConverterName(page)).isValid();
}

QStringList MissingCodePages(ConverterCheck converts)
{
    QStringList missing;
    for (CodePage page : { CodePage::Windows1252, CodePage::Cp850 })
        if (!converts(page))
            missing << QString::fromLatin1(ConverterName(page));
    return missing;
}

QString ToScreen(std::string_view bytes, CodePage page)
{
    const PageTable& table = Table(page);
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.begin(),
        [&table](char byte) { return QChar(table.characters[static_cast<unsigned char>(byte)]); });
    return text;
}

String255 FromScreen(const QString& text, CodePage page)
{
    const PageTable& table = Table(page);
    String255 bytes;
    for (qsizetype i = 0; i < text.size() && bytes.Length() < kMaxShortString; ++i)
        bytes.Append(Encode(text[i], table).value_or('?'));
    return bytes;
}

bool FitsCodePage(const QString& text, CodePage page)
{
    const PageTable& table = Table(page);
    return std::all_of(
        text.begin(), text.end(), [&table](QChar unit) { return Encode(unit, table).has_value(); });
}
