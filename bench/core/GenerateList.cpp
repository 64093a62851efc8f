// generate_list N out.lst [Basis.trf]: writes a synthetic list of N
// records, and the area table that fits it when a second path is given.
#include "SyntheticList.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s N out.lst [Basis.trf]\n", argv[0]);
        return 2;
    }
    std::size_t count = std::strtoull(argv[1], nullptr, 10);
    if (!WriteBytes(argv[2], SyntheticList(count))
        || (argc == 4 && !WriteBytes(argv[3], SyntheticAreaTable()))) {
        std::perror("write");
        return 1;
    }
    return 0;
}
