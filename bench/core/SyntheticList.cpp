/*
 * Builds whole list files in memory from a seeded generator and writes them out. For each entry
 * Record puts together a first line, up to five summary lines and a closing blank line; the phone
 * numbers come from the same area lines that SyntheticAreaTable joins, so list and table match.
 * One Random passes by reference through all the helpers, so adding or dropping a draw in one of
 * them shifts what the later ones get. RandomBytesList keeps the record shape but fills it with
 * noise, and WithoutBlankLines filters a finished list.
 */
#include "SyntheticList.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace {

// splitmix64: small, fast and the same everywhere, unlike the standard
// library's distributions.
class Random {
  public:
    explicit Random(std::uint64_t seed)
        : state_(seed)
    {
    }
    std::uint64_t Next()
    {
        // The state moves on by a fixed odd step and wraps in 64 bits; the shifts and
        // multiplications mix only the copy in z, so the sequence depends on the seed alone.
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // n must not be 0, as the remainder would then be undefined; the result runs from 0 to n - 1.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    bool OneIn(std::size_t n) { return Below(n) == 0; }
    template <class T, std::size_t N> const T& Pick(const std::array<T, N>& from) { return from[Below(N)]; }

  private:
    std::uint64_t state_;
};

constexpr std::array<std::string_view, 16> kNameParts = { "Polder", "licht", "Krakende", "Schuit", "Gracht",
    "modem", "Bits", "Bytes", "De", "Het", "Noord", "Zuid", "Amiga", "Club", "Online", "Haven" };
constexpr std::array<std::string_view, 24> kWords = { "files", "BBS", "shareware", "Amiga", "Atari", "games",
    "echomail", "FidoNet", "nieuws", "uploads", "modem", "muziek", "MOD", "Windows", "OS/2", "Linux", "chat",
    "bridge", "zeilen", "foto's", "caf\xe9", "ROCKWELL", "ZyXEL", "mail" };
constexpr std::string_view kEmulations = "ABERVWa ?";
constexpr std::string_view kStatuses = " +*-! ";
constexpr std::string_view kSpeeds = "2948+HZRI36Tht";
constexpr std::string_view kDays = "ZMDWDVZ";

// Columns count from 1. A shorter line is padded with blanks first, and a longer one is
// overwritten in place: with text for column 29, a line of 10 characters grows to 28 before the
// text goes on, while one of 39 loses what stood there.
void PlaceAt(std::string& line, std::size_t column, std::string_view text)
{
    if (line.size() < column - 1)
        line.resize(column - 1, ' ');
    line.replace(column - 1, std::min(text.size(), line.size() - (column - 1)), text);
}

std::string Name(Random& random)
{
    std::string name;
    std::size_t parts = 1 + random.Below(4);
    for (std::size_t i = 0; i < parts; ++i)
        name += std::string(i ? " " : "") + std::string(random.Pick(kNameParts));
    if (random.OneIn(3))
        name += " BBS";
    return name;
}

std::string Phone(Random& random)
{
    const std::vector<std::string>& areas = SyntheticAreaLines();
    std::string_view line = areas[random.Below(areas.size())];
    // Any code of the line, the base area's own first.
    std::size_t codes = 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), ' '));
    // Each step moves past one blank. In "010 010 0180 0181 0186 0187 078" there are 7 codes, and
    // a pick of 2 moves at from 0 to 4 to 8, which is "0180". As the base code stands there twice,
    // it is drawn twice as often as another.
    std::size_t pick = random.Below(codes);
    std::size_t at = 0;
    for (std::size_t i = 0; i < pick; ++i)
        at = line.find(' ', at) + 1;
    // For the last code find gives npos, and substr cuts the huge length off at the end of the
    // line.
    std::string phone(line.substr(at, line.find(' ', at) - at));
    if (!random.OneIn(50))
        phone += '-';
    // Fills up to 11 characters, so "0180-" gets six digits and a bare "0180" seven.
    while (phone.size() < 11)
        phone += static_cast<char>('0' + random.Below(10));
    // The blank goes in at position 1 or later, never in front: the leading 0 has to stay first,
    // since it lands in column 32, where a record start is recognised.
    if (random.OneIn(8))
        phone.insert(phone.begin() + static_cast<std::ptrdiff_t>(1 + random.Below(phone.size() - 1)), ' ');
    return phone;
}

// The fields go in from left to right, each over what is left of a long name. The phone takes at
// most 12 characters, columns 32 to 43, and the speeds at most 12, columns 48 to 59, so neither
// runs into the next field.
std::string FirstLine(Random& random)
{
    std::string line = Name(random);
    PlaceAt(line, 29, std::string(1, kEmulations[random.Below(kEmulations.size())]));
    PlaceAt(line, 31, std::string(1, kStatuses[random.Below(kStatuses.size())]));
    PlaceAt(line, 32, Phone(random));
    std::string speeds;
    for (std::size_t n = random.Below(13); n > 0; --n)
        speeds += kSpeeds[random.Below(kSpeeds.size())];
    PlaceAt(line, 48, speeds);
    if (!random.OneIn(3)) {
        std::string days(kDays);
        for (char& day : days)
            if (random.OneIn(4))
                day = '.';
        PlaceAt(line, 67, days);
        if (random.OneIn(2))
            PlaceAt(line, 75, random.OneIn(10) ? "w" : "W");
    }
    return line;
}

