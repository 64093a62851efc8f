// The core tests' main: --vector-path=plain (or sse2, avx2) makes the
// scans of bytes take that path, so that each path runs the same tests.
// A processor without the path skips them all (exit code 77).
#include "text/VectorPath.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string_view>

namespace {

constexpr std::string_view kFlag = "--vector-path=";
constexpr int kSkipped = 77;

struct Named {
    std::string_view name;
    VectorPath path;
};

constexpr Named kPaths[] = {
    { "plain", VectorPath::Plain },
    { "sse2", VectorPath::Sse2 },
    { "avx2", VectorPath::Avx2 },
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!arg.starts_with(kFlag)) {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return 2;
        }
        std::string_view name = arg.substr(kFlag.size());
        const Named* named = std::find_if(
            std::begin(kPaths), std::end(kPaths), [name](const Named& n) { return n.name == name; });
        if (named == std::end(kPaths)) {
            std::fprintf(stderr, "no such vector path: %s\n", argv[i]);
            return 2;
        }
        if (!ChooseVectorPath(named->path)) {
            std::printf("this processor has no %s path: skipped\n", argv[i] + kFlag.size());
            return kSkipped;
        }
    }
    return RUN_ALL_TESTS();
}
