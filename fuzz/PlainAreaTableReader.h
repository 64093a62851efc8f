// A second reading of the Basis.trf rules, written apart from the area
// table as plainly as they are stated. The table fuzz target compares the
// two.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PlainAreaTable {
    std::vector<std::string> lines;
    // A stretch of 4,096 bytes without a line feed stopped the reading.
    bool lineTooLong = false;
};

PlainAreaTable ReadAreaTablePlainly(std::string_view bytes);
