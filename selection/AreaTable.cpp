#include "AreaTable.h"

#include "list/Errors.h"
#include "list/HostFile.h"

#include <cstring>

namespace {

constexpr std::size_t kPieceSize = 4096;
constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kEndOfText = 0x1A;

} // namespace

std::string_view FirstWord(std::string_view line) noexcept
{
    return CopyText(line, 1, TextPos(" ", line) - 1);
}

std::string_view AreaTable::FindAreaLine(std::string_view code) const noexcept
{
    for (const String255& line : lines_)
        if (FirstWord(line) == code)
            return line;
    return {};
}

bool AreaTable::AddPiece(std::string_view piece, bool last)
{
    String255 line;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        char c = piece[i];
        if (c == kEndOfText) {
            if (!line.Empty())
                lines_.push_back(line);
            return false;
        }
        if (c == kCR || c == kLF) {
            lines_.push_back(line);
            line.Clear();
            if (c == kCR && i + 1 < piece.size() && piece[i + 1] == kLF)
                ++i;
        } else if (c != '\0') { // NUL bytes are dropped
            line.Append(c);
        }
    }
    if (last && !line.Empty())
        lines_.push_back(line);
    return true;
}

void AreaTable::LoadFromFile(const std::string& path)
{
    if (!IsOrdinaryFile(path))
        return;
    HostFile file(path);
    if (!file.IsOpen())
        throw EFOpenError(path);

    // The file is taken in pieces of 4,096 bytes cut after their last LF.
    char piece[kPieceSize];
    std::size_t held = 0;
    for (;;) {
        bool atEnd = false;
        while (held < kPieceSize) {
            long got = file.Read(piece + held, kPieceSize - held);
            if (got < 0)
                throw EFOpenError(path);
            if (got == 0) {
                atEnd = true;
                break;
            }
            held += static_cast<std::size_t>(got);
        }
        if (atEnd) {
            AddPiece(std::string_view(piece, held), true);
            return;
        }
        const void* lastLF = ::memrchr(piece, kLF, held);
        if (lastLF == nullptr)
            throw EStringListError("Line too long");
        std::size_t cut = static_cast<std::size_t>(static_cast<const char*>(lastLF) - piece) + 1;
        if (!AddPiece(std::string_view(piece, cut), false))
            return;
        held -= cut;
        std::memmove(piece, piece + cut, held);
    }
}
