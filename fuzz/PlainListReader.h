// A second reading of the list file rules, written apart from the reader
// and as plainly as they are stated: one byte at a time, whole strings, no
// shared code with list/. The list fuzz target compares the two.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct PlainEntry {
    std::string name;
    std::string phone;
    char emulation = 0;
    char status = 0;
    std::string speeds;
    std::array<bool, 8> online {};
    std::string mail;
    std::array<std::string, 4> summary;
};

std::vector<PlainEntry> ReadPlainly(std::string_view bytes);
