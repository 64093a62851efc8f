#include "PlainListReader.h"

namespace {

// The data ends at the first Ctrl-Z. A line ends at CR, at CR LF or at a
// lone LF and keeps its first 255 characters; a line end at the very end
// adds no line.
std::vector<std::string> SplitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == 26)
            break;
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            continue;
        }
        open = true;
        if (line.size() < 255)
            line += c;
    }
    if (open)
        lines.push_back(line);
    return lines;
}

bool IsBlank(const std::string& line)
{
    for (char c : line)
        if (c != ' ')
            return false;
    return true;
}

bool StartsRecord(const std::string& line)
{
    return line.size() >= 32 && line[0] != '|' && line[31] == '0';
}

// Columns from to to (1-based, inclusive) as far as the line holds them.
std::string Columns(const std::string& line, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t column = from; column <= to && column <= line.size(); ++column)
        text += line[column - 1];
    return text;
}

std::string WithoutTrailingBlanks(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string WithoutBlanks(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ')
            kept += c;
    return kept;
}

PlainEntry MakeEntry(const std::array<std::string, 5>& lines)
{
    const std::string& first = lines[0];
    PlainEntry entry;
    entry.name = WithoutTrailingBlanks(Columns(first, 1, 27));
    entry.emulation = first[28];
    entry.status = first[30];
    entry.phone = WithoutBlanks(WithoutTrailingBlanks(Columns(first, 32, 46)));
    entry.speeds = WithoutTrailingBlanks(Columns(first, 48, 59));
    // Flags only for a first line of more than 60 characters; a flag
    // column the line does not reach sets no flag.
    if (first.size() > 60) {
        for (std::size_t day = 0; day < 7; ++day) {
            std::size_t column = 67 + day;
            entry.online[day] = column <= first.size() && first[column - 1] != '.';
        }
        entry.online[7] = first.size() >= 75 && first[74] == 'W';
    }
    entry.mail = WithoutTrailingBlanks(Columns(lines[1], 8, 22));
    for (std::size_t i = 0; i < 4; ++i)
        entry.summary[i] = WithoutTrailingBlanks(Columns(lines[i + 1], 29, 78));
    return entry;
}

} // namespace

// A record is its start and the lines after it up to its first blank line
// or the end; of them the first five count.
std::vector<PlainEntry> ReadPlainly(std::string_view bytes)
{
    std::vector<std::string> lines = SplitLines(bytes);
    std::vector<PlainEntry> entries;
    std::size_t at = 0;
    while (at < lines.size()) {
        if (!StartsRecord(lines[at])) {
            ++at;
            continue;
        }
        std::array<std::string, 5> record;
        std::size_t taken = 0;
        while (at < lines.size() && (taken == 0 || !IsBlank(lines[at]))) {
            if (taken < record.size())
                record[taken] = lines[at];
            ++taken;
            ++at;
        }
        ++at; // the blank line
        entries.push_back(MakeEntry(record));
    }
    return entries;
}
