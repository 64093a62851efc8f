// The area table: the lines of Basis.trf, each naming a base area by the
// dialling code in its first word and listing the codes that belong to it.
#pragma once

#include "list/ShortString.h"

#include <string>
#include <string_view>
#include <vector>

class AreaTable {
  public:
    // Fills the table from the file at path; an absent or non-ordinary file
    // leaves it empty without a message. Throws EFOpenError when the file
    // cannot be opened or read and EStringListError("Line too long") for
    // 4,096 bytes without a line feed; the lines read before stay.
    void LoadFromFile(const std::string& path);

    int Count() const noexcept { return static_cast<int>(lines_.size()); }
    std::string_view Line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }

    // The first line whose first word equals code exactly, or empty.
    std::string_view FindAreaLine(std::string_view code) const noexcept;

  private:
    // Splits one piece of the file into lines; false once a 0x1A ends it.
    bool AddPiece(std::string_view piece, bool last);

    std::vector<String255> lines_;
};

// The text before a line's first blank; empty when there is no blank.
std::string_view FirstWord(std::string_view line) noexcept;
