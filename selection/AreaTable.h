// The area table: the lines of Basis.trf, each naming a base area by the
// dialling code in its first word and listing the codes that belong to it.
#pragma once

#include "text/ShortString.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class AreaTable {
  public:
    // The most lines a table holds: as many as its index counts.
    static constexpr std::size_t kMaxCount = std::numeric_limits<int>::max();

    AreaTable() noexcept = default;
    // A table that holds at most maxCount lines (below kMaxCount), so that
    // tests can fill it up.
    explicit AreaTable(std::size_t maxCount) noexcept
        : maxCount_(std::min(maxCount, kMaxCount))
    {
    }

    // Fills the table from the file at path; an absent or non-ordinary file
    // leaves it empty without a message. Throws EFOpenError when the file
    // cannot be opened or read, EStringListError("Line too long") for
    // 4,096 bytes without a line feed and EInsertError for a line past the
    // most the table holds; the lines read before stay.
    void LoadFromFile(const std::string& path);

    int Count() const noexcept { return static_cast<int>(count_); }
    // The lines by index, for the tests and the fuzz target: the program
    // only looks lines up. Throws std::out_of_range for an index that
    // names no line.
    std::string_view Line(int index) const;

    // The first line whose first word equals code exactly, or empty.
    std::string_view FindAreaLine(std::string_view code) const noexcept;

  private:
    // The lines that one piece of the file gave, each followed by an LF,
    // which no line holds: the table takes little more than its file,
    // however short its lines.
    struct Piece {
        std::string lines;
        std::size_t first; // the index of its first line
    };

    // Splits one piece of the file into lines; a 0x1A ends it, and its
    // last line needs no line end (a piece cut after an LF has none left).
    // Throws EInsertError, the lines before kept, for one past the most.
    void AddPiece(std::string_view piece);

    std::vector<Piece> pieces_;
    std::size_t count_ = 0;
    std::size_t maxCount_ = kMaxCount;
};

// The text before a line's first blank; empty when there is no blank.
std::string_view FirstWord(std::string_view line) noexcept;
