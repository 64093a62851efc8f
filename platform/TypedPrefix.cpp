#include "TypedPrefix.h"

#include "CodePageText.h"

#include <string>

TypedPrefix::TypedPrefix(const QString& typed, CodePage page)
    : places_(static_cast<std::size_t>(typed.size()))
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    const QString shown = ToScreen(bytes, page);
    // Qt compares without case a code point at a time, each folded. Every
    // byte shows as one character of the BMP, so a unit of the typed text
    // matches a byte on its own, and a surrogate, alone or in a pair,
    // matches none.
    for (qsizetype at = 0; at < typed.size(); ++at)
        for (int byte = 0; byte < 256; ++byte)
            places_[static_cast<std::size_t>(at)][static_cast<std::size_t>(byte)]
                = QStringView(shown).mid(byte, 1).compare(QStringView(typed).mid(at, 1), Qt::CaseInsensitive)
                == 0;
}

bool TypedPrefix::Starts(std::string_view bytes) const noexcept
{
    if (bytes.size() < places_.size())
        return false;
    for (std::size_t at = 0; at < places_.size(); ++at)
        if (!places_[at][static_cast<unsigned char>(bytes[at])])
            return false;
    return true;
}
