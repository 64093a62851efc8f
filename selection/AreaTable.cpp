#include "AreaTable.h"

#include "errors/Errors.h"
#include "file/HostFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::size_t kPieceSize = 4096;
constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kEndOfText = 0x1A;

// Tops the piece's held bytes up to kPieceSize from the file; false when
// the text ends first, at the end of the file or at a 0x1A. Nothing after
// a 0x1A counts, so nothing more is read once one has come.
bool FillPiece(HostFile& file, const std::string& path, char* piece, std::size_t& held)
{
    while (held < kPieceSize) {
        long got = file.Read(piece + held, kPieceSize - held);
        if (got < 0)
            throw EFOpenError(path);
        const char* fresh = piece + held;
        held += static_cast<std::size_t>(got);
        if (got == 0 || std::memchr(fresh, kEndOfText, static_cast<std::size_t>(got)) != nullptr)
            return false;
    }
    return true;
}

} // namespace

std::string_view FirstWord(std::string_view line) noexcept
{
    return CopyText(line, 1, TextPos(" ", line) - 1);
}

std::string_view AreaTable::Line(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= count_)
        throw std::out_of_range("no such line");
    auto at = static_cast<std::size_t>(index);
    auto piece = std::prev(std::upper_bound(pieces_.begin(), pieces_.end(), at,
        [](std::size_t line, const Piece& piece) { return line < piece.first; }));
    std::string_view lines = piece->lines;
    for (std::size_t skip = at - piece->first; skip > 0; --skip)
        lines.remove_prefix(lines.find(kLF) + 1);
    return lines.substr(0, lines.find(kLF));
}

std::string_view AreaTable::FindAreaLine(std::string_view code) const noexcept
{
    for (const Piece& piece : pieces_) {
        std::string_view lines = piece.lines;
        for (std::size_t end; (end = lines.find(kLF)) != std::string_view::npos;
             lines.remove_prefix(end + 1)) {
            std::string_view line = lines.substr(0, end);
            if (FirstWord(line) == code)
                return line;
        }
    }
    return {};
}

void AreaTable::AddPiece(std::string_view piece)
{
    // Each line of the piece is at most as long as it stands in the piece,
    // and an LF follows it where it ended at a line end: at most one line
    // more than the piece's bytes.
    char lines[kPieceSize + 1];
    std::size_t size = 0;
    std::size_t count = 0;
    std::size_t length = 0; // of the line being read
    bool full = false;
    auto endLine = [&] {
        if (count_ + count == maxCount_) {
            full = true;
            size -= length;
        } else {
            lines[size++] = kLF;
            ++count;
        }
        length = 0;
    };
    for (std::size_t i = 0; i < piece.size() && !full; ++i) {
        char c = piece[i];
        if (c == kEndOfText)
            break;
        if (c == kCR || c == kLF) {
            endLine();
            if (c == kCR && i + 1 < piece.size() && piece[i + 1] == kLF)
                ++i;
        } else if (c != '\0' && length < kMaxShortString) { // NUL bytes are dropped
            lines[size++] = c;
            ++length;
        }
    }
    if (length != 0)
        endLine();
    if (count != 0) {
        pieces_.push_back({ std::string(lines, size), count_ });
        count_ += count;
    }
    if (full)
        throw EInsertError();
}

void AreaTable::LoadFromFile(const std::string& path)
{
    if (!IsOrdinaryFile(path))
        return;
    HostFile file(path);
    if (!file.IsOpen() && file.Error() == ENOENT)
        return; // gone, or no ordinary file any more, since the test
    if (!file.IsOpen())
        throw EFOpenError(path);

    // The file is taken in pieces of 4,096 bytes cut after their last LF.
    char piece[kPieceSize];
    std::size_t held = 0;
    while (FillPiece(file, path, piece, held)) {
        const void* lastLF = ::memrchr(piece, kLF, held);
        if (lastLF == nullptr)
            throw EStringListError("Line too long");
        std::size_t cut = static_cast<std::size_t>(static_cast<const char*>(lastLF) - piece) + 1;
        AddPiece(std::string_view(piece, cut));
        held -= cut;
        std::memmove(piece, piece + cut, held);
    }
    AddPiece(std::string_view(piece, held));
}
