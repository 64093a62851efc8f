#include "CodePageText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

namespace {

// Qt's converters of these names come from ICU. Its Windows-1252 gives the
// five bytes the page leaves unassigned their C1 controls, so every byte
// survives a round trip in both pages.
const char* ConverterName(CodePage page)
{
    return page == CodePage::Cp850 ? "IBM850" : "windows-1252";
}

// The page's byte for one UTF-16 unit, or none. A unit at a time: for a
// character it lacks ICU writes a stand-in byte of its own (SUB, or DEL in
// 850), and a character outside the BMP must give one "?" per unit.
std::optional<char> Encode(QChar unit, CodePage page)
{
    QStringEncoder encoder(ConverterName(page), QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(QStringView(&unit, 1));
    if (encoder.hasError() || bytes.size() != 1)
        return std::nullopt;
    return bytes[0];
}

} // namespace

QString ToScreen(std::string_view bytes, CodePage page)
{
    QStringDecoder decoder(ConverterName(page), QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

String255 FromScreen(const QString& text, CodePage page)
{
    String255 bytes;
    for (qsizetype i = 0; i < text.size() && bytes.Length() < kMaxShortString; ++i)
        bytes.Append(Encode(text[i], page).value_or('?'));
    return bytes;
}

bool FitsCodePage(const QString& text, CodePage page)
{
    return std::all_of(
        text.begin(), text.end(), [page](QChar unit) { return Encode(unit, page).has_value(); });
}
