// Loads the input as Basis.trf and compares the table, and whether the
// reading stopped at a line too long, with a plain second reading of the
// rules; then looks up the first word of every line and a few bytes of
// the input against a plain look-up.
#include "MemoryFile.h"
#include "PlainAreaTableReader.h"

#include "errors/Errors.h"
#include "selection/AreaTable.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s differs\n", what);
    std::abort();
}

std::string PlainFirstWord(const std::string& line)
{
    std::size_t blank = line.find(' ');
    return blank == std::string::npos ? std::string() : line.substr(0, blank);
}

// The first line whose first word is code, or empty.
std::string PlainFind(const std::vector<std::string>& lines, std::string_view code)
{
    for (const std::string& line : lines)
        if (PlainFirstWord(line) == code)
            return line;
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryFile file;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    AreaTable table;
    bool lineTooLong = false;
    try {
        table.LoadFromFile(file.Hold(data, size));
    } catch (const EStringListError&) {
        lineTooLong = true;
    }
    PlainAreaTable plain = ReadAreaTablePlainly(bytes);
    Check(lineTooLong == plain.lineTooLong, "Line too long");
    Check(static_cast<std::size_t>(table.Count()) == plain.lines.size(), "the line count");
    for (int i = 0; i < table.Count(); ++i)
        Check(table.Line(i) == plain.lines[static_cast<std::size_t>(i)], "a line");
    for (const std::string& line : plain.lines) {
        std::string code = PlainFirstWord(line);
        Check(table.FindAreaLine(code) == PlainFind(plain.lines, code), "a look-up");
    }
    for (std::size_t length = 0; length <= 4 && length <= size; ++length)
        Check(table.FindAreaLine(bytes.substr(0, length)) == PlainFind(plain.lines, bytes.substr(0, length)),
            "a look-up of the input");
    return 0;
}
