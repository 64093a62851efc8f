#include "PlainAreaTableReader.h"

namespace {

constexpr std::size_t kPiece = 4096;

// The lines of one piece: a line ends at LF, CR LF or a lone CR and keeps
// 255 characters; NUL bytes are dropped. The last piece's last line needs
// no line end.
void AddLines(std::string_view piece, bool last, std::vector<std::string>& lines)
{
    std::string line;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        char c = piece[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < piece.size() && piece[i + 1] == '\n')
                ++i;
        } else if (c != '\0' && line.size() < 255) {
            line += c;
        }
    }
    if (last && !line.empty())
        lines.push_back(line);
}

} // namespace

// The text is what comes before the first 0x1A, if any. It is taken in
// pieces of 4,096 bytes, each cut after its last LF; what is left when
// fewer than 4,096 bytes remain is the last piece.
PlainAreaTable ReadAreaTablePlainly(std::string_view bytes)
{
    PlainAreaTable table;
    bytes = bytes.substr(0, bytes.find('\x1a'));
    while (bytes.size() >= kPiece) {
        std::string_view piece = bytes.substr(0, kPiece);
        std::size_t lastLF = piece.rfind('\n');
        if (lastLF == std::string_view::npos) {
            table.lineTooLong = true;
            return table;
        }
        AddLines(piece.substr(0, lastLF + 1), false, table.lines);
        bytes.remove_prefix(lastLF + 1);
    }
    AddLines(bytes, true, table.lines);
    return table;
}
