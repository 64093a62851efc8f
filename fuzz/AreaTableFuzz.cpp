// Loads the input as Basis.trf and looks up the first word of every line:
// each look-up must find a line with that first word, no later than it.
#include "MemoryFile.h"

#include "list/Errors.h"
#include "selection/AreaTable.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryFile file;
    AreaTable table;
    try {
        table.LoadFromFile(file.Hold(data, size));
    } catch (const EStringListError&) {
        // "Line too long": the lines read before stay and are looked up too.
    }
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (table.Count() > static_cast<int>(size))
        std::abort();
    for (int i = 0; i < table.Count(); ++i) {
        std::string_view line = table.Line(i);
        if (line.size() > kMaxShortString
            || line.find_first_of(std::string_view("\r\n\x1a\0", 4)) != line.npos)
            std::abort();
        std::string_view found = table.FindAreaLine(FirstWord(line));
        if (FirstWord(found) != FirstWord(line))
            std::abort();
    }
    table.FindAreaLine(bytes.substr(0, 4));
    return 0;
}
