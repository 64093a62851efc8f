// A typed text looked for at the start of texts in a code page, case
// aside, as QString::startsWith with Qt::CaseInsensitive finds it in the
// text the screen shows for their bytes, without making that text.
#pragma once

#include "text/CodePage.h"

#include <QString>

#include <bitset>
#include <string_view>
#include <vector>

class TypedPrefix {
  public:
    TypedPrefix(const QString& typed, CodePage page);

    // True when the text of bytes in the page starts with the typed text.
    bool Starts(std::string_view bytes) const noexcept;

  private:
    // For each unit of the typed text, the bytes that match it there.
    std::vector<std::bitset<256>> places_;
};