std::string SummaryLine(Random& random, std::string_view mail)
{
    std::string line(28, ' ');
    // An empty mail leaves the 28 blanks as they are; the longest, such as "2:285/999", fills
    // columns 8 to 16.
    PlaceAt(line, 8, mail);
    std::string text;
    while (text.size() < 40)
        text += std::string(random.Pick(kWords)) + (random.OneIn(5) ? ", " : " ");
    // Cuts at 20 to 50 characters, often in the middle of a word; a text shorter than the cut is
    // taken whole.
    PlaceAt(line, 29, text.substr(0, 20 + random.Below(31)));
    return line;
}

void Record(Random& random, std::string& out)
{
    out += FirstLine(random);
    if (random.OneIn(1000))
        out += std::string(300, '=');
    out += "\r\n";
    std::string mail = "2:28" + std::to_string(random.Below(10)) + "/" + std::to_string(random.Below(1000));
    std::size_t summaries = random.Below(6); // sometimes more lines than the reader takes
    for (std::size_t i = 0; i < summaries; ++i) {
        out += SummaryLine(random, i == 0 ? std::string_view(mail) : std::string_view());
        out += random.OneIn(500) ? "\t\r\n" : "\r\n";
    }
    // The blank line that closes the record is sometimes four blanks instead of empty, so a reader
    // has to take both as the end.
    out += random.OneIn(20) ? "    \r\n" : "\r\n";
}

} // namespace

const std::vector<std::string>& SyntheticAreaLines()
{
    // Each line gives the base area's code first and then the codes that belong to it, its own
    // included.
    static const std::vector<std::string> lines = {
        "010 010 0180 0181 0186 0187 078",
        "013 013 0411 0416 0418 073",
        "020 020 0294 0297 0299 075 023 0251",
        "030 030 0343 0346 0348 034 035",
        "040 040 0492 0493 0495 0497 0499",
        "043 043 045 046 047",
        "050 050 0511 0512 0594 0595",
        "053 053 054 0541 0543 0544",
        "058 058 0511 0513 0515 0566",
        "070 070 071 079 0172 0174",
    };
    return lines;
}

std::string SyntheticList(std::size_t count, std::uint64_t seed)
{
    Random random(seed);
    std::string out = "|  Synthetische lijst\r\n|\r\n\r\n";
    // A rough size per record that spares most regrowth; a longer result still fits, as the string
    // grows when needed.
    out.reserve(count * 200);
    for (std::size_t i = 0; i < count; ++i) {
        if (random.OneIn(40))
            out += "| " + Name(random) + std::string(29, ' ') + "0 commentaar\r\n";
        if (random.OneIn(200))
            out += std::string(31, ' ') + "\r\n"; // too short to start a record
        Record(random, out);
    }
    return out;
}

std::string RandomBytesList(std::size_t count, std::uint64_t seed)
{
    Random random(seed);
    auto bytes = [&](std::size_t length) {
        std::string line(length, ' ');
        for (char& c : line) {
            // Draws again on CR, LF or Ctrl-Z, since one of these inside a line would split it or
            // end the data early.
            do
                c = static_cast<char>(random.Below(256));
            while (c == '\r' || c == '\n' || c == '\x1a');
        }
        return line;
    };
    std::string out;
    out.reserve(count * 240);
    for (std::size_t i = 0; i < count; ++i) {
        std::string start = bytes(60 + random.Below(20));
        if (start[0] == '|')
            start[0] = '!';
        // Index 31 is column 32; the line has at least 60 bytes, so it is there.
        start[31] = '0';
        out += start + "\r\n";
        for (std::size_t lines = random.Below(6); lines > 0; --lines) {
            std::string line = bytes(48 + random.Below(31));
            line.back() = 'x'; // never a blank line
            out += line + "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

std::string WithoutBlankLines(const std::string& list)
{
    std::string out;
    out.reserve(list.size());
    for (std::size_t at = 0; at < list.size();) {
        std::size_t end = list.find("\r\n", at);
        // Takes the CR LF along with the line, or the rest of the list when the last line has
        // none, so at moves forward each time and the loop ends.
        end = end == std::string::npos ? list.size() : end + 2;
        std::string_view line(list.data() + at, end - at);
        // Lines of blanks alone go too, such as the four-blank closing lines; a line holding a tab
        // stays.
        if (line.find_first_not_of(" \r\n") != std::string_view::npos)
            out += line;
        at = end;
    }
    return out;
}

std::string SyntheticAreaTable()
{
    std::string table;
    for (const std::string& line : SyntheticAreaLines())
        table += line + "\r\n";
    return table;
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
